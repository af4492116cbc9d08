#include "console/ChangeEventEditor.h"

#include "ConsoleFixture.h"

using namespace th;
using namespace th::console;
using th::console::testing::ConsoleTest;

namespace {

class ChangeEvent : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Open();
        HomeTick();
        SelectHomeRow(1); // Anna, 4
    }
    int ItemOf(const ChangeEventEditor& d, const std::string& text) {
        for (size_t i = 0; i < d.Items().size(); ++i)
            if (d.Items()[i].text == text)
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_F(ChangeEvent, OpeningStateAndTheChangeCheck) {
    Click(72, 200); // steal
    const int32_t id = LastLogged().EventID;
    ChangeEventEditor d(game, console->History(1), 1, id);
    EXPECT_EQ(d.ActorLabel(), "4 Anna A");
    EXPECT_EQ(d.Items().size(), 13u); // the team entry and everyone but Anna
    EXPECT_EQ(ItemOf(d, "Anna A"), -1);
    EXPECT_NE(ItemOf(d, "Csapat"), -1);
    EXPECT_FALSE(d.OkEnabled());
    EXPECT_EQ(d.Navy(), (ChangeEventEditor::Frame{true, false, 1002}));
    d.ChooseKind(1001);
    EXPECT_TRUE(d.OkEnabled());
    EXPECT_FALSE(d.Navy().visible);
    EXPECT_EQ(d.Green(), (ChangeEventEditor::Frame{true, false, 1001}));
    d.ChooseKind(1002); // the old kind again, nothing selected: back to the opening state
    EXPECT_FALSE(d.OkEnabled());
    EXPECT_TRUE(d.Navy().visible);
    EXPECT_FALSE(d.Green().visible);
    d.ChooseFreeThrow();
    EXPECT_EQ(d.Green(), (ChangeEventEditor::Frame{true, true, 0}));
    d.Reset();
    EXPECT_EQ(d.NewKind(), 1002);
    d.ChooseKind(1001);
    EXPECT_EQ(d.Ok(), "0.m 4 Anna: védőlepattanó");
    EXPECT_EQ(HomeCourt(4).Steals, 0);
    EXPECT_EQ(HomeCourt(4).DefensiveRebounds, 1);
}

TEST_F(ChangeEvent, MovingAnEventToTheTeam) {
    Click(34, 200); // defensive rebound of Anna
    ChangeEventEditor d(game, console->History(1), 1, LastLogged().EventID);
    d.SelectItem(ItemOf(d, "Csapat"));
    EXPECT_TRUE(d.OkEnabled());
    d.Ok();
    EXPECT_EQ(HomeCourt(4).DefensiveRebounds, 0);
    EXPECT_EQ(game.Home().TeamPlayer.DefensiveRebounds, 1);
    EXPECT_EQ(game.Home().Record.Totals.DefensiveRebounds, 1);
}

TEST_F(ChangeEvent, ShotPositionsInTheHomeFrame) {
    Click(390, 445); // a home three: x 10, y 338 in the message
    const int32_t id = LastLogged().EventID;
    {
        ChangeEventEditor d(game, console->History(1), 1, id);
        EXPECT_EQ(d.X(), 10);
        EXPECT_EQ(d.Y(), 338);
        EXPECT_FALSE(d.Navy().visible);
        // Shown at the turned mask point (230, 22).
        EXPECT_EQ(d.MadeMarker().topLeft, (ScreenPoint{231 + 230 + 28, 8 + 22 + 15}));
        d.CourtPress(130, 69, MouseButton::Right); // mask point (100, 50): close range, missed
        EXPECT_EQ(d.NewKind(), 1013);
        EXPECT_EQ(d.NewSubKind(), 1101);
        EXPECT_EQ(d.X(), 140);
        EXPECT_EQ(d.Y(), 310);
        EXPECT_TRUE(d.MissedMarker().visible);
        EXPECT_FALSE(d.MadeMarker().visible);
        EXPECT_EQ(d.MissedMarker().topLeft, (ScreenPoint{231 + 130 - 4, 8 + 69 - 5}));
        d.Ok();
    }
    EXPECT_EQ(HomeCourt(4).ThreeMade, 0);
    EXPECT_EQ(HomeCourt(4).CloseMissed, 1);
    ChangeEventEditor again(game, console->History(1), 1, id);
    EXPECT_EQ(again.MissedMarker().topLeft, (ScreenPoint{231 + 100 + 27, 8 + 50 + 14}));
    // Only the player changes: the position stays in the rebuilt message.
    again.SelectItem(ItemOf(again, "Bela B"));
    again.Ok();
    const TGameEvent* ev = game.EventLog.Find(id);
    ASSERT_NE(ev, nullptr);
    EXPECT_NE(ev->Message.find("&x=140&y=310"), std::string::npos) << ev->Message;
    EXPECT_EQ(HomeCourt(5).CloseMissed, 1);
}
