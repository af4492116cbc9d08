/*
 * Implements the send-queue access over a TGame that is looked up anew through `current_` on every
 * call, so each method copes with there being no game: counts read as 0, the code as empty, and
 * changes do nothing. Acknowledged entries are removed from the front only while their address,
 * event id and text still match what the sender read. LockingDispatcher runs the function on the
 * caller's own thread while holding the given mutex.
 */
#include "net/SendQueueAccess.h"

#include "model/Game.h"

#include <iterator>

namespace th {

GameQueueAccess::GameQueueAccess(std::function<TGame*()> current,
                                 std::function<void(TGame&)> afterRemove)
    : current_(std::move(current)), afterRemove_(std::move(afterRemove)) {}

GameQueueAccess::GameQueueAccess(TGame& game, std::function<void(TGame&)> afterRemove)
    : GameQueueAccess([&game] { return &game; }, std::move(afterRemove)) {}

bool GameQueueAccess::HasOnlineGame() const {
    TGame* g = current_();
    return g && g->Online;
}

void GameQueueAccess::SetOnline(bool online) {
    if (TGame* g = current_())
        g->Online = online ? 1 : 0;
}

int GameQueueAccess::PendingCount() const {
    TGame* g = current_();
    return g ? int(g->SendQueue.size()) : 0;
}

std::optional<QueuedMessage> GameQueueAccess::MessageAt(int index) const {
    TGame* g = current_();
    if (!g || index < 0 || size_t(index) >= g->SendQueue.size())
        return std::nullopt;
    const TGameEvent& e = *std::next(g->SendQueue.begin(), index);
    // `entry` is the element's own address, which RemoveFront later compares to recognise it.
    return QueuedMessage{e.Message, &e, e.EventID};
}

int GameQueueAccess::RemoveFront(const std::vector<QueuedMessage>& acknowledged) {
    TGame* g = current_();
    if (!g)
        return 0;
    int removed = 0;
    for (const QueuedMessage& expected : acknowledged) {
        if (g->SendQueue.empty())
            break;
        const TGameEvent& front = g->SendQueue.front();
        // A mismatch skips that acknowledgement instead of ending the loop: with [A, B]
        // acknowledged and A already gone, B is at the front and is still removed.
        if (&front != expected.entry || front.EventID != expected.eventId ||
            front.Message != expected.message)
            continue; // gone already (another drain took it)
        g->SendQueue.RemoveFirst(1);
        ++removed;
    }
    // Runs once per call, only when at least one entry left.
    if (removed > 0 && afterRemove_)
        afterRemove_(*g);
    return removed;
}

int GameQueueAccess::EventLogCount() const {
    TGame* g = current_();
    return g ? int(g->EventLog.size()) : 0;
}

std::string GameQueueAccess::GameCode() const {
    TGame* g = current_();
    return g ? g->GameCode : std::string();
}

Dispatcher LockingDispatcher(std::mutex& lock) {
    return [&lock](const std::function<void()>& fn) {
        std::lock_guard guard(lock);
        fn();
    };
}

} // namespace th
