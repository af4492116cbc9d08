/*
 * Tests the editors behind the console's dialogs. These are the typed clock field SetTimeValue,
 * the two-list SubstitutionLists with its choose and unchoose buttons and key slots,
 * SubstitutionsEditor applying both teams' fives to the game, and PlayedTimeCorrection with
 * per-row time fields whose total must match. The last test sets the time through a key press. The
 * dialog tests open a console through the ConsoleTest fixture and click the home "+15 sec" button
 * first, so play has started before anything is edited.
 */
#include "ConsoleFixture.h"
#include "common/Texts.h"
#include "console/PlayedTimeCorrection.h"
#include "console/SetTimeValue.h"
#include "console/SubstitutionsEditor.h"

using namespace th;
using namespace th::console;
using th::console::testing::ConsoleTest;

TEST(SetTimeValue, FieldRules) {
    struct Case {
        const char* typed;
        int quarter;
        const char* shown;
    };
    // Digits are read from the right as seconds and then minutes, colons are ignored, and the
    // result is capped at the quarter length. So "5:3" gives 00:53, "7" gives 00:07, and "1534"
    // with a ten-minute quarter gives 10:00.
    const Case cases[] = {{"1534", 10, "10:00"},  {"7", 10, "00:07"},    {"0945", 10, "09:45"},
                          {"12:00", 12, "12:00"}, {"1201", 12, "12:00"}, {"", 10, "00:00"},
                          {"5:3", 10, "00:53"},   {"1000", 10, "10:00"}};
    for (const auto& c : cases) {
        // Each case starts from "1000" and clears it, so the constructor's text cannot leak into
        // the typed result.
        SetTimeValue v("1000", c.quarter);
        v.SetText("");
        for (const char* p = c.typed; *p; ++p)
            v.Type(*p);
        v.Normalise();
        EXPECT_EQ(v.Text(), c.shown) << c.typed;
    }
    // The constructor takes the message form without a colon and shows it with one. MessageTime
    // gives the colon-free form back.
    SetTimeValue v("0945", 10);
    EXPECT_EQ(v.Text(), "09:45");
    EXPECT_EQ(v.MessageTime(), "0945");
    v.SetText("");
    // Of "1a2:34567" the letter is refused and "12:34" fills the five places, so 5, 6 and 7 are
    // refused too.
    for (char c : std::string("1a2:34567"))
        v.Type(c);
    EXPECT_EQ(v.Text(), "12:34"); // letters refused, at most five characters
    // Only digits and colons up to five characters pass, so "::" is accepted. "12:345" has six
    // characters, and a space, a minus sign or a carriage return is refused.
    for (const char* ok : {"", "7", "12:34", "::"})
        EXPECT_TRUE(SetTimeValue::AcceptsText(ok)) << ok;
    for (const char* bad : {"1a", "12:345", " 1", "-1", "1\r"})
        EXPECT_FALSE(SetTimeValue::AcceptsText(bad)) << bad;
}

TEST(SubstitutionLists, ButtonsMovesAndLastFive) {
    SubstitutionLists l;
    std::vector<SubstitutionItem> items;
    // Twelve players, jerseys 4..15. SubstitutionItemText pads a one-digit jersey to two places,
    // which gives " 4 : P4".
    for (int j = 4; j <= 15; ++j)
        items.push_back(
            {SubstitutionItemText(std::to_string(j), Concat("P", std::to_string(j))), j});
    l.Fill(items);
    EXPECT_EQ(l.Left().front().text, " 4 : P4");
    EXPECT_EQ(l.LeftSelected(), 0);
    EXPECT_FALSE(l.UnchooseEnabled());
    // Each Choose moves the selected left item onto the court. After five moves ChooseEnabled
    // turns false, so five is the cap.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(l.ChooseEnabled());
        l.SelectLeft(0);
        l.Choose();
    }
    EXPECT_EQ(l.OnCourt().size(), 5u);
    EXPECT_FALSE(l.ChooseEnabled());
    l.SelectLeft(0);
    l.ActivateLeft(false); // double click on a disabled ">" does nothing
    EXPECT_EQ(l.OnCourt().size(), 5u);
    // LastFive replaces the chosen players with the given jerseys, whatever their order.
    // ChosenJerseys returns them ascending.
    l.LastFive({8, 7, 6, 5, 4});
    EXPECT_EQ(l.ChosenJerseys(), (std::vector<int>{4, 5, 6, 7, 8}));
    // Index 2 of the on-court list holds jersey 6 here, so unchoosing it leaves four players and
    // room for the key below.
    l.SelectOnCourt(2);
    l.Unchoose();
    EXPECT_EQ(l.ChosenJerseys(), (std::vector<int>{4, 5, 7, 8}));
    KeySlots slots = AssignKeySlots({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    EXPECT_TRUE(l.SlotKey(6, slots)); // slot 6: jersey 9
    EXPECT_EQ(l.ChosenJerseys(), (std::vector<int>{4, 5, 7, 8, 9}));
    EXPECT_EQ(SubstitutionItemText("00", "X"), "00 : X");
}

namespace {
// Opens the console before each dialog test.
class Dialogs : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Open();
    }
};
} // namespace

TEST_F(Dialogs, SubstitutionsEditorAppliesTheFives) {
    // (225, 200) is the home "+15 sec" button, and the clock must start before entries count.
    Click(225, 200); // first tick
    SubstitutionsEditor d(game.Home(), game.Away(), console->Slots(1), console->Slots(2));
    // The home roster gives thirteen players to choose from.
    EXPECT_EQ(d.Lists(1).Left().size(), 13u);
    EXPECT_FALSE(d.OkEnabled());
    // LastFive(1) loads the home team's current five, jerseys 4..8. OK stays off until the away
    // team also has five.
    d.LastFive(1);
    EXPECT_EQ(d.Lists(1).ChosenJerseys(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_FALSE(d.OkEnabled()); // the away five is still missing
    d.LastFive(2);
    EXPECT_TRUE(d.OkEnabled());
    // The same fives record nothing.
    const size_t n = game.EventLog.size();
    d.Apply();
    EXPECT_EQ(game.EventLog.size(), n);
    // Two home players differ: two substitutions.
    for (int jersey : {5, 8}) {
        auto& court = d.Lists(1).OnCourt();
        for (size_t i = 0; i < court.size(); ++i)
            if (court[i].jersey == jersey)
                d.Lists(1).SelectOnCourt(static_cast<int>(i));
        d.Lists(1).Unchoose();
    }
    EXPECT_FALSE(d.KeyInLeftList(1, 'W')); // slot 3: jersey 6 is chosen already
    EXPECT_TRUE(d.KeyInLeftList(1, 'F'));  // slot 9: jersey 12
    EXPECT_FALSE(d.KeyInLeftList(1, 'P')); // an away key
    // After F adds jersey 12 there are four chosen players, so one place is left for A.
    EXPECT_EQ(d.Lists(1).ChosenJerseys().size(), 4u);
    EXPECT_TRUE(d.KeyInLeftList(1, 'A')); // slot 6: jersey 9
    ASSERT_EQ(d.Lists(1).ChosenJerseys(), (std::vector<int>{4, 6, 7, 9, 12}));
    d.Apply();
    // Apply compares the chosen five with the game's court and logs kind 1017 only for changed
    // players.
    EXPECT_EQ(KindsSince(n), (std::vector<int>{1017, 1017}));
    std::vector<int> court;
    for (const auto& e : game.Home().Court)
        court.push_back(e.Player.JatekosMezSzam);
    // The court is sorted before comparing, since row order on the court follows names rather than
    // jerseys.
    std::sort(court.begin(), court.end());
    EXPECT_EQ(court, (std::vector<int>{4, 6, 7, 9, 12}));
    // 23 has slot 13, the last with a key: V chooses him in the dialog too.
    SubstitutionsEditor again(game.Home(), game.Away(), console->Slots(1), console->Slots(2));
    again.LastFive(1);
    again.Lists(1).SelectOnCourt(0);
    again.Lists(1).Unchoose(); // room for one more
    EXPECT_TRUE(again.KeyInLeftList(1, 'V'));
    const auto chosen = again.Lists(1).ChosenJerseys();
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), 23), chosen.end());
}

TEST_F(Dialogs, SpaceOpensTheDialogAndOkApplies) {
    Click(225, 200);
    SelectHomeRow(1);
    // The host hook stands in for the dialog. It edits the lists, and its return value decides
    // whether OK is applied.
    host.Substitutions = [](SubstitutionsEditor& d) {
        d.LastFive(1);
        d.LastFive(2);
        auto& l = d.Lists(2);
        l.SelectOnCourt(0);
        l.Unchoose();
        d.KeyInLeftList(2, 'P'); // away slot 4: jersey 7 is chosen already
        d.KeyInLeftList(2, 'O'); // away slot 5: jersey 8 is chosen already
        d.KeyInLeftList(2, 'I'); // away slot 6: jersey 9
        return d.OkEnabled();
    };
    Key(keys::Space);
    EXPECT_EQ(LastLogged().Kind, 1017);
    EXPECT_NE(game.Away().Court.IndexOfId(210), -1);
    EXPECT_EQ(game.Home().ActivePlayer, -1); // selections are cleared either way
    EXPECT_EQ(console->View().home.highlightedRow, -1);
}

TEST_F(Dialogs, PlayedTimeCorrection) {
    // Six ticks of one 15-second unit each give every starter 01:30.
    for (int i = 0; i < 6; ++i)
        Click(225, 200);
    PlayedTimeCorrection p(game);
    ASSERT_EQ(p.Rows(1).size(), 13u);
    EXPECT_EQ(p.Rows(1)[0].rowName, "CSAPAT_1_CSAPAT_0");
    EXPECT_EQ(p.Rows(1)[5].rowName, "CSAPAT_1_CSERECSAPAT_0");
    EXPECT_EQ(p.Rows(1)[0].field, "01:30");
    EXPECT_EQ(p.Rows(1)[5].field, "00:00");
    // The expected total is in units: five starters times six units is 30, which TotalText shows
    // as 30 × 15 s = 07:30.
    EXPECT_EQ(p.ExpectedTotal(), 30);
    EXPECT_TRUE(p.TotalCorrect(1));
    EXPECT_EQ(p.TotalText(1), "07:30");
    p.Down(1, 5);
    EXPECT_EQ(p.Rows(1)[5].field, "00:00"); // never below 0
    // Up adds one unit, so 01:30 becomes 01:45 and the away total moves to 31.
    p.Up(2, 0);
    EXPECT_EQ(p.Rows(2)[0].field, "01:45");
    EXPECT_FALSE(p.TotalCorrect(2));
    const size_t queued = game.SendQueue.size();
    EXPECT_FALSE(p.Ok()); // a wrong away total changes nothing
    // The away player with jersey 4 still has 6 units, because a refused Ok writes nothing.
    EXPECT_EQ(AwayCourt(4).PlayedTime, 6);
    EXPECT_EQ(game.SendQueue.size(), queued);
    // Taking one unit from another away row brings the total back to 30. Ok then writes the edited
    // rows into the players, queues messages and saves once.
    p.Down(2, 1);
    EXPECT_TRUE(p.TotalCorrect(2));
    const int before = saves;
    EXPECT_TRUE(p.Ok());
    EXPECT_EQ(AwayCourt(4).PlayedTime, 7);
    EXPECT_EQ(AwayCourt(5).PlayedTime, 5);
    EXPECT_GT(game.SendQueue.size(), queued);
    EXPECT_EQ(saves, before + 1);
    // The reader turns mm:ss into 15-second units: 2:45 is 165 s / 15 = 11, and 100:15 is 6015 s /
    // 15 = 401. A three-digit minute is accepted.
    EXPECT_EQ(PlayedTimeCorrection::ReadField("02:45"), 11);
    EXPECT_EQ(PlayedTimeCorrection::ReadField("100:15"), 401);
}

TEST_F(Dialogs, SetTimeFromTheConsole) {
    // The inputs answer the set-time prompts in order. "1534" is capped at 10:00, hence mtime=1000
    // in the queued message, and nullopt cancels the second prompt.
    host.SetTimeInputs = {std::string("1534"), std::nullopt};
    Key(keys::Delete);
    ASSERT_FALSE(game.SendQueue.empty());
    EXPECT_NE(game.SendQueue.back().Message.find("&mtime=1000&"), std::string::npos);
    const size_t queued = game.SendQueue.size();
    Key(keys::Delete); // cancelled
    EXPECT_EQ(game.SendQueue.size(), queued);
}
