/*
 * Checks the console's event history from two sides: TTallyhoopHistory alone as a scrolling,
 * filterable table of rows, and TEventHistory with a game, where clock ticks merge into one line,
 * lines can be selected by number, and deleting or changing an event must move statistics, log
 * messages and the send queue in step. The HistoryTest fixture ticks once in SetUp so that inputs
 * pass the gate that drops them before the first tick. ReadShotPosition reads the shot position
 * back from an event's message, and a change passes it on so that the position is kept.
 */
#include "GameFixture.h"
#include "common/Texts.h"

namespace th::test {
namespace {

TEST(HistoryTableTest, NewestRowsFilterAndMoves) {
    TTallyhoopHistory h;
    for (int i = 1; i <= 5; ++i)
        h.Add(i, Concat("c", std::to_string(i)), 17, 1001);
    // With five rows the first row is the current one.
    EXPECT_EQ(h.RecNo(), 1);
    for (int i = 6; i <= 20; ++i)
        h.Add(i, Concat("c", std::to_string(i)), i % 2 ? 17 : 18, i % 3 ? 1002 : 1001);
    // After 20 rows the view shows the newest nine, 12 to 20, and RecNo points at the first of
    // them.
    EXPECT_EQ(h.RecNo(), 12);
    EXPECT_EQ(h.ShownRows().size(), 9u);
    EXPECT_EQ(h.ShownRows().front()->ID, 12);
    h.Down(); // already at the newest rows
    EXPECT_EQ(h.RecNo(), 12);
    h.Up();
    h.Up();
    EXPECT_EQ(h.RecNo(), 10);
    h.Down();
    EXPECT_EQ(h.RecNo(), 11);
    h.Down(); // 11 is not below 20 - 9
    EXPECT_EQ(h.RecNo(), 11);
    // Deleting an id that is not there removes nothing and keeps the position.
    h.Delete(99);
    EXPECT_EQ(h.RecordCount(), 20);
    EXPECT_EQ(h.RecNo(), 11);
    h.ChangeCaption(3, std::string(80, 'x'));
    // Captions are cut to 50 characters.
    EXPECT_EQ(h.Find(3)->Caption.size(), 50u);
    EXPECT_EQ(h.LastId(), 20);

    TFilterArgument f;
    f.PlayerFilter = 1;
    f.PlayerID = 17;
    f.EventFilter = 1;
    f.EventKind = 1002;
    EXPECT_EQ(f.FilterText(), "PlayerID = 17 and EventID = 1002");
    // Rows 6 to 20 use player 17 for odd i and event 1002 when i is not a multiple of 3, so the
    // filter keeps 7, 11, 13, 17 and 19, and LastId becomes 19.
    h.ApplyFilter(f);
    EXPECT_TRUE(h.Filtered());
    for (const auto* row : h.VisibleRows()) {
        EXPECT_EQ(row->PlayerID, 17);
        EXPECT_EQ(row->EventID, 1002);
    }
    EXPECT_EQ(h.LastId(), 19);
    f.PlayerFilter = 0;
    EXPECT_EQ(f.FilterText(), "EventID = 1002");
    f.EventFilter = 0;
    // With both filters off, ApplyFilter shows all 20 rows again.
    h.ApplyFilter(f);
    EXPECT_FALSE(h.Filtered());
    EXPECT_EQ(h.RecordCount(), 20);
}

class HistoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // One tick opens the game so that later inputs are logged.
        Tick();
    }
    TEventHistory& Home() { return console->HomeHistory; }
};

TEST_F(HistoryTest, TicksMergeIntoOneLine) {
    // SetUp's tick plus two gives three ticks of 15 seconds on one line, +45 sec; after the steal,
    // five more ticks start a new line of 75 seconds.
    Tick(2);
    ASSERT_EQ(Home().Items.size(), 1u);
    EXPECT_EQ(Home().Items[0].Text, "1: +45 sec");
    EXPECT_EQ(Home().Table.Find(1)->Caption, "1: +45 sec");
    PlayerInput(game->Home(), 4, evSteal);
    Tick(5);
    ASSERT_EQ(Home().Items.size(), 3u);
    EXPECT_EQ(Home().Items[1].Text, "2: 0.m 4 Home0: labdaszerzés");
    EXPECT_EQ(Home().Items[2].Text, "3: +01:15 min");
    // The away history saw no input, so all eight ticks share one line: 8 times 15 seconds is
    // 02:00.
    EXPECT_EQ(console->AwayHistory.Items.size(), 1u);
    EXPECT_EQ(console->AwayHistory.Items[0].Text, "1: +02:00 min");
    // Line numbers: the last number plus one.
    EXPECT_EQ(TEventHistory::LineNumber("12: x"), 12);
    EXPECT_EQ(TEventHistory::LineNumber("x: y"), 0);
}

TEST_F(HistoryTest, DeleteReversesStatisticsAndTakesTheEventOut) {
    TTeam& h = game->Home();
    h.ToggleFastBreak();
    PlayerInput(h, 7, evShotMade, skThree, 3, 4);
    // The shot is flagged fast-break by the toggle before it, so deleting it must take back both
    // its points and its fast-break points.
    const int32_t shot = LastLogged().EventID;
    PlayerInput(h, 7, evSteal);
    Home().SelectedEvent = shot;
    h.Input(evHistoryDelete);
    EXPECT_EQ(h.Record.Totals.Points, 0);
    EXPECT_EQ(h.Record.Totals.FastBreakPoints, 0);
    EXPECT_EQ(CourtPlayer(h, 7).ThreeMade, 0);
    EXPECT_EQ(game->EventLog.Find(shot), nullptr);
    EXPECT_EQ(game->HistoryList.Find(shot), nullptr);
    EXPECT_EQ(Home().FindItem(shot), nullptr);
    EXPECT_EQ(Home().Table.Find(shot), nullptr);
    // Deleting clears the selection and logs a new message naming the removed id.
    EXPECT_EQ(Home().SelectedEvent, -1);
    const std::string tail = "&iddel=" + std::to_string(shot);
    EXPECT_NE(LastLogged().Message.find(tail), std::string::npos);
    // The shot stays queued for the server, followed by the delete message.
    EXPECT_NE(game->SendQueue.Find(shot), nullptr);

    // Ticks and substitutions stay; nothing selected does nothing.
    const size_t logged = game->EventLog.size();
    // Event 1 is the opening tick, which cannot be deleted.
    Home().SelectedEvent = 1;
    EXPECT_FALSE(Home().DeleteSelectedHistoryEvent(*game, h));
    Home().SelectedEvent = -1;
    EXPECT_FALSE(Home().DeleteSelectedHistoryEvent(*game, h));
    EXPECT_EQ(game->EventLog.size(), logged);

    // The newest line goes with DeleteLastEvent; its number is given again.
    h.DeleteLastEvent();
    // Numbers follow the last remaining line: with the shot and the steal gone, the tick's 1 is
    // last, so the assist gets 2.
    EXPECT_EQ(CourtPlayer(h, 7).Steals, 0);
    PlayerInput(h, 7, evAssist);
    EXPECT_EQ(Home().Items.back().Text, "2: 0.m 7 Home3: gólpassz");
}

TEST_F(HistoryTest, DeletingATeamFoulAtZeroFoulsKeepsZero) {
    TTeam& a = game->Away();
    TeamInput(a, evPersonalFoul);
    // TeamFouls is forced to 0 before the delete, which must not take it below zero, while the
    // personal-foul total still goes back to 0.
    a.TeamFouls = 0;
    a.DeleteLastEvent();
    EXPECT_EQ(a.TeamFouls, 0);
    EXPECT_EQ(a.Record.Totals.PersonalFouls, 0);
}

// Without a console the game's own lists stand in for the histories: the newest event of the
// team goes, ticks and substitutions stay, the other team's events are not touched.
TEST_F(HistoryTest, DeleteLastEventWorksWithoutAConsole) {
    game->AttachConsole(nullptr);
    TTeam& h = game->Home();
    PlayerInput(h, 7, evShotMade, skThree, 3, 4);
    TeamInput(h, evDefensiveRebound);
    const int32_t rebound = LastLogged().EventID;
    PlayerInput(game->Away(), 4, evSteal);
    const int32_t steal = LastLogged().EventID;

    // The first call removes the team's newest event, the rebound, even though the away steal came
    // later.
    h.DeleteLastEvent();
    EXPECT_EQ(game->EventLog.Find(rebound), nullptr);
    EXPECT_EQ(game->HistoryList.Find(rebound), nullptr);
    EXPECT_EQ(h.TeamPlayer.DefensiveRebounds, 0);
    EXPECT_EQ(h.Record.Totals.DefensiveRebounds, 0);
    // The delete is logged as a message that carries the removed id.
    EXPECT_NE(LastLogged().Message.find("kod=5000&"), std::string::npos);
    EXPECT_NE(LastLogged().Message.find("&iddel=" + std::to_string(rebound) + "&"),
              std::string::npos);
    EXPECT_NE(game->EventLog.Find(steal), nullptr);

    h.DeleteLastEvent();
    EXPECT_EQ(h.Record.Totals.Points, 0);
    EXPECT_EQ(CourtPlayer(h, 7).ThreeMade, 0);

    // The tick is now the newest line of the home history: it stays, so does everything else.
    Tick();
    const size_t logged = game->EventLog.size();
    // The log size and the away steal are checked to show that nothing at all was removed.
    h.DeleteLastEvent();
    EXPECT_EQ(game->EventLog.size(), logged);
    EXPECT_EQ(game->Away().Record.Totals.Steals, 1);
}

TEST_F(HistoryTest, SelectByLineNumberAndPages) {
    TTeam& a = game->Away();
    for (int i = 0; i < 20; ++i)
        PlayerInput(a, 4, evAssist);
    TEventHistory& hist = console->AwayHistory;
    EXPECT_EQ(hist.Table.RecNo(), 21 - 8);
    a.Input(evHistoryPageUp);
    EXPECT_EQ(hist.Table.RecNo(), 13 - 6);
    game->Home().Input(evHistoryPageUp);
    // The home history has one line, so paging up stays at row 1.
    EXPECT_EQ(Home().Table.RecNo(), 1);
    ASSERT_TRUE(hist.SelectByLineNumber(5));
    EXPECT_EQ(hist.SelectedEvent, hist.Items[4].Event.EventID);
    EXPECT_EQ(hist.Table.ShownRows().front()->ID, hist.SelectedEvent);
    hist.RedrawLines();
    EXPECT_EQ(hist.Table.LineIds[0], hist.SelectedEvent);
    EXPECT_EQ(hist.Table.LineIds[8], hist.Items[12].Event.EventID);
    EXPECT_FALSE(hist.SelectByLineNumber(77));
    // A line number that does not exist returns false and keeps the previous selection.
    EXPECT_EQ(hist.SelectedEvent, hist.Items[4].Event.EventID);
}

TEST_F(HistoryTest, ChangeEventKeepsPositionAndMovesStatistics) {
    TTeam& h = game->Home();
    PlayerInput(h, 4, evShotMade, skClose, 140, 310);
    const int32_t id = LastLogged().EventID;
    int32_t x = 0, y = 0;
    // The position comes back out of the logged message text.
    TEventHistory::ReadShotPosition(LastLogged().Message, x, y);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 310);

    // Only the player changes: the position stays in the rebuilt message.
    const TPlayer other = CourtPlayer(h, 5);
    // Passing the x and y read back keeps the position in the rebuilt message; the points move
    // from jersey 4 to jersey 5.
    const std::string caption = Home().ChangeEvent(*game, h, id, evShotMade, skClose, &other, x, y);
    EXPECT_EQ(caption, "0.m 5 Home1: sikeres közeli");
    EXPECT_EQ(CourtPlayer(h, 4).Points, 0);
    EXPECT_EQ(CourtPlayer(h, 5).Points, 2);
    EXPECT_EQ(h.Record.Totals.Points, 2);
    const std::string message = std::string(kServer) + "kod=1000&id=" + std::to_string(id) +
                                "&szkod=G1&tipus=1&jatekos=h1&x=140&y=310&time=" + kNow;
    EXPECT_EQ(game->EventLog.Find(id)->Message, message);
    // The rebuilt message keeps the event id, is stored in the log and is queued again for the
    // server.
    EXPECT_EQ(game->SendQueue.back().Message, message);
    EXPECT_EQ(game->EventLog.Find(id)->PlayerID, 101);
    EXPECT_EQ(game->HistoryList.Find(id)->PlayerID, 101);

    // Made to missed three, then to the team as a steal.
    Home().ChangeEvent(*game, h, id, evShotMissed, skThree, nullptr, x, y);
    EXPECT_EQ(CourtPlayer(h, 5).ThreeMissed, 1);
    EXPECT_EQ(h.Record.Totals.Points, 0);
    const TPlayer team = TEventHistory::TeamEntry(*game);
    // With the team entry as actor, the event moves to the team side with PlayerID -1, and its
    // statistics move to TeamPlayer.
    Home().ChangeEvent(*game, h, id, evSteal, 0, &team, 0, 0);
    EXPECT_EQ(CourtPlayer(h, 5).ThreeMissed, 0);
    EXPECT_EQ(h.TeamPlayer.Steals, 1);
    EXPECT_EQ(h.Record.Totals.Steals, 1);
    const TGameEvent& ev = *game->EventLog.Find(id);
    EXPECT_EQ(ev.Side, sideHomeTeam);
    EXPECT_EQ(ev.PlayerID, -1);
    EXPECT_EQ(ev.Message, std::string(kServer) + "kod=2004&id=" + std::to_string(id) +
                              "&szkod=G1&jatekos=HT&csapat=1&time=" + kNow);
    // The team cannot be given a shot: nothing changes.
    EXPECT_EQ(Home().ChangeEvent(*game, h, id, evShotMade, skClose, nullptr, 0, 0), "");
    EXPECT_EQ(game->EventLog.Find(id)->Kind, evSteal);
    EXPECT_EQ(h.Record.Totals.Points, 0);
    // A later delete reverses the team credit.
    Home().SelectedEvent = id;
    ASSERT_TRUE(Home().DeleteSelectedHistoryEvent(*game, h));
    EXPECT_EQ(h.TeamPlayer.Steals, 0);
    EXPECT_EQ(h.Record.Totals.Steals, 0);
}

TEST_F(HistoryTest, CorrectingAFastBreakShotDoesNotTakeItsPointsTwice) {
    TTeam& h = game->Home();
    h.ToggleFastBreak();
    PlayerInput(h, 4, evShotMade, skThree, 1, 1);
    const int32_t id = LastLogged().EventID;
    // Correcting the fast-break three to a mid-range shot leaves no fast-break points, and the
    // delete that follows must not subtract them again.
    Home().ChangeEvent(*game, h, id, evShotMade, skMidRange, nullptr, 1, 1);
    EXPECT_EQ(h.Record.Totals.FastBreakPoints, 0);
    Home().SelectedEvent = id;
    Home().DeleteSelectedHistoryEvent(*game, h);
    EXPECT_EQ(h.Record.Totals.FastBreakPoints, 0);
    EXPECT_EQ(h.Record.Totals.Points, 0);
}

TEST(ShotPositionTest, ReadFromMessages) {
    int32_t x = 1, y = 1;
    // Values may be negative.
    TEventHistory::ReadShotPosition("kod=1000&x=-5&y=7", x, y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 7);
    // Non-numeric values give 0, not a partial number, so 7b does not become 7.
    TEventHistory::ReadShotPosition("kod=1000&x=a&y=7b&time=1", x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // A message without x and y sets both to 0, overwriting what the caller passed in.
    TEventHistory::ReadShotPosition("kod=1002", x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

} // namespace
} // namespace th::test
