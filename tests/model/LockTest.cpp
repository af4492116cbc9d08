/*
 * Checks when the game guards its send queue and event log with Lock: online, AddEvent and
 * QueueEvent wait while the test holds it; offline, AddEvent and ReplaceEvent finish even while it
 * is held. A separate test, with no lock, covers TEventList lookup, replacement and removal by id.
 */
#include "GameFixture.h"
#include "common/Texts.h"

#include <chrono>
#include <future>

namespace th::test {
namespace {

using namespace std::chrono_literals;

class LockTest : public GameFixture {};

TEST_F(LockTest, OnlineGameTakesTheLockAroundQueueAndLog) {
    game->Online = 1;
    std::unique_lock<std::mutex> sender(game->Lock);
    auto adding = std::async(std::launch::async, [&] {
        game->AddEvent(TGameEvent::Plain(1, evPlainMessage, 0));
        game->QueueEvent(TGameEvent::Plain(2, evPlainMessage, 0));
    });
    // The timeout shows the worker is blocked on Lock, so SendQueue is still empty.
    EXPECT_EQ(adding.wait_for(100ms), std::future_status::timeout);
    EXPECT_TRUE(game->SendQueue.empty());
    sender.unlock();
    adding.get();
    EXPECT_EQ(game->SendQueue.size(), 2u);
    // AddEvent both logs and queues while QueueEvent only queues, so two calls leave two queued
    // events and one logged.
    EXPECT_EQ(game->EventLog.size(), 1u);
}

TEST_F(LockTest, OfflineGameLeavesTheLockAlone) {
    std::unique_lock<std::mutex> held(game->Lock);
    auto adding = std::async(std::launch::async, [&] {
        game->AddEvent(TGameEvent::Plain(1, evPlainMessage, 0));
        TGameEvent ev = TGameEvent::Plain(1, evPlainMessage, 0);
        ev.Message = 'x';
        game->ReplaceEvent(ev);
    });
    ASSERT_EQ(adding.wait_for(5s), std::future_status::ready);
    adding.get();
    EXPECT_EQ(game->EventLog.front().Message, "x");
    EXPECT_EQ(game->SendQueue.size(), 2u);
}

TEST(EventListTest, OrderLookupAndRemoval) {
    TEventList list;
    for (int id : {3, 1, 2, 1}) {
        TGameEvent ev = TGameEvent::Plain(id, evPlainMessage, 0);
        ev.Message = Concat("m", std::to_string(list.size()));
        list.Add(ev);
    }
    EXPECT_EQ(list.Find(1)->Message, "m1");
    TGameEvent changed = TGameEvent::Plain(1, evPlainMessage, 0);
    changed.Message = 'c';
    // Replace rewrote both id-1 entries and reports 2; Remove then drops the earlier of them.
    EXPECT_EQ(list.Replace(changed), 2u);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.Find(1)->Message, "c");
    EXPECT_EQ(list.size(), 3u);
    // Only the last-added id-1 entry, now holding "c", survives the cut.
    list.RemoveFirst(2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().EventID, 1);
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_FALSE(list.Remove(7));
}

} // namespace
} // namespace th::test
