#pragma once

// What the sender needs of the game's send queue. Every call is made on the queue's owner thread
// (through the sender's dispatcher), never concurrently with the recorder.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace th {

class TGame;

// One queue entry as the sender saw it. `entry` and `eventId` identify it again at removal, so
// an entry is only removed while it is still the one that was sent.
struct QueuedMessage {
    std::string message; // stored form: SERVER_NAME followed by the query, UTF-8
    const void* entry = nullptr;
    int32_t eventId = 0;
};

class SendQueueAccess {
public:
    virtual ~SendQueueAccess() = default;
    // A game exists and is marked online.
    virtual bool HasOnlineGame() const = 0;
    virtual void SetOnline(bool online) = 0;
    virtual int PendingCount() const = 0;
    // The entry at `index`, nullopt when the queue is shorter.
    virtual std::optional<QueuedMessage> MessageAt(int index) const = 0;
    // Removes each of the `acknowledged` entries, in order, that is at the front when its turn
    // comes; returns how many went. Nothing else is ever removed in their place.
    virtual int RemoveFront(const std::vector<QueuedMessage>& acknowledged) = 0;
    virtual int EventLogCount() const = 0;
    virtual std::string GameCode() const = 0;
};

// The queue of the current game. `current` returns the game or nullptr when there is none;
// `afterRemove` (optional) runs after the messages of an acknowledgement left the queue, e.g. to
// rewrite the not-sent file.
class GameQueueAccess : public SendQueueAccess {
public:
    explicit GameQueueAccess(std::function<TGame*()> current,
                             std::function<void(TGame&)> afterRemove = {});
    // A fixed game.
    explicit GameQueueAccess(TGame& game, std::function<void(TGame&)> afterRemove = {});

    bool HasOnlineGame() const override;
    void SetOnline(bool online) override;
    int PendingCount() const override;
    std::optional<QueuedMessage> MessageAt(int index) const override;
    int RemoveFront(const std::vector<QueuedMessage>& acknowledged) override;
    int EventLogCount() const override;
    std::string GameCode() const override;

private:
    std::function<TGame*()> current_;
    std::function<void(TGame&)> afterRemove_;
};

// Runs a function on the queue owner's thread and waits for it. A call made on the owner thread
// itself runs at once (the final upload drains the queue there).
using Dispatcher = std::function<void(const std::function<void()>&)>;

// The dispatcher of the command-line tool and the tests: a direct call under the given lock
// (the game's lock).
Dispatcher LockingDispatcher(std::mutex& lock);

} // namespace th
