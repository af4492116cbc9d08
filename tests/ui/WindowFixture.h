#pragma once

#include "config/Properties.h"
#include "tests/support/TempDir.h"
#include "tests/ui/RecordingWindows.h"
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
// services record instead of showing (see WindowRecord).
class WindowTest : public ::testing::Test, public WindowRecord {
public:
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

} // namespace th::ui::test
