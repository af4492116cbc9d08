#include "ConsoleFixture.h"

#include <algorithm>

using namespace th;
using namespace th::console;
using th::console::testing::ConsoleTest;

namespace {

class HistoryView : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Open();
    }
    const std::array<HistoryLine, 9>& Home() const { return console->View().home.history; }
    const std::array<HistoryLine, 9>& Away() const { return console->View().away.history; }
    // n home steals of jersey 4.
    void Steals(int n) {
        SelectHomeRow(1);
        for (int i = 0; i < n; ++i)
            Click(72, 200);
    }
    static int LineY(int k) { return 6 + 16 * (k - 1) + 5; }
};

} // namespace

TEST_F(HistoryView, TicksMergeIntoOneLine) {
    HomeTick();
    HomeTick();
    HomeTick();
    EXPECT_EQ(Home()[0].text, "1: +45 sec");
    EXPECT_EQ(Away()[0].text, "1: +45 sec");
    EXPECT_EQ(Home()[1].eventId, -1);
    Steals(1);
    HomeTick();
    EXPECT_EQ(Home()[1].text, "2: 0.m 4 Anna: labdaszerzés");
    EXPECT_EQ(Home()[2].text, "3: +15 sec");
    // The steal is not the away team's: its ticks stay one line.
    EXPECT_EQ(Away()[0].text, "1: +01:00 min");
    EXPECT_EQ(Away()[1].eventId, -1);
}

TEST_F(HistoryView, NineNewestLinesAndMoves) {
    HomeTick();
    Steals(20); // 21 lines: the tick and 20 steals
    EXPECT_EQ(Home()[8].text.substr(0, 4), "21: ");
    EXPECT_EQ(Home()[0].text.substr(0, 4), "13: ");
    Click(270, 10); // seven lines up
    EXPECT_EQ(Home()[0].text.substr(0, 3), "6: ");
    Click(270, 25); // one line up
    EXPECT_EQ(Home()[0].text.substr(0, 3), "5: ");
    Click(270, 157); // seven lines down
    EXPECT_EQ(Home()[0].text.substr(0, 4), "12: ");
    Click(270, 140); // one line down goes no further than row count - 9
    EXPECT_EQ(Home()[0].text.substr(0, 4), "12: ");
}

TEST_F(HistoryView, AwayPageMovesSixLines) {
    HomeTick();
    SelectAwayRow(1);
    for (int i = 0; i < 30; ++i)
        Mouse(774, 368); // away steals: 31 lines, the newest nine from line 23
    ASSERT_EQ(std::stoi(Away()[0].text), 23);
    Mouse(975, 460); // the away seven-lines-up area moves six lines
    EXPECT_EQ(std::stoi(Away()[0].text), 17);
    Mouse(975, 460);
    EXPECT_EQ(std::stoi(Away()[0].text), 11);
    Mouse(975, 605);
    EXPECT_EQ(std::stoi(Away()[0].text), 17);
    Mouse(975, 475);
    EXPECT_EQ(std::stoi(Away()[0].text), 16);
    // The home history pages seven lines.
    Steals(30);
    ASSERT_EQ(std::stoi(Home()[0].text), 23);
    Click(270, 10);
    EXPECT_EQ(std::stoi(Home()[0].text), 16);
}

TEST_F(HistoryView, SelectionBoldMarksAndLineNumbers) {
    HomeTick();
    Steals(3);
    Click(100, LineY(2)); // the first steal
    EXPECT_TRUE(Home()[1].bold);
    EXPECT_FALSE(Home()[2].bold);
    const int32_t first = Home()[1].eventId;
    EXPECT_EQ(console->History(1).SelectedEvent, first);
    // The marker toggles the mark: "(K)", a green marker and a mark message.
    const size_t queued = game.SendQueue.size();
    Click(25, LineY(3));
    EXPECT_TRUE(Home()[2].marked);
    EXPECT_EQ(Home()[2].text, "3: 0.m 4 Anna: labdaszerzés(K)");
    ASSERT_EQ(game.SendQueue.size(), queued + 1);
    EXPECT_NE(
        game.SendQueue.back().Message.find("kod=3000&id=" + std::to_string(Home()[2].eventId)),
        std::string::npos);
    Click(25, LineY(3));
    EXPECT_FALSE(Home()[2].marked);
    EXPECT_EQ(Home()[2].text, "3: 0.m 4 Anna: labdaszerzés");
    // "Select event id": line 4 becomes the selected event; a number no line carries keeps it.
    host.SelectEventIdInputs = {std::string("4"), std::string("99"), std::string("x")};
    const int32_t fourth = Home()[3].eventId;
    Click(190, 157);
    EXPECT_EQ(console->History(1).SelectedEvent, fourth);
    EXPECT_EQ(Home()[0].eventId, fourth); // on the top line, in bold
    EXPECT_TRUE(Home()[0].bold);
    Click(190, 157);
    EXPECT_EQ(console->History(1).SelectedEvent, fourth);
    Click(190, 157);
    EXPECT_EQ(console->History(1).SelectedEvent, fourth);
    EXPECT_NE(first, fourth);
}

TEST_F(HistoryView, DeleteSelectedAndDeleteLast) {
    HomeTick();
    Steals(2);
    Click(100, LineY(2));
    const int32_t id = console->History(1).SelectedEvent;
    Click(230, 157); // delete strip
    EXPECT_EQ(HomeCourt(4).Steals, 1);
    EXPECT_EQ(game.EventLog.Find(id), nullptr);
    EXPECT_EQ(Home()[1].text, "3: 0.m 4 Anna: labdaszerzés");
    // A tick line is never deleted.
    Click(100, LineY(1));
    Click(230, 157);
    EXPECT_EQ(Home()[0].text, "1: +15 sec");
    // Right button on the delete-last area.
    RightClick(230, 155);
    EXPECT_EQ(HomeCourt(4).Steals, 0);
    EXPECT_EQ(Home()[1].eventId, -1);
}

TEST_F(HistoryView, FiltersOpenDialogsAndSwitchOff) {
    HomeTick();
    Steals(2);
    SelectHomeRow(2);
    Click(34, 200); // defensive rebound of jersey 5
    host.SelectPlayerInputs = {1};
    Click(50, 157); // player filter
    ASSERT_TRUE(host.Called("RunSelectPlayer Home Club"));
    EXPECT_EQ(host.LastItems.size(), 13u);
    EXPECT_EQ(host.LastItems[0], "4 Anna A");
    EXPECT_TRUE(game.Home().Filter.PlayerFilter);
    EXPECT_EQ(game.Home().Filter.PlayerID, 101);
    EXPECT_EQ(Home()[0].text, "4: 0.m 5 Bela: védőlepattanó");
    EXPECT_EQ(Home()[1].eventId, -1);
    // The second click switches it off without a dialog.
    host.Calls.clear();
    Click(50, 157);
    EXPECT_FALSE(host.Called("RunSelectPlayer Home Club"));
    EXPECT_FALSE(game.Home().Filter.PlayerFilter);
    EXPECT_EQ(Home()[3].eventId, LastLogged().EventID);
    // Event filter: the fourth entry is the steal.
    host.SelectEventInputs = {3};
    Click(130, 157);
    ASSERT_EQ(host.LastItems.size(), 12u);
    EXPECT_EQ(host.LastItems[0], "technikai hiba");
    EXPECT_EQ(game.Home().Filter.EventKind, 1002);
    EXPECT_EQ(Home()[0].text, "2: 0.m 4 Anna: labdaszerzés");
    EXPECT_EQ(Home()[2].eventId, -1);
    // Away areas for the system mouse: a cancelled dialog leaves the filter off.
    Mouse(750, 607);
    EXPECT_TRUE(host.Called("RunSelectPlayer Away Club"));
    EXPECT_FALSE(game.Away().Filter.PlayerFilter);
}

TEST_F(HistoryView, RightButtonOnALineOpensChangeEvent) {
    HomeTick();
    Steals(1);
    RightClick(100, LineY(5)); // an empty line opens nothing
    EXPECT_EQ(std::count_if(host.Calls.begin(), host.Calls.end(),
                            [](const std::string& c) { return c.rfind("RunChangeEvent", 0) == 0; }),
              0);
    const int32_t id = Home()[1].eventId;
    host.ChangeEvent = [this](int side, int eventId) {
        return !console->History(side)
                    .ChangeEvent(game, game.Team(side), eventId, 1001, 0, &game.Home().Court[0], 0,
                                 0)
                    .empty();
    };
    RightClick(100, LineY(2));
    EXPECT_TRUE(host.Called("RunChangeEvent 1 " + std::to_string(id)));
    EXPECT_EQ(console->History(1).SelectedEvent, id);
    EXPECT_EQ(HomeCourt(4).Steals, 0);
    EXPECT_EQ(HomeCourt(4).DefensiveRebounds, 1);
    EXPECT_EQ(console->View().home.rows[1].rebounds, "1");
    EXPECT_EQ(Home()[1].text, "2: 0.m 4 Anna: védőlepattanó");
}
