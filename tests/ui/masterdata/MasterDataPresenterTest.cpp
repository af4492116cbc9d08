// The master-data forms' rules over a real store in a temporary folder.

#include "common/Texts.h"
#include "data/Messages.h"
#include "data/UpdateImport.h"
#include "model/Game.h"
#include "model/Team.h"
#include "tests/support/StoreFixture.h"
#include "ui/masterdata/AddPlayerPresenter.h"
#include "ui/masterdata/JoinPresenters.h"
#include "ui/masterdata/MasterDataForms.h"
#include "ui/masterdata/MasterListPresenter.h"
#include "ui/masterdata/RecordEditPresenters.h"

#include <QSqlError>
#include <algorithm>

namespace th::ui {
namespace {

using th::test::StoreTest;

std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

PlayerRow Player(const std::string& webId, const std::string& name, int jersey) {
    PlayerRow p;
    p.WebID = webId;
    p.JatekosNev = name;
    p.Szuletes = "19990101";
    p.JatekosMezSzam = jersey;
    return p;
}

// Each Validate function returns the address of one shared message object, compared here by
// pointer, or nullptr when the row passes.
TEST(MasterDataChecks, EachFormRefusesWhatItMust) {
    PlayerRow p = Player("", "Kovács Péter", 7);
    EXPECT_EQ(ValidatePlayer(p), nullptr);
    // An empty name and a whitespace-only name both count as missing.
    for (const char* name : {"", "   ", "\t "}) {
        p.JatekosNev = name;
        EXPECT_EQ(ValidatePlayer(p), &msgPlayerNameRequired) << "[" << name << "]";
    }
    p.JatekosNev = "Kovács Péter";
    p.Szuletes = "";
    EXPECT_EQ(ValidatePlayer(p), &msgPlayerBirthRequired);
    // With both the name and the date bad, the name message is returned, which shows the name is
    // checked before the date.
    p.JatekosNev = " ";
    EXPECT_EQ(ValidatePlayer(p), &msgPlayerNameRequired); // the name is checked first

    ClubRow c;
    c.EgyesuletNev = "  ";
    EXPECT_EQ(ValidateClub(c), &msgClubNameRequired);
    c.EgyesuletNev = "Sasok";
    EXPECT_EQ(ValidateClub(c), nullptr);

    LeagueRow l;
    EXPECT_EQ(ValidateLeague(l), &msgLeagueNameRequired);
    l.LigaNev = "NB I";
    EXPECT_EQ(ValidateLeague(l), nullptr);

    // Only the first failing lookup is reported.
    struct Case {
        int liga, home, away;
        const std::string* message;
    };
    // Zero stands for "not chosen". League 1 with home 0 gives the home message even when away is
    // set, and the away message appears only once the home team is set.
    for (const Case& k : {Case{0, 0, 0, &msgLeagueRequired}, Case{1, 0, 0, &msgHomeTeamRequired},
                          Case{1, 0, 2, &msgHomeTeamRequired}, Case{1, 2, 0, &msgAwayTeamRequired},
                          Case{1, 2, 3, nullptr}}) {
        GameRow g;
        g.LigaID = k.liga;
        g.HazaiCsapatID = k.home;
        g.VendegCsapatID = k.away;
        EXPECT_EQ(ValidateGame(g), k.message) << k.liga << k.home << k.away;
    }
}

TEST(MasterDataChecks, BirthDatesAndIdentifiers) {
    // Day and hour without leading zeros, minutes and seconds with two digits.
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 3, 4, 7, 5, 9)), "470509");
    // Day 31 and hour 23 are followed by "59" and "00", giving "31235900". Neither the year nor
    // the month appears in any of these identifiers.
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 12, 31, 23, 59, 0)), "31235900");
    // At midnight on the 1st, the day "1" and hour "0" stay unpadded and minutes and seconds add
    // "0000", giving the six digits "100000".
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 12, 1, 0, 0, 0)), "100000");
    // Each case gives a stored birth date, what the masked edit field shows for it, and what a
    // list cell shows.
    struct Case {
        std::string stored, field, listed;
    };
    // Stored as the update stores it; the bare digits of earlier hand-made rows read alike.
    for (const Case& c : {Case{"1995.06.22", "1995. 06. 22.", "1995.06.22"},
                          Case{"19950622", "1995. 06. 22.", "1995.06.22"}, Case{"", "", ""}}) {
        // The dotted and the bare-digit stored forms both open as "1995. 06. 22." and list as
        // "1995.06.22". An empty date stays empty in both.
        EXPECT_EQ(BirthDateForField(c.stored), c.field) << c.stored;
        EXPECT_EQ(BirthDateText(c.stored), c.listed) << c.stored;
    }
    // What the masked field holds: whole dates only.
    for (auto [field, stored] : {std::pair{"2001. 02. 03.", "2001.02.03"},
                                 {"    .   .   .", ""},
                                 {"2001. 02.   .", ""},
                                 {"", ""}})
        EXPECT_EQ(StoredBirthDate(field), stored) << field;
}

class MasterDataStoreTest : public StoreTest {
protected:
    // At9's clock always answers 6 May 2026 09:08:07. By the format above, that is day "6", hour
    // "9", "08", "07", so "690807" is the identifier every form built with it makes.
    Clock At9() {
        return [] { return At(2026, 5, 6, 9, 8, 7); };
    }
};

TEST_F(MasterDataStoreTest, ANewPlayerHasNoBirthDateAndIsStoredAsTheUpdateStoresPlayers) {
    // Key 0 opens the form for a new row, so the caption is the "new player" one and nothing is
    // loaded from the store.
    TPlayerEditPresenter form(*store, 0, At9());
    EXPECT_EQ(form.Caption(), "Új játékos");
    EXPECT_EQ(form.Text("Szuletes"), ""); // not today
    form.SetText("JatekosNev", "  ");
    EXPECT_EQ(form.Ok(), &msgPlayerNameRequired);
    form.SetText("JatekosNev", "Late Signing");
    EXPECT_EQ(form.Ok(), &msgPlayerBirthRequired);
    // A mask filled only up to the month becomes an empty stored date, so the form refuses with
    // the birth message again.
    form.SetText("Szuletes", "2001. 02.   .");
    EXPECT_EQ(form.Ok(), &msgPlayerBirthRequired);
    // Refused Ok calls leave the store untouched.
    EXPECT_EQ(store->Counts().players, 0);

    form.SetText("Szuletes", "2001. 02. 03.");
    form.SetText("JatekosMezSzam", "7");
    // A passing Ok inserts the row and returns nullptr, and Key then gives the new row's key.
    ASSERT_EQ(form.Ok(), nullptr);
    const int id = form.Key();
    ASSERT_GT(id, 0);
    // The identifier comes from the injected clock, not from the wall clock.
    EXPECT_EQ(form.Text("WebID"), "690807");
    // The same form of date as an imported player's.
    ImportUpdateText(*store, "OK*L1|NB I#C1|Sasok|SAS|#*P1|Kovács Ádám|1995.06.22|187|80|PG|HUN|"
                             "C1|4|#*#*#*####");
    // The player imported by the update is the yardstick: its date is dotted, and the hand-made
    // player below must be stored the same way.
    const auto roster = store->RosterPlayers(1, store->ClubIdFromWebID("C1"));
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0].second.Szuletes, "1995.06.22");
    EXPECT_EQ(store->LoadPlayer(id)->Szuletes, "2001.02.03");
    EXPECT_EQ(store->LoadPlayer(id)->WebID, "690807");

    // Modifying keeps the key and the identifier; an earlier digits-only date is rewritten.
    ASSERT_TRUE(store->SavePlayer(id, [&] {
        // Writing bare digits straight to the store recreates an older hand-made row, to see the
        // form open and resave it in dotted form.
        PlayerRow p = *store->LoadPlayer(id);
        p.Szuletes = "20010203";
        return p;
    }()));
    // A nonzero key opens the existing row for modification.
    TPlayerEditPresenter again(*store, id, At9());
    EXPECT_EQ(again.Caption(), "Módosítás");
    EXPECT_EQ(again.Text("Szuletes"), "2001. 02. 03.");
    // Jersey 7 is shown in the field with two digits.
    EXPECT_EQ(again.Text("JatekosMezSzam"), "07");
    again.SetText("JatekosNev", "Late Signing Jr");
    ASSERT_EQ(again.Ok(), nullptr);
    EXPECT_EQ(again.Key(), id);
    // Two players means the imported one plus this one: saving with a known key updated the row
    // rather than adding another.
    EXPECT_EQ(store->Counts().players, 2);
    EXPECT_EQ(store->LoadPlayer(id)->JatekosNev, "Late Signing Jr");
    EXPECT_EQ(store->LoadPlayer(id)->Szuletes, "2001.02.03");
    // A key with no row gives a form whose Found is false. This form is built without a clock.
    EXPECT_FALSE(TPlayerEditPresenter(*store, id + 100).Found());
}

// The preset-row form has no store: Ok checks the row and fills Row, but nothing is written.
TEST_F(MasterDataStoreTest, APlayerAskedForByTheWizardIsCheckedButNotWritten) {
    PlayerRow preset;
    preset.JatekosNev = "Új Játékos";
    TPlayerEditPresenter form(preset, At9());
    EXPECT_EQ(form.Ok(), &msgPlayerBirthRequired);
    form.SetText("Szuletes", "1999. 12. 31.");
    ASSERT_EQ(form.Ok(), nullptr);
    // Row holds the stored dotted date and the clock-made identifier, ready for the caller to
    // write.
    EXPECT_EQ(form.Row().Szuletes, "1999.12.31");
    EXPECT_EQ(form.Row().WebID, "690807");
    EXPECT_EQ(store->Counts().players, 0);
}

TEST_F(MasterDataStoreTest, ClubLeagueAndGameFormsWriteTheirRows) {
    TClubEditPresenter club(*store, 0);
    EXPECT_EQ(club.Ok(), &msgClubNameRequired);
    club.SetText("EgyesuletNev", "Sasok");
    club.SetText("EgyesuletEdzoNev", "Kiss Tamás");
    // Numeric fields are typed as text, and Ok stores this one as the integer 1200.
    club.SetText("EgyesuletCsarnokFerohely", "1200");
    ASSERT_EQ(club.Ok(), nullptr);
    EXPECT_EQ(store->LoadClub(club.Key())->EgyesuletCsarnokFerohely, 1200);
    // Saving a club also records its coach among the staff names kept under "E".
    EXPECT_EQ(store->StaffNames("E"), std::vector<std::string>{"Kiss Tamás"});

    TLeagueEditPresenter league(*store, 0);
    EXPECT_EQ(league.Ok(), &msgLeagueNameRequired);
    league.SetText("LigaNev", "NB I");
    // The MusorLetezik check box is stored as the league's Online flag and read back by a form
    // opened on the same key.
    league.SetChecked("MusorLetezik", true);
    ASSERT_EQ(league.Ok(), nullptr);
    EXPECT_TRUE(store->LoadLeague(league.Key())->Online);
    TLeagueEditPresenter modify(*store, league.Key());
    EXPECT_TRUE(modify.Checked("MusorLetezik"));
    EXPECT_EQ(modify.Text("LigaNev"), "NB I");

    // A game: the code is made once and cannot be edited; the clubs are those of the league.
    const int nb1 = league.Key();
    const int nb2 = store->SaveLeague(0, {0, "L2", "NB II", false});
    ClubRow away;
    away.WebID = "C2";
    away.EgyesuletNev = "Hollók";
    const int hollok = store->SaveClub(0, away);
    // Sasok joins only NB I, while Hollók joins both leagues, so the chosen league decides which
    // clubs the team boxes offer.
    store->InsertLeagueClub(nb1, club.Key(), "", "");
    store->InsertLeagueClub(nb1, hollok, "", "C2");
    store->InsertLeagueClub(nb2, hollok, "L2", "C2");
    int codes = 0;
    // The generator counts its calls. codes stays 1 to the end, so the code is made once for a new
    // game and never for an opened one.
    TGameEditPresenter game(*store, 0, [&] { return "ABC1DEF" + std::to_string(++codes); });
    EXPECT_EQ(game.Text("MerkozesKod"), "ABC1DEF1");
    EXPECT_EQ(codes, 1);
    const auto& fields = game.Fields();
    EXPECT_TRUE(std::find_if(fields.begin(), fields.end(), [](const TEditField& f) {
                    return f.name == "MerkozesKod";
                })->readOnly);
    // -1 means nothing is chosen, and with no league the team boxes offer nothing.
    EXPECT_EQ(game.Chosen("LigaID"), -1);
    EXPECT_TRUE(game.Choices("HazaiCsapatID").empty());
    EXPECT_EQ(game.Ok(), &msgLeagueRequired);
    game.Choose("LigaID", 0); // NB I
    // NB I's two clubs are listed by name, so Hollók is index 0 and Sasok index 1.
    ASSERT_EQ(game.Choices("HazaiCsapatID").size(), 2u);
    EXPECT_EQ(game.Ok(), &msgHomeTeamRequired);
    game.Choose("HazaiCsapatID", 1); // Sasok, after Hollók
    EXPECT_EQ(game.Ok(), &msgAwayTeamRequired);
    game.Choose("VendegCsapatID", 0);
    // Switching to NB II drops the home choice because Sasok is not in that league. The away
    // choice, Hollók, is index 0 in both lists and is kept.
    game.Choose("LigaID", 1); // NB II: Sasok does not play there, Hollók does
    EXPECT_EQ(game.Chosen("HazaiCsapatID"), -1);
    EXPECT_EQ(game.Chosen("VendegCsapatID"), 0);
    game.Choose("LigaID", 0);
    game.Choose("HazaiCsapatID", 1);
    // The date text is stored as typed.
    game.SetText("Datum", "14.12.2026");
    ASSERT_EQ(game.Ok(), nullptr);
    const auto g = store->LoadGame(game.Key());
    EXPECT_EQ(g->MerkozesKod, "ABC1DEF1");
    // Choice indices are turned back into keys. The away club's web id is taken from its
    // league-club row, "C2".
    EXPECT_EQ(g->HazaiCsapatID, club.Key());
    EXPECT_EQ(g->VendegCsapatWebID, "C2");
    EXPECT_EQ(g->Datum, "14.12.2026");
    // Opening the saved game reselects Sasok at index 1 and never calls the generator.
    TGameEditPresenter shown(*store, game.Key(), [&] { return std::string("unused"); });
    EXPECT_EQ(shown.Chosen("HazaiCsapatID"), 1);
    EXPECT_EQ(codes, 1);
}

TEST_F(MasterDataStoreTest, AFailedWriteGivesTheDatabaseMessageAndKeepsTheRow) {
    TClubEditPresenter club(*store, 0);
    club.SetText("EgyesuletNev", "Sasok");
    ASSERT_EQ(club.Ok(), nullptr);
    QSqlQuery q(Raw());
    // The trigger aborts every UPDATE on Team. The first Ok inserted the club, so the second Ok, a
    // modification, is the one refused.
    ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Team"
                       " BEGIN SELECT RAISE(ABORT, 'table is locked'); END"))
        << q.lastError().text().toStdString();
    club.SetText("EgyesuletNev", "Hollók");
    club.SetText("EgyesuletEdzoNev", "Kiss Tamás");
    // A database failure is not a returned message: Ok throws DataError carrying the database's
    // own text.
    try {
        club.Ok();
        FAIL() << "the write went through";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("table is locked"), std::string::npos) << e.what();
    }
    // The refused update leaves the stored name as it was.
    EXPECT_EQ(store->LoadClub(club.Key())->EgyesuletNev, "Sasok");
    EXPECT_TRUE(store->StaffNames("E").empty());    // the coach went with the refused write
    EXPECT_EQ(club.Text("EgyesuletNev"), "Hollók"); // what was typed stays in the form
}

TEST(MasterDataLists, TheFilterFindsTypedTextInAnyCaseOfAnyLetter) {
    struct Case {
        std::vector<QString> texts;
        QString typed;
        bool found;
    };
    const Case cases[] = {
        {{"Kovács Ádám", "Kovács Á."}, "ádám", true},
        {{"Őri Árpád"}, "ŐRI ÁR", true},
        {{"Szűcs Ödön"}, "szucs", false}, // accents are letters of their own
        {{"Tóth Gergő", "195"}, "95", true},
        {{"Tóth Gergő"}, "  gergő ", true}, // blanks typed around are ignored
        {{"Tóth Gergő"}, "", true},
        {{}, "x", false},
    };
    // A typed text matches when any of the texts contains it, ignoring case even for accented
    // capitals and ignoring surrounding blanks. Empty typed text matches any row, and a row with
    // no texts matches nothing typed.
    for (const Case& c : cases)
        EXPECT_EQ(FilterMatches(c.texts, c.typed), c.found) << c.typed.toStdString();
}

TEST_F(MasterDataStoreTest, TheListSortsByTheClickedColumnAndFilters) {
    // The 300 players have jerseys 0 to 99 over and over. Anna's 123 is the largest, so she ends a
    // jersey-ascending sort and begins a descending one.
    for (int i = 0; i < 300; ++i)
        store->StorePlayer(
            Player(Concat("W", std::to_string(i)), "Player " + std::to_string(i), i % 100));
    PlayerRow anna = Player("X2", "Kovácsné Anna", 123);
    anna.Szuletes = "19990101"; // as earlier hand-made players were stored
    store->StorePlayer(anna);
    // A list stays empty until Reload reads the store.
    TMasterListPresenter list(*store, TListKind::Players);
    EXPECT_EQ(list.RowCount(), 0u);
    list.Reload();
    // The object name ties this list kind to the dialog name the window tests look for.
    EXPECT_STREQ(list.ObjectName(), "frmNewPlayer");
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_EQ(list.RowCount(), 301u);
    // The default sort is column 0, the name, ascending.
    EXPECT_EQ(list.Cell(0, 0), "Kovácsné Anna"); // by name: "K" before "P"
    // Column 3 shows the older bare-digit date in the dotted list form.
    EXPECT_EQ(list.Cell(0, 3), "1999.01.01");
    // Clicking a new column sorts it ascending, and clicking the same column again reverses the
    // order.
    list.SortBy(7); // jersey, ascending
    EXPECT_EQ(list.Cell(300, 0), "Kovácsné Anna");
    list.SortBy(7); // again: descending
    EXPECT_FALSE(list.Ascending());
    EXPECT_EQ(list.Cell(0, 0), "Kovácsné Anna");

    // KeyAt and RowOf map between visible rows and row keys across filter changes; a filtered-out
    // key gives -1.
    const int key = list.KeyAt(0);
    list.SetFilter("KOVÁCS");
    ASSERT_EQ(list.RowCount(), 1u);
    EXPECT_EQ(list.RowOf(key), 0);
    // Matching is by substring, so "Player 29" finds 29 and 290 to 299, eleven rows.
    list.SetFilter("Player 29");
    EXPECT_EQ(list.RowCount(), 11u); // 29 and 290 to 299
    EXPECT_EQ(list.RowOf(key), -1);
    // A new player who matches the filter is added straight to the store, for the reload to pick
    // up.
    store->StorePlayer(Player("X3", "Player 29b", 5));
    list.Reload(); // the filter stays
    EXPECT_EQ(list.RowCount(), 12u);

    store->SaveLeague(0, {0, "", "NB I", true});
    store->SaveLeague(0, {0, "", "Kupa", false});
    TMasterListPresenter leagues(*store, TListKind::Leagues);
    leagues.Reload();
    // Leagues have no sort column and are shown in key order, so NB I, saved first, is row 0.
    EXPECT_EQ(leagues.SortColumn(), -1); // key order
    EXPECT_EQ(leagues.Cell(0, 0), "NB I");
    // Column 1 is shown as check marks taken from the Online flag.
    EXPECT_EQ(leagues.CheckColumn(), 1);
    EXPECT_TRUE(leagues.Checked(0));
    EXPECT_FALSE(leagues.Checked(1));
    leagues.SetFilter("N"); // the check column's "N" is not searched
    EXPECT_EQ(leagues.RowCount(), 1u);
}

// JoinTest stores two leagues, three clubs and three players, keeping their keys in insertion
// order in nb1, nb2, clubs and players.
class JoinTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        nb1 = store->SaveLeague(0, {0, "L1", "NB I", true});
        nb2 = store->SaveLeague(0, {0, "L2", "NB II", false});
        for (auto [web, name] : {std::pair{"C1", "Sasok"}, {"C2", "Hollók"}, {"C3", "Baglyok"}}) {
            ClubRow c;
            c.WebID = web;
            c.EgyesuletNev = name;
            clubs.push_back(store->SaveClub(0, c));
        }
        for (auto [web, name] : {std::pair{"P1", "Aba"}, {"P2", "Bod"}, {"P3", "Cili"}})
            players.push_back(store->SavePlayer(0, Player(web, name, 1)));
    }
    // Names reduces keyed rows to their names, so whole lists can be compared in order.
    static std::vector<std::string> Names(const std::vector<KeyedName>& rows) {
        std::vector<std::string> out;
        for (const KeyedName& r : rows)
            out.push_back(r.name);
        return out;
    }
    int nb1 = 0, nb2 = 0;
    std::vector<int> clubs, players;
};

TEST_F(JoinTest, ClubsJoinAndLeaveALeagueWithTheirRosters) {
    TLeagueClubJoinPresenter p(*store);
    ASSERT_EQ(Names(p.Leagues()), (std::vector<std::string>{"NB I", "NB II"}));
    // The not-in-league list is sorted by name: Baglyok 0, Hollók 1, Sasok 2.
    EXPECT_EQ(Names(p.NotInLeague()), (std::vector<std::string>{"Baglyok", "Hollók", "Sasok"}));
    // Add takes an index into the current not-in-league list. After Sasok leaves that list,
    // Baglyok is still index 0.
    p.Add(2); // Sasok
    p.Add(0); // Baglyok
    EXPECT_EQ(Names(p.InLeague()), (std::vector<std::string>{"Baglyok", "Sasok"}));
    EXPECT_EQ(Names(p.NotInLeague()), std::vector<std::string>{"Hollók"});
    // SelectLeague takes an index into Leagues, and 1 is NB II, which no club has joined.
    p.SelectLeague(1);
    EXPECT_TRUE(p.InLeague().empty());
    EXPECT_EQ(p.NotInLeague().size(), 3u);

    // Sasok gets a roster entry in each league, so the test can see that leaving one league
    // removes only that league's roster.
    store->InsertRosterEntry(nb1, clubs[0], players[0], "L1", "C1", "P1");
    store->InsertRosterEntry(nb2, clubs[0], players[1], "L2", "C1", "P2");
    p.SelectLeague(0);
    // Remove takes an index into the in-league list, where Sasok is 1 after Baglyok.
    p.Remove(1); // Sasok leaves NB I, and its NB I roster goes with it
    EXPECT_EQ(Names(p.InLeague()), std::vector<std::string>{"Baglyok"});
    EXPECT_TRUE(store->PlayersOfTeam(nb1, clubs[0]).empty());
    EXPECT_EQ(Names(store->PlayersOfTeam(nb2, clubs[0])), std::vector<std::string>{"Bod"});

    // The same row twice is the database's key violation; the lists are read again.
    store->InsertLeagueClub(nb1, clubs[1], "L1", "C2");
    // Hollók joined behind the presenter's back, yet its stale list still offers Hollók at index
    // 0. Adding it again breaks the key and throws, and the presenter then reads its lists again.
    EXPECT_THROW(p.Add(0), DataError);
    EXPECT_EQ(Names(p.InLeague()), (std::vector<std::string>{"Baglyok", "Hollók"}));
}

TEST_F(JoinTest, APlayerBelongsToOneClubPerLeague) {
    store->InsertLeagueClub(nb1, clubs[0], "L1", "C1");
    store->InsertLeagueClub(nb1, clubs[1], "L1", "C2");
    store->InsertLeagueClub(nb2, clubs[1], "L2", "C2");
    TLeagueClubPlayerJoinPresenter p(*store);
    // Only the clubs of the selected league, NB I, are offered, by name: Hollók 0, Sasok 1.
    EXPECT_EQ(Names(p.Clubs()), (std::vector<std::string>{"Hollók", "Sasok"}));
    p.SelectClub(1); // Sasok
    // Index 1 of the not-in-team list (Aba, Bod, Cili) is Bod.
    p.Add(1);        // Bod
    EXPECT_EQ(Names(p.InTeam()), std::vector<std::string>{"Bod"});
    p.SelectClub(0); // Hollók: Bod is not offered in the same league
    EXPECT_EQ(Names(p.NotInTeam()), (std::vector<std::string>{"Aba", "Cili"}));
    p.SelectLeague(1); // but is in another league
    // In NB II, Bod belongs to no club, so all three players are offered to Hollók.
    EXPECT_EQ(Names(p.NotInTeam()).size(), 3u);
    p.SelectLeague(0);
    p.SelectClub(1);
    p.Remove(0);
    EXPECT_TRUE(p.InTeam().empty());
    // Removing the only entry empties the roster table.
    EXPECT_EQ(store->Counts().rosterRows, 0);
}

// The fixture builds a home team with five players on court, one on the bench and ten more on the
// roster only. The presenter sees the roster only through the reader given in Make.
struct AddPlayerTest : MasterDataStoreTest {
    // The ordering setting is set in the constructor, before SetUp. It decides which duplicate
    // message a refused move gets.
    AddPlayerTest() { game.Settings.RENDEZES = "RENDEZES_MEZ"; }
    void SetUp() override {
        MasterDataStoreTest::SetUp();
        // The game code is carried in the announcement as szkod.
        game.GameCode = "ABC1DEF2";
        liga = store->SaveLeague(0, {0, "L1", "NB I", true});
        ClubRow c;
        c.WebID = "C1";
        c.EgyesuletNev = "Sasok";
        csapat = store->SaveClub(0, c);
        // The home team's record points at the stored league and club, so the roster reader can
        // find its players.
        TTeam& team = game.Home();
        team.Record.LigaID = liga;
        team.Record.CsapatID = csapat;
        team.Record.WebID = "C1";
        // Five on court (jerseys 4 to 8), one on the bench (9), ten more on the roster.
        for (int j = 4; j <= 19; ++j) {
            const std::string web = Concat("P", std::to_string(j));
            const int id = store->SavePlayer(0, Player(web, "Player " + std::to_string(j), j));
            store->InsertRosterEntry(liga, csapat, id, "L1", "C1", web);
            TPlayer p;
            p.JatekosID = id;
            p.WebID = web;
            p.JatekosNev = "Player " + std::to_string(j);
            p.JatekosMezSzam = j;
            if (j <= 8)
                team.AddCourtPlayer(p);
            else if (j == 9)
                team.AddBenchPlayer(p);
        }
    }
    // Make hands the presenter the home team and a roster reader bound to this store. The team
    // itself changes only on Accept.
    TAddPlayerPresenter Make() {
        return TAddPlayerPresenter(game.Home(),
                                   [this](int l, int c) { return store->RosterPlayers(l, c); });
    }
    // Find gives the index of a text in the offered list, or -1 when it is not offered.
    int Find(const TAddPlayerPresenter& p, const std::string& text) {
        auto texts = p.PlayerTexts();
        auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? -1 : int(it - texts.begin());
    }
    TGame game;
    int liga = 0, csapat = 0;
};

TEST_F(AddPlayerTest, OffersTheRosterOutsideTheTeamAndStopsAtSevenSubstitutes) {
    auto p = Make();
    EXPECT_EQ(p.StartingTexts().size(), 5u);
    EXPECT_EQ(p.SubstituteTexts(), std::vector<std::string>{"9 : Player 9"});
    // Sixteen roster players less the six already in the team leaves ten on offer.
    EXPECT_EQ(p.PlayerTexts().size(), 10u);               // 10..19
    // The offered list is sorted by its text.
    EXPECT_EQ(p.PlayerTexts().front(), "10 : Player 10"); // sorted by text
    // Each Move(0) moves the first offered player to the substitutes. Six of them on top of the
    // one bench player make seven.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.Move(0), nullptr);
    EXPECT_EQ(p.SubstituteTexts().size(), 7u);
    EXPECT_FALSE(p.CanMove());
    const auto before = p.PlayerTexts();
    // At seven, Move still returns nullptr but changes neither list.
    EXPECT_EQ(p.Move(0), nullptr); // the eighth is not added
    EXPECT_EQ(p.SubstituteTexts().size(), 7u);
    EXPECT_EQ(p.PlayerTexts(), before);
    // Nothing reaches the team before OK.
    EXPECT_EQ(game.Home().Bench.size(), 1u);
    EXPECT_TRUE(game.EventLog.empty());
}

TEST_F(AddPlayerTest, OKPutsThePlayersOnTheBenchAndAnnouncesThem) {
    auto p = Make();
    ASSERT_EQ(p.Move(Find(p, "12 : Player 12")), nullptr);
    // Accept returns how many players it put on the bench.
    EXPECT_EQ(p.Accept(), 1);
    ASSERT_EQ(game.Home().Bench.size(), 2u);
    // IndexOf finds a bench player by the jersey text.
    const int at = game.Home().Bench.IndexOf("12");
    ASSERT_GE(at, 0);
    EXPECT_EQ(game.Home().Bench[size_t(at)].OnBench, 1);
    EXPECT_EQ(game.Home().Bench[size_t(at)].CsapatID, csapat);
    ASSERT_EQ(game.EventLog.size(), 1u);
    EXPECT_EQ(game.SendQueue.size(), 1u);
    // The announcement carries the game code, the player's web id, the name with its blank written
    // as an underscore, and the jersey.
    EXPECT_EQ(game.EventLog.back().Message,
              game.Prefix() + "kod=0002&szkod=ABC1DEF2&p=P12&k=0&h=1&jat=0&j=Player_12&mz=12");
}

TEST_F(AddPlayerTest, DuplicatesAreRefusedByTheTeamsOrdering) {
    // A new signing with the jersey of the bench player.
    PlayerRow late = Player("P99", "Late Signing", 9);
    // The late signing is on no roster, so it is offered by hand.
    const int id = store->SavePlayer(0, late);
    {
        auto p = Make();
        // Offer adds a player from outside the roster to the offered list.
        p.Offer(id, late);
        // Jersey 9 is the bench player's, and under jersey ordering the clash is refused with the
        // jersey message, leaving one substitute.
        EXPECT_EQ(p.Move(Find(p, "9 : Late Signing")), &msgDuplicateJersey);
        EXPECT_EQ(p.SubstituteTexts().size(), 1u);
        // Jerseys 100 and 200 are both "00".
        PlayerRow a = Player("P100", "Hundred", 100), b = Player("P200", "Two Hundred", 200);
        p.Offer(store->SavePlayer(0, a), a);
        p.Offer(store->SavePlayer(0, b), b);
        // The first "00" is accepted, and the second clashes with it by jersey.
        EXPECT_EQ(p.Move(Find(p, "00 : Hundred")), nullptr);
        EXPECT_EQ(p.Move(Find(p, "00 : Two Hundred")), &msgDuplicateJersey);
    }
}

// The same team under name ordering.
struct AddPlayerByNameTest : AddPlayerTest {
    AddPlayerByNameTest() { game.Settings.RENDEZES = "RENDEZES_NEV"; }
};

TEST_F(AddPlayerByNameTest, DuplicatesAreRefusedWithTheNameMessage) {
    // A jersey among the substitutes and a name already in the team are both refused.
    auto p = Make();
    PlayerRow late = Player("P99", "Late Signing", 9);
    p.Offer(store->SavePlayer(0, late), late);
    // Under name ordering, a jersey clash with a substitute also gets the name message.
    EXPECT_EQ(p.Move(Find(p, "9 : Late Signing")), &msgDuplicatePlayerName);
    PlayerRow twin = Player("P98", "Player 4", 77);
    p.Offer(store->SavePlayer(0, twin), twin);
    // "Player 4" is already on court, so the same name is refused whatever the jersey.
    EXPECT_EQ(p.Move(Find(p, "77 : Player 4")), &msgDuplicatePlayerName);
    EXPECT_EQ(p.Move(Find(p, "11 : Player 11")), nullptr);
    // The substitutes are the bench player and Player 11.
    EXPECT_EQ(p.SubstituteTexts().size(), 2u);
}

} // namespace
} // namespace th::ui
