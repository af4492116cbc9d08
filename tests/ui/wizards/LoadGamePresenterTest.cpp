/*
 * Exercises the load-game wizard presenter against folders saved under the app's save directory.
 * Each test writes sample games with SaveSample, sometimes damages, ages or locks their files,
 * then drives the presenter with Next, Back or StartAt. It then checks the step reached, the
 * errors reported and the game the console script receives. Step 1 lists folders, Next from it
 * reaches step 3, a successful load with a console run reaches step 4, and step 5 comes before
 * Finished. FindUnfinishedGame is checked alongside, for which folders it offers to resume.
 */
#include "ui/wizards/LoadGamePresenter.h"

#include "common/Texts.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "tests/ui/wizards/WizardFixture.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace th::test {
namespace {

using ui::LoadGamePresenter;
using ui::ResendChoice;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so tests can compare a file's contents before and after a
// step.
std::string ReadFile(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& f, const std::string& bytes) {
    // The temporary stream is truncated, written and closed within this one statement, so the
    // bytes are on disk before the caller's next line runs.
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
}

class LoadGameTest : public WizardFixture {
protected:
    // A game of five against five with a few inputs; `sent` messages left the queue.
    fs::path SaveSample(const std::string& folder, const std::string& code, size_t sent = 0) {
        TGame g(app->GameSettings());
        g.GameCode = code;
        g.Home().Record.EgyesuletNev = "Home " + code;
        g.Away().Record.EgyesuletNev = "Away " + code;
        for (int side = 1; side <= 2; ++side)
            for (int i = 0; i < 5; ++i) {
                TPlayer p;
                // Side 1 gets IDs 100 to 104 and side 2 gets 200 to 204, so the ten IDs never
                // clash; WebID follows as W100 and so on, and jerseys run 4 to 8 on each side.
                p.JatekosID = side * 100 + i;
                p.WebID = Concat("W", std::to_string(p.JatekosID));
                p.JatekosNev = "Player " + std::to_string(p.JatekosID);
                p.JatekosMezSzam = 4 + i;
                g.Team(side).AddCourtPlayer(p);
            }
        PlayFewInputs(g);
        // Dropping the first `sent` queued messages makes a reload see them as already sent, while
        // the event log still holds every message; the resend test relies on this split.
        g.SendQueue.RemoveFirst(sent);
        // The folder is returned so a test can damage, age or lock its files afterwards.
        const fs::path dir = app->SaveDir() / folder;
        fs::create_directories(dir);
        SaveGame(g, dir);
        return dir;
    }
    // Collects each event's message text in order, so logs and queues compare as plain string
    // vectors.
    std::vector<std::string> Messages(const TEventList& list) {
        std::vector<std::string> out;
        for (const auto& e : list)
            out.push_back(e.Message);
        return out;
    }
};

TEST_F(LoadGameTest, GridListsGamesAndTheReasonOfADamagedOne) {
    // The folder names are picked so that a_bad is expected at row 0 and b_game at row 1, while
    // c_empty, which has no general file, gets no row.
    SaveSample("b_game", "ABC123");
    const fs::path bad = SaveSample("a_bad", "BAD999");
    // Five bytes in place of the general file damage it; the row's problem text and the later
    // error must both name that file.
    WriteFile(bad / "general_BAD999.dat", "short");
    fs::create_directories(app->SaveDir() / "c_empty");
    WriteFile(app->SaveDir() / "c_empty" / "hazai_X.dat", ""); // no general file: not a game

    LoadGamePresenter p(*services, console, prompts);
    ASSERT_EQ(p.Rows().size(), 2u);
    EXPECT_EQ(p.Rows()[0].folder, "a_bad");
    EXPECT_NE(p.Rows()[0].problem.find("general_BAD999.dat"), std::string::npos);
    const auto& good = p.Rows()[1];
    EXPECT_EQ(good.folder, "b_game");
    EXPECT_EQ(good.code, "ABC123");
    EXPECT_EQ(good.home, "Home ABC123");
    EXPECT_EQ(good.away, "Away ABC123");
    EXPECT_TRUE(good.problem.empty());

    // The damaged row cannot be chosen.
    p.SelectRow(0);
    p.SetOnline(true);
    // Next on the damaged row keeps step 1 and reports exactly one error.
    p.Next();
    EXPECT_EQ(p.CurrentStep(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("general_BAD999.dat"), std::string::npos);
}

TEST_F(LoadGameTest, ResendChoicesGiveTheQueue) {
    // With sent = 3, the first three messages count as already sent.
    const fs::path dir = SaveSample("g", "RES001", 3);
    const auto saved = LoadGameFolder(dir);
    const auto log = Messages(saved->EventLog);
    // The messages still waiting after the first three; the Missing choice must put exactly these
    // in the queue.
    std::vector<std::string> waiting(log.begin() + 3, log.end());
    ASSERT_GT(log.size(), 3u);

    struct Case {
        bool online;
        ResendChoice choice;
        std::vector<std::string> queue;
    };
    // Online with All resends the whole log, online with Missing only the waiting part, and
    // offline sends nothing, whatever the choice.
    for (const Case& c :
         {Case{true, ResendChoice::All, log}, Case{true, ResendChoice::Missing, waiting},
          Case{false, ResendChoice::All, {}}}) {
        LoadGamePresenter p(*services, console, prompts);
        p.SetOnline(c.online);
        // The offline case never sets a resend choice.
        if (c.online)
            p.SetResend(c.choice);
        p.Next();
        ASSERT_EQ(p.CurrentStep(), 3);
        std::vector<std::string> queue;
        // The script copies the queue at the moment the console runs, so it shows what the load
        // prepared.
        console.script = [&](TGame& game) { queue = Messages(game.SendQueue); };
        p.Next();
        ASSERT_EQ(p.CurrentStep(), 4);
        EXPECT_EQ(queue, c.queue);
        // Online is stored as 1 or 0.
        EXPECT_EQ(services->Game().Online, c.online ? 1 : 0);
        EXPECT_EQ(sending.back(), true);
    }
    EXPECT_EQ(asked.size(), 1u); // only the offline load asked
}

TEST_F(LoadGameTest, OldEventsFileOfSixThousandBytes) {
    const fs::path dir = SaveSample("old", "OLD600");
    // Ten events in the older 600-byte form: the record without its last field, the sub-event.
    const std::string current = ReadFile(dir / "events_OLD600.dat");
    // Each current event record is 604 bytes, so ten records need at least 6040 bytes.
    ASSERT_GE(current.size(), 10u * 604);
    std::string old;
    for (size_t i = 0; i < 10; ++i)
        old += current.substr(i * 604, 600);
    ASSERT_EQ(old.size(), 6000u);
    WriteFile(dir / "events_OLD600.dat", old);

    LoadGamePresenter p(*services, console, prompts);
    p.SetOnline(true);
    p.SetResend(ResendChoice::All);
    p.Next();
    size_t events = 0, queued = 0;
    int32_t counter = 0;
    bool subEventsZero = true;
    console.script = [&](TGame& game) {
        events = game.EventLog.size();
        queued = game.SendQueue.size();
        counter = game.EventCounter;
        for (const auto& e : game.EventLog)
            subEventsZero = subEventsZero && e.SubEvent == 0;
    };
    p.Next();
    EXPECT_EQ(p.CurrentStep(), 4);
    EXPECT_EQ(events, 10u);
    // All ten old events are queued because the All choice resends the whole log.
    EXPECT_EQ(queued, 10u);
    EXPECT_TRUE(subEventsZero);
    // The counter resumes one past the last loaded EventID, so a new event does not reuse an ID.
    EXPECT_EQ(counter, services->Game().EventLog.back().EventID + 1);
}

TEST_F(LoadGameTest, ABadFileLeavesStepOneAndAFreshGame) {
    const fs::path dir = SaveSample("g", "BROKEN1");
    // One hundred bytes of filler damage the vendeg file, while the general file stays intact, so
    // the folder is still listed and chosen.
    WriteFile(dir / "vendeg_BROKEN1.dat", std::string(100, 'x'));

    LoadGamePresenter p(*services, console, prompts);
    p.SetOnline(true);
    p.Next();
    ASSERT_EQ(p.CurrentStep(), 3);
    // The load fails at step 3 and goes back to step 1 without running the console; the services
    // then hold a fresh game with no code, court players or events.
    p.Next();
    EXPECT_EQ(p.CurrentStep(), 1);
    EXPECT_EQ(console.runs, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("vendeg_BROKEN1.dat"), std::string::npos);
    const TGame& game = services->Game();
    EXPECT_TRUE(game.GameCode.empty());
    EXPECT_TRUE(game.Home().Court.empty());
    EXPECT_TRUE(game.EventLog.empty());
}

TEST_F(LoadGameTest, ContinueCheckAndEnd) {
    const fs::path dir = SaveSample("g", "CONT01");
    LoadGamePresenter p(*services, console, prompts);
    p.SetOnline(true);
    p.Next();
    EXPECT_TRUE(p.BackEnabled());
    // Back from step 3 returns to the folder list, and the second Next reaches step 3 again.
    p.Back();
    EXPECT_EQ(p.CurrentStep(), 1);
    p.Next();
    console.script = [](TGame& game) { game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0); };
    p.Next();
    ASSERT_EQ(p.CurrentStep(), 4);
    EXPECT_EQ(app->GameDir(), dir);
    // Closing is refused on step 4 and allowed on step 5.
    EXPECT_FALSE(p.RequestClose());
    EXPECT_TRUE(p.Closing().Minutes().TotalCorrect(1));
    EXPECT_EQ(p.Closing().Minutes().ExpectedTotal(), 25);
    p.Next();
    ASSERT_EQ(p.CurrentStep(), 5);
    EXPECT_TRUE(p.RequestClose());
    EXPECT_EQ(p.NextCaption(), services->Translate("Befejezés"));
    p.Next();
    EXPECT_TRUE(p.Finished());
    EXPECT_TRUE(errors.empty());

    const auto loaded = LoadGameFolder(dir);
    // The saved folder reads back with five elapsed units and ends with the kod=1102 message.
    EXPECT_EQ(loaded->ElapsedUnits, 5);
    EXPECT_NE(loaded->EventLog.back().Message.find("kod=1102"), std::string::npos);
}

TEST_F(LoadGameTest, UnfinishedGameToOffer) {
    const fs::path ended = SaveSample("ended", "END001");
    {
        auto g = LoadGameFolder(ended);
        // A game saved after SendGameEnd is no longer offered.
        g->SendGameEnd();
        SaveGame(*g, ended);
    }
    EXPECT_TRUE(ui::FindUnfinishedGame(app->SaveDir()).dir.empty());

    const fs::path open = SaveSample("open", "OPEN01", 2);
    const auto found = ui::FindUnfinishedGame(app->SaveDir());
    EXPECT_EQ(found.dir, open);
    EXPECT_EQ(found.code, "OPEN01");
    // The open game with two messages sent is offered, with its code and online flag.
    EXPECT_TRUE(found.online);

    // Written more than twelve hours ago: not offered.
    for (const auto& e : fs::directory_iterator(open))
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(13));
    EXPECT_TRUE(ui::FindUnfinishedGame(app->SaveDir()).dir.empty());

    // Straight to step 3 with the missing data chosen.
    SaveSample("open2", "OPEN02");
    LoadGamePresenter p(*services, console, prompts);
    // StartAt skips the list and lands on step 3 with the given resend choice.
    p.StartAt(app->SaveDir() / "open2", ResendChoice::Missing);
    EXPECT_EQ(p.CurrentStep(), 3);
    EXPECT_EQ(p.Resend(), ResendChoice::Missing);
    p.Next();
    EXPECT_EQ(p.CurrentStep(), 4);
}

// --continue, the crash-recovery offer and the dialog alike: a folder another program records is
// neither offered nor opened, and nothing of it is written.
TEST_F(LoadGameTest, AFolderRecordedByAnotherProgramIsRefused) {
    const fs::path dir = SaveSample("busy", "BUSY01", 1);
    const std::string saved = ReadFile(dir / "events_BUSY01.dat");
    {
        // The lock is held only inside this block; its program name and this process's ID appear
        // in the refusal because the lock is taken in the test's own process.
        GameFolderLock other(dir, "Tallyhoop");
        EXPECT_TRUE(ui::FindUnfinishedGame(app->SaveDir()).dir.empty());
        LoadGamePresenter p(*services, console, prompts);
        p.StartAt(dir, ResendChoice::Missing);
        p.Next();
        EXPECT_EQ(p.CurrentStep(), 1);
        EXPECT_EQ(console.runs, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(" is being recorded by Tallyhoop (process " +
                                 std::to_string(::getpid()) + ") since "),
                  std::string::npos)
            << errors[0];
        // The refused folder is never made the game folder, so the late save below writes nothing
        // into it.
        EXPECT_TRUE(app->GameDir().empty());
        services->SaveGame(); // what a late save would do
        // The events file is unchanged byte for byte.
        EXPECT_EQ(ReadFile(dir / "events_BUSY01.dat"), saved);
    }
    // Once the lock is released, the same folder is offered again and loads through to step 4.
    EXPECT_EQ(ui::FindUnfinishedGame(app->SaveDir()).dir, dir);
    LoadGamePresenter p(*services, console, prompts);
    p.StartAt(dir, ResendChoice::Missing);
    p.Next();
    EXPECT_EQ(p.CurrentStep(), 4);
}

} // namespace
} // namespace th::test
