#include "data/DataModule.h"
#include "model/Game.h"
#include "net/NetworkStatus.h"
#include "session/InstallFolders.h"
#include "session/TallyhoopApplication.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/WindowFixture.h"
#include "tests/ui/wizards/WizardFixture.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/main/LanguagePictures.h"
#include "ui/main/WindowOpeners.h"
#include "ui/main/frmSplash.h"
#include "ui/wizards/WizardWindows.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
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
        {"lblMyTeamPlays", "My team plays", "Csapatom mérkőzései"},
        {"bbOnlineUpdate", "Online &Update", "Online &frissítés"},
    };
    TfrmTallyhoopMain& w = Start();
    EXPECT_EQ(w.objectName(), "frmTallyhoopMain");
    EXPECT_EQ(w.windowTitle(), "Tallyhoop");
    for (const Row& r : rows)
        EXPECT_EQ(ItemText(&w, r.name), QString::fromUtf8(r.english)) << r.name;
    auto* list = w.findChild<QTreeWidget*>("lvMyTeamPlays");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(4), "G. code");
    EXPECT_NE(w.findChild<QLabel*>("imgSide")->pixmap().size(), QSize(0, 0));
    Screenshot(&w, "main-ENG");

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
    Trigger(&w, "miProperties");
    Trigger(&w, "miAbout");
    Trigger(&w, "miMyTeamPlays");
    EXPECT_EQ(dialogs, (std::vector<std::string>{"frmProperties", "frmAbout", "frmMyTeamPlays"}));

    // The game dialogs, with stand-ins for the windows they need.
    GameWindows().console = [](QWidget*) { return std::make_unique<th::test::ScriptedConsole>(); };
    GameWindows().print = [](QWidget*, int) {};
    GameWindows().newPlayer = [](QWidget*, const PlayerRow&) -> std::optional<PlayerRow> {
        return std::nullopt;
    };
    Trigger(&w, "miSchedule");
    Trigger(&w, "miLoadGame");
    EXPECT_EQ(dialogs.back(), "frmLoadPlay");
    EXPECT_EQ(dialogs[dialogs.size() - 2], "frmNewGame");
    GameWindows() = {};
    Trigger(&w, "miInvidualStats");
    ASSERT_EQ(informations.size(), 1u);
    EXPECT_EQ(informations[0], "Individual stats: this function is not available yet.");
    std::string openedCode = "-";
    TWindowOpeners::Instance().Register(TWindow::NewGameWizard, [&](const OpenRequest& r) {
        openedCode = r.gameCode;
        EXPECT_EQ(r.parent, &w);
    });
    Trigger(&w, "miSchedule");
    TWindowOpeners::Instance().Unregister(TWindow::NewGameWizard);
    EXPECT_EQ(openedCode, "");
    EXPECT_EQ(informations.size(), 1u);

    Trigger(&w, "miOtherGames");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("http://127.0.0.1:9/scoreboard.phtml"));

    Trigger(&w, "miEmptyDatabase");
    EXPECT_EQ(asked.back(), "Delete all data from database?");

    Trigger(&w, "miExit");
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
    EXPECT_TRUE(w.AfterShown());
    EXPECT_EQ(w.findChild<QLabel*>("sbOnline")->text(), "Not connected!");
    EXPECT_EQ(server.requestCount(), 0u);

    online = true;
    w.Presenter().onlineProbe = [this] { return online; };
    answer = true;
    EXPECT_FALSE(w.AfterShown());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "A new program version is available. Do you want to update the application?");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].endsWith("/THUpdate"));
    EXPECT_TRUE(w.QuitRequested());
}

TEST_F(WindowTest, MyTeamPlaysListsFutureGamesOnly) {
    Start();
    const int home = AddClub("SZO01", "Tiszaparti Sasok");
    const int away = AddClub("ALB02", "Fehérvári Hollók");
    const QDate today = QDate::currentDate();
    AddGame(home, away, today.toString("dd.MM.yyyy").toStdString(), "TODAY001");
    AddGame(away, home, today.addDays(1).toString("dd.MM.yyyy").toStdString(), "TMRW0001");
    AddGame(away, 99, today.addDays(2).toString("dd.MM.yyyy").toStdString(), "OTHER001");
    window.reset();
    system.reset();
    WriteSettings([&](TfrmProperties& s) { s.MyTeam = home; });

    TfrmTallyhoopMain& w = Start();
    ASSERT_TRUE(w.AfterShown());
    auto* list = w.findChild<QTreeWidget*>("lvMyTeamPlays");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), QString::fromUtf8("Fehérvári Hollók"));
    EXPECT_EQ(row->text(1), "Tiszaparti Sasok");
    EXPECT_EQ(row->text(4), "TMRW0001");
    Screenshot(&w, "main-list-ENG");

    // A double-click hands the row's game code to the wizard.
    std::string code;
    TWindowOpeners::Instance().Register(TWindow::NewGameWizard,
                                        [&](const OpenRequest& r) { code = r.gameCode; });
    list->setCurrentItem(row);
    emit list->itemDoubleClicked(row, 0);
    TWindowOpeners::Instance().Unregister(TWindow::NewGameWizard);
    EXPECT_EQ(code, "TMRW0001");

    onDialog = [](QDialog& d) {
        Screenshot(&d, "myteamplays-ENG");
        return QDialog::Rejected;
    };
    Trigger(&w, "miMyTeamPlays");
    onDialog = {};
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
    w.Presenter().HandleNetworkError();
    EXPECT_FALSE(w.Presenter().SendingEnabled());
    EXPECT_EQ(errors, std::vector<QString>{"Network error"});
    EXPECT_EQ(consoleText, "Restart data sending!");
}

TEST_F(WindowTest, SplashShowsTheLanguagePicture) {
    LanguagePictures::Load(LanguageLibraryPath(TH_APP_DIR, "HUN"));
    TfrmSplash splash;
    splash.ShowNow();
    EXPECT_EQ(splash.size(), QSize(749, 324));
    EXPECT_EQ(splash.findChild<QLabel*>("imgSplash")->pixmap().size(), QSize(749, 324));
    Screenshot(&splash, "splash");
}

} // namespace
} // namespace th::ui::test

namespace th::ui::test {
namespace {

TEST_F(WindowTest, OnlineUpdateButtonStartsAtOnceTheMenuWaits) {
    std::string text;
    {
        std::ifstream in(std::string(TH_SOURCE_DIR) + "/examples/master-data.txt",
                         std::ios::binary);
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return !update.Presenter().Busy(); }, 30000));
        status = d.findChild<QLabel*>("lblStatus")->text();
        Screenshot(&d, "onlineupdate-ENG");
        return QDialog::Rejected;
    };
    w.findChild<QAction*>("miUpdates")->trigger();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(dialogs, std::vector<std::string>{"frmNewOnlineUpdate"});

    w.findChild<QPushButton*>("bbOnlineUpdate")->click();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/income/update.phtml");
    EXPECT_EQ(server.requests()[0].queryValue("code"), "TEST");
    EXPECT_EQ(status, "Update complete");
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
    LocalHttpServer server([](const HttpRequest&) { return HttpResponse::Text("error: no game"); });
    online = true;
    TfrmTallyhoopMain& w = Start();
    Qt::HANDLE uiThread = QThread::currentThreadId();
    Qt::HANDLE reportedOn = nullptr;
    w.Presenter().consoleNetworkError = [&](const std::string&, const std::string&) {
        reportedOn = QThread::currentThreadId();
        return false;
    };
    // The sender reads the game only through calls run on this thread.
    TGameEvent event = TGameEvent::Plain(1, 1001, 0);
    event.Message = server.baseUrl() + "/income/index.phtml?kod=1001";
    App().Game()->Online = 1;
    App().Game()->QueueEvent(event);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000));
    EXPECT_EQ(errors, std::vector<QString>{"Network error"});
    EXPECT_EQ(reportedOn, uiThread);
    EXPECT_FALSE(w.Presenter().SendingEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("sbOnline")->text(), "Connected!");
    EXPECT_GE(server.requestCount(), 1u);
}

} // namespace
} // namespace th::ui::test
