#pragma once

#include "ui/settings/PropertiesPresenter.h"

#include <QDialog>
#include <functional>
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

// The settings dialog: draws the presenter's form and hands the operator's changes back.
class TfrmPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    TfrmPropertiesDialog(TApplicationAdapter& system, QWidget* parent = nullptr);
    ~TfrmPropertiesDialog() override;

    TPropertiesPresenter& Presenter() { return *presenter_; }

    // File and folder choosers; tests replace them. An empty result keeps the box.
    std::function<QString(const QString& current)> chooseBitmap;
    std::function<QString(const QString& current)> chooseFolder;
    std::function<void(const QString& text)> showError;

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

    TApplicationAdapter& system_;
    std::unique_ptr<TPropertiesPresenter> presenter_;
};

} // namespace th::ui
