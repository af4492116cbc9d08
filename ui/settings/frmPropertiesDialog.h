#pragma once

#include "ui/settings/PropertiesPresenter.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

// The settings dialog: draws the presenter's form and hands the operator's changes back. Its
// file and folder choosers and its error box go through `windows`.
class TfrmPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    TfrmPropertiesDialog(TApplicationAdapter& system, WindowServices& windows,
                         QWidget* parent = nullptr);
    ~TfrmPropertiesDialog() override;

    TPropertiesPresenter& Presenter() { return *presenter_; }

    void done(int result) override;

private:
    void Build();
    void Load();
    void Store();
    QWidget* GeneralPage();
    QWidget* InputPage();
    QWidget* ReportsPage();
    QWidget* ConnectionPage();
    QLineEdit* FileBox(const char* name, const char* buttonName, QWidget* page, bool folder);
    // An empty result keeps the box.
    QString ChooseBitmap(const QString& current);
    QString ChooseFolder(const QString& current);

    TApplicationAdapter& system_;
    WindowServices& windows_;
    std::unique_ptr<TPropertiesPresenter> presenter_;
};

} // namespace th::ui
