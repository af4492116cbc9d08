// The live page's JSON read from recorded games: the events against the console's histories,
// hand-worked figures, and nothing that a printed box score does not show.

#include "live/LiveData.h"

#include "console/HeadlessConsole.h"
#include "live/CourtSvg.h"
#include "model/Game.h"
#include "tests/gamefiles/core/SampleGame.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace th::live {
namespace {

// What a side's history shows, built from the events: consecutive clock steps on one line, the
// step count standing in for the caption.
std::vector<std::pair<int64_t, std::string>> SideLines(const Json& events, int side) {
    std::vector<std::pair<int64_t, std::string>> lines;
    // lastTick tells whether the last line kept was a clock step. ticks is the step count of that
    // line.
    bool lastTick = false;
    int ticks = 0;
    for (const Json& e : events) {
        const bool tick = e["kind"] == evClockTick;
        // Clock steps are kept for both sides. Events of the other side are skipped without
        // touching lastTick, so steps separated only by such events still merge.
        if (!tick && e["team"] != side)
            continue;
        // A run of three clock steps gives a single line: "ticks 1" from the first, then rewritten
        // to "ticks 2" and "ticks 3".
        if (tick && lastTick) {
            lines.back().second = "ticks " + std::to_string(++ticks);
            continue;
        }
        ticks = 1;
        lines.emplace_back(e["id"].get<int64_t>(),
                           tick ? std::string("ticks 1") : e["caption"].get<std::string>());
        lastTick = tick;
    }
    return lines;
}

// The caption is the item text after its first ": ". A clock-step item puts its SubKind in as the
// count, matching the form SideLines gives.
std::vector<std::pair<int64_t, std::string>> ConsoleLines(const TEventHistory& history) {
    std::vector<std::pair<int64_t, std::string>> lines;
    for (const auto& item : history.Items) {
        const std::string caption = item.Text.substr(item.Text.find(": ") + 2);
        lines.emplace_back(item.Event.EventID, item.Event.Kind == evClockTick
                                                   ? "ticks " + std::to_string(item.Event.SubKind)
                                                   : caption);
    }
    return lines;
}

TEST(LiveEvents, EqualTheConsoleHistoriesAfterDeletionsAndCorrections) {
    auto game = sample::NewGame();
    THeadlessConsole console(*game);
    // The loop steps the sample game, with i choosing each step, until the log holds 150 events.
    for (int i = 0; game->EventLog.size() < 150; ++i)
        sample::Step(*game, i);
    // A deletion on each side and a correction of an away shot into a missed three.
    for (int side : {1, 2}) {
        TEventHistory& history = console.History(side);
        // The loop overwrites the selection, so the last steal or missed shot of the side is the
        // one deleted.
        for (const auto& item : history.Items)
            if (item.Event.Kind == evSteal || item.Event.Kind == evShotMissed)
                history.SelectedEvent = item.Event.EventID;
        ASSERT_TRUE(history.DeleteSelectedHistoryEvent(*game, game->Team(side))) << side;
    }
    int32_t shot = -1;
    // The last made shot of the away side is kept.
    for (const auto& item : console.History(2).Items)
        if (item.Event.Kind == evShotMade)
            shot = item.Event.EventID;
    ASSERT_GT(shot, 0);
    // The shot is changed into a missed three at (30, 40), and the returned text must not be
    // empty.
    ASSERT_FALSE(console.History(2)
                     .ChangeEvent(*game, game->Away(), shot, evShotMissed, skThree, nullptr, 30, 40)
                     .empty());
    // Twenty more steps follow the edits, so later events come after the deletions and the
    // correction.
    for (int i = 150; i < 170; ++i)
        sample::Step(*game, i);

    const Json events = EventsJson(*game);
    // The JSON has one entry per shown event.
    ASSERT_EQ(events.size(), ShownEvents(*game).size());
    for (int side : {1, 2}) {
        const auto live = SideLines(events, side);
        const auto shown = ConsoleLines(console.History(side));
        EXPECT_EQ(live.size(), shown.size()) << "side " << side;
        // Lines are compared pairwise up to the shorter list, and the break reports only the first
        // mismatch of each side.
        for (size_t i = 0; i < std::min(live.size(), shown.size()); ++i)
            if (live[i] != shown[i]) {
                ADD_FAILURE() << "side " << side << " line " << i << ": " << live[i].first << " "
                              << live[i].second << " against " << shown[i].first << " "
                              << shown[i].second;
                break;
            }
    }
    // The corrected shot carries its new caption and position.
    for (const Json& e : events)
        if (e["id"] == shot) {
            // The shot is now a missed shot at the point given to ChangeEvent.
            EXPECT_EQ(e["kind"], evShotMissed);
            EXPECT_EQ(e["x"], 30);
            EXPECT_EQ(e["y"], 40);
        }
}

TEST(LiveEvents, SinceAnIdGivesWhatFollowsIt) {
    auto game = sample::GameWithEvents(60);
    std::vector<int32_t> ids;
    for (const TGameEvent* e : ShownEvents(*game))
        ids.push_back(e->EventID);
    ASSERT_GT(ids.size(), 10u);
    // Since ids[4], five ids are left out: the answer starts at ids[5] and holds ids.size() - 5
    // entries. Since the last id it is empty, and since -1 it holds all of them.
    const Json after = EventsJson(*game, ids[4]);
    ASSERT_EQ(after.size(), ids.size() - 5);
    EXPECT_EQ(after.front()["id"], ids[5]);
    EXPECT_TRUE(EventsJson(*game, ids.back()).empty());
    EXPECT_EQ(EventsJson(*game, -1).size(), ids.size());
    // An id that is no longer there (deleted): the events with greater ids.
    ASSERT_TRUE(game->HistoryList.Remove(ids[4]));
    // The deleted id still works as a threshold.
    EXPECT_EQ(EventsJson(*game, ids[4]).front()["id"], ids[5]);
}

TEST(LiveGame, ScoreboardOfAHandWorkedGame) {
    auto game = sample::NewGame();
    TTeam& home = game->Home();
    TTeam& away = game->Away();
    for (int i = 0; i < 3; ++i)
        away.Input(evClockTick, 1); // 45 seconds of the first quarter
    home.SelectJersey(4);
    home.Input(evShotMade, skThree, 100, 300);
    away.SelectJersey(5);
    away.Input(evPersonalFoul);
    away.SelectJersey(6);
    away.Input(evPersonalFoul);
    // The timeout goes straight through ProcessEvent for side 2 in the current period.
    away.ProcessEvent(2, evTimeout, "", "", "", 0, 0, game->CurrentPeriod);

    // The translator lambda turns only "Negyed" into "Quarter" and returns every other text as it
    // came, which gives "1. Quarter".
    const Json g = GameJson(*game, [](std::string_view, std::string_view text) {
        return text == "Negyed" ? std::string("Quarter") : std::string(text);
    });
    EXPECT_EQ(g["home"]["name"], "Kiss & Co");
    EXPECT_EQ(g["home"]["score"], 3);
    EXPECT_EQ(g["away"]["score"], 0);
    EXPECT_EQ(g["away"]["fouls"], 2);
    EXPECT_EQ(g["away"]["timeoutsInPeriod"], 1);
    EXPECT_EQ(g["home"]["timeoutsInPeriod"], 0);
    EXPECT_EQ(g["period"], 1);
    EXPECT_EQ(g["periodText"], "1. Quarter");
    // The clock and the time played add up to the length of the period: 09:15 + 00:45 = 10:00.
    EXPECT_EQ(g["clock"], "09:15");
    EXPECT_EQ(g["played"], "00:45");
    EXPECT_EQ(g["intermission"], false);
    ASSERT_EQ(g["periods"].size(), 4u);
    EXPECT_EQ(g["periods"][0]["home"], 3);
    EXPECT_EQ(g["referees"].size(), 3u);
    EXPECT_EQ(g["spectators"], 850);

    // The shot at console point (100, 300) in the first half: turned on the chart.
    const Json shots = ShotsJson(*game)["shots"];
    ASSERT_EQ(shots.size(), 1u);
    // The chart point is cx 203, cy 88, with the expected values kept in their subtraction form.
    EXPECT_EQ(shots[0]["cx"], 347 - 144);
    EXPECT_EQ(shots[0]["cy"], 520 - 432);
    EXPECT_EQ(shots[0]["no"], "4");
    EXPECT_EQ(shots[0]["made"], true);
}

TEST(LiveBox, TotalsAndRowsOfAHandWorkedGame) {
    auto game = sample::NewGame();
    TTeam& home = game->Home();
    // This single clock step before any shot is the only playing time the box score credits.
    game->Away().Input(evClockTick, 1);
    home.SelectJersey(4);
    home.Input(evShotMade, skThree, 100, 300);
    home.Input(evShotMissed, skFreeThrow);
    home.Input(evShotMade, skClose, 120, 320);
    home.SelectJersey(5);
    home.Input(evShotMissed, skMidRange, 110, 250);
    home.Input(evDefensiveRebound);
    home.ChooseTeamAsActor();
    home.Input(evOffensiveRebound);

    const Json box = BoxScoreJson(*game)["home"];
    const Json* four = nullptr;
    for (const Json& r : box["rows"])
        if (r["no"] == "4")
            four = &r;
    ASSERT_NE(four, nullptr);
    // Jersey 4 scores 3 + 2 = 5: the three, then the close shot, with the free throw missed.
    EXPECT_EQ((*four)["pts"], 5);
    EXPECT_EQ((*four)["two"], Json({{"m", 1}, {"a", 1}, {"pct", 100}}));
    EXPECT_EQ((*four)["three"], Json({{"m", 1}, {"a", 1}, {"pct", 100}}));
    EXPECT_EQ((*four)["ft"], Json({{"m", 0}, {"a", 1}, {"pct", 0}}));
    // One step of 15 seconds each. Five players on court make 75 seconds in the totals, shown as
    // 01:15.
    EXPECT_EQ((*four)["min"], "00:15");
    EXPECT_EQ((*four)["starter"], true);
    EXPECT_EQ(box["rows"][0]["team"], true); // the team's own row comes first
    EXPECT_EQ(box["rows"][0]["reb"]["o"], 1);
    const Json& t = box["totals"];
    EXPECT_EQ(t["pts"], 5);
    // Two of three field goals is 66.7%, rounded to 67. The missed free throw is not a field goal.
    EXPECT_EQ(t["fg"], Json({{"m", 2}, {"a", 3}, {"pct", 67}}));
    EXPECT_EQ(t["reb"], Json({{"d", 1}, {"o", 1}, {"t", 2}}));
    // Only the close shot counts in the paint, for its 2 points.
    EXPECT_EQ(t["paint"], 2);
    EXPECT_EQ(t["min"], "01:15"); // five players on court for one step
}

TEST(LiveData, ShowsNothingThatABoxScoreDoesNotPrint) {
    auto game = sample::GameWithEvents(300);
    // All four outputs go into one string, and GameJson gets an empty translator.
    const std::string all = GameJson(*game, {}).dump() + BoxScoreJson(*game).dump() +
                            EventsJson(*game).dump() + ShotsJson(*game).dump();
    // Each listed text must be absent from every output.
    for (const char* secret : {"stats.example", "income", "kod=", "TST1", "HOMEP", "AWAYP"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST(LiveCourt, IsTheConsolesZoneGeometry) {
    const std::string& svg = CourtSvg();
    QXmlStreamReader xml(QString::fromStdString(svg));
    int paths = 0;
    // Only start elements named path are counted while the reader walks the whole document.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path")
            ++paths;
    // Any parse error shows up only after the loop has reached the end.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(paths, 5); // three zones, their borders, the centre line
    // A height of 359 mirrors the away disc's middle row, y 22 to 23, onto 336 to 337 (359 − 23 =
    // 336). The row runs from 121 − 5 = 116 over 11 pixels.
    EXPECT_NE(svg.find("viewBox=\"0 0 240 359\""), std::string::npos);
    // The dunk disc of the away basket (centre 121, 22, radius 5): its middle row of pixels.
    EXPECT_NE(svg.find("M116 22h11v1h-11z"), std::string::npos);
    // The home basket's disc mirrors it.
    EXPECT_NE(svg.find("M116 336h11v1h-11z"), std::string::npos);
}

} // namespace
} // namespace th::live
