/*
 * Builds the settings dialog's four tab pages out of named widgets, fills them from the
 * presenter's form and writes them back when the operator presses OK. The constructor creates the
 * presenter, then Build lays out every widget, the application translates the dialog, and Load
 * copies the form into the controls. Load and Store find each widget by its object name, so they
 * only work after Build and only while the names here match. Store copies the controls back into
 * the form, sending auto save and the number boxes through the presenter's setters. The overridden
 * done runs Store and then Ok, and keeps the dialog open when Ok throws.
 */
#include "ui/settings/frmPropertiesDialog.h"

#include "config/Properties.h"
#include "ui/base/QtText.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowServices.h"
#include "ui/settings/PointerPorts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace th::ui {

namespace {

// Qt's toStdString gives the UTF-8 bytes of the text, which is what the form's std::string fields
// hold.
std::string S(const QString& s) {
    return s.toStdString();
}

// Sets the object name and returns the same pointer, so a widget can be built and named in one
// expression. Load and Store look widgets up by these names, so renaming one here breaks its
// findChild calls there.
template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* Caption(const char* text, QWidget* parent, const char* name) {
    return Named(new QLabel(text, parent), name);
}

// A number that changes only through its arrows.
QSpinBox* NumberBox(const char* name, int min, int max, QWidget* parent) {
    auto* box = Named(new QSpinBox(parent), name);
    box->setRange(min, max);
    // The spin box's own line edit is made read-only, so typing is blocked and only the arrows and
    // keys change the value. The value therefore stays inside setRange's bounds.
    box->findChild<QLineEdit*>()->setReadOnly(true);
    box->setFixedWidth(70);
    return box;
}

// Index i here matches index i of kActiveAiTexts and of the form's activeAi array. Load and Store
// both walk all five by these names.
const char* const kActiveAiNames[] = {"cbActiveAi1", "cbActiveAi2", "cbActiveAi3", "cbActiveAi4",
                                      "cbActiveAi5"};
const char* const kActiveAiTexts[] = {
    "Kihagyott dobas utan lepattano jelzese", "Eladott labda utan szerzett labda jelzese",
    "Foult utan kiharcolt foult jelzese", "Blokk utan kapott blokk foul jelzese",
    "Blokk utan kihagyott kiserlet jelzese"};
// Matches kPassiveTexts and the form's passiveAiVisible array index by index.
const char* const kPassiveNames[] = {"cbPassiveAi1", "cbPassiveAi2", "cbPassiveAi3"};
const char* const kPassiveTexts[] = {"Steal/T.O. visible", "Foul/F. Foul visible",
                                     "Block/Block Ag. visible"};

} // namespace

TfrmPropertiesDialog::TfrmPropertiesDialog(TApplicationAdapter& system, WindowServices& windows,
                                           QWidget* parent)
    : QDialog(parent), system_(system), windows_(windows) {
    // The presenter keeps this reference and reads from it at once to fill its form. PointerPorts
    // is given the configured port along with the machine's ports.
    TfrmProperties& settings = system.MutableSettings();
    presenter_ = std::make_unique<TPropertiesPresenter>(
        settings, system.Languages(), system.Teams(), PointerPorts(settings.ComPort));
    // The steps run in this order because Load finds widgets by name, so Build must create them
    // first. TranslateForm runs before the data goes in.
    Build();
    system.TranslateForm(this);
    Load();
}

// Offers only existing files, filtered to bitmaps by default. Cancel returns an empty QString,
// because value(0) on an empty selection also gives an empty string, and FileBox then keeps the
// old text.
QString TfrmPropertiesDialog::ChooseBitmap(const QString& current) {
    QFileDialog dialog(this, QString(), current, "Bitmap files (*.bmp);;All files (*)");
    dialog.setObjectName("BitmapFileDialog");
    dialog.setDefaultSuffix("bmp");
    dialog.setFileMode(QFileDialog::ExistingFile);
    return windows_.RunDialog(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                           : QString();
}

QString TfrmPropertiesDialog::ChooseFolder(const QString& current) {
    // As QFileDialog::getExistingDirectory builds it, run through the services.
    QFileDialog dialog(this, Q(system_.Translate("FORM", "Select directory")), current);
    dialog.setObjectName("FolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    // Folders only. The chosen directory comes back as the first selected file, or as an empty
    // string on cancel.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return windows_.RunDialog(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0)
                                                           : QString();
}

TfrmPropertiesDialog::~TfrmPropertiesDialog() = default;

void TfrmPropertiesDialog::Build() {
    setObjectName("frmProperties");
    setWindowTitle("Properties");
    auto* pages = Named(new QTabWidget(this), "pcProperties");
    pages->addTab(GeneralPage(), "General");
    pages->addTab(InputPage(), "Input");
    pages->addTab(ReportsPage(), "Reports");
    pages->addTab(ConnectionPage(), "Connection");
    // The dialog always opens on the General tab.
    pages->setCurrentIndex(0);

    auto* bbOK = Named(new QPushButton("&OK", this), "bbOK");
    QFont bold = bbOK->font();
    bold.setBold(true);
    bbOK->setFont(bold);
    // As the default button, OK is pressed by Enter from any page.
    bbOK->setDefault(true);
    auto* bbCancel = Named(new QPushButton("&Cancel", this), "bbCancel");
    // accept and reject both end in the overridden done below. That is where OK is handled.
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(pages, 1);
    main->addLayout(buttons);
}

QWidget* TfrmPropertiesDialog::GeneralPage() {
    auto* page = Named(new QWidget, "tsGeneral");
    auto* form = new QFormLayout;
    auto* cbLanguage = Named(new QComboBox(page), "cbLanguage");
    // Combos and labels filled with data from the form carry the tallyhoopNoTranslate property, as
    // the other data-filled widgets in this file also do.
    cbLanguage->setProperty("tallyhoopNoTranslate", true);
    form->addRow(Caption("Language", page, "lblLanguage"), cbLanguage);
    auto* cbTeam = Named(new QComboBox(page), "cbTeam");
    cbTeam->setProperty("tallyhoopNoTranslate", true);
    form->addRow(Caption("Team", page, "lblTeam"), cbTeam);

    auto* gbOrder = Named(new QGroupBox("Order", page), "gbOrder");
    auto* order = new QVBoxLayout(gbOrder);
    // These two share a group box and stay auto-exclusive. Load checks exactly one of them, and
    // Store reads only rbOrderByName.
    order->addWidget(Named(new QRadioButton("Order by Name", gbOrder), "rbOrderByName"));
    order->addWidget(Named(new QRadioButton("Order by No.", gbOrder), "rbOrderByNo"));

    auto* gbGameLength = Named(new QGroupBox("Game length", page), "gbGameLength");
    auto* length = new QVBoxLayout(gbGameLength);
    // Neither may be checked (a length other than 10 or 12 in the file).
    auto* rb10 = Named(new QRadioButton("10 min", gbGameLength), "rb10min");
    auto* rb12 = Named(new QRadioButton("12 min", gbGameLength), "rb12min");
    // With auto-exclusion off, Load can leave both unchecked. The two lambdas below still clear
    // the other button whenever one becomes checked. For example, a form with length10 false and
    // length12 false shows neither button checked, and Store writes back false for both.
    rb10->setAutoExclusive(false);
    rb12->setAutoExclusive(false);
    connect(rb10, &QRadioButton::toggled, rb12, [rb12](bool on) {
        if (on)
            rb12->setChecked(false);
    });
    connect(rb12, &QRadioButton::toggled, rb10, [rb10](bool on) {
        if (on)
            rb10->setChecked(false);
    });
    length->addWidget(rb10);
    length->addWidget(rb12);

    auto* groups = new QHBoxLayout;
    groups->addWidget(gbOrder);
    groups->addWidget(gbGameLength);

    auto* autoSave = new QHBoxLayout;
    auto* cbAutoSave = Named(new QCheckBox("Enable auto save", page), "cbAutoSave");
    auto* seAutoSave = NumberBox("seAutoSavePerc", kAutoSaveMin, kAutoSaveMax, page);
    // The presenter decides whether the minutes box is enabled, and the view only mirrors
    // autoSavePercEnabled. Load's setChecked(true) on the initially unchecked box also fires this
    // lambda, which is why presenter_ must exist before Build.
    connect(cbAutoSave, &QCheckBox::toggled, this, [this, seAutoSave](bool on) {
        presenter_->SetAutoSave(on);
        seAutoSave->setEnabled(presenter_->Form().autoSavePercEnabled);
    });
    autoSave->addWidget(cbAutoSave);
    autoSave->addWidget(seAutoSave);
    autoSave->addWidget(Caption("min", page, "lblAutoSaveMin"));
    autoSave->addStretch(1);

    auto* v = new QVBoxLayout(page);
    v->addLayout(form);
    v->addLayout(groups);
    v->addLayout(autoSave);
    v->addWidget(Named(new QCheckBox("Check new version on Internet", page), "cbCheckNewVersion"));
    v->addStretch(1);
    // Text set by Load from the translated editionLine.
    auto* lblVersion = Named(new QLabel(page), "lblSoftwareVersion");
    lblVersion->setProperty("tallyhoopNoTranslate", true);
    v->addWidget(lblVersion);
    return page;
}

QWidget* TfrmPropertiesDialog::InputPage() {
    auto* page = Named(new QWidget, "tsInput");
    auto* v = new QVBoxLayout(page);

    auto* gbInput = Named(new QGroupBox("Input", page), "gbInput");
    auto* input = new QGridLayout(gbInput);
    // Serial mouse and keyboard are auto-exclusive within gbInput. Load checks one, and Store
    // keeps serialMouse as rbSerialMouse's state.
    input->addWidget(Named(new QRadioButton("Use serial mouse", gbInput), "rbSerialMouse"), 0, 0);
    input->addWidget(Named(new QRadioButton("Use keyboard", gbInput), "rbKeyboard"), 1, 0);
    auto* cbComPort = Named(new QComboBox(gbInput), "cbComPort");
    cbComPort->setProperty("tallyhoopNoTranslate", true);
    cbComPort->setMinimumWidth(260);
    input->addWidget(Caption("COM port", gbInput, "lblComPort"), 2, 0);
    input->addWidget(cbComPort, 2, 1);
    input->addWidget(
        Named(new QCheckBox("Use system mouse as serial mouse", gbInput), "cbSystemMouse"), 3, 0, 1,
        2);
    input->setColumnStretch(1, 1);
    v->addWidget(gbInput);

    auto* gbPrompts = Named(new QGroupBox("Prompts", page), "gbActiveAi");
    auto* prompts = new QVBoxLayout(gbPrompts);
    for (int i = 0; i < 5; ++i) {
        auto* box = Named(new QCheckBox(kActiveAiTexts[i], gbPrompts), kActiveAiNames[i]);
        // isChecked does not depend on visibility, so the hidden fifth box still carries its value
        // from Load to Store unchanged.
        box->setVisible(i != 4); // kept and written, not offered
        prompts->addWidget(box);
    }
    v->addWidget(gbPrompts);

    auto* gbPassive = Named(new QGroupBox("Passive labels", page), "gbPassiveAi");
    auto* passive = new QVBoxLayout(gbPassive);
    for (int i = 0; i < 3; ++i)
        passive->addWidget(Named(new QCheckBox(kPassiveTexts[i], gbPassive), kPassiveNames[i]));
    v->addWidget(gbPassive);

    auto* gbTimeouts = Named(new QGroupBox("Time outs", page), "gbTimeouts");
    auto* timeouts = new QVBoxLayout(gbTimeouts);
    timeouts->addWidget(Named(new QCheckBox("Limited time outs", gbTimeouts), "cbLimitedTimeouts"));
    // The whole group is hidden, but Load and Store still read and write cbLimitedTimeouts, so
    // limitedTimeouts passes through unchanged.
    gbTimeouts->setVisible(false);
    v->addWidget(gbTimeouts);

    auto* note = Caption("When set require restart!", page, "lblRestartNote");
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    v->addWidget(note);
    v->addStretch(1);
    return page;
}

QLineEdit* TfrmPropertiesDialog::FileBox(const char* name, const char* buttonName, QWidget* page,
                                         bool folder) {
    auto* edit = Named(new QLineEdit(page), name);
    // Read-only, so the path changes only through the chooser button.
    edit->setReadOnly(true);
    edit->setMinimumWidth(300);
    auto* button = Named(new QToolButton(page), buttonName);
    button->setText("...");
    button->setProperty("tallyhoopNoTranslate", true);
    // FileBox returns only the edit. Callers fetch the button afterwards by buttonName, which must
    // therefore be unique on the page. An empty choice leaves the current text as it is.
    connect(button, &QToolButton::clicked, this, [this, edit, folder] {
        const QString chosen = folder ? ChooseFolder(edit->text()) : ChooseBitmap(edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    return edit;
}

QWidget* TfrmPropertiesDialog::ReportsPage() {
    auto* page = Named(new QWidget, "tsReports");
    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(Caption("Number of copies", page, "lblCopies"), row, 0);
    grid->addWidget(NumberBox("seCopies", kCopiesMin, kCopiesMax, page), row++, 1, Qt::AlignLeft);
    struct File {
        const char *caption, *label, *edit, *button;
    };
    const File files[] = {
        {"Logo file name", "lblLogo", "edLogo", "bbLogo"},
        {"Banner file name", "lblBanner", "edBanner", "bbBanner"},
        {"First sponsor file name", "lblSponsor1", "edSponsor1", "bbSponsor1"},
        {"Second sponsor file name", "lblSponsor2", "edSponsor2", "bbSponsor2"},
    };
    for (const File& f : files) {
        grid->addWidget(Caption(f.caption, page, f.label), row, 0);
        QLineEdit* edit = FileBox(f.edit, f.button, page, false);
        grid->addWidget(edit, row, 1);
        // The button was created by FileBox with this page as parent, so findChild on the page
        // finds it by name.
        grid->addWidget(page->findChild<QToolButton*>(f.button), row++, 2);
    }
    grid->addWidget(Named(new QCheckBox("Dump data", page), "cbDataDump"), row++, 0, 1, 3);
    grid->addWidget(Caption("Dump folder", page, "lblDumpDirectory"), row, 0);
    grid->addWidget(FileBox("edDumpDirectory", "bbDumpDirectory", page, true), row, 1);
    grid->addWidget(page->findChild<QToolButton*>("bbDumpDirectory"), row++, 2);
    grid->addWidget(
        Named(new QCheckBox("Delete dump files after exit from program", page), "cbDeleteDump"),
        row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Stretches the empty row after the last control so the rows stay at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmPropertiesDialog::ConnectionPage() {
    auto* page = Named(new QWidget, "tsConnection");
    auto* form = new QFormLayout(page);
    form->addRow(Caption("Proxy server", page, "lblProxyServer"),
                 Named(new QLineEdit(page), "edProxyServer"));
    auto* port = Named(new QLineEdit(page), "edProxyPort");
    // The port is kept as text. The validator blocks typing outside 0 to 65535, but an empty box
    // is still accepted, and Store copies the text exactly as it is.
    port->setValidator(new QIntValidator(0, 65535, port));
    form->addRow(Caption("Proxy port", page, "lblProxyPort"), port);
    form->addRow(Caption("Proxy username", page, "lblProxyUser"),
                 Named(new QLineEdit(page), "edProxyUser"));
    auto* password = Named(new QLineEdit(page), "edProxyPassword");
    password->setEchoMode(QLineEdit::Password);
    // setText in Load cuts a longer stored password to 64 characters, and Store then writes back
    // that shorter text.
    password->setMaxLength(64);
    form->addRow(Caption("Proxy password", page, "lblProxyPassword"), password);
    form->addRow(Caption("Number of retries", page, "lblRetries"),
                 NumberBox("seRetries", kRetriesMin, kRetriesMax, page));

    auto* gbLivePage = Named(new QGroupBox("Live page", page), "gbLivePage");
    auto* live = new QFormLayout(gbLivePage);
    live->addRow(Named(new QCheckBox("Live page on the local network", gbLivePage), "cbLivePage"));
    live->addRow(Caption("Live page address", gbLivePage, "lblLivePageAddress"),
                 Named(new QLineEdit(gbLivePage), "edLivePageAddress"));
    // Unlike NumberBox this box accepts typing, so setRange alone keeps the value within 1 to
    // 65535.
    auto* livePort = Named(new QSpinBox(gbLivePage), "seLivePagePort");
    livePort->setRange(kPortMin, kPortMax);
    livePort->setFixedWidth(90);
    live->addRow(Caption("Live page port", gbLivePage, "lblLivePagePort"), livePort);
    form->addRow(gbLivePage);
    return page;
}

void TfrmPropertiesDialog::Load() {
    const PropertiesForm& f = presenter_->Form();
    auto* cbLanguage = findChild<QComboBox*>("cbLanguage");
    // Items are added in the presenter's list order, so a combo index is also an index into
    // f.languages or f.teams. An index of -1 shows no selection.
    for (const auto& l : f.languages)
        cbLanguage->addItem(Q(l.description), Q(l.code));
    cbLanguage->setCurrentIndex(f.languageIndex);
    auto* cbTeam = findChild<QComboBox*>("cbTeam");
    for (const auto& t : f.teams)
        cbTeam->addItem(Q(t.name), t.id);
    cbTeam->setCurrentIndex(f.teamIndex);

    // Picks which of the two order buttons to check. Its partner is unchecked by auto-exclusion.
    findChild<QRadioButton*>(f.orderByName ? "rbOrderByName" : "rbOrderByNo")->setChecked(true);
    findChild<QRadioButton*>("rb10min")->setChecked(f.length10);
    findChild<QRadioButton*>("rb12min")->setChecked(f.length12);
    findChild<QCheckBox*>("cbAutoSave")->setChecked(f.autoSave);
    auto* seAutoSave = findChild<QSpinBox*>("seAutoSavePerc");
    seAutoSave->setValue(f.autoSavePerc);
    seAutoSave->setEnabled(f.autoSavePercEnabled);
    findChild<QCheckBox*>("cbCheckNewVersion")->setChecked(f.checkNewVersion);
    findChild<QLabel*>("lblSoftwareVersion")->setText(Q(system_.Translate("FORM", f.editionLine)));

    auto* cbComPort = findChild<QComboBox*>("cbComPort");
    // Each port is labelled by PointerPortLabel using the translated "not found" text, and the raw
    // port name goes into the item data. Store keeps only the index.
    const std::string notFound = system_.Translate("FORM", "not found");
    for (const auto& p : f.comPorts)
        cbComPort->addItem(Q(PointerPortLabel(p, notFound)), Q(p));
    cbComPort->setCurrentIndex(f.comPortIndex);
    findChild<QRadioButton*>(f.serialMouse ? "rbSerialMouse" : "rbKeyboard")->setChecked(true);
    findChild<QCheckBox*>("cbSystemMouse")->setChecked(f.systemMouse);
    for (int i = 0; i < 5; ++i)
        findChild<QCheckBox*>(kActiveAiNames[i])->setChecked(f.activeAi[i]);
    for (int i = 0; i < 3; ++i)
        findChild<QCheckBox*>(kPassiveNames[i])->setChecked(f.passiveAiVisible[i]);
    findChild<QCheckBox*>("cbLimitedTimeouts")->setChecked(f.limitedTimeouts);

    findChild<QSpinBox*>("seCopies")->setValue(f.copies);
    findChild<QLineEdit*>("edLogo")->setText(Q(f.logo));
    findChild<QLineEdit*>("edBanner")->setText(Q(f.banner));
    findChild<QLineEdit*>("edSponsor1")->setText(Q(f.sponsor1));
    findChild<QLineEdit*>("edSponsor2")->setText(Q(f.sponsor2));
    findChild<QCheckBox*>("cbDataDump")->setChecked(f.dataDump);
    findChild<QLineEdit*>("edDumpDirectory")->setText(Q(f.dumpDirectory));
    findChild<QCheckBox*>("cbDeleteDump")->setChecked(f.deleteDump);

    findChild<QLineEdit*>("edProxyServer")->setText(Q(f.proxyServer));
    findChild<QLineEdit*>("edProxyPort")->setText(Q(f.proxyPort));
    findChild<QLineEdit*>("edProxyUser")->setText(Q(f.proxyUser));
    findChild<QLineEdit*>("edProxyPassword")->setText(Q(f.proxyPassword));
    findChild<QSpinBox*>("seRetries")->setValue(f.retries);
    findChild<QCheckBox*>("cbLivePage")->setChecked(f.livePage);
    findChild<QLineEdit*>("edLivePageAddress")->setText(Q(f.livePageAddress));
    findChild<QSpinBox*>("seLivePagePort")->setValue(f.livePagePort);
}

// Copies every control back into the form. Most fields are written directly. Auto save, its
// minutes, the copies and the retries go through the presenter's setters so its rules apply.
// SetAutoSave comes before SetAutoSavePerc, matching the order the checkbox lambda uses.
void TfrmPropertiesDialog::Store() {
    PropertiesForm& f = presenter_->Form();
    f.languageIndex = findChild<QComboBox*>("cbLanguage")->currentIndex();
    f.teamIndex = findChild<QComboBox*>("cbTeam")->currentIndex();
    f.orderByName = findChild<QRadioButton*>("rbOrderByName")->isChecked();
    f.length10 = findChild<QRadioButton*>("rb10min")->isChecked();
    f.length12 = findChild<QRadioButton*>("rb12min")->isChecked();
    presenter_->SetAutoSave(findChild<QCheckBox*>("cbAutoSave")->isChecked());
    presenter_->SetAutoSavePerc(findChild<QSpinBox*>("seAutoSavePerc")->value());
    f.checkNewVersion = findChild<QCheckBox*>("cbCheckNewVersion")->isChecked();
    f.comPortIndex = findChild<QComboBox*>("cbComPort")->currentIndex();
    f.serialMouse = findChild<QRadioButton*>("rbSerialMouse")->isChecked();
    f.systemMouse = findChild<QCheckBox*>("cbSystemMouse")->isChecked();
    for (int i = 0; i < 5; ++i)
        f.activeAi[i] = findChild<QCheckBox*>(kActiveAiNames[i])->isChecked();
    for (int i = 0; i < 3; ++i)
        f.passiveAiVisible[i] = findChild<QCheckBox*>(kPassiveNames[i])->isChecked();
    f.limitedTimeouts = findChild<QCheckBox*>("cbLimitedTimeouts")->isChecked();
    presenter_->SetCopies(findChild<QSpinBox*>("seCopies")->value());
    f.logo = S(findChild<QLineEdit*>("edLogo")->text());
    f.banner = S(findChild<QLineEdit*>("edBanner")->text());
    f.sponsor1 = S(findChild<QLineEdit*>("edSponsor1")->text());
    f.sponsor2 = S(findChild<QLineEdit*>("edSponsor2")->text());
    f.dataDump = findChild<QCheckBox*>("cbDataDump")->isChecked();
    f.dumpDirectory = S(findChild<QLineEdit*>("edDumpDirectory")->text());
    f.deleteDump = findChild<QCheckBox*>("cbDeleteDump")->isChecked();
    f.proxyServer = S(findChild<QLineEdit*>("edProxyServer")->text());
    f.proxyPort = S(findChild<QLineEdit*>("edProxyPort")->text());
    f.proxyUser = S(findChild<QLineEdit*>("edProxyUser")->text());
    f.proxyPassword = S(findChild<QLineEdit*>("edProxyPassword")->text());
    presenter_->SetRetries(findChild<QSpinBox*>("seRetries")->value());
    f.livePage = findChild<QCheckBox*>("cbLivePage")->isChecked();
    f.livePageAddress = S(findChild<QLineEdit*>("edLivePageAddress")->text());
    // The live page port is written directly. The spin box range already keeps it between kPortMin
    // and kPortMax.
    f.livePagePort = findChild<QSpinBox*>("seLivePagePort")->value();
}

void TfrmPropertiesDialog::done(int result) {
    // Cancel skips Store and Ok, so this dialog sends none of the controls' values to the settings
    // object. Each OK press runs Store and Ok again, so a retry after an error writes the current
    // controls.
    if (result == QDialog::Accepted) {
        Store();
        try {
            presenter_->Ok();
        } catch (const std::exception& e) {
            // The dialog stays open; nothing is lost.
            windows_.ShowError(this, windowTitle(), Q(e.what()));
            // Returning without calling QDialog::done leaves the dialog open. Exceptions not
            // derived from std::exception are not caught here and propagate.
            return;
        }
    }
    QDialog::done(result);
}

} // namespace th::ui
