#pragma once

// The sender thread: carries the game's live messages to the statistics server, one by one or
// in blocks, and removes a message from the queue only once the server has acknowledged it.

#include "common/HttpClient.h"
#include "config/Properties.h"
#include "net/SendQueueAccess.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace th {

// Sending stopped by a network error comes back by itself: while the game is online the thread
// tries again after a pause that grows with every failed try, as live-statistics clients
// reconnect. The operator's restart stays; switching sending off or on ends the reconnection.
struct ReconnectStatus {
    bool active = false;                // sending is off and a try will come
    bool trying = false;                // a try is under way
    int secondsLeft = 0;                // until the next try, rounded up
    int failedTries = 0;                // since sending stopped
    std::chrono::milliseconds pause{0}; // the pause before the next try
    bool operator==(const ReconnectStatus&) const = default;
};

// The pauses before the tries: a few seconds, growing up to a minute, the last repeating.
inline const std::vector<std::chrono::milliseconds> kReconnectPauses = {
    std::chrono::seconds(5), std::chrono::seconds(10), std::chrono::seconds(20),
    std::chrono::seconds(40), std::chrono::seconds(60)};

// The packet label's state text: "Reconnecting in 8 s", "Reconnecting..." while a try is under
// way, empty when no reconnection is pending. `translate` looks up "FORM" texts.
std::string ReconnectText(const std::function<std::string(std::string_view)>& translate,
                          const ReconnectStatus& status);

// What the sender asks of the main window and the console; each runs through the dispatcher.
struct SenderHooks {
    // The online test (shows "Connected!" / "Not connected!"). Empty: CheckOnline().
    std::function<bool()> checkOnline;
    // Transmission failed for good. Sending is already switched off when it runs; the window
    // saves the game, shows "Network error" and turns the packet label red.
    std::function<void()> handleNetworkError;
    // The packet label: events in the log and messages still queued.
    std::function<void(int all, int toSend)> showPackets;
    // The automatic reconnection after a network error changed what the packet label should
    // tell (each second of the countdown, a try, the end); see ReconnectText.
    std::function<void(const ReconnectStatus&)> showReconnect;
    // The statistics server's state changed with a request (live messages, the final upload):
    // true when the server answered, false when it could not be reached or failed to answer.
    std::function<void(bool reached)> serverReached;
};

// What one pass did.
enum class PassResult {
    Idle,            // no online game, empty queue or sending disabled
    NotConnected,    // offline: network error reported
    DroppedEmpty,    // an empty message was removed unsent
    Acknowledged,    // the server said ok; the messages left the queue
    RequestFailed,   // the request failed; the same message(s) go again next pass
    NotAcknowledged, // block answer without "ok"; counts as an attempt
    Refused,         // one-message answer not starting with "ok": network error reported
    GaveUp,          // retries used up: network error reported
};

enum class UploadOutcome { NotConnected, Refused, Sent };

struct UploadResult {
    UploadOutcome outcome;
    // "Data successfully sent to server." or "Unable to send data to server!", untranslated
    // (translator section "FORM").
    std::string text;
};

// The "All/To send : 120 / 3" text of the packet label; `translate` looks up "FORM" texts.
std::string PacketLabelText(const std::function<std::string(std::string_view)>& translate, int all,
                            int toSend);

class TTallyhoopSender {
public:
    TTallyhoopSender(SendQueueAccess& queue, Dispatcher dispatch, SenderHooks hooks,
                     TfrmProperties settings, HttpTimeouts timeouts = {});
    ~TTallyhoopSender(); // stops the thread and waits for it
    TTallyhoopSender(const TTallyhoopSender&) = delete;
    TTallyhoopSender& operator=(const TTallyhoopSender&) = delete;

    // Starts the thread (Execute). Stop ends it promptly, also in the middle of a request.
    void Start();
    void Stop();
    bool Running() const { return thread_.joinable(); }

    // The window's switch that allows sending; read by the thread without a lock. Either way
    // it ends a pending reconnection: the operator or a dialog decides now.
    void SetSendingEnabled(bool enabled);
    bool SendingEnabled() const { return sendingEnabled_; }
    // The operator's restart from the packet label (on the owner thread): sending on, counts
    // shown.
    void Restart();

    // New settings after the settings dialog's OK; the next pass uses them.
    void SetSettings(const TfrmProperties& settings, HttpTimeouts timeouts);

    // One pass without the pause that follows it; an exception of a hook or of the queue
    // reaches the caller.
    PassResult RunPass();
    // One pass and then the pause of SLEEPTIME_BW_SEND; exceptions are absorbed (the thread
    // runs this).
    void SendPass();

    // The final upload, on the calling thread (the owner thread): `zipFile` is the game archive,
    // `summary` the game summary text. A failed request or an unreadable archive throws.
    UploadResult UploadGame(const std::filesystem::path& zipFile, const std::string& summary);
    UploadResult UploadGameBytes(const std::string& zipBytes, const std::string& summary);

    // Sender state of the thread's passes (for the tests and the console).
    int Attempts() const { return state_.Attempts; }
    bool Connected() const { return state_.Connected; }

    // The pauses before the automatic tries after a network error (the last one repeats);
    // empty: only the operator's restart resumes sending.
    void SetReconnectPauses(std::vector<std::chrono::milliseconds> pauses);
    // Where the reconnection stands (any thread).
    ReconnectStatus Reconnect() const;

private:
    struct State {
        bool Connected = false;
        std::string CurrentMessage;
        int Attempts = 0;
        int PendingCount = 0;
        int ReadIndex = 0;
        bool Online = false; // the pass found an online game
        bool Trial = false;  // a reconnection try: ignores the switch, reports no error
    };
    struct Reconnection {
        bool active = false, trying = false;
        int failedTries = 0;
        std::chrono::milliseconds pause{0};
        std::chrono::steady_clock::time_point due;
    };
    struct Config {
        TfrmProperties settings;
        HttpTimeouts timeouts;
    };

    void Execute();
    Config CurrentConfig() const;
    PassResult Pass(State& st, bool blockOnly);
    PassResult OneMessagePass(State& st, const Config& cfg);
    PassResult BlockPass(State& st, const Config& cfg);
    bool CheckConnection(State& st);
    void HandleNetworkError(State& st);
    void ArmReconnect();
    bool ReconnectDue() const;
    void TryReconnect();
    // Tells the window when the status text changed since it last heard (the thread's only).
    void NotifyReconnect();
    ReconnectStatus StatusLocked() const;
    void ShowPackets();
    void ServerReached(bool reached);
    void Sleep(int ms);
    // Block passes on the calling thread until the queue is empty or sending stops.
    void DrainForUpload();
    UploadResult Upload(const std::function<std::string()>& zipBytes, const std::string& summary);

    SendQueueAccess& queue_;
    Dispatcher dispatch_;
    SenderHooks hooks_;
    mutable std::mutex configMutex_;
    Config config_;
    State state_;

    mutable std::mutex reconnectMutex_;
    std::vector<std::chrono::milliseconds> pauses_ = kReconnectPauses;
    Reconnection reconnect_;
    ReconnectStatus shown_; // last told to showReconnect

    // The server's state last told to serverReached: -1 not yet, 0 unreachable, 1 reached.
    std::atomic<int> reached_{-1};
    std::atomic<bool> sendingEnabled_{true};
    std::atomic<bool> stop_{false};
    std::atomic<bool> draining_{false};
    std::mutex sleepMutex_;
    std::condition_variable sleepCv_;
    std::thread thread_;
};

} // namespace th
