#pragma once

#include "console/ChangeEventEditor.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace th {
class TGame;
}
namespace th::console {
class LiveConsole;
}

namespace th::ui {

// "Change event": a new actor, kind, sub-kind or shot position for one event of a side's
// history, over the console's change event editor. OK applies the correction.
class TfrmEventChange : public QDialog {
    Q_OBJECT
public:
    using Translate = std::function<std::string(const std::string& key)>;
    static constexpr int kWidth = 536, kHeight = 388;

    TfrmEventChange(console::ChangeEventEditor& editor, const Translate& tr,
                    QWidget* parent = nullptr);

    // The caption of the corrected event, once OK went through.
    const std::string& NewCaption() const { return newCaption_; }
    // A correction the model refuses (a shot for the team) is reported here; a message box by
    // default.
    std::function<void(const std::string&)> refused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    QLabel* AddPicture(const char* objectName, const QRect& at, const QPixmap& picture);

    console::ChangeEventEditor& editor_;
    Translate tr_;
    std::string newCaption_;
    QListWidget* players_ = nullptr;
    QLabel* court_ = nullptr;
    QLabel* made_ = nullptr;
    QLabel* missed_ = nullptr;
    QLabel* diagX_ = nullptr;
    QLabel* diagY_ = nullptr;
    std::array<QWidget*, 9> frames_{};
    QWidget* freeThrowFrame_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool showingSelection_ = false;
};

// Opens "Change event" for an event of the console's side history; true when it closed with OK.
bool RunEventChange(TGame& game, console::LiveConsole& console, int side, int32_t eventId,
                    const TfrmEventChange::Translate& tr, QWidget* parent);

} // namespace th::ui
