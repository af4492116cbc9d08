/*
 * Drives the real settings dialog through the WindowTest fixture. Each test writes a settings file
 * and starts the application. The dialog is then either built directly over the main window's
 * window services or opened from its miProperties action, with the fixture's onDialog callback
 * acting as the operator. The checks cover object names and captions in two languages, the enable
 * and range rules of the controls, what OK writes to the ini file and how the main window follows
 * the new language, that Cancel leaves everything as it was, and how the file and folder choosers
 * and a failed save reach the recording services instead of the screen.
 */
#include "common/IniFile.h"
#include "session/TallyhoopApplication.h"
#include "tests/ui/WindowFixture.h"
#include "ui/settings/frmPropertiesDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

namespace th::ui::test {
namespace {

// Reads one key back from the ini file on disk, so assertions see what was actually written rather
// than the in-memory settings; an absent key reads as "<missing>", which no expected value equals.
std::string Stored(const std::filesystem::path& ini, const char* section, const char* key) {
    return IniFile::Load(ini).Read(section, key).value_or("<missing>");
}

// The file stores auto save off and a game length of 11, a value neither length radio button
// stands for, and the dialog is built once per interface language.
TEST_F(WindowTest, SettingsDialogNamesCaptionsAndRules) {
    WriteSettings([](TfrmProperties& s) {
        s.AutoSave = false;
        s.GameLength = 11;
    });
    Start();
    for (const char* language : {"ENG", "HUN"}) {
        // The language is changed on the running application's settings, not in the file, and each
        // dialog built afterwards takes its captions from it.
        App().Properties()->Language = language;
        // The dialog is built on the stack and never executed, so its widgets can be inspected and
        // changed directly.
        TfrmPropertiesDialog dialog(*system, window->Windows());
        EXPECT_EQ(dialog.objectName(), "frmProperties");
        // Every listed object name must exist; the name goes into the failure message so a missing
        // widget is identified.
        for (const char* name : {"pcProperties",
                                 "cbLanguage",
                                 "cbTeam",
                                 "rbOrderByName",
                                 "rbOrderByNo",
                                 "rb10min",
                                 "rb12min",
                                 "cbAutoSave",
                                 "seAutoSavePerc",
                                 "cbCheckNewVersion",
                                 "lblSoftwareVersion",
                                 "rbSerialMouse",
                                 "rbKeyboard",
                                 "cbComPort",
                                 "cbSystemMouse",
                                 "cbActiveAi1",
                                 "cbActiveAi5",
                                 "cbPassiveAi3",
                                 "cbLimitedTimeouts",
                                 "seCopies",
                                 "edLogo",
                                 "bbLogo",
                                 "edBanner",
                                 "edSponsor1",
                                 "edSponsor2",
                                 "cbDataDump",
                                 "edDumpDirectory",
                                 "bbDumpDirectory",
                                 "cbDeleteDump",
                                 "edProxyServer",
                                 "edProxyPort",
                                 "edProxyUser",
                                 "edProxyPassword",
                                 "seRetries",
                                 "cbLivePage",
                                 "edLivePageAddress",
                                 "seLivePagePort",
                                 "bbOK",
                                 "bbCancel"})
            EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
        const bool hu = std::string(language) == "HUN";
        EXPECT_EQ(dialog.windowTitle(), hu ? QString::fromUtf8("Beállítások") : "Properties");
        EXPECT_EQ(dialog.findChild<QCheckBox*>("cbAutoSave")->text(),
                  hu ? QString::fromUtf8("Automatikus mentés") : "Enable auto save");
        EXPECT_EQ(dialog.findChild<QPushButton*>("bbCancel")->text(), hu ? "&Mégse" : "&Cancel");
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("rb10min")->isChecked());
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("rb12min")->isChecked());
        // With auto save off in the file the minutes spin box starts disabled; ticking cbAutoSave
        // enables it at once, before any OK, and its range tops out at 5.
        auto* minutes = dialog.findChild<QSpinBox*>("seAutoSavePerc");
        EXPECT_FALSE(minutes->isEnabled());
        dialog.findChild<QCheckBox*>("cbAutoSave")->setChecked(true);
        EXPECT_TRUE(minutes->isEnabled());
        EXPECT_EQ(minutes->maximum(), 5);
        // The spin box's inner line edit is read-only, so the number cannot be typed in.
        EXPECT_TRUE(minutes->findChild<QLineEdit*>()->isReadOnly());
        // cbActiveAi5 exists, as the name list requires, but is not visible inside the dialog.
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("cbActiveAi5")->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edProxyPassword")->echoMode(), QLineEdit::Password);
        // The edition is told apart from the program's version and from the language.
        EXPECT_EQ(dialog.findChild<QLabel*>("lblSoftwareVersion")->text(),
                  hu ? QString::fromUtf8("Kiadás (szabályok és jelentések): héber")
                     : "Edition (rules and reports): Hebrew");
        // Each picture of the reports has a caption of its own.
        QStringList pictures;
        // The four captions are collected and deduplicated; a size below 4 means two pictures
        // share a caption, and the joined list printed on failure shows which ones.
        for (const char* name : {"lblLogo", "lblBanner", "lblSponsor1", "lblSponsor2"})
            pictures << dialog.findChild<QLabel*>(name)->text();
        pictures.removeDuplicates();
        EXPECT_EQ(pictures.size(), 4) << pictures.join(", ").toStdString();
        EXPECT_EQ(dialog.findChild<QLabel*>("lblSponsor2")->text(),
                  hu ? QString::fromUtf8("Második szponzor fájl") : "Second sponsor file name");
        // A port names the device it opens; the setting stays the port's own name.
        auto* ports = dialog.findChild<QComboBox*>("cbComPort");
        // ASSERT ends the whole test if the stored port is not in the list, before its data and
        // text are read.
        ASSERT_GE(ports->currentIndex(), 0);
        // Item data keeps the plain COM1 that goes into the settings, while the visible text adds
        // the device path after it.
        EXPECT_EQ(ports->currentData().toString(), "COM1");
        EXPECT_TRUE(ports->currentText().startsWith("COM1 (/dev/ttyS0"))
            << ports->currentText().toStdString();
        auto* pages = dialog.findChild<QTabWidget*>("pcProperties");
        // Each tab is made current and the dialog is resized to its size hint before the picture,
        // so every page is captured at its own size; Screenshot does nothing unless
        // TH_SCREENSHOT_DIR is set.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            dialog.resize(dialog.sizeHint());
            Screenshot(&dialog, "properties-" + std::to_string(i) + "-" + language);
        }
    }
}

// Opens the dialog the way the program does, from a Hungarian settings file through the menu
// action, while onDialog changes fields and clicks OK.
TEST_F(WindowTest, SettingsOkWritesTheFileAndTheMainWindowFollows) {
    WriteSettings([](TfrmProperties& s) { s.Language = "HUN"; });
    TfrmTallyhoopMain& w = Start();
    // The Hungarian menu title is confirmed first, so the English checks at the end show that the
    // main window retranslated itself.
    EXPECT_EQ(w.findChild<QMenu*>("mnuFile")->title(), QString::fromUtf8("Fájl"));
    onDialog = [](QDialog& d) {
        auto* language = d.findChild<QComboBox*>("cbLanguage");
        // The language is chosen by its item data, the language code, so the test does not depend
        // on the order of the list.
        language->setCurrentIndex(language->findData("ENG"));
        d.findChild<QRadioButton*>("rb12min")->setChecked(true);
        d.findChild<QCheckBox*>("cbAutoSave")->setChecked(true);
        d.findChild<QSpinBox*>("seAutoSavePerc")->setValue(3);
        d.findChild<QLineEdit*>("edProxyPassword")->setText("secret");
        d.findChild<QCheckBox*>("cbLivePage")->setChecked(true);
        d.findChild<QLineEdit*>("edLivePageAddress")->setText("0.0.0.0");
        d.findChild<QSpinBox*>("seLivePagePort")->setValue(8123);
        d.findChild<QPushButton*>("bbOK")->click();
        // RunDialog hands this value back as the dialog's result, so it is accepted only if the OK
        // click accepted the dialog.
        return d.result();
    };
    w.findChild<QAction*>("miProperties")->trigger();
    // Exactly one dialog went through the window services, identified by its object name.
    ASSERT_EQ(dialogs, std::vector<std::string>{"frmProperties"});
    const auto ini = dataDir / "tallyhoop.ini";
    // The values come from the file itself: 12 from rb12min, 3 auto save minutes, and the live
    // page switched on with its address and port.
    EXPECT_EQ(Stored(ini, "APPLICATION", "LANGUAGE"), "ENG");
    EXPECT_EQ(Stored(ini, "APPLICATION", "GAMELENGTH"), "12");
    EXPECT_EQ(Stored(ini, "APPLICATION", "AUTO_SAVE_PERC"), "3");
    EXPECT_EQ(Stored(ini, "APPLICATION", "LIVE_PAGE"), "YES");
    EXPECT_EQ(Stored(ini, "APPLICATION", "LIVE_PAGE_ADDRESS"), "0.0.0.0");
    EXPECT_EQ(Stored(ini, "APPLICATION", "LIVE_PAGE_PORT"), "8123");
    // The password is stored protected, never as typed.
    EXPECT_EQ(Stored(ini, "CONNECTION", "PROXY_PASSWORD").size(), 14u);
    EXPECT_EQ(Stored(ini, "CONNECTION", "PROXY_PASSWORD").find("secret"), std::string::npos);
    // The running application's settings changed as well, not only the file.
    EXPECT_EQ(App().Properties()->GameLength, 12);
    // The main window's menu and labels switched to English without a restart.
    EXPECT_EQ(w.findChild<QMenu*>("mnuFile")->title(), "File");
    EXPECT_EQ(w.findChild<QLabel*>("lblMyTeamPlays")->text(), "My team plays");
}

// Uses the fixture's default settings file, whose game length the application reads as 10.
TEST_F(WindowTest, SettingsCancelWritesNothing) {
    TfrmTallyhoopMain& w = Start();
    const auto ini = dataDir / "tallyhoop.ini";
    // The whole ini text is kept, so any written key, not only GAMELENGTH, would show as a
    // difference.
    const auto before = IniFile::Load(ini).Text();
    onDialog = [](QDialog& d) {
        // rb12min is changed first, so a write on Cancel would be visible in both the file and the
        // live settings.
        d.findChild<QRadioButton*>("rb12min")->setChecked(true);
        d.findChild<QPushButton*>("bbCancel")->click();
        return d.result();
    };
    w.findChild<QAction*>("miProperties")->trigger();
    EXPECT_EQ(IniFile::Load(ini).Text(), before);
    EXPECT_EQ(App().Properties()->GameLength, 10);
}

// The dialog is shown but not run, and its browse buttons and OK are clicked directly; the
// choosers they open and the error of the failed save all arrive at the recording services.
TEST_F(WindowTest, SettingsChoosersAndAFailedSaveGoThroughTheWindowServices) {
    Start();
    const auto logo = dataDir / "logo.bmp";
    // A small file starting with BM gives the logo chooser a real existing file to select.
    std::ofstream(logo) << "BM";
    const auto dumps = dataDir / "dumps";
    std::filesystem::create_directories(dumps);
    TfrmPropertiesDialog dialog(*system, window->Windows());
    dialog.show();
    auto* edLogo = dialog.findChild<QLineEdit*>("edLogo");
    auto* edDumps = dialog.findChild<QLineEdit*>("edDumpDirectory");
    const QString logoBefore = edLogo->text();

    // Cancelled: the box keeps its file.
    dialog.findChild<QToolButton*>("bbLogo")->click();
    // With no onDialog set yet, RunDialog answers Rejected: the chooser is recorded as
    // BitmapFileDialog but the edit box keeps its text.
    EXPECT_EQ(dialogs, std::vector<std::string>{"BitmapFileDialog"});
    EXPECT_EQ(edLogo->text(), logoBefore);

    // From here on, each chooser must be a QFileDialog in the right mode, Directory for the one
    // named FolderDialog and ExistingFile otherwise; it is given the prepared path and accepted.
    onDialog = [&](QDialog& d) {
        auto* chooser = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return int(QDialog::Rejected);
        const bool folder = d.objectName() == "FolderDialog";
        EXPECT_EQ(chooser->fileMode(), folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
        chooser->selectFile(QString::fromStdString((folder ? dumps : logo).string()));
        return int(QDialog::Accepted);
    };
    dialog.findChild<QToolButton*>("bbLogo")->click();
    dialog.findChild<QToolButton*>("bbDumpDirectory")->click();
    // Two logo clicks and one folder click give three recorded dialogs, in that order.
    EXPECT_EQ(dialogs,
              (std::vector<std::string>{"BitmapFileDialog", "BitmapFileDialog", "FolderDialog"}));
    EXPECT_EQ(edLogo->text().toStdString(), logo.string());
    EXPECT_EQ(edDumps->text().toStdString(), dumps.string());

    // A settings file that cannot be written is told; the dialog stays open with the changes.
    const auto ini = dataDir / "tallyhoop.ini";
    // The ini path is turned into a directory with an entry inside, so saving the settings there
    // fails.
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini / "in-the-way");
    // No message exists before OK, so the single error after it comes from the save.
    EXPECT_TRUE(errors.empty());
    dialog.findChild<QPushButton*>("bbOK")->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    // After the failed save the dialog is still visible and not accepted, and the chosen logo path
    // is still in its box.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(edLogo->text().toStdString(), logo.string());
}

} // namespace
} // namespace th::ui::test
