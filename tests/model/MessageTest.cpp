/*
 * Checks the query strings the game builds for each event and where each goes, the log, the send
 * queue or only the history. P is the server prefix and T the time parameter from the fixture's
 * clock, expected messages are spelled out in full, and Messages flattens a TEventList so whole
 * logs compare as vectors. The tests follow ids drawn from EventCounter, percent encoding, the
 * 255-character cut, foul-type requeueing, inputs that only use up an id, caption texts and the
 * default time stamp.
 */
#include "GameFixture.h"
#include "common/Texts.h"

#include <string>
#include <tuple>
#include <vector>

namespace th::test {
namespace {

const std::string P = kServer;
const std::string T = std::string("&time=") + kNow;

std::vector<std::string> Messages(const TEventList& list) {
    std::vector<std::string> out;
    for (const TGameEvent& ev : list)
        out.push_back(ev.Message);
    return out;
}

class MessageTest : public GameFixture {};

TEST_F(MessageTest, FirstTickSendsGameAndRostersBeforeTheTick) {
    Tick();
    const auto log = Messages(game->EventLog);
    ASSERT_EQ(log.size(), 16u); // game, 14 players, tick
    // Spaces in the club names arrive as underscores.
    EXPECT_EQ(log[0], P + "kod=0001&szkod=G1" + T + "&h=Home_Club&v=Away_Club");
    // h=1 marks the home roster entries and h=0 the away ones in the lines below, and mz carries
    // the jersey.
    EXPECT_EQ(log[1], P + "kod=0002&szkod=G1" + T + "&p=h0&k=1&h=1&jat=1&j=HOME0_Player&mz=4");
    // Home bench in key order: "10" before "9".
    EXPECT_EQ(log[6], P + "kod=0002&szkod=G1" + T + "&p=h6&k=0&h=1&jat=0&j=HOME6_Player&mz=10");
    EXPECT_EQ(log[8], P + "kod=0002&szkod=G1" + T + "&p=a0&k=1&h=0&jat=1&j=AWAY0_Player&mz=4");
    EXPECT_EQ(log[14], P + "kod=0002&szkod=G1" + T + "&p=a5&k=0&h=0&jat=0&j=AWAY5_Player&mz=9");
    // The tick message comes last although it holds id 1; the game and roster messages above it
    // carry ids 2 to 16, as the next three checks show.
    EXPECT_EQ(log[15], P + "kod=1100&id=1&szkod=G1&ido=0" + T);
    EXPECT_EQ(game->EventLog.back().EventID, 1);
    EXPECT_EQ(game->EventLog.front().EventID, 2);
    EXPECT_EQ(game->EventCounter, 16);
    // SendQueue holds the same sixteen messages in the same order as the log.
    EXPECT_EQ(Messages(game->SendQueue), log);
}

TEST_F(MessageTest, EveryCodeWithItsParametersInOrder) {
    Tick(); // ids 1..16
    TTeam& h = game->Home();
    TTeam& a = game->Away();
    // Jersey 7 is the home player whose code is h3; the three makes the running score 3 to 0 in
    // the first expected message.
    PlayerInput(h, 7, evShotMade, skThree, 120, -35);
    PlayerInput(h, 7, evShotMade, skFreeThrow);
    PlayerInput(a, 4, evShotMissed, skClose, 10, 20);
    PlayerInput(h, 5, evDefensiveRebound);
    PlayerInput(h, 5, evOffensiveRebound);
    PlayerInput(h, 5, evSteal);
    PlayerInput(h, 5, evTurnover, toBadPass);
    PlayerInput(h, 5, evDrawnFoul);
    PlayerInput(h, 5, evPersonalFoul, fsSecondary);
    PlayerInput(h, 5, evAssist);
    PlayerInput(h, 5, evBlock);
    PlayerInput(h, 5, evError);
    PlayerInput(h, 5, evTechnicalFoul);
    PlayerInput(a, 4, evShotMade, skDunk, 5, 6);
    TeamInput(h, evTurnover, toTraveling);
    TeamInput(a, evDefensiveRebound);
    // The timeout is given the current period and is sent as kod=2011 with id 33.
    h.Input(evTimeout, game->CurrentPeriod);
    a.Input(evBallPossession);
    // Defense mode 2 is sent as kod=9999 with tipus=2 and the team code.
    h.Input(evDefenseMode, 2);
    ASSERT_TRUE(h.SelectJersey(7));
    h.SetSubstitutionPlayer(7); // bench row 7: jersey 9 ("10" sorts first)
    h.Substitute();
    h.Input(evPeriodEnd);

    // Ids follow input order from 17 on. Only player events carry hpont and vpont, which already
    // include the event itself; team events name HT or AT with csapat 1 or 2, and turnovers and
    // personal fouls put their subtype in subcode.
    const std::vector<std::string> expected = {
        P + "kod=1000&id=17&szkod=G1&tipus=3&jatekos=h3&x=120&y=-35" + T + "&hpont=3&vpont=0",
        P + "kod=1000&id=18&szkod=G1&tipus=4&jatekos=h3" + T + "&hpont=4&vpont=0",
        P + "kod=1001&id=19&szkod=G1&tipus=1&jatekos=a0&x=10&y=20" + T + "&hpont=4&vpont=0",
        P + "kod=1002&id=20&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1003&id=21&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1004&id=22&szkod=G1&tipus=0&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1005&subcode=5&id=23&szkod=G1&tipus=0&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1006&id=24&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1007&subcode=1&id=25&szkod=G1&tipus=0&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1008&id=26&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1009&id=27&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1010&id=28&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1020&id=29&szkod=G1&jatekos=h1" + T + "&hpont=4&vpont=0",
        P + "kod=1000&id=30&szkod=G1&tipus=5&jatekos=a0&x=5&y=6" + T + "&hpont=4&vpont=2",
        P + "kod=2005&id=31&szkod=G1&tipus=0&jatekos=HT&csapat=1" + T,
        P + "kod=2002&id=32&szkod=G1&jatekos=AT&csapat=2" + T,
        P + "kod=2011&id=33&szkod=G1&csapat=1" + T,
        P + "kod=1050&id=34&szkod=G1&csapat=2" + T,
        P + "kod=9999&tipus=2&id=35&szkod=G1&jatekos=HT&csapat=1" + T,
        P + "kod=1011&id=36&szkod=G1&jatekosbe=h5&jatekoski=h3&csapat=HT" + T,
        P + "kod=1101&id=37&szkod=G1&jr=1" + T,
        // Played times: jersey 9 came on without time; the away bench has none (id 41 used up).
        P + "kod=2000&id=38&szkod=G1" + T + "&p[1]=h0&i[1]=1&p[2]=h1&i[2]=1&p[3]=h2&i[3]=1" +
            "&p[4]=h4&i[4]=1",
        P + "kod=2000&id=39&szkod=G1" + T + "&p[2]=h3&i[2]=1",
        P + "kod=2000&id=40&szkod=G1" + T + "&p[1]=a0&i[1]=1&p[2]=a1&i[2]=1&p[3]=a2&i[3]=1" +
            "&p[4]=a3&i[4]=1&p[5]=a4&i[5]=1",
    };
    auto log = Messages(game->EventLog);
    // Drops the sixteen messages of the first tick, so only ids 17 and up are compared.
    log.erase(log.begin(), log.begin() + 16);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game->EventCounter, 41);

    // Deleting history event 22 sends kod=5000 naming it in iddel and removes it from the log.
    console->HomeHistory.SelectedEvent = 22;
    ASSERT_TRUE(console->HomeHistory.DeleteSelectedHistoryEvent(*game, h));
    EXPECT_EQ(LastLogged().Message, P + "kod=5000&id=42&szkod=G1&iddel=22" + T);
    EXPECT_EQ(game->EventLog.Find(22), nullptr);

    // The game-end message also carries id 42, and the counter ends at 42.
    game->SendGameEnd();
    EXPECT_EQ(LastLogged().Message, P + "kod=1102&id=42&szkod=G1" + T);
    EXPECT_EQ(game->EventCounter, 42);
}

TEST_F(MessageTest, TeamCodesForEveryStatisticKind) {
    Tick();
    // Each team statistic kind maps to its own 20xx code with jatekos=AT and csapat=2;
    // evIndirectSteal shares 2010 with evError.
    const std::vector<std::pair<int32_t, std::string>> cases = {{evDefensiveRebound, "2002"},
                                                                {evOffensiveRebound, "2003"},
                                                                {evSteal, "2004"},
                                                                {evDrawnFoul, "2006"},
                                                                {evPersonalFoul, "2007"},
                                                                {evAssist, "2008"},
                                                                {evBlock, "2009"},
                                                                {evError, "2010"},
                                                                {evIndirectSteal, "2010"},
                                                                {evTechnicalFoul, "2020"}};
    for (const auto& [kind, code] : cases) {
        TeamInput(game->Away(), kind);
        const TGameEvent& ev = LastLogged();
        EXPECT_EQ(ev.Message, P + "kod=" + code + "&id=" + std::to_string(ev.EventID) +
                                  "&szkod=G1&jatekos=AT&csapat=2" + T)
            << kind;
        // Team events are stored with the away-team side and PlayerID -1.
        EXPECT_EQ(ev.Side, sideAwayTeam);
        EXPECT_EQ(ev.PlayerID, -1);
    }
}

TEST_F(MessageTest, QueuedOnlyMessages) {
    Tick();
    const size_t logged = game->EventLog.size();
    // Status, mark and set-time messages go to SendQueue only and leave EventLog unchanged; each
    // advances EventCounter, but the status message keeps the value from before its step.
    game->SendStatusMessage(7000);
    EXPECT_EQ(game->SendQueue.back().Message, P + "kod=7000&szkod=G1" + T);
    EXPECT_EQ(game->SendQueue.back().EventID, 16); // the current value ...
    EXPECT_EQ(game->EventCounter, 17);             // ... while the counter still advances
    // The id=5 in the mark message is the argument; the event id is 18.
    game->SendMarkMessage(5);
    EXPECT_EQ(game->SendQueue.back().Message, P + "kod=3000&id=5&szkod=G1" + T);
    EXPECT_EQ(game->SendQueue.back().EventID, 18);
    game->SendSetTime("0945");
    EXPECT_EQ(game->SendQueue.back().Message, P + "kod=6001&id=19&szkod=G1&mtime=0945" + T);
    EXPECT_EQ(game->EventLog.size(), logged);
}

TEST_F(MessageTest, PlayerAddedDuringTheGame) {
    // This roster message has no time parameter, unlike those sent on the first tick, and the
    // space in the name becomes an underscore.
    game->SendPlayerAdded(MakePlayer(300, "n1", "New Guy", 23), false, false);
    EXPECT_EQ(LastLogged().Message, P + "kod=0002&szkod=G1&p=n1&k=0&h=0&jat=0&j=New_Guy&mz=23");
}

TEST_F(MessageTest, FoulTypeRequeuesTheFoulWithItsOwnId) {
    Tick();
    // A foul first goes out with tipus=0, leaves PendingFoul set and shows the additional-type
    // panel.
    PlayerInput(game->Home(), 6, evPersonalFoul, fsPrimary);
    const int32_t id = LastLogged().EventID;
    const std::string first = P + "kod=1007&subcode=0&id=" + std::to_string(id) +
                              "&szkod=G1&tipus=0&jatekos=h2" + T + "&hpont=0&vpont=0";
    EXPECT_EQ(LastLogged().Message, first);
    EXPECT_TRUE(console->AdditionalTypesShown[1]);
    // SetPendingFoulType rebuilds the message with the chosen type and the same id, queues it
    // again, replaces the log entry in place and clears PendingFoul.
    game->Home().SetPendingFoulType(2);
    const std::string second = P + "kod=1007&subcode=0&id=" + std::to_string(id) +
                               "&szkod=G1&tipus=2&jatekos=h2" + T + "&hpont=0&vpont=0";
    ASSERT_GE(game->SendQueue.size(), 2u);
    EXPECT_EQ(game->SendQueue.back().Message, second);
    EXPECT_EQ(game->SendQueue.back().EventID, id);
    EXPECT_EQ(game->EventLog.Find(id)->Message, second);
    EXPECT_EQ(game->EventLog.size(), 17u); // not logged twice
    EXPECT_EQ(game->Home().PendingFoul, 0);

    // A second type, or a type after another input, changes nothing.
    const size_t queued = game->SendQueue.size();
    game->Home().SetPendingFoulType(3);
    EXPECT_EQ(game->SendQueue.size(), queued);
    PlayerInput(game->Home(), 6, evPersonalFoul);
    PlayerInput(game->Home(), 6, evDefensiveRebound);
    const size_t before = game->SendQueue.size();
    game->Home().SetPendingFoulType(4);
    EXPECT_EQ(game->SendQueue.size(), before);
    // The rebound that followed the foul also hid the additional-type panel.
    EXPECT_FALSE(console->AdditionalTypesShown[1]);
}

TEST_F(MessageTest, InsertedValuesArePercentEncoded) {
    // &, =, #, % and + in the club names and in the game code are percent-encoded, while spaces
    // still become underscores around them.
    game->Home().Record.EgyesuletNev = "Kiss & Co";
    game->Away().Record.EgyesuletNev = "A=B #1 100% +";
    game->GameCode = "G&1";
    Tick();
    EXPECT_EQ(game->EventLog.front().Message,
              P + "kod=0001&szkod=G%261" + T + "&h=Kiss_%26_Co&v=A%3DB_%231_100%25_%2B");
    // The literal is split because "\x7fc" would read c as part of the hex escape; tab and DEL
    // come out as %09 and %7F.
    EXPECT_EQ(EncodeValue("a\tb\x7f"
                          "c"),
              "a%09b%7Fc");
    // EncodeValue leaves spaces, non-ASCII letters and ?, / and : untouched, so the underscores in
    // names come from a separate step.
    EXPECT_EQ(EncodeValue("Kovács Ödön?/:"), "Kovács Ödön?/:");
}

TEST_F(MessageTest, LongMessagesAreCutAt255AndTheScoreIsCutAgain) {
    // Twelve bench players with long codes overflow the played-time message.
    TTeam& h = game->Home();
    // Each new code is eleven characters long and each player has played time 7, so all of them
    // appear in the played-time message.
    for (int i = 0; i < 12; ++i) {
        TPlayer p = MakePlayer(500 + i, Concat("LONGWEBID", std::to_string(10 + i)),
                               Concat("B", std::to_string(i)), 30 + i);
        p.PlayedTime = 7;
        h.AddBenchPlayer(p);
    }
    // After Tick(8) the played-time message holding the long codes is picked out of the log.
    Tick(8);
    std::string benchMessage;
    for (const TGameEvent& ev : game->EventLog)
        if (ev.Kind == evPlayedTimes && ev.Message.find("LONGWEBID") != std::string::npos)
            benchMessage = ev.Message;
    ASSERT_EQ(benchMessage.size(), 255u);
    // Key order "10", "30".."41", "9": the new players stand at positions 2 to 13.
    const std::string head =
        P + "kod=2000&id=37&szkod=G1" + T + "&p[2]=LONGWEBID10&i[2]=7&p[3]=LONGWEBID11&i[3]=7";
    EXPECT_EQ(benchMessage.substr(0, head.size()), head);

    // The prefix is 7 + 240 + 2 = 249 characters, so a shot message reaches the 255 cap before its
    // score part and hpont is cut off entirely.
    game->Settings.SERVER_NAME = "http://" + std::string(240, 'x') + "/?";
    PlayerInput(h, 4, evShotMade, skClose, 1, 2);
    EXPECT_EQ(LastLogged().Message.size(), 255u);
    EXPECT_EQ(LastLogged().Message.find("hpont"), std::string::npos);
}

TEST_F(MessageTest, CorrectedEventMessageHasNoTipusPlaceholder) {
    TTeam& h = game->Home();
    // Built directly, turnover and foul messages put their subtype in subcode and have no tipus, a
    // steal has neither, and no score follows the time.
    EXPECT_EQ(h.BuildEventMessage(evTurnover, 9, "h1", 0, 0, toTraveling),
              P + "kod=1005&subcode=1&id=9&szkod=G1&jatekos=h1" + T);
    EXPECT_EQ(h.BuildEventMessage(evPersonalFoul, 9, "h1", 0, 0, 1),
              P + "kod=1007&subcode=1&id=9&szkod=G1&jatekos=h1" + T);
    EXPECT_EQ(h.BuildEventMessage(evSteal, 9, "h1", 0, 0, 0),
              P + "kod=1004&id=9&szkod=G1&jatekos=h1" + T);
    // For shots the fourth argument is written as y and the fifth as x, and skMidRange gives
    // tipus=2.
    EXPECT_EQ(h.BuildEventMessage(evShotMissed, 9, "h1", 7, -3, skMidRange),
              P + "kod=1001&id=9&szkod=G1&tipus=2&jatekos=h1&x=-3&y=7" + T);
}

TEST_F(MessageTest, InputsThatSendNothingStillTakeAnId) {
    Tick(); // ids 1..16
    game->Settings.VERSION = std::string(kVersionHebrew);
    TTeam& h = game->Home();
    h.Input(evHistoryUp);               // 17
    h.Input(evHistoryPageDown);         // 18
    PlayerInput(h, 4, evIndirectSteal); // 19: in the history, never logged or sent
    PlayerInput(h, 4, evSteal);         // 20
    EXPECT_EQ(LastLogged().Message,
              P + "kod=1004&id=20&szkod=G1&tipus=0&jatekos=h0" + T + "&hpont=0&vpont=0");
    // Beyond the first tick's sixteen, only the steal was logged and queued; the history moves and
    // the indirect steal used up ids without a message.
    EXPECT_EQ(game->EventLog.size(), 17u);
    EXPECT_EQ(game->SendQueue.size(), 17u);
    ASSERT_NE(game->HistoryList.Find(19), nullptr);
    // The indirect steal sits in HistoryList with an empty message.
    EXPECT_EQ(game->HistoryList.Find(19)->Message, "");
}

// Captions at 3 elapsed minutes (13 units) for every label of player and team events.
TEST_F(MessageTest, CaptionsOfEveryKind) {
    TTeam& h = game->Home();
    // Jersey 100 shows as "00", and DisplayName cuts "NAGY Imre" to "Nagy".
    h.AddCourtPlayer(MakePlayer(150, "pe", "PELE", 10));
    h.AddCourtPlayer(MakePlayer(151, "ni", "NAGY Imre", 100));
    Tick(13);
    struct Case {
        int32_t kind;
        std::string player, team;
    };
    const std::vector<Case> cases = {
        {evDefensiveRebound, "3.m 10 Pele: védőlepattanó", "3.p Csapat védőlepattanó"},
        {evSteal, "3.m 10 Pele: labdaszerzés", "3.p Csapat labdaszerzés"},
        {evDrawnFoul, "3.m 10 Pele: kiharcolt személyi", "3.p Csapat kiharcolt személyi"},
        {evAssist, "3.m 10 Pele: gólpassz", "3.p Csapat gólpassz"},
        {evError, "3.m 10 Pele: hiba", "3.p Csapat hiba"},
        {evOffensiveRebound, "3.m 10 Pele: támadólepattanó", "3.p Csapat támadólepattanó"},
        {evTurnover, "3.m 10 Pele: eladott labda", "3.p Csapat eladott labda"},
        {evPersonalFoul, "3.m 10 Pele: személyi hiba", "3.p Csapat személyi hiba"},
        {evBlock, "3.m 10 Pele: blokkolt dobás", "3.p Csapat blokkolt dobás"},
        {evTechnicalFoul, "3.m 10 Pele: technikai hiba", "3.p Csapat technikai hiba"},
    };
    // Player captions begin "3.m" with jersey and display name, team captions begin "3.p" with
    // "Csapat"; both share the same label per kind.
    for (const Case& c : cases) {
        PlayerInput(h, 10, c.kind);
        EXPECT_EQ(LastLogged().Caption, c.player) << c.kind;
        TeamInput(h, c.kind);
        EXPECT_EQ(LastLogged().Caption, c.team) << c.kind;
    }
    TeamInput(h, evIndirectSteal);
    EXPECT_EQ(LastLogged().Caption, "3.p Csapat indirect labdaszerzés");

    // Shots of jersey 100, which shows as "00".
    const std::vector<std::tuple<int32_t, int32_t, std::string>> shots = {
        {evShotMade, skClose, "sikeres közeli"},
        {evShotMade, skMidRange, "sikeres középtávoli"},
        {evShotMade, skThree, "sikeres távoli"},
        {evShotMade, skFreeThrow, "sikeres büntető"},
        {evShotMade, skDunk, "sikeres zsákolás"},
        {evShotMissed, skClose, "sikertelen közeli"},
        {evShotMissed, skMidRange, "sikertelen középtávoli"},
        {evShotMissed, skThree, "sikertelen távoli"},
        {evShotMissed, skFreeThrow, "sikertelen büntető"},
        {evShotMissed, skDunk, "sikertelen zsakolas"},
    };
    for (const auto& [kind, sub, label] : shots) {
        PlayerInput(h, 100, kind, sub, 1, 1);
        EXPECT_EQ(LastLogged().Caption, "3.m 00 Nagy: " + label) << kind << " " << sub;
    }

    // Marks show on made shots only, second chance before fast break.
    h.ToggleFastBreak();
    // The missed three shows no fast-break mark, yet the mark stays armed for the free throw that
    // follows.
    PlayerInput(h, 10, evShotMissed, skThree, 1, 1);
    EXPECT_EQ(LastLogged().Caption, "3.m 10 Pele: sikertelen távoli");
    PlayerInput(h, 10, evShotMade, skFreeThrow);
    EXPECT_EQ(LastLogged().Caption, "3.m 10 Pele: (FB)sikeres büntető");
    h.ToggleFastBreak();
    h.ToggleSecondChance();
    PlayerInput(h, 10, evShotMade, skMidRange, 1, 1);
    EXPECT_EQ(LastLogged().Caption, "3.m 10 Pele: (SC)sikeres középtávoli");

    const TGameEvent* tick = nullptr;
    for (const TGameEvent& ev : game->EventLog)
        if (ev.Kind == evClockTick)
            tick = &ev;
    ASSERT_NE(tick, nullptr);
    // One tick is 15 seconds, so the 13 units before these inputs are 3 minutes 15 seconds.
    EXPECT_EQ(tick->Caption, "+15 sec");
}

TEST_F(MessageTest, TimeStampComesFromTheSystemClockByDefault) {
    // With Services.Now cleared, TimeStamp reads the system clock and gives fourteen digits
    // beginning with "20".
    game->Services.Now = nullptr;
    const std::string stamp = game->TimeStamp();
    ASSERT_EQ(stamp.size(), 14u);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(stamp.substr(0, 2), "20");
}

} // namespace
} // namespace th::test
