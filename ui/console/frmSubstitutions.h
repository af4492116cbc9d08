#pragma once

#include "console/SubstitutionsEditor.h"

#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace th::ui {

// "Substitute players & Set time": both teams' players, the five chosen for the court of each,
// over the console's substitutions editor.
class TfrmSubstitutions : public QDialog {
    Q_OBJECT
public:
    using Translate = std::function<std::string(const std::string& key)>;
    TfrmSubstitutions(console::SubstitutionsEditor& editor, const Translate& tr,
                      QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Side {
        QListWidget* left = nullptr;
        QListWidget* court = nullptr;
        QPushButton *choose = nullptr, *unchoose = nullptr, *lastFive = nullptr;
    };
    void Build(int side, int top, const QString& caption);
    void Show();
    console::SubstitutionsEditor& editor_;
    Side sides_[2];
    QPushButton* ok_ = nullptr;
};

} // namespace th::ui
