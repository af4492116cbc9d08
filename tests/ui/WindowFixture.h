#pragma once

#include "config/Properties.h"
#include "tests/support/TempDir.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/frmTallyhoopMain.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace th::ui::test {

// A main window over the built installation folder with its own data folder. Its windows'
// services record instead of showing: dialogs are handed to `onDialog` instead of running
// modally (Rejected without it), the console window to `onWindow` (not shown without it),
// questions are answered with `answer` and messages are kept.
class WindowTest : public ::testing::Test {
public:
    std::vector<std::string> dialogs;
    std::function<int(QDialog&)> onDialog;
    std::vector<std::string> shownWindows; // windows other than dialogs, by object name
    std::function<void(QWidget&)> onWindow;
    std::vector<QString> asked, errors, warnings, informations;
    bool answer = false;

    // With TH_SCREENSHOT_DIR set, saves the widget's picture there as <name>.png.
    static void Screenshot(QWidget* widget, const std::string& name);

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file the program will read.
    void WriteSettings(const std::function<void(TfrmProperties&)>& change = {});
    // Creates the window and runs its start-up (online test answered by `online`).
    TfrmTallyhoopMain& Start();
    TTallyhoopApplication& App();
    // Adds a club and returns its CsapatID.
    int AddClub(const std::string& webId, const std::string& name);
    void AddGame(int home, int away, const std::string& datum, const std::string& code);

    th::test::TempDir dataDir{"th_ui_window"};
    std::unique_ptr<TApplicationAdapter> system;
    std::unique_ptr<TfrmTallyhoopMain> window;
    bool online = false;
    std::vector<QUrl> opened;
    bool browser = true; // whether a browser opens an address
    std::vector<QString> started;
};

// The windows' services of a WindowTest.
class RecordingWindows : public WindowServices {
public:
    explicit RecordingWindows(WindowTest& test) : test_(test) {}
    int RunDialog(QDialog& dialog) override;
    void RunWindow(QWidget& window) override;
    bool Ask(QWidget* parent, const QString& title, const QString& text) override;
    void Tell(QWidget* parent, Box box, const QString& title, const QString& text) override;

private:
    WindowTest& test_;
};

} // namespace th::ui::test
