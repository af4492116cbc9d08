#include "session/ConsoleSession.h"

#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/support/TempDir.h"

#include <stdexcept>

namespace th {
namespace {

using console::testing::ConsoleTest;

ConsoleSessionHooks AllHooks(std::vector<std::string>& calls) {
    ConsoleSessionHooks h;
    h.printDialog = [&calls] {
        calls.push_back("printDialog");
        return true;
    };
    h.printAll = [&calls] { calls.push_back("printAll"); };
    h.printStatistics = [&calls] { calls.push_back("printStatistics"); };
    h.sendingEnabled = [] { return true; };
    h.setSendingEnabled = [&calls](bool on) { calls.push_back(on ? "sendOn" : "sendOff"); };
    h.exitProgram = [&calls] { calls.push_back("exit"); };
    return h;
}

class ConsoleSessionTest : public ConsoleTest {
protected:
    std::vector<std::string> calls;
};

TEST_F(ConsoleSessionTest, RefusesToOpenWithoutEveryHook) {
    using Clear = void (*)(ConsoleSessionHooks&);
    const std::pair<const char*, Clear> cases[] = {
        {"printDialog", [](ConsoleSessionHooks& h) { h.printDialog = {}; }},
        {"printAll", [](ConsoleSessionHooks& h) { h.printAll = {}; }},
        {"printStatistics", [](ConsoleSessionHooks& h) { h.printStatistics = {}; }},
        {"sendingEnabled", [](ConsoleSessionHooks& h) { h.sendingEnabled = {}; }},
        {"setSendingEnabled", [](ConsoleSessionHooks& h) { h.setSendingEnabled = {}; }},
        {"exitProgram", [](ConsoleSessionHooks& h) { h.exitProgram = {}; }},
    };
    for (const auto& [name, clear] : cases) {
        ConsoleSessionHooks hooks = AllHooks(calls);
        clear(hooks);
        try {
            ConsoleSession session(game, nullptr, settings, host, clock, std::move(hooks));
            ADD_FAILURE() << "opened without " << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // A refused session leaves the game without a console.
        EXPECT_EQ(dynamic_cast<console::LiveConsole*>(&game.Console()), nullptr);
    }
}

// A game saved in the interval after a period end and loaded again (Load game, crash recovery,
// --continue) opens where it stood: the interval shown, the histories filled, and the next
// tick starts the next period without asking again whether the period is over.
TEST_F(ConsoleSessionTest, AGameContinuedInTheIntervalGoesOnWhereItStood) {
    Open();
    HomeTick();
    SelectHomeRow(1);
    Click(480, 425); // a made shot near the basket
    while (game.ElapsedUnits < 40)
        HomeTick();
    ASSERT_TRUE(console->View().periodEndButtons);
    HomeTick(); // the period-end button: answered Yes
    ASSERT_TRUE(console->View().intermission);
    test::TempDir dir;
    SaveGame(game, dir.path);
    console.reset();

    TGame loaded(game.Settings);
    LoadGameInto(loaded, dir.path);
    ConsoleSession session(loaded, nullptr, settings, host, clock, AllHooks(calls));
    session.Open();
    console::LiveConsole& c = session.Console();
    EXPECT_TRUE(c.View().intermission);
    EXPECT_TRUE(c.InputLocked);
    EXPECT_FALSE(c.View().periodEndButtons);
    EXPECT_EQ(loaded.ClockText, game.ClockText);
    std::vector<std::string> shown;
    for (const auto& line : c.View().home.history)
        shown.push_back(line.text);
    // The shot, under the number of its line; clock ticks are not shown after a load.
    EXPECT_EQ(shown.front(), "1: 0.m 4 Anna: " + game.Translate("FORM", "sikeres közeli"));
    // The event recorded before the load can be found in the history again.
    EXPECT_FALSE(c.History(1).Items.empty());

    const int questions = static_cast<int>(
        std::count(host.Calls.begin(), host.Calls.end(), std::string("ConfirmPeriodEnd")));
    c.SecondPointer(kHomeTickX, kHomeTickY, console::pbLeft);
    c.SecondPointer(kHomeTickX, kHomeTickY, 0);
    EXPECT_EQ(std::count(host.Calls.begin(), host.Calls.end(), std::string("ConfirmPeriodEnd")),
              questions);
    EXPECT_FALSE(c.View().intermission);
    EXPECT_EQ(loaded.CurrentPeriod, 2);
}

TEST_F(ConsoleSessionTest, PrintingPausesSendingAndOutsideProblemsShowOnTheConsole) {
    game.Online = 1;
    ConsoleSession session(game, nullptr, settings, host, clock, AllHooks(calls));
    session.Open();
    console::LiveConsole& c = session.Console();
    calls.clear();
    c.PrintAll();
    c.PrintStatistics();
    EXPECT_EQ(calls, (std::vector<std::string>{"sendOff", "printAll", "sendOn", "sendOff",
                                               "printStatistics", "sendOn"}));

    // Sending stopped: the label asks for the restart and tells the next try of its own, until
    // sending runs again.
    bool sending = false;
    ConsoleSessionHooks hooks = AllHooks(calls);
    hooks.sendingEnabled = [&sending] { return sending; };
    ConsoleSession stopped(game, nullptr, settings, host, clock, std::move(hooks));
    stopped.Open();
    stopped.Reconnecting("Reconnecting in 8 s");
    EXPECT_TRUE(stopped.Console().View().packets.red);
    EXPECT_EQ(stopped.Console().View().packets.text, "Restart data sending! Reconnecting in 8 s");
    stopped.PacketsChanged();
    EXPECT_TRUE(stopped.Console().View().packets.red);
    sending = true;
    stopped.PacketsChanged();
    EXPECT_FALSE(stopped.Console().View().packets.red);
    EXPECT_NE(stopped.Console().View().packets.text.find(" / "), std::string::npos);

    // A failed save stays until a save succeeds; a passing problem does not replace it.
    session.SaveFailed("Save/G1: disk full");
    EXPECT_TRUE(c.View().notice.lasting);
    EXPECT_NE(c.View().notice.text.find("disk full"), std::string::npos);
    session.FileProblem("Dump/GameDumpData.dat: read-only");
    c.ViewModel().DismissNotice();
    EXPECT_NE(c.View().notice.text.find("disk full"), std::string::npos);
    session.SaveSucceeded();
    EXPECT_TRUE(c.View().notice.text.empty());
    session.FileProblem("Dump/GameDumpData.dat: read-only");
    EXPECT_EQ(c.View().notice.text, "Dump/GameDumpData.dat: read-only");
    c.ViewModel().DismissNotice();
    EXPECT_TRUE(c.View().notice.text.empty());
}

} // namespace
} // namespace th
