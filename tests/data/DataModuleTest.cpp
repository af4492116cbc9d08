/*
 * Exercises TdmMain through the StoreTest fixture, which supplies the store and the Dump, Count
 * and Raw helpers for reading tables directly. Server rows are written by WebID, matched without
 * case, so storing again edits the row made before. Lookups of unknown WebIDs or keys fall back to
 * "N/A", 0 or empty strings. Name lists follow the collation chosen by SetNameLanguage, and
 * ListRows sorts by a chosen column with ties in key order. EmptyDatabase clears seven tables as
 * one transaction, while translations and languages stay.
 */
#include "model/Player.h"
#include "tests/support/StoreFixture.h"

#include <QSqlError>

namespace th {
namespace {

using test::StoreTest;

TEST_F(StoreTest, StoreByWebIdInsertsOnceThenEditsTheSameRow) {
    const int a = store->StoreLeague("L1", "NB I");
    const int b = store->StoreLeague("L2", "NB II");
    EXPECT_NE(a, b);
    EXPECT_EQ(store->StoreLeague("l1", "NB I/A"), a); // WebID compared without case
    // The row keeps key a but takes the new WebID spelling "l1" and the new name, so a change of
    // case alone rewrites the stored WebID.
    EXPECT_EQ(Dump("League", "LigaID"),
              std::to_string(a) + "|l1|NB I/A|\n" + std::to_string(b) + "|L2|NB II|\n");

    ClubRow club;
    club.WebID = "C9";
    club.EgyesuletNev = "Falcons";
    club.EgyesuletRovidNev = "FALCONS"; // cut to its three characters
    club.EgyesuletCsarnokFerohely = 2500;
    const int c = store->StoreClub(club);
    club.EgyesuletNev = "Falcons BC";
    // Storing the same WebID again edits the club instead of inserting one, so the key stays c.
    EXPECT_EQ(store->StoreClub(club), c);
    // ClubIdFromWebID also ignores case and gives 0 for an unknown WebID.
    EXPECT_EQ(store->ClubIdFromWebID("c9"), c);
    EXPECT_EQ(store->ClubIdFromWebID("nope"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Team"), 1);
    // The second store changed only the full name, yet the row keeps capacity 2500 and the short
    // name "FAL".
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Team WHERE EgyesuletNev = 'Falcons BC' AND "
                    "EgyesuletRovidNev = 'FAL' AND EgyesuletCsarnokFerohely = 2500"),
              1);
}

TEST_F(StoreTest, PlayerLookups) {
    PlayerRow p;
    p.WebID = "P77";
    p.JatekosNev = "Nagy Ádám";
    p.JatekosRovidNev = "Nagy Á.";
    p.JatekosMezSzam = 23;
    p.JatekosEredetiNev = "אדם נגי";
    store->StorePlayer(p);

    // The lookup ignores the case of its argument but returns the WebID as stored, "P77".
    PlayerLookup found = store->GetJatekosDateFromWebID("p77");
    EXPECT_EQ(found.WebID, "P77");
    EXPECT_EQ(found.JatekosNev, "Nagy Ádám");
    EXPECT_EQ(found.JatekosRovidNev, "Nagy Á.");
    EXPECT_EQ(found.JatekosMezSzam, 23);
    EXPECT_EQ(store->PlayerOriginalName("P77"), "אדם נגי");
    EXPECT_EQ(store->PlayerOriginalName("P78"), "");

    TPlayer record;
    record.JatekosID = 5;
    record.Points = 12;
    // This overload copies only the looked-up fields into an existing TPlayer.
    store->GetJatekosDateFromWebID("P77", record);
    EXPECT_EQ(record.JatekosNev, "Nagy Ádám");
    EXPECT_EQ(record.JatekosMezSzam, 23);
    EXPECT_EQ(record.Points, 12); // the other fields keep their values

    // An unknown WebID gives "N/A" for both names and 0 for the shirt number instead of failing.
    // The original-name lookups give an empty string instead.
    PlayerLookup unknown = store->GetJatekosDateFromWebID("P78");
    EXPECT_EQ(unknown.JatekosNev, "N/A");
    EXPECT_EQ(unknown.JatekosRovidNev, "N/A");
    EXPECT_EQ(unknown.JatekosMezSzam, 0);

    ClubRow c;
    c.WebID = "C1";
    c.EgyesuletEredetiNev = "מכבי";
    store->StoreClub(c);
    EXPECT_EQ(store->ClubOriginalName("C1"), "מכבי");
    EXPECT_EQ(store->ClubOriginalName("C2"), "");

    const int liga = store->StoreLeague("L5", "Cup");
    EXPECT_EQ(store->LeagueWebIDFromId(liga), "L5");
    // A key with no league behind it gives an empty WebID.
    EXPECT_EQ(store->LeagueWebIDFromId(liga + 100), "");
}

TEST_F(StoreTest, StaffAndLanguages) {
    store->StoreStaff("Zoltan Kiss", "B");
    // Staff rows are keyed by name and kind letter. The repeat of ("Anna Szabo", "B") is ignored,
    // but the same name under "E" is a second row. "Main Hall" under "H" shows in neither list
    // checked below.
    store->StoreStaff("Anna Szabo", "B");
    store->StoreStaff("Anna Szabo", "B"); // the key exists: nothing changes
    store->StoreStaff("Anna Szabo", "E");
    store->StoreStaff("Main Hall", "H");
    // StaffNames returns one kind's names sorted, not in insertion order, and an empty list for an
    // unused kind.
    EXPECT_EQ(store->StaffNames("B"), (std::vector<std::string>{"Anna Szabo", "Zoltan Kiss"}));
    EXPECT_EQ(store->StaffNames("E"), (std::vector<std::string>{"Anna Szabo"}));
    EXPECT_TRUE(store->StaffNames("X").empty());

    std::vector<std::string> codes;
    for (const auto& l : store->ListLanguages())
        codes.push_back(l.Language);
    // The store's five languages come back sorted by their codes.
    EXPECT_EQ(codes, (std::vector<std::string>{"ENG", "FRA", "HEB", "HUN", "ITA"}));
}

TEST_F(StoreTest, HandMadeRosterRowsWithoutWebIdDoNotReplaceEachOther) {
    const int liga = store->StoreLeague("L1", "League");
    ClubRow club;
    club.WebID = "C1";
    const int csapat = store->StoreClub(club);
    // Players made by hand in the forms have no WebID yet.
    store->StoreRosterEntry(liga, csapat, 101, "L1", "C1", "");
    // With no WebID there is no server identifier to match, so 101 and 102 each get a row. The
    // repeated 102 adds none, leaving 2.
    store->StoreRosterEntry(liga, csapat, 102, "L1", "C1", "");
    store->StoreRosterEntry(liga, csapat, 102, "L1", "C1", "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TeamPlayer"), 2);
    // Server rows are still matched by their identifiers.
    store->StoreRosterEntry(liga, csapat, 103, "L1", "C1", "P3");
    // This call matches the P3 row although every identifier differs in case, and rewrites its
    // player key to 104. That is why the count rises only to 3.
    store->StoreRosterEntry(liga, csapat, 104, "l1", "c1", "p3");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TeamPlayer"), 3);
    // Count returns the single value its query selects, here a player key rather than a row count.
    EXPECT_EQ(Count("SELECT JatekosID FROM TeamPlayer WHERE JatekosWebID = 'P3'"), 104);
}

// Names as the interface language sorts them, in every list that offers names.
TEST_F(StoreTest, NamesSortByTheLanguagesAlphabet) {
    // The six names cover the rules checked below: the accented Á, the letter pairs Cs and Cz, and
    // Ő against O.
    const char* names[] = {"Ozsvár Béla",  "Horváth Levente", "Csonka Ede",
                           "Horváth Ádám", "Őri Márk",        "Czakó Pál"};
    const int liga = store->StoreLeague("L1", "NB I");
    ClubRow club;
    club.WebID = "C1";
    const int csapat = store->StoreClub(club);
    // Each name is stored as a rostered player, a league, a club and a coach, so one expected
    // order checks every list.
    for (int i = 0; i < 6; ++i) {
        PlayerRow p;
        p.WebID = "P" + std::to_string(i);
        p.JatekosNev = names[i];
        const int id = store->StorePlayer(p);
        store->StoreRosterEntry(liga, csapat, id, "L1", "C1", p.WebID);
        store->StoreLeague("L" + std::to_string(i + 2), names[i]);
        ClubRow c;
        c.WebID = "C" + std::to_string(i + 2);
        c.EgyesuletNev = names[i];
        store->StoreClub(c);
        store->StoreStaff(names[i], "E");
    }
    // Hungarian: "Á" right after "A", "Cz" before "Cs", "Ő" after "O". English: accents are
    // no letters of their own.
    const std::vector<std::string> hungarian = {"Czakó Pál",       "Csonka Ede",  "Horváth Ádám",
                                                "Horváth Levente", "Ozsvár Béla", "Őri Márk"};
    const std::vector<std::string> english = {"Csonka Ede",      "Czakó Pál", "Horváth Ádám",
                                              "Horváth Levente", "Őri Márk",  "Ozsvár Béla"};
    // Each list also holds one row not made in this loop: the league "NB I" and club C1, whose
    // name is empty. skip drops that row by name, and the default nullptr keeps every row.
    auto names_ = [](const std::vector<KeyedName>& rows, const char* skip = nullptr) {
        std::vector<std::string> out;
        for (const KeyedName& r : rows)
            if (!skip || r.name != skip)
                out.push_back(r.name);
        return out;
    };
    // SetNameLanguage changes the sort of every later query. The same stored rows must therefore
    // come back first in Hungarian order, then in English order.
    for (const auto& [language, expected] : {std::pair{"HUN", hungarian}, {"ENG", english}}) {
        SCOPED_TRACE(language);
        store->SetNameLanguage(language);
        EXPECT_EQ(names_(store->PlayersOfTeam(liga, csapat)), expected);
        EXPECT_EQ(names_(store->Leagues(), "NB I"), expected);
        EXPECT_EQ(names_(store->Clubs(), ""), expected);
        EXPECT_EQ(store->StaffNames("E"), expected);
        std::vector<std::string> roster;
        for (const auto& [id, row] : store->RosterPlayers(liga, csapat))
            roster.push_back(row.JatekosNev);
        EXPECT_EQ(roster, expected);
        std::vector<std::string> listed;
        for (const TListRow& r : store->ListRows(TListKind::Players))
            listed.push_back(r.cells[0]);
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(StoreTest, ListRowsShowThePlayersClubsAndSortByTheClickedColumn) {
    // This column order fixes the indexes used below: 1 is the clubs cell and 7 the shirt number.
    EXPECT_EQ(TdmMain::ListFields(TListKind::Players),
              (std::vector<std::string>{"JatekosNev", "JatekosEgyesulet", "JatekosRovidNev",
                                        "Szuletes", "JatekosTestMagassag", "JatekosSuly",
                                        "JatekosPoszt", "JatekosMezSzam"}));
    // Three players of one name, told apart by their clubs; one plays in two leagues.
    const int nb1 = store->StoreLeague("L1", "NB I"), nb2 = store->StoreLeague("L2", "NB II");
    std::vector<int> clubs;
    for (const char* name : {"Sasok", "Hollók", "Atomok"}) {
        ClubRow c;
        c.WebID = name;
        c.EgyesuletNev = name;
        clubs.push_back(store->StoreClub(c));
    }
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        PlayerRow p;
        p.WebID = "P" + std::to_string(i);
        // Players 0-2 share one name and differ only by club. Player 3 is on no roster. Players 1
        // and 3 both wear 12, which makes a tie.
        p.JatekosNev = i < 3 ? "Kovács Péter" : "Antal Ádám";
        p.JatekosMezSzam = std::vector<int>{7, 12, 100, 12}[size_t(i)];
        ids.push_back(store->StorePlayer(p));
    }
    store->InsertRosterEntry(nb1, clubs[0], ids[0], "L1", "Sasok", "P0");
    store->InsertRosterEntry(nb1, clubs[1], ids[1], "L1", "Hollók", "P1");
    store->InsertRosterEntry(nb1, clubs[2], ids[2], "L1", "Atomok", "P2");
    // Player 0 is on two rosters, so its clubs cell joins two names.
    store->InsertRosterEntry(nb2, clubs[1], ids[0], "L2", "Hollók", "P0");
    auto column = [](const std::vector<TListRow>& rows, size_t c) {
        std::vector<std::string> out;
        for (const TListRow& r : rows)
            out.push_back(r.cells[c]);
        return out;
    };
    // With no column given, rows sort by name.
    const auto byName = store->ListRows(TListKind::Players);
    EXPECT_EQ(column(byName, 0), (std::vector<std::string>{"Antal Ádám", "Kovács Péter",
                                                           "Kovács Péter", "Kovács Péter"}));
    // Equal names keep the key order; the clubs are sorted too.
    EXPECT_EQ(column(byName, 1),
              (std::vector<std::string>{"", "Hollók, Sasok", "Hollók", "Atomok"}));
    // Among the equal names, the lowest key, player 0, comes first.
    EXPECT_EQ(byName[1].key, ids[0]);
    // Numbers by value (100 after 12, which text order would not give), either way round.
    EXPECT_EQ(column(store->ListRows(TListKind::Players, 7, true), 7),
              (std::vector<std::string>{"7", "12", "12", "100"}));
    // Sorting downward still keeps ties in key order instead of reversing them, so player 1 stays
    // ahead of player 3.
    const auto down = store->ListRows(TListKind::Players, 7, false);
    EXPECT_EQ(column(down, 7), (std::vector<std::string>{"100", "12", "12", "7"}));
    EXPECT_EQ(down[1].key, ids[1]); // ties stay in key order
    // The empty clubs cell of the player on no roster sorts first.
    EXPECT_EQ(column(store->ListRows(TListKind::Players, 1, true), 1),
              (std::vector<std::string>{"", "Atomok", "Hollók", "Hollók, Sasok"}));

    // Leagues keep their key order until a column is clicked; games show looked-up names.
    EXPECT_EQ(column(store->ListRows(TListKind::Leagues), 0),
              (std::vector<std::string>{"NB I", "NB II"}));
    EXPECT_EQ(column(store->ListRows(TListKind::Leagues, 0, false), 0),
              (std::vector<std::string>{"NB II", "NB I"}));
    GameRow g;
    g.LigaID = nb1;
    g.HazaiCsapatID = clubs[0];
    g.VendegCsapatID = clubs[1];
    g.MerkozesKod = "ABC1DEF2";
    // SaveGame with key 0 inserts a game. Its listed row shows the league and both clubs by name,
    // looked up from their keys, and fields left unset show as empty cells.
    store->SaveGame(0, g);
    const auto games = store->ListRows(TListKind::Games);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].cells,
              (std::vector<std::string>{"", "", "", "ABC1DEF2", "NB I", "Sasok", "Hollók"}));
}

TEST_F(StoreTest, AClubsCoachIsOfferedAmongTheCoaches) {
    ClubRow club;
    club.EgyesuletNev = "Sasok";
    club.EgyesuletEdzoNev = "Kiss Tamás";
    // SaveClub with key 0 inserts a club and returns its new key, and saving with that key edits
    // the same club.
    const int id = store->SaveClub(0, club);
    club.EgyesuletEdzoNev = "Nagy Ödön";
    store->SaveClub(id, club);
    club.EgyesuletNev = "Hollók";
    // A coach name of blanks only adds no staff row. The replaced coach is kept, so both names are
    // listed under "E" and none under "B".
    club.EgyesuletEdzoNev = "  ";
    store->SaveClub(0, club);
    EXPECT_EQ(store->StaffNames("E"), (std::vector<std::string>{"Kiss Tamás", "Nagy Ödön"}));
    EXPECT_TRUE(store->StaffNames("B").empty());
}

TEST_F(StoreTest, OwnClubGamesAreThoseAfterToday) {
    GameRow g;
    g.HazaiCsapatID = 7;
    g.VendegCsapatID = 8;
    // Games store dates day first as "DD.MM.YYYY", while MyTeamGames takes today as "YYYYMMDD".
    const std::pair<const char*, const char*> games[] = {{"G1", "12.03.2027"}, // today
                                                         {"G2", "13.03.2027"}, // tomorrow
                                                         {"G3", "01.01.2028"},
                                                         {"G4", "31.12.2026"}};
    for (auto [code, date] : games) {
        g.MerkozesKod = code;
        g.Datum = date;
        store->StoreGame(g);
    }
    g.MerkozesKod = "G5"; // another club's game
    g.HazaiCsapatID = 9;
    g.VendegCsapatID = 10;
    g.Datum = "20.05.2027";
    store->StoreGame(g);

    auto codes = [&](int club) {
        std::vector<std::string> out;
        // Only the given club's games, home or guest, dated strictly after 20270312 come back. G1
        // is today, G4 is past and G5 belongs to clubs 9 and 10, and club -1 matches nothing.
        for (const auto& row : store->MyTeamGames(club, "20270312"))
            out.push_back(row.MerkozesKod);
        return out;
    };
    EXPECT_EQ(codes(7), (std::vector<std::string>{"G2", "G3"}));
    EXPECT_EQ(codes(8), (std::vector<std::string>{"G2", "G3"}));
    EXPECT_TRUE(codes(-1).empty());
}

TEST_F(StoreTest, EmptyDatabaseClearsTheSevenTablesAndKeepsTranslations) {
    store->StoreLeague("L1", "League");
    ClubRow club;
    club.WebID = "C1";
    store->StoreClub(club);
    PlayerRow player;
    player.WebID = "P1";
    store->StorePlayer(player);
    store->StoreLeagueClub(1, 1, "L1", "C1");
    store->StoreRosterEntry(1, 1, 1, "L1", "C1", "P1");
    GameRow game;
    game.MerkozesKod = "ABC1DEF2";
    game.Biro1 = "Ref";
    store->StoreGame(game);
    store->AddTranslation("FORM", "ENG", "Kilépés", "Exit");
    // These counts are taken first, so the translation count after emptying can be compared with
    // them.
    const TableCounts before = store->Counts();

    store->EmptyDatabase();
    TableCounts after = store->Counts();
    EXPECT_EQ(after.leagues + after.clubs + after.players + after.leagueClubs + after.rosterRows +
                  after.games + after.staff,
              0);
    EXPECT_EQ(after.translations, before.translations);
    EXPECT_EQ(after.languages, 5);
    // Key numbering restarts, so the first league stored afterwards gets key 1.
    EXPECT_EQ(store->StoreLeague("L9", "New"), 1); // keys start again
}

TEST_F(StoreTest, EmptyDatabaseIsAllOrNothing) {
    store->StoreLeague("L1", "League");
    store->StoreStaff("Ref", "B");
    // Make the last of the seven tables refuse to be emptied.
    QSqlQuery q(Raw());
    ASSERT_TRUE(q.exec("CREATE TRIGGER keep_staff BEFORE DELETE ON Staff "
                       "BEGIN SELECT RAISE(ABORT, 'staff is locked'); END"))
        << q.lastError().text().toStdString();
    // The trigger aborts the Staff delete and DataError propagates. The deletes already done are
    // rolled back, so both rows remain and no transaction is left open.
    EXPECT_THROW(store->EmptyDatabase(), DataError);
    EXPECT_EQ(store->Counts().leagues, 1);
    EXPECT_EQ(store->Counts().staff, 1);
    EXPECT_FALSE(store->InTransaction());
}

TEST(DataModule, UnopenableDatabaseGivesClearError) {
    try {
        // A path under /proc cannot be created, so the constructor throws DataError, and its
        // message names the file.
        TdmMain store("/proc/no/such/place/tallyhoop.sqlite");
        FAIL() << "expected DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("tallyhoop.sqlite"), std::string::npos) << e.what();
    }
}

TEST_F(StoreTest, ReopenKeepsTheOperatorsTranslations) {
    store->AddTranslation("FORM", "ENG", "Some text of the operator", "Operator's text");
    const auto file = store->DatabaseFile();
    const int rows = store->Counts().translations;
    // Destroying the store closes the file before a new TdmMain opens it again. Reopening must
    // neither drop nor add translation rows, and the operator's row must still be found.
    store.reset();
    store = std::make_unique<TdmMain>(file);
    EXPECT_EQ(store->Counts().translations, rows);
    EXPECT_EQ(store->FindTranslation("FORM", "ENG", "Some text of the operator"),
              "Operator's text");
}

} // namespace
} // namespace th
