/*
 * Sets up the WindowTest fixture. SetUp writes a default settings file into a temporary data
 * folder. Start builds the application adapter over the built program folder and that data folder,
 * then the main window, whose recording window services point at the fixture itself. It also
 * routes the online probe, URL opening and process starting into fixture fields. Tests may rewrite
 * the settings with WriteSettings before calling Start.
 */
#include "tests/ui/WindowFixture.h"

#include "data/DataModule.h"
#include "session/TallyhoopApplication.h"

#include <QApplication>
#include <QDir>

namespace th::ui::test {

void WindowTest::SetUp() {
    WriteSettings();
}

void WindowTest::TearDown() {
    // The window is destroyed before the adapter it was built over.
    window.reset();
    system.reset();
    // Restores left-to-right layout, so a direction set during one test does not carry into the
    // next.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void WindowTest::WriteSettings(const std::function<void(TfrmProperties&)>& change) {
    TfrmProperties values;
    values.Language = "ENG";
    values.CheckNewVersion = false;
    // Nothing of the tests reaches a real server.
    values.ServerName = "http://127.0.0.1:9/income/index.phtml?";
    values.UpdateServerName = "http://127.0.0.1:9/update/";
    // The test's change runs after the defaults, so it can override any of them.
    if (change)
        change(values);
    WriteDefaultSettingsFile(dataDir / "tallyhoop.ini", values);
}

TfrmTallyhoopMain& WindowTest::Start() {
    AdapterOptions options;
    options.programDir = TH_APP_DIR;
    options.dataDir = dataDir.path;
    system = std::make_unique<TApplicationAdapter>(options);
    window =
        std::make_unique<TfrmTallyhoopMain>(*system, std::make_unique<RecordingWindows>(*this));
    window->Presenter().onlineProbe = [this] { return online; };
    // Opened addresses are collected, and browser decides whether opening reports success.
    window->openUrl = [this](const QUrl& u) {
        opened.push_back(u);
        return browser;
    };
    window->startDetached = [this](const QString& p) {
        started.push_back(p);
        return true;
    };
    // The hooks are in place before StartUp, so start-up already uses them.
    window->StartUp();
    window->resize(1000, 700);
    window->show();
    return *window;
}

TTallyhoopApplication& WindowTest::App() {
    return *system->Application();
}

int WindowTest::AddClub(const std::string& webId, const std::string& name) {
    ClubRow club;
    club.WebID = webId;
    club.EgyesuletNev = name;
    return App().DataModule()->StoreClub(club);
}

void WindowTest::AddGame(int home, int away, const std::string& datum, const std::string& code) {
    GameRow game;
    game.LigaID = 1;
    game.HazaiCsapatID = home;
    game.VendegCsapatID = away;
    game.Datum = datum;
    game.Nap = '1';
    game.Ora = "18:00";
    game.MerkozesKod = code;
    App().DataModule()->StoreGame(game);
}

void WindowTest::Screenshot(QWidget* widget, const std::string& name) {
    const QString dir = qEnvironmentVariable("TH_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QDir().mkpath(dir);
    widget->grab().save(dir + "/" + QString::fromStdString(name) + ".png");
}

} // namespace th::ui::test
