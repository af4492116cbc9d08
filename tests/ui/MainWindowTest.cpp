/*
 * Drives the real Qt main window through the WindowTest fixture: Start builds the window from the
 * settings written by WriteSettings, and `onDialog` intercepts each modal dialog and returns its
 * result. The tests read what the fixture collected, such as dialog names, errors, questions,
 * opened addresses and started programs, and steer it through flags such as `browser`, `online`
 * and `answer`. They check menus in two languages, the dialogs opened from the menus, the version
 * check, the own-team game list, network-error handling across threads, the online update and the
 * layout of the side picture, and save screenshots along the way.
 */
#include "data/DataModule.h"
#include "model/Game.h"
#include "net/NetworkStatus.h"
#include "session/InstallFolders.h"
#include "session/TallyhoopApplication.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/WindowFixture.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/main/LanguagePictures.h"
#include "ui/main/frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <iterator>

namespace th::ui::test {
namespace {

using th::test::HttpRequest;
using th::test::HttpResponse;
using th::test::LocalHttpServer;

// Tries menu, action, label and button in that order. A missing control returns a placeholder with
// its name, so the failed comparison shows which one is missing.
QString ItemText(QWidget* w, const char* name) {
    if (auto* m = w->findChild<QMenu*>(name))
        return m->title();
    if (auto* a = w->findChild<QAction*>(name))
        return a->text();
    if (auto* l = w->findChild<QLabel*>(name))
        return l->text();
    if (auto* b = w->findChild<QPushButton*>(name))
        return b->text();
    return "<no " + QString(name) + ">";
}

void Trigger(QWidget* w, const char* name) {
    auto* item = w->findChild<QAction*>(name);
    // ASSERT_NE in a void helper returns only from Trigger, so the test goes on after a missing
    // action.
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
}

TEST_F(WindowTest, MainWindowCarriesEveryControlAndTranslatesItself) {
    struct Row {
        const char *name, *english, *hungarian;
    };
    const Row rows[] = {
        {"mnuFile", "File", "Fájl"},
        {"miProperties", "Properties", "Beállítások"},
        {"miExit", "Exit", "Kilépés"},
        {"mnuProgram", "Program", "Program"},
        {"miSchedule", "Schedule", "Műsor"},
        {"miLoadGame", "Load game", "Mérkőzés betöltése"},
        {"miOtherGames", "Other games statistics", "Más mérkőzések statisztikája"},
        {"miMyTeamPlays", "My team plays", "Csapatom mérkőzései"},
        {"mnuStats", "Stats", "Statisztika"},
        {"miInvidualStats", "Individual stats", "Egyéni statisztika"},
        {"mnuDatabases", "Databases", "Adatbázisok"},
        {"miUpdates", "Updates", "Frissítések"},
        {"mnuEdit", "Edit", "Szerkesztés"},
        {"miLeague", "League", "Liga"},
        {"miClub", "Club", "Egyesület"},
        {"miPlayer", "Player", "Játékos"},
        {"miGames", "Games", "Mérkőzések"},
        {"mnuJoin", "Join", "Összerendelés"},
        {"miLeagueTeam", "League - Team", "Liga - Csapat"},
        {"miLeagueTeamPlayer", "League - Team - Player", "Liga - Csapat - Játékos"},
        {"miEmptyDatabase", "Empty database", "Adatbázis ürítése"},
        {"miAbout", "About", "Névjegy"},
        {"mnuHelp", "Help", "Súgó"},
        {"miKeys", "Keys", "Billentyűk"},
        {"lblMyTeamPlays", "My team plays", "Csapatom mérkőzései"},
        {"bbOnlineUpdate", "Online &Update", "Online &frissítés"},
    };
    // Built with default settings, so the English texts are expected.
    TfrmTallyhoopMain& w = Start();
    EXPECT_EQ(w.objectName(), "frmTallyhoopMain");
    EXPECT_EQ(w.windowTitle(), "Tallyhoop");
    for (const Row& r : rows)
        EXPECT_EQ(ItemText(&w, r.name), QString::fromUtf8(r.english)) << r.name;
    auto* list = w.findChild<QTreeWidget*>("lvMyTeamPlays");
    ASSERT_NE(list, nullptr);
    // Column 4 carries the game code, as the list test below also reads.
    EXPECT_EQ(list->headerItem()->text(4), "G. code");
    // A non-empty pixmap shows that the side picture was loaded.
    EXPECT_NE(w.findChild<QLabel*>("imgSide")->pixmap().size(), QSize(0, 0));
    Screenshot(&w, "main-ENG");

    // Window and system are released before the settings are rewritten, so the next Start builds
    // from scratch with Language HUN.
    window.reset();
    system.reset();
    WriteSettings([](TfrmProperties& s) { s.Language = "HUN"; });
    TfrmTallyhoopMain& hu = Start();
    for (const Row& r : rows)
        EXPECT_EQ(ItemText(&hu, r.name), QString::fromUtf8(r.hungarian)) << r.name;
    EXPECT_EQ(hu.findChild<QTreeWidget*>("lvMyTeamPlays")->headerItem()->text(0),
              QString::fromUtf8("Hazai csapat"));
    Screenshot(&hu, "main-HUN");
}

TEST_F(WindowTest, MenuOpensItsWindows) {
    TfrmTallyhoopMain& w = Start();
    // Every window opens over the main window.
    std::vector<QWidget*> parents;
    // Every dialog is rejected at once, and its parent is recorded.
    onDialog = [&](QDialog& d) {
        parents.push_back(d.parentWidget());
        return int(QDialog::Rejected);
    };
    const char* items[] = {"miProperties",    "miAbout",           "miMyTeamPlays",
                           "miKeys",          "miSchedule",        "miLoadGame",
                           "miInvidualStats", "miUpdates",         "miLeague",
                           "miClub",          "miPlayer",          "miGames",
                           "miLeagueTeam",    "miLeagueTeamPlayer"};
    for (const char* item : items)
        Trigger(&w, item);
    // One dialog name per menu item, in trigger order; the names show which form each item opens.
    EXPECT_EQ(dialogs, (std::vector<std::string>{
                           "frmProperties", "frmAbout", "frmMyTeamPlays", "frmKeys", "frmNewGame",
                           "frmLoadPlay", "frmJatekosKimutatas", "frmNewOnlineUpdate", "frmNewLiga",
                           "frmNewTeam", "frmNewPlayer", "frmGameList", "frmNewLigaCsapat",
                           "frmNewLigaCsapatJatekos"}));
    // Every dialog opened over the main window.
    EXPECT_EQ(parents, std::vector<QWidget*>(std::size(items), &w));
    EXPECT_TRUE(informations.empty());
    EXPECT_TRUE(errors.empty());
    onDialog = {};

    Trigger(&w, "miOtherGames");
    ASSERT_EQ(opened.size(), 1u);
    // The scoreboard address is derived from the server name in the fixture's settings.
    EXPECT_EQ(opened[0], QUrl("http://127.0.0.1:9/scoreboard.phtml"));
    const size_t before = dialogs.size();
    browser = false; // no browser: the address is given to be opened by hand
    QString address;
    onDialog = [&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            address = box->text();
        return int(QDialog::Rejected);
    };
    Trigger(&w, "miOtherGames");
    onDialog = {};
    ASSERT_EQ(dialogs.size(), before + 1);
    EXPECT_EQ(dialogs.back(), "msgScoreboardAddress");
    // The message box text ends with a blank line and then the address, so it can be copied by
    // hand.
    EXPECT_TRUE(address.endsWith("\n\nhttp://127.0.0.1:9/scoreboard.phtml"))
        << address.toStdString();

    Trigger(&w, "miEmptyDatabase");
    EXPECT_EQ(asked.back(), "Delete all data from database?");

    Trigger(&w, "miExit");
    // Exit closes the main window.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowTest, VersionCheckAgainstTheUpdateServer) {
    LocalHttpServer server([](const HttpRequest&) {
        return HttpResponse::Text("<Setup><Version>99.0.0.0</Version></Setup>");
    });
    WriteSettings([&](TfrmProperties& s) {
        s.CheckNewVersion = true;
        s.UpdateServerName = server.baseUrl() + "/update/";
    });
    TfrmTallyhoopMain& w = Start();
    // The loopback address alone is offline: nothing is asked, nothing requested.
    w.Presenter().onlineProbe = [] { return IsOnlineAddress(0x7F000001); };
    // True: offline, so the program keeps running with its list.
    EXPECT_TRUE(w.AfterShown());
    EXPECT_EQ(w.findChild<QLabel*>("sbOnline")->text(), "Not connected!");
    EXPECT_EQ(server.requestCount(), 0u);

    online = true;
    w.Presenter().onlineProbe = [this] { return online; };
    answer = true;
    // False: the operator answered Yes and the updater was started.
    EXPECT_FALSE(w.AfterShown());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "A new program version is available. Do you want to update the application?");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].endsWith("/THUpdate"));
    // Starting the updater also asks the application to quit.
    EXPECT_TRUE(w.QuitRequested());
}

TEST_F(WindowTest, MyTeamPlaysListsFutureGamesOnly) {
    Start();
    const int home = AddClub("SZO01", "Tiszaparti Sasok");
    const int away = AddClub("ALB02", "Fehérvári Hollók");
    const QDate today = QDate::currentDate();
    // Dates use the dd.MM.yyyy form; the own team plays today, and away tomorrow.
    AddGame(home, away, today.toString("dd.MM.yyyy").toStdString(), "TODAY001");
    AddGame(away, home, today.addDays(1).toString("dd.MM.yyyy").toStdString(), "TMRW0001");
    // This game does not involve the own team, because 99 is none of the clubs added here.
    AddGame(away, 99, today.addDays(2).toString("dd.MM.yyyy").toStdString(), "OTHER001");
    // Window and system are reset so that the next Start reads the new MyTeam setting.
    window.reset();
    system.reset();
    WriteSettings([&](TfrmProperties& s) { s.MyTeam = home; });

    TfrmTallyhoopMain& w = Start();
    ASSERT_TRUE(w.AfterShown());
    auto* list = w.findChild<QTreeWidget*>("lvMyTeamPlays");
    // Only tomorrow's game is listed: today's game and the other team's game are left out.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), QString::fromUtf8("Fehérvári Hollók"));
    EXPECT_EQ(row->text(1), "Tiszaparti Sasok");
    EXPECT_EQ(row->text(4), "TMRW0001");
    Screenshot(&w, "main-list-ENG");

    // A double-click on a chosen row opens the wizard as "Schedule" does.
    emit list->itemDoubleClicked(row, 0);
    EXPECT_TRUE(dialogs.empty());
    list->setCurrentItem(row);
    emit list->itemDoubleClicked(row, 0);
    EXPECT_EQ(dialogs, std::vector<std::string>{"frmNewGame"});

    onDialog = [](QDialog& d) {
        Screenshot(&d, "myteamplays-ENG");
        return QDialog::Rejected;
    };
    Trigger(&w, "miMyTeamPlays");
    onDialog = {};
    // A new handler replaces the previous one, so each screenshot gets its own name.
    onDialog = [](QDialog& d) {
        Screenshot(&d, "about-ENG");
        return QDialog::Rejected;
    };
    Trigger(&w, "miAbout");
}

TEST_F(WindowTest, NetworkErrorSavesAndStopsSending) {
    TfrmTallyhoopMain& w = Start();
    std::string consoleText;
    w.Presenter().consoleNetworkError = [&](const std::string& t, const std::string&) {
        consoleText = t;
        return false; // no console open
    };
    EXPECT_TRUE(w.Presenter().SendingEnabled());
    // Called directly, without the sender: sending is switched off and, with no console open, the
    // error box appears.
    w.Presenter().HandleNetworkError();
    EXPECT_FALSE(w.Presenter().SendingEnabled());
    EXPECT_EQ(errors, std::vector<QString>{"Network error"});
    EXPECT_EQ(consoleText, "Restart data sending!");
}

TEST_F(WindowTest, SplashShowsTheLanguagePicture) {
    // The splash picture comes from the Hungarian language library in the program folder.
    LanguagePictures::Load(LanguageLibraryPath(TH_APP_DIR, "HUN"));
    TfrmSplash splash;
    splash.ShowNow();
    // The splash is sized to its picture, 749 by 324.
    EXPECT_EQ(splash.size(), QSize(749, 324));
    EXPECT_EQ(splash.findChild<QLabel*>("imgSplash")->pixmap().size(), QSize(749, 324));
    Screenshot(&splash, "splash");
}

} // namespace
} // namespace th::ui::test

namespace th::ui::test {
namespace {

// The menu item only opens the update dialog, while the button opens it and starts the online
// update at once.
TEST_F(WindowTest, OnlineUpdateButtonStartsAtOnceTheMenuWaits) {
    std::string text;
    {
        std::ifstream in(std::string(TH_SOURCE_DIR) + "/examples/master-data.txt",
                         std::ios::binary);
        // Read in binary so that the served body matches the example file byte for byte.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    LocalHttpServer server([&](const HttpRequest&) { return HttpResponse::Text(text); });
    WriteSettings([&](TfrmProperties& s) {
        s.ServerName = server.baseUrl() + "/income/index.phtml?";
        s.UpdateCode = "TEST";
    });
    TfrmTallyhoopMain& w = Start();
    QString status;
    onDialog = [&](QDialog& d) {
        auto& update = static_cast<TfrmNewOnlineUpdate&>(d);
        // The dialog is still open here; this waits up to 30 s for the background update to finish
        // before reading the status.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !update.Presenter().Busy(); }, 30000));
        status = d.findChild<QLabel*>("lblStatus")->text();
        Screenshot(&d, "onlineupdate-ENG");
        return QDialog::Rejected;
    };
    w.findChild<QAction*>("miUpdates")->trigger();
    // No request yet: the dialog from the menu waits for the operator.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(dialogs, std::vector<std::string>{"frmNewOnlineUpdate"});

    w.findChild<QPushButton*>("bbOnlineUpdate")->click();
    ASSERT_EQ(server.requestCount(), 1u);
    // The update goes to update.phtml beside the income path, with the update code as `code`.
    EXPECT_EQ(server.requests()[0].path, "/income/update.phtml");
    EXPECT_EQ(server.requests()[0].queryValue("code"), "TEST");
    EXPECT_EQ(status, "Update complete");
    // The example master data holds 12 games once imported.
    EXPECT_EQ(App().DataModule()->Counts().games, 12);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace th::ui::test

namespace th::ui::test {
namespace {

// The sender thread reaches the window through the user-interface thread: a refused message
// ends in the network-error handling there, with the game saved and sending stopped.
TEST_F(WindowTest, SenderThreadReportsARefusalOnTheWindowThread) {
    // Every message is answered with a refusal, which the window must treat as a network error.
    LocalHttpServer server([](const HttpRequest&) { return HttpResponse::Text("error: no game"); });
    online = true;
    TfrmTallyhoopMain& w = Start();
    // Thread of the test and of the window; the console report must arrive on it.
    Qt::HANDLE uiThread = QThread::currentThreadId();
    Qt::HANDLE reportedOn = nullptr;
    w.Presenter().consoleNetworkError = [&](const std::string&, const std::string&) {
        reportedOn = QThread::currentThreadId();
        return false;
    };
    // The sender reads the game only through calls run on this thread.
    TGameEvent event = TGameEvent::Plain(1, 1001, 0);
    event.Message = server.baseUrl() + "/income/index.phtml?kod=1001";
    // The game is set online before the event is queued, so the sender sends it to the test
    // server.
    App().Game()->Online = 1;
    App().Game()->QueueEvent(event);
    // Waits up to 10 s for the error box that the sender's report produces.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000));
    EXPECT_EQ(errors, std::vector<QString>{"Network error"});
    EXPECT_EQ(reportedOn, uiThread);
    EXPECT_FALSE(w.Presenter().SendingEnabled());
    // A refusal is an answer, so the online label stays "Connected!".
    EXPECT_EQ(w.findChild<QLabel*>("sbOnline")->text(), "Connected!");
    // The server answered, if with a refusal: reached, beside "Connected!".
    EXPECT_EQ(w.findChild<QLabel*>("sbServer")->text(), "Statistics server reached");
    EXPECT_GE(server.requestCount(), 1u);
}

// A window taller than the side picture: the picture's court stands at the bottom of the strip
// and no part of the strip is left bare black.
TEST_F(WindowTest, SideStripFillsATallWindow) {
    TfrmTallyhoopMain& w = Start();
    // A window taller than the side picture, as the assertion below checks.
    w.resize(1000, 900);
    QApplication::processEvents();
    auto* side = w.findChild<QLabel*>("imgSide");
    const QImage picture = side->pixmap().toImage();
    // More than 100 px of strip above the picture, so the test can tell whether the picture sits
    // at the bottom.
    ASSERT_GT(side->height(), picture.height() + 100);
    const QImage strip = side->grab().toImage();
    // Column 76 at 1, 30 and 150 px above the bottom must match the picture at the same distances,
    // which holds only when the picture is bottom-aligned.
    for (int up : {1, 30, 150})
        EXPECT_EQ(strip.pixelColor(76, strip.height() - up).rgb(),
                  picture.pixelColor(76, picture.height() - up).rgb())
            << up;
    // Counts pure black pixels down column 1; any of them is bare strip.
    int bare = 0;
    for (int y = 0; y < strip.height(); ++y)
        bare += strip.pixelColor(1, y).rgb() == qRgb(0, 0, 0);
    EXPECT_EQ(bare, 0);
    Screenshot(&w, "main_window_tall");
}

} // namespace
} // namespace th::ui::test
