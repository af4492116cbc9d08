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
    EXPECT_EQ(Dump("League", "LigaID"),
              std::to_string(a) + "|l1|NB I/A|\n" + std::to_string(b) + "|L2|NB II|\n");

    ClubRow club;
    club.WebID = "C9";
    club.EgyesuletNev = "Falcons";
    club.EgyesuletRovidNev = "FALCONS"; // cut to its three characters
    club.EgyesuletCsarnokFerohely = 2500;
    const int c = store->StoreClub(club);
    club.EgyesuletNev = "Falcons BC";
    EXPECT_EQ(store->StoreClub(club), c);
    EXPECT_EQ(store->ClubIdFromWebID("c9"), c);
    EXPECT_EQ(store->ClubIdFromWebID("nope"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Team"), 1);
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
    store->GetJatekosDateFromWebID("P77", record);
    EXPECT_EQ(record.JatekosNev, "Nagy Ádám");
    EXPECT_EQ(record.JatekosMezSzam, 23);
    EXPECT_EQ(record.Points, 12); // the other fields keep their values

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
    EXPECT_EQ(store->LeagueWebIDFromId(liga + 100), "");
}

TEST_F(StoreTest, StaffAndLanguages) {
    store->StoreStaff("Zoltan Kiss", "B");
    store->StoreStaff("Anna Szabo", "B");
    store->StoreStaff("Anna Szabo", "B"); // the key exists: nothing changes
    store->StoreStaff("Anna Szabo", "E");
    store->StoreStaff("Main Hall", "H");
    EXPECT_EQ(store->StaffNames("B"), (std::vector<std::string>{"Anna Szabo", "Zoltan Kiss"}));
    EXPECT_EQ(store->StaffNames("E"), (std::vector<std::string>{"Anna Szabo"}));
    EXPECT_TRUE(store->StaffNames("X").empty());

    std::vector<std::string> codes;
    for (const auto& l : store->ListLanguages())
        codes.push_back(l.Language);
    EXPECT_EQ(codes, (std::vector<std::string>{"ENG", "FRA", "HEB", "HUN", "ITA"}));
}

TEST_F(StoreTest, HandMadeRosterRowsWithoutWebIdDoNotReplaceEachOther) {
    const int liga = store->StoreLeague("L1", "League");
    ClubRow club;
    club.WebID = "C1";
    const int csapat = store->StoreClub(club);
    // Players made by hand in the forms have no WebID yet.
    store->StoreRosterEntry(liga, csapat, 101, "L1", "C1", "");
    store->StoreRosterEntry(liga, csapat, 102, "L1", "C1", "");
    store->StoreRosterEntry(liga, csapat, 102, "L1", "C1", "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TeamPlayer"), 2);
    // Server rows are still matched by their identifiers.
    store->StoreRosterEntry(liga, csapat, 103, "L1", "C1", "P3");
    store->StoreRosterEntry(liga, csapat, 104, "l1", "c1", "p3");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TeamPlayer"), 3);
    EXPECT_EQ(Count("SELECT JatekosID FROM TeamPlayer WHERE JatekosWebID = 'P3'"), 104);
}

TEST_F(StoreTest, OwnClubGamesAreThoseAfterToday) {
    GameRow g;
    g.HazaiCsapatID = 7;
    g.VendegCsapatID = 8;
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
    const TableCounts before = store->Counts();

    store->EmptyDatabase();
    TableCounts after = store->Counts();
    EXPECT_EQ(after.leagues + after.clubs + after.players + after.leagueClubs + after.rosterRows +
                  after.games + after.staff,
              0);
    EXPECT_EQ(after.translations, before.translations);
    EXPECT_EQ(after.languages, 5);
    EXPECT_EQ(store->StoreLeague("L9", "New"), 1); // keys start again
}

TEST_F(StoreTest, EmptyDatabaseIsAllOrNothing) {
    store->StoreLeague("L1", "League");
    store->StoreStaff("Ref", "B");
    // Make the last of the seven tables refuse to be emptied.
    QSqlQuery q(store->Database());
    ASSERT_TRUE(q.exec("CREATE TRIGGER keep_staff BEFORE DELETE ON Staff "
                       "BEGIN SELECT RAISE(ABORT, 'staff is locked'); END"))
        << q.lastError().text().toStdString();
    EXPECT_THROW(store->EmptyDatabase(), DataError);
    EXPECT_EQ(store->Counts().leagues, 1);
    EXPECT_EQ(store->Counts().staff, 1);
    EXPECT_FALSE(store->InTransaction());
}

TEST(DataModule, UnopenableDatabaseGivesClearError) {
    try {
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
    store.reset();
    store = std::make_unique<TdmMain>(file);
    EXPECT_EQ(store->Counts().translations, rows);
    EXPECT_EQ(store->FindTranslation("FORM", "ENG", "Some text of the operator"),
              "Operator's text");
}

} // namespace
} // namespace th
