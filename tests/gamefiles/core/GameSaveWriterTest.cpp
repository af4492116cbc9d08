#include "gamefiles/core/GameSaveWriter.h"

#include "common/SaveFile.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace th {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

struct Failures {
    std::mutex lock;
    std::vector<std::string> messages;
    void Add(const std::string& m) {
        std::lock_guard guard(lock);
        messages.push_back(m);
    }
    size_t Count() {
        std::lock_guard guard(lock);
        return messages.size();
    }
};

TEST(GameSaveWriter, ManySavesEndAsTheLastGameOnDisk) {
    TempDir dir;
    auto g = sample::GameWithEvents(10);
    Failures failures;
    {
        GameSaveWriter writer(dir.path, [&](const std::string& m) { failures.Add(m); });
        for (int i = 0; i < 60; ++i) {
            sample::Step(*g, i);
            // Some held until the window starts them, as the console does after a paint.
            writer.Save(*g, i % 3 == 0);
            if (i % 6 == 0)
                writer.Start();
        }
        EXPECT_EQ(writer.Flush(), std::nullopt); // a held save is written too
        EXPECT_GE(writer.Written(), 1u);
        EXPECT_LE(writer.Written(), 60u);
        // What is on disk is byte for byte what a direct save of the same game writes.
        const GameFileBytes expected = EncodeGame(*g);
        const auto names = expected.names.All();
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadFileBytes(dir.path / *names[i]), expected.bytes[i].Flat()) << *names[i];
        sample::Step(*g, 61);
        writer.Save(*g); // the destructor waits for this one
    }
    EXPECT_EQ(LoadGameFolder(dir.path, sample::Settings())->EventLog.size(), g->EventLog.size());
    EXPECT_EQ(failures.Count(), 0u);
}

TEST(GameSaveWriter, FailuresAreReportedAndTheNextSaveCarriesEverything) {
    TempDir root;
    const fs::path dir = root.path / "game";
    auto g = sample::GameWithEvents(20);
    Failures failures;
    GameSaveWriter writer(dir, [&](const std::string& m) { failures.Add(m); });

    // The folder is missing: reported with the file's name, nothing thrown at the caller.
    writer.Save(*g);
    const auto error = writer.Flush();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("general_TST1.dat"), std::string::npos) << *error;
    EXPECT_EQ(failures.Count(), 1u);
    EXPECT_EQ(writer.Written(), 0u);

    // A game the reader would refuse is refused before it is handed over.
    const int32_t length = g->GameLength();
    g->SetGameLength(0);
    writer.Save(*g);
    const auto refused = writer.Flush();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("quarter length 0"), std::string::npos) << *refused;
    EXPECT_EQ(failures.Count(), 2u);
    g->SetGameLength(length);

    // Once the disk is back, the next save holds every event recorded meanwhile.
    fs::create_directories(dir);
    sample::Step(*g, 1);
    writer.Save(*g);
    EXPECT_EQ(writer.Flush(), std::nullopt);
    auto loaded = LoadGameFolder(dir, sample::Settings());
    EXPECT_EQ(loaded->EventLog.ToVector(), g->EventLog.ToVector());
    EXPECT_EQ(loaded->Score(), g->Score());
}

// The kept encoding appends what was added and starts again after any other change; whatever the
// lists went through, it equals a fresh encoding byte for byte.
TEST(GameSaveWriter, KeptEventEncodingFollowsEveryKindOfChange) {
    auto g = sample::GameWithEvents(30);
    GameEncoding kept;
    GameFileBytes bytes;
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        EncodeGameInto(*g, bytes, &kept);
        const GameFileBytes fresh = EncodeGame(*g);
        EXPECT_EQ(bytes.bytes[5].Flat(), fresh.bytes[5].Flat());
        EXPECT_EQ(bytes.bytes[6].Flat(), fresh.bytes[6].Flat());
    };
    expectFresh("first save");
    for (int i = 30; i < 40; ++i)
        sample::Step(*g, i);
    expectFresh("added events");
    const int32_t last = g->EventLog.back().EventID;
    TGameEvent changed = g->EventLog.back();
    changed.Message += "&x=1";
    g->EventLog.Replace(changed);
    expectFresh("replaced the last event");
    g->EventLog.Find(g->EventLog.front().EventID)->SubEvent = 7; // changed in place
    expectFresh("changed through Find");
    g->EventLog.Remove(last);
    sample::Step(*g, 41); // as many events as before, other contents
    expectFresh("removed one, added one");
    g->SendQueue.RemoveFirst(3);
    expectFresh("the sender took three");
    g->SendQueue.Clear();
    sample::Step(*g, 42);
    expectFresh("cleared and added");
    // Another game's lists never pass for this one's.
    auto other = sample::GameWithEvents(60);
    EncodeGameInto(*other, bytes, &kept);
    EXPECT_EQ(bytes.bytes[5].Flat(), EncodeGame(*other).bytes[5].Flat());
    expectFresh("back to the first game");
}

} // namespace
} // namespace th
