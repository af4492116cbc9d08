// The master-data forms' rules over a real store in a temporary folder.

#include "common/Texts.h"
#include "data/Messages.h"
#include "model/Game.h"
#include "model/Team.h"
#include "tests/support/StoreFixture.h"
#include "ui/masterdata/AddPlayerPresenter.h"
#include "ui/masterdata/JoinPresenters.h"
#include "ui/masterdata/MasterDataForms.h"

#include <QSqlError>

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

TEST(MasterDataChecks, EachFormRefusesWhatItMust) {
    PlayerRow p = Player("", "Kovács Péter", 7);
    EXPECT_EQ(ValidatePlayer(p), nullptr);
    for (const char* name : {"", "   ", "\t "}) {
        p.JatekosNev = name;
        EXPECT_EQ(ValidatePlayer(p), &msgPlayerNameRequired) << "[" << name << "]";
    }
    p.JatekosNev = "Kovács Péter";
    p.Szuletes = "";
    EXPECT_EQ(ValidatePlayer(p), &msgPlayerBirthRequired);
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

TEST(MasterDataChecks, NewPlayerDatesAndIdentifiersFromTheClock) {
    EXPECT_EQ(NewPlayerData(At(2026, 3, 4, 0, 0, 0)).row.Szuletes, "20260304");
    EXPECT_EQ(NewPlayerData(At(2026, 3, 4, 0, 0, 0)).JatekosID, 0);
    // Day and hour without leading zeros, minutes and seconds with two digits.
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 3, 4, 7, 5, 9)), "470509");
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 12, 31, 23, 59, 0)), "31235900");
    EXPECT_EQ(PlayerWebIdFromTime(At(2026, 12, 1, 0, 0, 0)), "100000");
    EXPECT_EQ(DigitsOnly("2001. 02. 03."), "20010203");
    EXPECT_EQ(DigitsOnly("    .   .   ."), "");
}

class MasterDataStoreTest : public StoreTest {};

TEST_F(MasterDataStoreTest, PlayerFormWritesOnlyCheckedRowsAndGivesAWebID) {
    TPlayerFormData data = NewPlayerData(At(2026, 5, 6, 0, 0, 0));
    data.row.JatekosNev = "  ";
    EXPECT_EQ(SavePlayerForm(*store, data, At(2026, 5, 6, 9, 8, 7)), &msgPlayerNameRequired);
    EXPECT_EQ(store->Counts().players, 0);

    data.row.JatekosNev = "Late Signing";
    ASSERT_EQ(SavePlayerForm(*store, data, At(2026, 5, 6, 9, 8, 7)), nullptr);
    EXPECT_GT(data.JatekosID, 0);
    EXPECT_EQ(data.row.WebID, "690807");
    EXPECT_EQ(store->LoadPlayer(data.JatekosID)->WebID, "690807");
    EXPECT_EQ(store->LoadPlayer(data.JatekosID)->Szuletes, "20260506");

    // Editing keeps the key and an existing identifier.
    data.row.JatekosNev = "Late Signing Jr";
    data.row.WebID = "P77";
    const int id = data.JatekosID;
    ASSERT_EQ(SavePlayerForm(*store, data, At(2026, 5, 7, 1, 1, 1)), nullptr);
    EXPECT_EQ(data.JatekosID, id);
    EXPECT_EQ(store->Counts().players, 1);
    EXPECT_EQ(store->LoadPlayer(id)->JatekosNev, "Late Signing Jr");
    EXPECT_EQ(store->LoadPlayer(id)->WebID, "P77");
}

TEST_F(MasterDataStoreTest, AFailedWriteGivesTheDatabaseMessageAndKeepsTheRow) {
    ClubRow club;
    club.EgyesuletNev = "Sasok";
    const int id = store->SaveClub(0, club);
    QSqlQuery q(store->Database());
    ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Team"
                       " BEGIN SELECT RAISE(ABORT, 'table is locked'); END"))
        << q.lastError().text().toStdString();
    club.EgyesuletNev = "Hollók";
    try {
        store->SaveClub(id, club);
        FAIL() << "the write went through";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("table is locked"), std::string::npos) << e.what();
    }
    EXPECT_EQ(store->LoadClub(id)->EgyesuletNev, "Sasok");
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
    for (const Case& c : cases)
        EXPECT_EQ(FilterMatches(c.texts, c.typed), c.found) << c.typed.toStdString();
}

TEST_F(MasterDataStoreTest, ListsAreSortedByTheClickedColumn) {
    for (int i = 0; i < 300; ++i)
        store->StorePlayer(
            Player(Concat("W", std::to_string(i)), "Player " + std::to_string(i), i % 100));
    store->StorePlayer(Player("X2", "Kovácsné Anna", 123));
    auto run = [&](int column, bool ascending, TListKind kind = TListKind::Players) {
        QSqlQuery q(store->Database());
        EXPECT_TRUE(
            q.exec(QString::fromStdString(BuildListQuery(ListSpec(kind), column, ascending))))
            << q.lastError().text().toStdString();
        std::vector<std::string> names;
        while (q.next())
            names.push_back(q.value(1).toString().toStdString());
        return names;
    };
    EXPECT_EQ(run(6, false).front(), "Kovácsné Anna"); // the highest jersey
    EXPECT_EQ(run(6, true).back(), "Kovácsné Anna");
    EXPECT_EQ(run(0, true).front(), "Kovácsné Anna"); // by name
    EXPECT_EQ(run(0, true).size(), 301u);

    // Leagues keep their key order until a column is clicked; games show looked-up names.
    const int liga = store->SaveLeague(0, {0, "", "NB I", true});
    store->SaveLeague(0, {0, "", "Kupa", false});
    EXPECT_EQ(run(-1, true, TListKind::Leagues), (std::vector<std::string>{"NB I", "Kupa"}));
    EXPECT_EQ(run(0, true, TListKind::Leagues), (std::vector<std::string>{"Kupa", "NB I"}));
    ClubRow home, away;
    home.EgyesuletNev = "Sasok";
    away.EgyesuletNev = "Hollók";
    GameRow g;
    g.LigaID = liga;
    g.HazaiCsapatID = store->SaveClub(0, home);
    g.VendegCsapatID = store->SaveClub(0, away);
    g.MerkozesKod = "ABC1DEF2";
    store->SaveGame(0, g);
    QSqlQuery q(store->Database());
    ASSERT_TRUE(
        q.exec(QString::fromStdString(BuildListQuery(ListSpec(TListKind::Games), -1, true))) &&
        q.next());
    EXPECT_EQ(q.value("MerkozesKod").toString(), "ABC1DEF2");
    EXPECT_EQ(q.value("MerkozesLigaNev").toString(), "NB I");
    EXPECT_EQ(q.value("MerkozesHazaiCsapatNev").toString(), "Sasok");
    EXPECT_EQ(q.value("MerkozesVendegCsapatNev").toString(), "Hollók");
}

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
    EXPECT_EQ(Names(p.NotInLeague()), (std::vector<std::string>{"Baglyok", "Hollók", "Sasok"}));
    p.Add(2); // Sasok
    p.Add(0); // Baglyok
    EXPECT_EQ(Names(p.InLeague()), (std::vector<std::string>{"Baglyok", "Sasok"}));
    EXPECT_EQ(Names(p.NotInLeague()), std::vector<std::string>{"Hollók"});
    p.SelectLeague(1);
    EXPECT_TRUE(p.InLeague().empty());
    EXPECT_EQ(p.NotInLeague().size(), 3u);

    store->InsertRosterEntry(nb1, clubs[0], players[0], "L1", "C1", "P1");
    store->InsertRosterEntry(nb2, clubs[0], players[1], "L2", "C1", "P2");
    p.SelectLeague(0);
    p.Remove(1); // Sasok leaves NB I, and its NB I roster goes with it
    EXPECT_EQ(Names(p.InLeague()), std::vector<std::string>{"Baglyok"});
    EXPECT_TRUE(store->PlayersOfTeam(nb1, clubs[0]).empty());
    EXPECT_EQ(Names(store->PlayersOfTeam(nb2, clubs[0])), std::vector<std::string>{"Bod"});

    // The same row twice is the database's key violation; the lists are read again.
    store->InsertLeagueClub(nb1, clubs[1], "L1", "C2");
    EXPECT_THROW(p.Add(0), DataError);
    EXPECT_EQ(Names(p.InLeague()), (std::vector<std::string>{"Baglyok", "Hollók"}));
}

TEST_F(JoinTest, APlayerBelongsToOneClubPerLeague) {
    store->InsertLeagueClub(nb1, clubs[0], "L1", "C1");
    store->InsertLeagueClub(nb1, clubs[1], "L1", "C2");
    store->InsertLeagueClub(nb2, clubs[1], "L2", "C2");
    TLeagueClubPlayerJoinPresenter p(*store);
    EXPECT_EQ(Names(p.Clubs()), (std::vector<std::string>{"Hollók", "Sasok"}));
    p.SelectClub(1); // Sasok
    p.Add(1);        // Bod
    EXPECT_EQ(Names(p.InTeam()), std::vector<std::string>{"Bod"});
    p.SelectClub(0); // Hollók: Bod is not offered in the same league
    EXPECT_EQ(Names(p.NotInTeam()), (std::vector<std::string>{"Aba", "Cili"}));
    p.SelectLeague(1); // but is in another league
    EXPECT_EQ(Names(p.NotInTeam()).size(), 3u);
    p.SelectLeague(0);
    p.SelectClub(1);
    p.Remove(0);
    EXPECT_TRUE(p.InTeam().empty());
    EXPECT_EQ(store->Counts().rosterRows, 0);
}

struct AddPlayerTest : MasterDataStoreTest {
    AddPlayerTest() { game.Settings.RENDEZES = "RENDEZES_MEZ"; }
    void SetUp() override {
        MasterDataStoreTest::SetUp();
        game.GameCode = "ABC1DEF2";
        liga = store->SaveLeague(0, {0, "L1", "NB I", true});
        ClubRow c;
        c.WebID = "C1";
        c.EgyesuletNev = "Sasok";
        csapat = store->SaveClub(0, c);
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
    TAddPlayerPresenter Make() {
        return TAddPlayerPresenter(game.Home(),
                                   [this](int l, int c) { return store->RosterPlayers(l, c); });
    }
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
    EXPECT_EQ(p.PlayerTexts().size(), 10u);               // 10..19
    EXPECT_EQ(p.PlayerTexts().front(), "10 : Player 10"); // sorted by text
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.Move(0), nullptr);
    EXPECT_EQ(p.SubstituteTexts().size(), 7u);
    EXPECT_FALSE(p.CanMove());
    const auto before = p.PlayerTexts();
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
    EXPECT_EQ(p.Accept(), 1);
    ASSERT_EQ(game.Home().Bench.size(), 2u);
    const int at = game.Home().Bench.IndexOf("12");
    ASSERT_GE(at, 0);
    EXPECT_EQ(game.Home().Bench[size_t(at)].OnBench, 1);
    EXPECT_EQ(game.Home().Bench[size_t(at)].CsapatID, csapat);
    ASSERT_EQ(game.EventLog.size(), 1u);
    EXPECT_EQ(game.SendQueue.size(), 1u);
    EXPECT_EQ(game.EventLog.back().Message,
              game.Prefix() + "kod=0002&szkod=ABC1DEF2&p=P12&k=0&h=1&jat=0&j=Player_12&mz=12");
}

TEST_F(AddPlayerTest, DuplicatesAreRefusedByTheTeamsOrdering) {
    // A new signing with the jersey of the bench player.
    PlayerRow late = Player("P99", "Late Signing", 9);
    const int id = store->SavePlayer(0, late);
    {
        auto p = Make();
        p.Offer(id, late);
        EXPECT_EQ(p.Move(Find(p, "9 : Late Signing")), &msgDuplicateJersey);
        EXPECT_EQ(p.SubstituteTexts().size(), 1u);
        // Jerseys 100 and 200 are both "00".
        PlayerRow a = Player("P100", "Hundred", 100), b = Player("P200", "Two Hundred", 200);
        p.Offer(store->SavePlayer(0, a), a);
        p.Offer(store->SavePlayer(0, b), b);
        EXPECT_EQ(p.Move(Find(p, "00 : Hundred")), nullptr);
        EXPECT_EQ(p.Move(Find(p, "00 : Two Hundred")), &msgDuplicateJersey);
    }
}

struct AddPlayerByNameTest : AddPlayerTest {
    AddPlayerByNameTest() { game.Settings.RENDEZES = "RENDEZES_NEV"; }
};

TEST_F(AddPlayerByNameTest, DuplicatesAreRefusedWithTheNameMessage) {
    // A jersey among the substitutes and a name already in the team are both refused.
    auto p = Make();
    PlayerRow late = Player("P99", "Late Signing", 9);
    p.Offer(store->SavePlayer(0, late), late);
    EXPECT_EQ(p.Move(Find(p, "9 : Late Signing")), &msgDuplicatePlayerName);
    PlayerRow twin = Player("P98", "Player 4", 77);
    p.Offer(store->SavePlayer(0, twin), twin);
    EXPECT_EQ(p.Move(Find(p, "77 : Player 4")), &msgDuplicatePlayerName);
    EXPECT_EQ(p.Move(Find(p, "11 : Player 11")), nullptr);
    EXPECT_EQ(p.SubstituteTexts().size(), 2u);
}

} // namespace
} // namespace th::ui
