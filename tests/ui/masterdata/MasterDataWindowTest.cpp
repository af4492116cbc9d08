// The master-data windows as an operator uses them, over a real installation folder.

#include "common/Texts.h"
#include "data/DataModule.h"
#include "data/UpdateImport.h"
#include "model/Game.h"
#include "session/TallyhoopApplication.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/WindowFixture.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/masterdata/frmAddPlayer.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/masterdata/frmJoin.h"
#include "ui/masterdata/frmMasterList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <iostream>

namespace th::ui::test {
namespace {

using th::test::HttpRequest;
using th::test::HttpResponse;
using th::test::LocalHttpServer;

// Child records a test failure when no descendant of type T has this name, and returns null, so
// callers guard before use.
template <class T = QWidget> T* Child(QWidget& d, const char* name) {
    T* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << d.objectName().toStdString() << " has no " << name;
    return w;
}

void Type(QDialog& d, const char* field, const QString& text) {
    // Letter by letter, as typed (keyClicks knows no accented letters).
    if (auto* e = Child<QLineEdit>(d, field)) {
        e->clear();
        // Setting each longer prefix in turn fires the field's change signals once per letter, as
        // keystrokes would.
        for (int i = 1; i <= text.size(); ++i)
            e->setText(text.left(i));
    }
}

// When the button is missing, only the failure recorded by Child is left.
void Click(QDialog& d, const char* button) {
    if (auto* b = Child<QPushButton>(d, button))
        b->click();
}

// Selects the first visible entry with this text.
bool Choose(QDialog& d, const char* list, const QString& text) {
    // A null list makes the loop end at once with false. Hidden items are skipped.
    auto* l = Child<QListWidget>(d, list);
    for (int r = 0; l && r < l->count(); ++r)
        if (l->item(r)->text() == text && !l->item(r)->isHidden()) {
            l->setCurrentRow(r);
            return true;
        }
    return false;
}

class MasterDataWindowTest : public WindowTest {
protected:
    // Open triggers a main-window menu action by object name. Any dialog it opens is answered by
    // onDialog.
    void Open(const char* item) { window->findChild<QAction*>(item)->trigger(); }
};

TEST_F(MasterDataWindowTest, AClubAndAPlayerJoinALeagueAndReachTheGameSetupLists) {
    Start();
    // Two thousand bulk players make the filter find one player among 2001.
    for (int i = 0; i < 2000; ++i) {
        PlayerRow p;
        p.WebID = Concat("W", std::to_string(i));
        p.JatekosNev = "Bulk Player " + std::to_string(i);
        p.Szuletes = "19990101";
        App().DataModule()->StorePlayer(p);
    }
    int listRows = -1;
    // onDialog is called for each dialog opened and acts by object name. The dialog's result is
    // returned as its outcome.
    onDialog = [&](QDialog& d) -> int {
        const QString name = d.objectName();
        if (name == "frmNewLiga" || name == "frmNewTeam") {
            // "bbNew" on a list opens its edit form, which this handler then answers in turn, as
            // the recorded dialog order shows.
            Click(d, "bbNew");
        } else if (name == "frmNewPlayer") {
            Click(d, "bbNew");
            Type(d, "edFilter", "ágnes");
            // The row count is read after the filter text is typed.
            listRows = static_cast<TfrmMasterList&>(d).RowCount();
        } else if (name == "frmLiga") {
            // OK with no name is refused, and its warning is the first one recorded.
            Click(d, "bbOK"); // no name yet
            Type(d, "edLigaNev", "NB I");
            Child<QCheckBox>(d, "cbMusorLetezik")->setChecked(true);
            Click(d, "bbOK");
        } else if (name == "frmEgyesulet") {
            Type(d, "edEgyesuletNev", "Tiszaparti Sasok");
            Type(d, "edEgyesuletRovidNev", "SZO");
            Type(d, "edEgyesuletCsarnokFerohely", "1200");
            Click(d, "bbOK");
        } else if (name == "frmJatekos") {
            Type(d, "edJatekosNev", "Kovács Ágnes");
            // No date is proposed.
            EXPECT_FALSE(
                Child<QLineEdit>(d, "edSzuletes")->text().contains(QRegularExpression("[0-9]")));
            // OK with no date gives the second warning. The full date then lets the second OK
            // save.
            Click(d, "bbOK");
            Child<QLineEdit>(d, "edSzuletes")->setText("2001. 02. 03.");
            Click(d, "bbOK");
        } else if (name == "frmNewLigaCsapat") {
            EXPECT_TRUE(Choose(d, "lbTeamsNotInLeague", "Tiszaparti Sasok"));
            Click(d, "bbAdd");
        } else if (name == "frmNewLigaCsapatJatekos") {
            // The league's only club is preselected.
            EXPECT_EQ(Child<QComboBox>(d, "cbCsapat")->currentText(), "Tiszaparti Sasok");
            Type(d, "edFilter", "kovács");
            EXPECT_TRUE(Choose(d, "lbPlayersNotInTeam", "Kovács Ágnes"));
            Click(d, "bbAdd");
            // After Add, the player stands in the team's list.
            EXPECT_TRUE(Choose(d, "lbPlayersOfTeam", "Kovács Ágnes"));
        }
        return d.result();
    };
    // Each menu item opens a list or join dialog, and the list dialogs open edit forms from inside
    // it.
    Open("miLeague");
    Open("miClub");
    Open("miPlayer");
    Open("miLeagueTeam");
    Open("miLeagueTeamPlayer");
    EXPECT_EQ(dialogs, (std::vector<std::string>{"frmNewLiga", "frmLiga", "frmNewTeam",
                                                 "frmEgyesulet", "frmNewPlayer", "frmJatekos",
                                                 "frmNewLigaCsapat", "frmNewLigaCsapatJatekos"}));
    EXPECT_EQ(warnings, (std::vector<QString>{"The league name is required!",
                                              "The player's date of birth is required!"}));
    EXPECT_EQ(listRows, 1); // found among 2001 players as the name was typed

    TdmMain& store = *App().DataModule();
    const std::vector<KeyedName> leagues = store.Leagues();
    ASSERT_EQ(leagues.size(), 1u);
    EXPECT_TRUE(store.LoadLeague(leagues[0].id)->Online);
    const std::vector<KeyedName> clubs = store.ClubsOfLeague(leagues[0].id);
    ASSERT_EQ(clubs.size(), 1u);
    EXPECT_EQ(clubs[0].name, "Tiszaparti Sasok");
    EXPECT_EQ(store.LoadClub(clubs[0].id)->EgyesuletCsarnokFerohely, 1200);
    const auto roster = store.RosterPlayers(leagues[0].id, clubs[0].id);
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0].second.JatekosNev, "Kovács Ágnes");
    EXPECT_EQ(roster[0].second.Szuletes, "2001.02.03"); // as the update stores dates
    // The player's identifier was made from the clock, so it is not empty.
    EXPECT_FALSE(roster[0].second.WebID.empty());
}

TEST_F(MasterDataWindowTest, AGameGetsACodeThatCannotBeEditedAndClubsOfItsLeague) {
    Start();
    TdmMain& store = *App().DataModule();
    const int liga = store.SaveLeague(0, {0, "L1", "NB I", true});
    const int other = store.SaveLeague(0, {0, "L2", "NB II", false});
    // AddClub returns the new club's key. C3 joins no league, so it must not be offered.
    const int home = AddClub("C1", "Tiszaparti Sasok");
    const int away = AddClub("C2", "Fehérvári Hollók");
    AddClub("C3", "Elsewhere");
    store.InsertLeagueClub(liga, home, "L1", "C1");
    store.InsertLeagueClub(liga, away, "L1", "C2");
    (void)other;
    QString code;
    onDialog = [&](QDialog& d) -> int {
        if (d.objectName() == "frmGameList") {
            Click(d, "bbNew");
        } else if (d.objectName() == "frmMerkozesek") {
            // The code is read as the form opens, before any field changes.
            auto* ed = Child<QLineEdit>(d, "edMerkozesKod");
            code = ed->text();
            EXPECT_TRUE(ed->isReadOnly());
            auto* liga = Child<QComboBox>(d, "cmbLigaID");
            liga->setCurrentIndex(liga->findText("NB I"));
            auto* homeBox = Child<QComboBox>(d, "cmbHazaiCsapatID");
            EXPECT_EQ(homeBox->count(), 2); // the clubs of NB I only
            // Clearing the home box makes the first OK warn. The second OK, with both clubs and a
            // date, saves.
            homeBox->setCurrentIndex(-1);
            Click(d, "bbOK");
            homeBox->setCurrentIndex(homeBox->findText("Tiszaparti Sasok"));
            auto* awayBox = Child<QComboBox>(d, "cmbVendegCsapatID");
            awayBox->setCurrentIndex(awayBox->findText("Fehérvári Hollók"));
            Type(d, "edDatum", "14.12.2026");
            Click(d, "bbOK");
        }
        return d.result();
    };
    Open("miGames");
    EXPECT_EQ(warnings, std::vector<QString>{"The home team is required!"});
    EXPECT_TRUE(QRegularExpression("^[A-Y]{3}[0-9][A-Y]{3}[0-9]$").match(code).hasMatch())
        << code.toStdString();
    ASSERT_EQ(store.Counts().games, 1);
    // The store held no game before, so the saved one has key 1.
    const auto g = store.LoadGame(1);
    EXPECT_EQ(g->MerkozesKod, code.toStdString());
    EXPECT_EQ(g->HazaiCsapatID, home);
    EXPECT_EQ(g->VendegCsapatWebID, "C2");
    EXPECT_EQ(g->LigaWebID, "L1");
}

TEST_F(MasterDataWindowTest, EmptyDatabaseAsksAndKeepsTheTranslations) {
    Start();
    AddClub("C1", "Tiszaparti Sasok");
    App().DataModule()->SaveLeague(0, {0, "L1", "NB I", true});
    const int translations = App().DataModule()->Counts().translations;
    // answer is the reply the fixture gives to confirmation questions. With false, the data stays.
    answer = false;
    Open("miEmptyDatabase");
    EXPECT_EQ(asked, std::vector<QString>{"Delete all data from database?"});
    EXPECT_EQ(App().DataModule()->Counts().clubs, 1);
    answer = true;
    Open("miEmptyDatabase");
    const TableCounts after = App().DataModule()->Counts();
    EXPECT_EQ(after.clubs, 0);
    EXPECT_EQ(after.leagues, 0);
    // Emptying the database spares the translations, so their count does not fall.
    EXPECT_GE(after.translations, translations);
    EXPECT_TRUE(errors.empty());
}

// An update text of `blocks` leagues with `perBlock` players each.
std::string BigUpdate(const std::string& prefix, int blocks, int perBlock) {
    // Each block is one CRLF-ended line: "OK*" with the league and its club, then player records
    // each ending in "*", the last in "#*", then the closing markers. The prefix makes a second
    // run's ids differ from the first's.
    std::string text;
    for (int b = 0; b < blocks; ++b) {
        const std::string l = prefix + "L" + std::to_string(b);
        text += "OK*" + l + "|League " + l + "#" + l + "C|Club " + l + "|CLB|#*";
        // Jerseys cycle through p % 99, and every player belongs to the block's one club.
        for (int p = 0; p < perBlock; ++p)
            text += prefix + std::to_string(b) + "-" + std::to_string(p) + "|Player " +
                    std::to_string(p) + " " + l + "|1999.01.01|190|85|C|HUN|" + l + "C|" +
                    std::to_string(p % 99) + "|" + (p + 1 < perBlock ? "*" : "#*");
        text += "#*#*####\r\n";
    }
    return text;
}

TEST_F(MasterDataWindowTest, OnlineUpdateRunsBesideTheWindowAndStopsBetweenLeagues) {
    // Twenty leagues of 500 players make 10,000 players.
    std::string text = BigUpdate("A", 20, 500);
    // The server answers each request with the current text, so reassigning text changes what the
    // next run reads.
    LocalHttpServer server([&](const HttpRequest&) { return HttpResponse::Text(text); });
    WriteSettings([&](TfrmProperties& s) {
        s.ServerName = server.baseUrl() + "/income/index.phtml?";
        s.UpdateCode = "TEST";
    });
    TfrmTallyhoopMain& w = Start();
    TfrmNewOnlineUpdate dialog(*system, w.Windows(), &w);
    dialog.show();
    auto* bar = Child<QProgressBar>(dialog, "pbProgress");

    // The window's thread keeps handling events while 10,000 players are stored.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    int ticks = 0;
    // A 10 ms timer stamps each timeout. ticks and the longest gap show whether the window's event
    // loop kept running during the update.
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    });
    std::vector<int> seen;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { seen.push_back(v); });
    clock.start();
    beat.start(10);
    // RunOnline returns while the work goes on. While it is busy, Close is disabled and Cancel
    // enabled.
    ASSERT_TRUE(dialog.Presenter().RunOnline());
    EXPECT_FALSE(Child<QPushButton>(dialog, "bbClose")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(dialog, "bbCancel")->isEnabled());
    // qWaitFor keeps handling events until the presenter is idle, for up to two minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Presenter().Busy(); }, 120000));
    beat.stop();
    std::cout << "online update of 10,000 players: " << clock.elapsed() << " ms, " << ticks
              << " timer events, longest gap " << longest << " ms\n";
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(App().DataModule()->Counts().players, 10000);
    // The bar counts leagues, not players.
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_GT(seen.size(), 10u); // the bar moved per league, not once at the end
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(Child<QLabel>(dialog, "lblStatus")->text(), "Update complete");
    EXPECT_TRUE(Child<QPushButton>(dialog, "bbClose")->isEnabled());

    // Cancel after the first league: the leagues stored so far stay, the rest is not read.
    text = BigUpdate("B", 20, 500);
    // The league count before the second run measures what that run stores.
    const int before = App().DataModule()->Counts().leagues;
    // The operator presses Cancel as soon as the bar first moves.
    auto cancelAtFirst = QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        // The click comes from the progress signal itself, so the cancel lands after the first
        // league is stored.
        if (v >= 1)
            Click(dialog, "bbCancel");
    });
    ASSERT_TRUE(dialog.Presenter().RunOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Presenter().Busy(); }, 60000));
    // Disconnecting keeps later bar changes from clicking Cancel again.
    QObject::disconnect(cancelAtFirst);
    const TableCounts after = App().DataModule()->Counts();
    // Only whole leagues are counted, and each brings exactly 500 players.
    const int stored = after.leagues - before;
    EXPECT_GE(stored, 1);
    EXPECT_LT(stored, 20);
    EXPECT_EQ(after.players, 10000 + stored * 500); // whole leagues only
    EXPECT_EQ(Child<QLabel>(dialog, "lblStatus")->text(),
              "Update stopped; the leagues stored before stay stored.");
}

TEST_F(MasterDataWindowTest, RefusalUpdateFromFileAndAnUnreadableFile) {
    // Every answer from this server is "error: code", so the online run ends with the refusal
    // message as the first error.
    LocalHttpServer server([](const HttpRequest&) { return HttpResponse::Text("error: code"); });
    WriteSettings(
        [&](TfrmProperties& s) { s.ServerName = server.baseUrl() + "/income/index.phtml?"; });
    TfrmTallyhoopMain& w = Start();
    TfrmNewOnlineUpdate dialog(*system, w.Windows(), &w);
    dialog.Presenter().RunOnline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Presenter().Busy(); }, 30000));
    // A file with Windows line breaks reads like the server's text.
    {
        std::ifstream in(std::string(TH_SOURCE_DIR) + "/examples/master-data.txt",
                         std::ios::binary);
        // The example file is read whole, and each "\n" is written as "\r\n".
        std::string text(std::istreambuf_iterator<char>(in), {}), crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(dataDir / "update.txt", std::ios::binary) << crlf;
    }
    // The operator picks a file in the chooser; the second time a file that is not there.
    QString pick = QString::fromStdString((dataDir / "update.txt").string());
    // The handler checks that the chooser asks for an existing file, and picks whatever pick holds
    // at that moment.
    onDialog = [&](QDialog& d) {
        auto* chooser = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return int(QDialog::Rejected);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
        chooser->selectFile(pick);
        return int(QDialog::Accepted);
    };
    Click(dialog, "bbUpdateFromFile");
    ASSERT_FALSE(dialogs.empty());
    // The chooser is recorded under its object name, "UpdateFileDialog".
    EXPECT_EQ(dialogs.back(), "UpdateFileDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Presenter().Busy(); }, 30000));
    // The example file brings twelve games.
    EXPECT_EQ(App().DataModule()->Counts().games, 12);
    EXPECT_EQ(Child<QLabel>(dialog, "lblStatus")->text(), "Update complete");

    // The second pick names a path that does not exist, and its error message names that path.
    pick = "/nowhere/update.txt";
    Click(dialog, "bbUpdateFromFile");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Presenter().Busy(); }, 30000));
    // Two errors: the server's refusal and the unreadable file.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "The server refused the update.");
    EXPECT_TRUE(errors[1].contains("/nowhere/update.txt")) << errors[1].toStdString();
}

// Three players named "Horváth Ádám" in three clubs, and a "Horváth Levente".
void AddNamesakes(TdmMain& store, int liga, int club) {
    const int other = store.SaveLeague(0, {0, "L9", "Kupa", false});
    std::vector<int> clubs = {club};
    for (const char* name : {"Vasvári Sólymok", "Rábai Farkasok"}) {
        ClubRow c;
        // The club's web id is its name.
        c.WebID = name;
        c.EgyesuletNev = name;
        clubs.push_back(store.StoreClub(c));
    }
    for (int i = 0; i < 4; ++i) {
        PlayerRow p;
        p.WebID = "H" + std::to_string(i);
        p.JatekosNev = i < 3 ? "Horváth Ádám" : "Horváth Levente";
        p.JatekosRovidNev = ShortPlayerName(p.JatekosNev);
        p.Szuletes = "1998.03.1" + std::to_string(i);
        p.JatekosMezSzam = 20 + i;
        const int id = store.StorePlayer(p);
        store.InsertRosterEntry(i < 3 ? other : liga, clubs[size_t(i % 3)], id, "", "", p.WebID);
    }
}

TEST_F(MasterDataWindowTest, ThePlayerListTellsNamesakesApartInTheAlphabetsOrder) {
    Start();
    TdmMain& store = *App().DataModule();
    const int liga = store.SaveLeague(0, {0, "L1", "NB I", true});
    const int club = AddClub("C1", "Tiszaparti Sasok");
    AddNamesakes(store, liga, club);
    ClubRow sasok = *store.LoadClub(club);
    sasok.EgyesuletEdzoNev = "Dr. Kovácsné Szabó Erzsébet";
    store.SaveClub(club, sasok);
    std::vector<QString> names, clubs;
    int coachColumn = -1, coachWidth = 0, coachNeeds = 0;
    bool wraps = true;
    onDialog = [&](QDialog& d) -> int {
        // For frmNewPlayer, the Name and Club columns are collected. For frmNewTeam, the Coach
        // column's width, its size hint and the grid's wrapping are noted.
        auto* grid = Child<QTableView>(d, "grdList");
        QAbstractItemModel* m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString heading = m->headerData(c, Qt::Horizontal).toString();
            if (d.objectName() == "frmNewPlayer")
                for (int r = 0; r < m->rowCount(); ++r) {
                    if (heading == "Name")
                        names.push_back(m->index(r, c).data().toString());
                    if (heading == "Club")
                        clubs.push_back(m->index(r, c).data().toString());
                }
            if (d.objectName() == "frmNewTeam" && heading == "Coach") {
                coachColumn = c;
                coachWidth = grid->columnWidth(c);
                coachNeeds = static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c);
                wraps = grid->wordWrap();
            }
        }
        // Rejecting closes each list without changes.
        return QDialog::Rejected;
    };
    Open("miPlayer");
    Open("miClub");
    // The namesakes come before Levente, and among them the clubs follow the order the players
    // were stored, H0 to H2, not the clubs' names.
    EXPECT_EQ(names, (std::vector<QString>{"Horváth Ádám", "Horváth Ádám", "Horváth Ádám",
                                           "Horváth Levente"}));
    EXPECT_EQ(clubs, (std::vector<QString>{"Tiszaparti Sasok", "Vasvári Sólymok", "Rábai Farkasok",
                                           "Tiszaparti Sasok"}));
    // The coach's name stands on one line in a column wide enough for it.
    ASSERT_GE(coachColumn, 0);
    EXPECT_FALSE(wraps);
    // The column is at least as wide as its content asks for.
    EXPECT_GE(coachWidth, coachNeeds);
}

// Every master-data form in English and Hungarian, saved as pictures to look at.
TEST_F(MasterDataWindowTest, FormsInEnglishAndHungarian) {
    // Each language starts from a fresh window and system with new settings.
    for (const char* language : {"ENG", "HUN"}) {
        // The window is dropped before the system it was built on.
        window.reset();
        system.reset();
        WriteSettings([&](TfrmProperties& s) { s.Language = language; });
        TfrmTallyhoopMain& w = Start();
        TdmMain& store = *App().DataModule();
        const int liga = store.SaveLeague(0, {0, "L1", "NB I/A férfi", true});
        const int home = AddClub("C1", "Tiszaparti Sasok");
        const int away = AddClub("C2", "Fehérvári Hollók");
        store.InsertLeagueClub(liga, home, "L1", "C1");
        store.InsertLeagueClub(liga, away, "L1", "C2");
        std::vector<int> ids;
        for (auto [web, name, jersey] : {std::tuple{"P1", "Kovács Ádám", 4},
                                         {"P2", "Nagy Zoltán", 9},
                                         {"P3", "Tóth Gergő", 15}}) {
            PlayerRow p;
            p.WebID = web;
            p.JatekosNev = name;
            p.JatekosRovidNev = ShortPlayerName(name);
            // The bare-digit date shows the older form in the forms.
            p.Szuletes = "19950622";
            p.JatekosTestMagassag = 195;
            p.JatekosMezSzam = jersey;
            ids.push_back(store.StorePlayer(p));
        }
        store.InsertRosterEntry(liga, home, ids[0], "L1", "C1", "P1");
        store.InsertRosterEntry(liga, home, ids[1], "L1", "C1", "P2");
        // AddGame stores a game between the two clubs with this date and code.
        AddGame(home, away, "14.12.2026", "ABC1DEF2");
        AddNamesakes(store, liga, away);
        for (int id : {home, away}) {
            ClubRow club = *store.LoadClub(id);
            club.EgyesuletEdzoNev = id == home ? "Dr. Kovácsné Szabó Erzsébet" : "Nagy Ödön";
            store.SaveClub(id, club);
        }
        const std::string lang = language;
        // shoot shows the widget and handles pending events so it is laid out, then saves a
        // picture named after the dialog and language.
        auto shoot = [&](QWidget& d, const std::string& name) {
            d.show();
            QApplication::processEvents();
            Screenshot(&d, name + "-" + lang);
        };
        onDialog = [&](QDialog& d) -> int {
            shoot(d, d.objectName().toStdString());
            // List dialogs also get their first row opened with Modify, so the edit form is
            // pictured too.
            if (d.objectName().startsWith("frmNew") || d.objectName() == "frmGameList")
                if (auto* grid = d.findChild<QTableView*>("grdList")) {
                    grid->selectRow(0);
                    Click(d, "bbModify");
                }
            return QDialog::Rejected;
        };
        for (const char* item :
             {"miLeague", "miClub", "miPlayer", "miGames", "miLeagueTeam", "miLeagueTeamPlayer"})
            Open(item);
        TGame& game = *App().Game();
        game.Home().Record.LigaID = liga;
        game.Home().Record.CsapatID = home;
        game.Home().Record.WebID = "C1";
        // The add-player window is built directly rather than through a menu item.
        TfrmAddPlayer add(*system, w.Windows(), game.Home(), &w);
        // The home roster holds P1 and P2, and neither is in the team, so two are offered.
        EXPECT_EQ(add.findChild<QListWidget*>("lbPlayers")->count(), 2);
        shoot(add, "frmAddPlayer");
        // The six menu dialogs plus the four edit forms opened by Modify make ten per language.
        // The list is not cleared between languages, so it holds twenty after HUN.
        EXPECT_EQ(dialogs.size(), 10u * (lang == "ENG" ? 1 : 2));
    }
}

} // namespace
} // namespace th::ui::test
