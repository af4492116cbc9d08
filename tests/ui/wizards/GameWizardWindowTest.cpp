// The game dialogs through their windows: a game set up from the sample master data, recorded
// through the console interface, checked and ended, then continued again.

#include "data/UpdateImport.h"
#include "gamefiles/core/GameFolder.h"
#include "session/TallyhoopApplication.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/WindowFixture.h"
#include "tests/ui/wizards/WizardFixture.h"
#include "ui/console/ConsoleWindowLauncher.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/dialogs/frmUjMezszam.h"
#include "ui/main/frmTallyhoopMain.h"
#include "ui/wizards/WizardWindows.h"
#include "ui/wizards/frmLoadPlay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace th::ui::test {
namespace {

using th::test::HttpRequest;
using th::test::HttpResponse;
using th::test::LocalHttpServer;

// A window fixture run once per language code. SetUp writes that language into the settings and
// answers every question yes. It also replaces the console with onWindow: the first opening plays
// PlayFewInputs, and each later opening adds one away event. consoleRuns counts the openings, so
// tests can tell when the wizards reached the console.
class GameWizardWindowTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteSettings([](TfrmProperties& p) { p.Language = GetParam(); });
        answer = true; // the answer to every question
        // While the console is open, inputs go into its game as the operators would make them.
        onWindow = [this](QWidget& console) {
            EXPECT_EQ(console.objectName(), "TfrmTallyhoopScreenNew");
            ++consoleRuns;
            TGame& game = *App().Game();
            if (consoleRuns == 1)
                th::test::PlayFewInputs(game);
            else
                game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
        };
    }
    // Every question and message box, in order of kind.
    std::vector<std::string> Prompted() const {
        std::vector<std::string> all;
        for (const QString& q : asked)
            all.push_back(q.toStdString());
        for (const QString& e : errors)
            all.push_back("error: " + e.toStdString());
        for (const QString& w : warnings)
            all.push_back("warning: " + w.toStdString());
        for (const QString& i : informations)
            all.push_back("info: " + i.toStdString());
        return all;
    }
    void ClearPrompted() {
        asked.clear();
        errors.clear();
        warnings.clear();
        informations.clear();
    }
    // The dialog is shown and events are processed so it is laid out before the screenshot. The
    // language prefix keeps the two runs' images apart.
    void Shot(QDialog& d, const std::string& name) {
        d.show();
        QApplication::processEvents();
        Screenshot(&d, std::string(GetParam()) + "_" + name);
    }
    // Gives the one-based page number of the first QStackedWidget in the dialog.
    static int Step(QDialog& d) { return d.findChild<QStackedWidget*>()->currentIndex() + 1; }
    static void Next(QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("bbTovabb"), Qt::LeftButton);
    }

    int consoleRuns = 0;
};

TEST_P(GameWizardWindowTest, SetUpRecordEndAndContinue) {
    // The server takes the live messages and the final upload.
    std::atomic<int> uploads{0};
    // Only requests to /income/game.phtml count as uploads, and every request is answered "ok".
    // The counter is atomic because the server's handler writes it while the test reads it.
    LocalHttpServer server([&uploads](const HttpRequest& r) {
        if (r.path == "/income/game.phtml")
            ++uploads;
        return HttpResponse::Text("ok");
    });
    WriteSettings([&](TfrmProperties& p) {
        p.Language = GetParam();
        // Points the application at the local server.
        p.ServerName = server.baseUrl() + "/income/index.phtml?";
    });
    online = true;
    Start();
    // The sample master data provides the league chosen below and its six-game schedule.
    UpdateFromFile(*App().DataModule(),
                   std::filesystem::path(TH_SOURCE_DIR) / "examples" / "master-data.txt", {});

    QWidget* playerFormOver = nullptr;
    // One handler answers both the wizard and the player form opened from inside it. The player
    // form only records its parent widget and is rejected.
    onDialog = [&](QDialog& d) {
        if (d.objectName() == "frmJatekos") { // the master data's player form
            playerFormOver = d.parentWidget();
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(d.objectName(), "frmNewGame");
        auto* liga = d.findChild<QComboBox*>("cbLiga");
        liga->setCurrentIndex(liga->findText("NB I/A férfi 2025/26"));
        EXPECT_EQ(d.findChild<QTableWidget*>("tblMerkozesMusor")->rowCount(), 6);
        d.findChild<QCheckBox*>("cbOnline")->setChecked(true);
        Shot(d, "newgame_1_schedule");
        Next(d);
        EXPECT_EQ(Step(d), 2);
        d.findChild<QLineEdit*>("edtNezoszam")->setText("850");
        Shot(d, "newgame_2_gamedata");
        // Escape asks before the entries are lost; No keeps the wizard.
        answer = false;
        QTest::keyClick(&d, Qt::Key_Escape);
        answer = true;
        // The only prompt is the close question, in the running language.
        EXPECT_EQ(Prompted(), std::vector<std::string>{system->Translate(
                                  "FORM", "Close the wizard? The data entered so far is lost.")});
        ClearPrompted();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Step(d), 2);
        Next(d);
        // Pages 3 and 4 are the home and away rosters. Their widget names end in the side number.
        for (int side = 1; side <= 2; ++side) {
            EXPECT_EQ(Step(d), side + 2);
            const QString n = QString::number(side);
            auto* players = d.findChild<QListWidget*>("lbJatekosok_" + n);
            auto* toStarters = d.findChild<QPushButton*>("bbKezdoBe_" + n);
            auto* hint = d.findChild<QLabel*>("lblNextHint_" + n);
            auto* newPlayer = d.findChild<QPushButton*>("bbUjJatekos_" + n);
            EXPECT_EQ(
                newPlayer->toolTip().toStdString(),
                system->Translate("HINT", "New player of the club, added to the league roster"));
            if (side == 1) {
                // A new player is asked for on the player form over the wizard; Cancel adds none.
                const int before = players->count();
                QTest::mouseClick(newPlayer, Qt::LeftButton);
                EXPECT_EQ(playerFormOver, &d);
                EXPECT_EQ(players->count(), before);
            }
            // Row 0 is moved to the starters five times. After the third move, Next is disabled
            // and the hint ends in " 3". After the fifth, the hint is hidden and the button is
            // disabled.
            for (int i = 0; i < 5; ++i) {
                players->setCurrentRow(0);
                QTest::mouseClick(toStarters, Qt::LeftButton);
                if (i == 2) {
                    // Next is disabled, and the page says why.
                    EXPECT_FALSE(d.findChild<QPushButton*>("bbTovabb")->isEnabled());
                    EXPECT_TRUE(hint->isVisible());
                    EXPECT_TRUE(hint->text().endsWith(" 3")) << hint->text().toStdString();
                    Shot(d, "newgame_" + std::to_string(side + 2) + "_roster");
                }
            }
            EXPECT_FALSE(hint->isVisible());
            EXPECT_EQ(d.findChild<QListWidget*>("lbKezdo_" + n)->count(), 5);
            EXPECT_FALSE(toStarters->isEnabled());
            Next(d);
        }
        EXPECT_EQ(Step(d), 5);
        // Page 5 lists the away starting five.
        EXPECT_EQ(d.findChild<QListWidget*>("lbVendegKezdo")->count(), 5);
        Shot(d, "newgame_5_start");
        // Back to both rosters keeps the starting fives.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(d.findChild<QPushButton*>("bbVissza"), Qt::LeftButton);
        EXPECT_EQ(Step(d), 3);
        EXPECT_EQ(d.findChild<QListWidget*>("lbKezdo_1")->count(), 5);
        Next(d);
        EXPECT_EQ(d.findChild<QListWidget*>("lbKezdo_2")->count(), 5);
        Next(d);
        EXPECT_EQ(Step(d), 5);
        Next(d);
        EXPECT_EQ(Step(d), 6);
        // The folder name becomes the save directory subfolder loaded after the wizard.
        d.findChild<QLineEdit*>("edtKonyvtar")->setText("E2E Game");
        Shot(d, "newgame_6_folder");
        Next(d);
        EXPECT_EQ(Step(d), 7);
        // On page 7, Back reads "Back to the console". Clicking it makes consoleRuns 2, so the
        // first run came when leaving page 6.
        auto* back = d.findChild<QPushButton*>("bbVissza");
        EXPECT_TRUE(back->isEnabled());
        EXPECT_EQ(back->text().toStdString(), system->Translate("FORM", "Back to the console"));
        Shot(d, "newgame_7_minutes");
        // The console closed by mistake opens again; the game goes on.
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(consoleRuns, 2);
        EXPECT_EQ(Step(d), 7);
        Next(d);
        EXPECT_EQ(Step(d), 8);
        // After the send, the result label shows success and the button stays enabled.
        QTest::mouseClick(d.findChild<QPushButton*>("bbAdatKuldes"), Qt::LeftButton);
        EXPECT_EQ(d.findChild<QLabel*>("lblKuldesEredmeny")->text().toStdString(),
                  system->Translate("FORM", "Data successfully sent to server."));
        EXPECT_TRUE(d.findChild<QPushButton*>("bbAdatKuldes")->isEnabled());
        Shot(d, "newgame_8_end");
        Next(d);
        return d.result();
    };
    window->findChild<QAction*>("miSchedule")->trigger();
    // The player form was opened during the wizard, so it is recorded after it.
    ASSERT_EQ(dialogs, (std::vector<std::string>{"frmNewGame", "frmJatekos"}));
    EXPECT_EQ(Prompted(), std::vector<std::string>{});
    EXPECT_EQ(consoleRuns, 2);
    // One upload reached the server, and a zip named by the game code is in the save directory.
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(std::filesystem::exists(App().SaveDir() / "ABC1DEF3.zip"));

    const std::filesystem::path dir = App().SaveDir() / "E2E Game";
    {
        const auto game = LoadGameFolder(dir);
        EXPECT_EQ(game->GameCode, "ABC1DEF3");
        EXPECT_EQ(game->Crowd, 850);
        EXPECT_EQ(game->Home().Record.Totals.Points, 3);
        EXPECT_EQ(game->Home().Court.size(), 5u);
        EXPECT_NE(game->EventLog.back().Message.find("kod=1102"), std::string::npos);
    }

    // Continued again through the load dialog.
    onDialog = [this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmLoadPlay");
        auto* grid = d.findChild<QTableWidget*>("sgMentettJatekok");
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 3)->text(), "ABC1DEF3");
        d.findChild<QCheckBox*>("cbOnline")->setChecked(true);
        Shot(d, "loadgame_1_choose");
        Next(d);
        EXPECT_EQ(Step(d), 3);
        Shot(d, "loadgame_3_load");
        Next(d);
        EXPECT_EQ(Step(d), 4);
        Shot(d, "loadgame_4_minutes");
        Next(d);
        EXPECT_EQ(Step(d), 5);
        Shot(d, "loadgame_5_end");
        Next(d);
        return d.result();
    };
    window->findChild<QAction*>("miLoadGame")->trigger();
    // The continued game opened the console a third time, which added one away event before it was
    // saved again.
    EXPECT_EQ(consoleRuns, 3);
    EXPECT_EQ(Prompted(), std::vector<std::string>{});
    const auto game = LoadGameFolder(dir);
    EXPECT_EQ(game->ElapsedUnits, 6);
    EXPECT_NE(game->EventLog.back().Message.find("kod=1102"), std::string::npos);
}

// A game that stopped without its end, as a crash leaves it.
std::filesystem::path SaveUnfinished(TTallyhoopApplication& app, const std::string& code) {
    TGame g(app.GameSettings());
    g.GameCode = code;
    for (int side = 1; side <= 2; ++side)
        for (int i = 0; i < 5; ++i) {
            TPlayer p;
            p.JatekosID = side * 10 + i;
            p.JatekosNev = "Player " + std::to_string(p.JatekosID);
            p.JatekosMezSzam = 4 + i;
            g.Team(side).AddCourtPlayer(p);
        }
    th::test::PlayFewInputs(g);
    g.SendQueue.RemoveFirst(2); // sent live before the crash
    const auto dir = app.SaveDir() / code;
    std::filesystem::create_directories(dir);
    SaveGame(g, dir);
    return dir;
}

TEST_P(GameWizardWindowTest, CrashRecoveryOffersTheUnfinishedGame) {
    // Start comes first because SaveUnfinished builds on the running application's game settings
    // and save directory.
    Start();
    const auto dir = SaveUnfinished(App(), "CRASH01");
    int step = 0;
    ResendChoice resend = ResendChoice::None;
    onDialog = [&](QDialog& d) {
        // The load dialog is read through its presenter: the step and resend choice it was opened
        // with, and the folder it was given.
        auto& p = static_cast<TfrmLoadPlay&>(d).Presenter();
        step = p.CurrentStep();
        resend = p.Resend();
        EXPECT_EQ(d.findChild<QLineEdit*>("edtKonyvtar")->text().toStdString(), dir.string());
        return int(QDialog::Rejected);
    };
    // One question names the game. Answered yes, it opens the load dialog at step 3 with Missing
    // resend, and no console runs because the dialog is rejected.
    EXPECT_TRUE(OfferUnfinishedGame(*system, window->Windows(), window.get()));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].endsWith(" CRASH01?")) << asked[0].toStdString();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(resend, ResendChoice::Missing);
    EXPECT_EQ(consoleRuns, 0); // the operator presses Next

    // The command line's continue goes on to the console at once.
    onDialog = [&](QDialog& d) {
        // Pending events are processed before the step is read. With the continue flag set, the
        // step is 4 and the console has run once.
        QApplication::processEvents();
        step = static_cast<TfrmLoadPlay&>(d).Presenter().CurrentStep();
        return int(QDialog::Rejected);
    };
    ContinueGame(*system, window->Windows(), window.get(), dir, ResendChoice::All, true);
    EXPECT_EQ(step, 4);
    EXPECT_EQ(consoleRuns, 1);
    // Every event again, and the console's own message that it is open.
    EXPECT_EQ(App().Game()->SendQueue.size(), App().Game()->EventLog.size() + 1);
}

TEST_P(GameWizardWindowTest, JerseyAndGameDataDialogs) {
    Start();
    SaveUnfinished(App(), "DATA01");
    // The game is edited in memory after its folder is closed.
    App().CloseGameDir();
    App().Game()->Crowd = 450;
    App().Game()->Home().Record.EgyesuletEdzoNev = "Kiss Tamás";
    TPlayer p;
    p.JatekosID = 1;
    p.JatekosMezSzam = 4;
    App().Game()->Home().AddCourtPlayer(p);
    App().Game()->Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
    App().Game()->Home().SelectJersey(4);
    App().Game()->Home().ProcessEvent(1, 1012, "", "", "", 300, 120, 1103);

    onDialog = [this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmGameData");
        EXPECT_EQ(d.findChild<QLineEdit*>("edtNezoszam")->text(), "450");
        // The home club's coach is proposed.
        EXPECT_EQ(d.findChild<QComboBox*>("cbHazaiEdzo")->currentText(), "Kiss Tamás");
        EXPECT_EQ(d.findChild<QLabel*>("lblOsszeg_1")->text(), "3");
        // Period 2's seven points raise the home sum from 3 to 10.
        d.findChild<QSpinBox*>("udPont_1_2")->setValue(7);
        EXPECT_EQ(d.findChild<QLabel*>("lblOsszeg_1")->text(), "10");
        Shot(d, "gamedata");
        d.findChild<QLineEdit*>("edtNezoszam")->setText("999");
        QTest::mouseClick(d.findChild<QPushButton*>("bbOK"), Qt::LeftButton);
        return d.result();
    };
    // OK writes the edited crowd, 999, into the game.
    EXPECT_EQ(OpenGameData(*system, window->Windows(), window.get()), QDialog::Accepted);
    EXPECT_EQ(App().Game()->Crowd, 999);

    onDialog = [this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmUjMezszam");
        EXPECT_FALSE(d.findChild<QLineEdit*>("edtNev")->isEnabled());
        // Typing "0a07": the letter is refused and only two digits are kept, so the field holds
        // "00".
        QTest::keyClicks(d.findChild<QLineEdit*>("edtUjMezszam"), "0a07");
        Shot(d, "jersey");
        QTest::mouseClick(d.findChild<QPushButton*>("bbOK"), Qt::LeftButton);
        return d.result();
    };
    const auto entered = TfrmUjMezszam::Ask(window->Windows(), window.get(), "Kovács Ádám", "4",
                                            [this](QWidget* w) { system->TranslateForm(w); });
    ASSERT_TRUE(entered.has_value());
    EXPECT_EQ(*entered, "00"); // two digits at most, letters refused
}

// The same path with the real console window, played on the keyboard as an operator would.
TEST_P(GameWizardWindowTest, RealConsoleRecordsAndContinues) {
    WriteSettings([](TfrmProperties& p) {
        p.Language = GetParam();
        p.Input = "INPUT_KEYBOARD";
    });
    Start();
    UpdateFromFile(*App().DataModule(),
                   std::filesystem::path(TH_SOURCE_DIR) / "examples" / "master-data.txt", {});
    // The console runs as in the program.
    onWindow = [](QWidget& console) { ModalWindows().RunWindow(console); };
    // Plays `keys` on the console as soon as it is up, then closes it as the operator does.
    int played = 0;
    // A timer polls every 20 ms until the console is open and visible. It then stops and deletes
    // itself, types the keys, counts the play and closes the console. The keys are captured by
    // value because the timer outlives this call.
    auto playWhenOpen = [&](std::vector<std::pair<int, Qt::KeyboardModifiers>> keys) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, [poll, keys, &played] {
            TfrmTallyhoopScreenNew* console = TConsoleWindowLauncher::Open();
            if (!console || !console->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            for (const auto& [key, mods] : keys)
                QTest::keyClick(console, Qt::Key(key), mods);
            ++played;
            console->close();
        });
        poll->start(20);
    };

    onDialog = [&](QDialog& d) {
        auto* liga = d.findChild<QComboBox*>("cbLiga");
        liga->setCurrentIndex(liga->findText("NB I/A férfi 2025/26"));
        // The schedule and game-data pages are passed without ticking online, which leads to the
        // offline question checked below.
        Next(d);
        Next(d);
        for (int side = 1; side <= 2; ++side) {
            const QString n = QString::number(side);
            auto* players = d.findChild<QListWidget*>("lbJatekosok_" + n);
            for (int i = 0; i < 5; ++i) {
                players->setCurrentRow(0);
                QTest::mouseClick(d.findChild<QPushButton*>("bbKezdoBe_" + n), Qt::LeftButton);
            }
            Next(d);
        }
        // Moves from the start page to the folder page.
        Next(d);
        d.findChild<QLineEdit*>("edtKonyvtar")->setText("Keyboard Game");
        // A quarter's first 15 seconds, home slot 1, a made three, then a steal.
        playWhenOpen(
            {{Qt::Key_F4, {}}, {Qt::Key_Tab, {}}, {Qt::Key_B, Qt::ShiftModifier}, {Qt::Key_1, {}}});
        // Leaving the folder page opens the console, so the timer armed just before fires inside
        // its modal run.
        Next(d);
        EXPECT_EQ(Step(d), 7);
        // Moves to page 8 and then finishes the wizard.
        Next(d);
        Next(d);
        return d.result();
    };
    window->findChild<QAction*>("miSchedule")->trigger();
    ASSERT_EQ(played, 1);
    // The only question: an offline game is confirmed as such.
    EXPECT_EQ(Prompted(), std::vector<std::string>{
                              system->Translate("FORM", "Biztos, hogy nem online a merkozes?")});

    const std::filesystem::path dir = App().SaveDir() / "Keyboard Game";
    {
        const auto game = LoadGameFolder(dir);
        // One period unit elapsed and three home points were scored, with exactly one event of
        // kind 1012 and one of kind 1002 logged.
        EXPECT_EQ(game->ElapsedUnits, 1);
        EXPECT_EQ(game->Home().Record.Totals.Points, 3);
        std::vector<int32_t> kinds;
        for (const auto& e : game->EventLog.ToVector())
            kinds.push_back(e.Kind);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1012), 1);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1002), 1);
    }

    // Continued as the command line does: straight into the console, one more 15 seconds.
    onDialog = [](QDialog& d) {
        // The dialog only lets its pending events run, so the continue reaches the console, where
        // the armed keys are played.
        QApplication::processEvents();
        return d.result();
    };
    playWhenOpen({{Qt::Key_F4, {}}});
    ContinueGame(*system, window->Windows(), window.get(), dir, ResendChoice::None, true);
    EXPECT_EQ(played, 2);
    const auto game = LoadGameFolder(dir);
    // The extra key adds one unit and leaves the points unchanged.
    EXPECT_EQ(game->ElapsedUnits, 2);
    EXPECT_EQ(game->Home().Record.Totals.Points, 3);
}

TEST_P(GameWizardWindowTest, PrintDialogSetsThePlayedTimesOfItsGame) {
    Start();
    SaveUnfinished(App(), "TIMES01");
    TGame& game = *App().Game();
    for (int side = 1; side <= 2; ++side) {
        TPlayer p;
        p.JatekosID = side;
        p.JatekosMezSzam = 4;
        p.JatekosNev = side == 1 ? "Kovács Ádám" : "Nagy Béla";
        p.PlayedTime = side == 1 ? 4 : 5; // one tick: five units a team
        game.Team(side).AddCourtPlayer(p);
    }
    // One tick has elapsed, matching the comment on PlayedTime above.
    game.ElapsedUnits = 1;
    std::vector<std::string> opened;
    onDialog = [&](QDialog& d) {
        opened.push_back(d.objectName().toStdString());
        if (d.objectName() == "frmNyomtatasok") {
            QTest::mouseClick(d.findChild<QPushButton*>("bbSetPlayerTime"), Qt::LeftButton);
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(d.objectName(), "TfrmPlayedTime");
        // If the row is missing, the dialog is rejected and the played time check below fails.
        QWidget* row = d.findChild<QWidget*>("CSAPAT_1_CSAPAT_0");
        if (!row)
            return int(QDialog::Rejected);
        EXPECT_EQ(row->findChild<QLabel*>("edtPerc")->text(), "01:00");
        // The up button raises the home player's played time from 4 to 5.
        QTest::mouseClick(row->findChild<QToolButton*>("udUp"), Qt::LeftButton);
        Shot(d, "playedtime");
        QTest::mouseClick(d.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        return d.result();
    };
    const size_t queued = game.SendQueue.size();
    OpenPrintDialog(*system, window->Windows(), window.get());
    EXPECT_EQ(opened, (std::vector<std::string>{"frmNyomtatasok", "TfrmPlayedTime"}));
    EXPECT_EQ(game.Home().Court[0].PlayedTime, 5);
    // The change queues at least one new message to send.
    EXPECT_GT(game.SendQueue.size(), queued);
}

// Every test runs once with ENG and once with HUN settings. GetParam also prefixes the screenshot
// names.
INSTANTIATE_TEST_SUITE_P(Languages, GameWizardWindowTest, ::testing::Values("ENG", "HUN"));

} // namespace
} // namespace th::ui::test
