/*
 * Runs the sender loop: Execute repeats SendPass, which either makes a due reconnection try or a
 * normal pass, then sleeps SleeptimeBwSend on a condition variable that Stop interrupts. A pass
 * touches the queue only through the dispatcher, sends one message by GET when fewer than six are
 * pending or block upload is disabled, otherwise posts a block of up to 20, and removes sent
 * entries only after an ok answer. Failures go to HandleNetworkError, which switches sending off,
 * calls the window's hook and arms a reconnection whose pause grows with each failed try. Settings
 * are copied under configMutex_, reconnection state is kept under reconnectMutex_, and the final
 * upload drains the queue on the owner thread while draining_ keeps the thread's passes out.
 */
#include "net/TallyhoopSender.h"

#include "common/Cp1250.h"
#include "common/SaveFile.h"
#include "config/ProxySettings.h"
#include "model/GameSettings.h"
#include "net/MimeBase64.h"
#include "net/NetworkStatus.h"
#include "net/ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace th {

namespace {

const char* const kUploadSent = "Data successfully sent to server.";
const char* const kUploadFailed = "Unable to send data to server!";

// Case-insensitive, so "OK", "ok" or "Ok..." at the start acknowledges a single message; a body
// shorter than two bytes never does.
bool StartsWithOk(const std::string& body) {
    return body.size() >= 2 && std::toupper((unsigned char)body[0]) == 'O' &&
           std::toupper((unsigned char)body[1]) == 'K';
}

// Case-sensitive and anywhere in the body, unlike StartsWithOk: an answer of only "OK" does not
// acknowledge a block or an upload.
bool ContainsOk(const std::string& body) {
    return body.find("ok") != std::string::npos;
}

int BlockSize(int pending) {
    // The block shrinks with the backlog and never exceeds it: 25 pending gives 20, 12 gives 10, 7
    // gives 5, 3 gives 3.
    int size = pending > 20 ? 20 : pending > 15 ? 15 : pending > 10 ? 10 : 5;
    return std::min(size, pending);
}

} // namespace

std::string PacketLabelText(const std::function<std::string(std::string_view)>& translate, int all,
                            int toSend) {
    // Without a translator the keys themselves show, giving "All/To send : 120 / 3".
    auto tr = [&](std::string_view key) { return translate ? translate(key) : std::string(key); };
    return tr("All") + "/" + tr("To send") + " : " + std::to_string(all) + " / " +
           std::to_string(toSend);
}

std::string ReconnectText(const std::function<std::string(std::string_view)>& translate,
                          const ReconnectStatus& status) {
    auto tr = [&](std::string_view key) { return translate ? translate(key) : std::string(key); };
    if (!status.active)
        return {};
    if (status.trying)
        return tr("Reconnecting...");
    std::string text = tr("Reconnecting in %1 s");
    // Only the first "%1" is replaced; a translation without one is shown as it stands.
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(status.secondsLeft));
    return text;
}

TTallyhoopSender::TTallyhoopSender(SendQueueAccess& queue, Dispatcher dispatch, SenderHooks hooks,
                                   TfrmProperties settings, HttpTimeouts timeouts)
    : queue_(queue), dispatch_(std::move(dispatch)),
      hooks_(std::move(hooks)), config_{std::move(settings), timeouts} {
    if (!hooks_.checkOnline)
        hooks_.checkOnline = [] { return CheckOnline(); };
}

TTallyhoopSender::~TTallyhoopSender() {
    Stop();
}

void TTallyhoopSender::Start() {
    if (thread_.joinable())
        return;
    // Reset so a sender stopped before can be started again; a Start while the thread runs does
    // nothing.
    stop_ = false;
    thread_ = std::thread([this] { Execute(); });
}

void TTallyhoopSender::Stop() {
    {
        // Set under sleepMutex_ so a Sleep that has just checked its predicate cannot miss the
        // notification and wait out the whole pause.
        std::lock_guard lock(sleepMutex_);
        stop_ = true;
    }
    sleepCv_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TTallyhoopSender::SetSendingEnabled(bool enabled) {
    std::lock_guard lock(reconnectMutex_);
    sendingEnabled_ = enabled;
    // Clearing reconnect_ cancels a pending try; a try already running sees it inactive afterwards
    // and leaves sending as set here.
    reconnect_ = {};
}

void TTallyhoopSender::SetReconnectPauses(std::vector<std::chrono::milliseconds> pauses) {
    std::lock_guard lock(reconnectMutex_);
    pauses_ = std::move(pauses);
}

ReconnectStatus TTallyhoopSender::Reconnect() const {
    std::lock_guard lock(reconnectMutex_);
    return StatusLocked();
}

ReconnectStatus TTallyhoopSender::StatusLocked() const {
    ReconnectStatus st;
    if (!reconnect_.active)
        return st;
    st.active = true;
    st.trying = reconnect_.trying;
    st.failedTries = reconnect_.failedTries;
    st.pause = reconnect_.pause;
    if (!st.trying) {
        const auto left = reconnect_.due - std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        // Rounded up: 8001 ms left shows as 9 s, and only a due time already past shows 0.
        st.secondsLeft = ms > 0 ? int((ms + 999) / 1000) : 0;
    }
    return st;
}

void TTallyhoopSender::ArmReconnect() {
    std::lock_guard lock(reconnectMutex_);
    // With no pauses, or with sending back on, no reconnection is armed; otherwise the first try
    // waits the first pause, 5 s by default.
    if (pauses_.empty() || sendingEnabled_)
        return;
    reconnect_ = {};
    reconnect_.active = true;
    reconnect_.pause = pauses_.front();
    reconnect_.due = std::chrono::steady_clock::now() + reconnect_.pause;
}

bool TTallyhoopSender::ReconnectDue() const {
    std::lock_guard lock(reconnectMutex_);
    return reconnect_.active && std::chrono::steady_clock::now() >= reconnect_.due;
}

void TTallyhoopSender::TryReconnect() {
    {
        std::lock_guard lock(reconnectMutex_);
        reconnect_.trying = true;
    }
    NotifyReconnect();
    State st;
    // A fresh State marked Trial ignores the sending switch and reports no network error, so a
    // failed try leaves sending off and the window untouched.
    st.Trial = true;
    PassResult r = PassResult::RequestFailed;
    try {
        r = Pass(st, false);
    } catch (const std::exception&) {
        // A failing queue or hook counts as a failed try.
    }
    std::lock_guard lock(reconnectMutex_);
    if (!reconnect_.active)
        return; // the operator or a dialog switched sending meanwhile
    reconnect_.trying = false;
    const auto now = std::chrono::steady_clock::now();
    switch (r) {
    case PassResult::Acknowledged:
        sendingEnabled_ = true;
        state_.Attempts = 0;
        reconnect_ = {};
        return;
    case PassResult::DroppedEmpty:
        // DroppedEmpty makes the next SendPass try again at once.
        reconnect_.due = now; // nothing was tried yet
        return;
    case PassResult::Idle:
        if (!st.Online)
            reconnect_ = {}; // the game is offline or gone: nothing to resume
        else
            reconnect_.due = now + reconnect_.pause; // nothing queued to try with yet
        return;
    default:
        ++reconnect_.failedTries;
        reconnect_.pause =
            pauses_.empty() ? reconnect_.pause
                            : pauses_[std::min(size_t(reconnect_.failedTries), pauses_.size() - 1)];
        reconnect_.due = now + reconnect_.pause;
        return;
    }
}

void TTallyhoopSender::NotifyReconnect() {
    ReconnectStatus now = Reconnect();
    // The whole status is compared, secondsLeft included, so the window hears each countdown
    // change seen between passes and nothing while it stands still.
    if (now == shown_ || !hooks_.showReconnect)
        return;
    shown_ = now;
    // The dispatcher waits for the call, so capturing `now` by reference is enough.
    dispatch_([&] { hooks_.showReconnect(now); });
}

void TTallyhoopSender::Restart() {
    SetSendingEnabled(true);
    ShowPackets();
}

void TTallyhoopSender::SetSettings(const TfrmProperties& settings, HttpTimeouts timeouts) {
    std::lock_guard lock(configMutex_);
    // Replaced whole; passes take a copy through CurrentConfig, so a pass in flight keeps the
    // settings it began with.
    config_ = {settings, timeouts};
}

TTallyhoopSender::Config TTallyhoopSender::CurrentConfig() const {
    std::lock_guard lock(configMutex_);
    return config_;
}

void TTallyhoopSender::Execute() {
    state_.Attempts = 0;
    while (!stop_)
        SendPass();
}

void TTallyhoopSender::SendPass() {
    try {
        if (!draining_) { // the final upload drains the queue itself meanwhile
            if (ReconnectDue())
                TryReconnect();
            else
                RunPass();
        }
        // Outside the check of draining_, so the window still gets status changes while a drain
        // runs.
        NotifyReconnect();
    } catch (const std::exception&) {
        // A failing hook (a save that cannot be written) must not end the thread; the queue is
        // untouched and the next pass tries again.
    }
    // The pause follows every pass, failed or not, and Stop cuts it short.
    Sleep(CurrentConfig().settings.SleeptimeBwSend);
}

void TTallyhoopSender::Sleep(int ms) {
    std::unique_lock lock(sleepMutex_);
    // A negative setting means no pause; the predicate ends the wait at once when stop_ is already
    // set and guards against spurious wakeups.
    sleepCv_.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)),
                      [this] { return stop_.load(); });
}

PassResult TTallyhoopSender::RunPass() {
    return Pass(state_, false);
}

PassResult TTallyhoopSender::Pass(State& st, bool blockOnly) {
    // sendingEnabled_ is read without a lock; a Trial pass goes on with sending off.
    if (!sendingEnabled_ && !st.Trial)
        return PassResult::Idle;
    bool online = false;
    // Both values are read in one dispatched call, so they come from the same queue state.
    dispatch_([&] {
        online = queue_.HasOnlineGame();
        st.PendingCount = queue_.PendingCount();
    });
    st.Online = online;
    if (!online || st.PendingCount == 0)
        return PassResult::Idle;
    Config cfg = CurrentConfig();
    // blockOnly forces a block; otherwise fewer than six pending messages, or block upload
    // disabled, means one message per pass.
    if (!blockOnly && (cfg.settings.BlockUploadDisabled || st.PendingCount < 6))
        return OneMessagePass(st, cfg);
    return BlockPass(st, cfg);
}

bool TTallyhoopSender::CheckConnection(State& st) {
    bool connected = false;
    dispatch_([&] { connected = hooks_.checkOnline(); });
    st.Connected = connected;
    return connected;
}

void TTallyhoopSender::HandleNetworkError(State& st) {
    // Reset so sending that resumes later starts with the full number of retries.
    st.Attempts = 0;
    // A failed try: said once already, the next try is scheduled; the switch may be the
    // operator's again by now.
    if (st.Trial)
        return;
    // From here on normal passes return Idle until SetSendingEnabled(true) or a successful
    // reconnection try.
    sendingEnabled_ = false;
    // Armed after the window's handling (which switches sending off itself), also when that
    // handling fails.
    struct Arm {
        TTallyhoopSender& sender;
        ~Arm() { sender.ArmReconnect(); }
    } arm{*this};
    if (hooks_.handleNetworkError)
        dispatch_([&] { hooks_.handleNetworkError(); });
}

void TTallyhoopSender::ShowPackets() {
    if (!hooks_.showPackets)
        return;
    dispatch_([&] { hooks_.showPackets(queue_.EventLogCount(), queue_.PendingCount()); });
}

void TTallyhoopSender::ServerReached(bool reached) {
    // Told on a change only: each live message would otherwise wait for the window's thread.
    if (reached_.exchange(reached ? 1 : 0) == (reached ? 1 : 0))
        return;
    // Skipped once stopping, so no window call starts after Stop was asked for.
    if (hooks_.serverReached && !stop_)
        dispatch_([&] { hooks_.serverReached(reached); });
}

PassResult TTallyhoopSender::OneMessagePass(State& st, const Config& cfg) {
    if (!CheckConnection(st)) {
        HandleNetworkError(st);
        return PassResult::NotConnected;
    }
    // Always the front message; the pass never looks past it.
    st.ReadIndex = 0;
    std::optional<QueuedMessage> entry;
    dispatch_([&] { entry = queue_.MessageAt(st.ReadIndex); });
    if (!entry)
        return PassResult::Idle;
    st.CurrentMessage = entry->message;
    if (entry->message.empty()) {
        // An empty message cannot be sent; it is removed unsent and no attempt is counted.
        dispatch_([&] { queue_.RemoveFront({*entry}); });
        return PassResult::DroppedEmpty;
    }
    // Checked before each request: with NumberOfRetries 2, three requests are made and the fourth
    // pass gives up; a negative setting allows one request.
    if (st.Attempts >= std::max(cfg.settings.NumberOfRetries, 0) + 1) {
        HandleNetworkError(st);
        return PassResult::GaveUp;
    }

    // The stored message already begins with SERVER_NAME, so the whole message is the request
    // address.
    const std::string address = WireAddress(entry->message);
    HttpOptions options;
    options.timeouts = cfg.timeouts;
    // Pointing abort at stop_ is how Stop ends a request in flight.
    options.abort = &stop_;
    options.headers = {std::string("Accept: ") + kHttpAccept, "Content-Type: text/xml",
                       "Connection: " + address};
    options.prepare = [&cfg](CURL* curl) { ApplyProxySettings(curl, cfg.settings); };
    // Counted before the request, so a request that throws still uses up an attempt.
    ++st.Attempts;
    std::string body;
    try {
        body = HttpGet(address, options);
    } catch (const std::exception&) {
        ServerReached(false);
        // RequestFailed leaves sending on and the message queued; only the attempt count grows
        // toward GaveUp.
        return PassResult::RequestFailed; // the next pass sends the same message again
    }
    ServerReached(true);
    if (!StartsWithOk(body)) {
        HandleNetworkError(st);
        return PassResult::Refused;
    }
    // RemoveFront compares with the entry read before the request, so it goes only if it is still
    // the front one.
    dispatch_([&] { queue_.RemoveFront({*entry}); });
    ShowPackets();
    st.Attempts = 0;
    return PassResult::Acknowledged;
}

PassResult TTallyhoopSender::BlockPass(State& st, const Config& cfg) {
    if (!CheckConnection(st)) {
        HandleNetworkError(st);
        return PassResult::NotConnected;
    }
    const int size = BlockSize(st.PendingCount);
    std::vector<QueuedMessage> entries;
    std::string gameCode;
    dispatch_([&] {
        // The block and the game code are read in one dispatched call; a queue shorter than `size`
        // ends the loop early.
        for (st.ReadIndex = 0; st.ReadIndex < size; ++st.ReadIndex) {
            auto entry = queue_.MessageAt(st.ReadIndex);
            if (!entry)
                break;
            entries.push_back(std::move(*entry));
        }
        gameCode = queue_.GameCode();
    });
    std::string blockText;
    for (const auto& e : entries) {
        if (e.message.empty())
            continue; // skipped, and removed with the block
        st.CurrentMessage = e.message;
        // Each message goes without its SERVER_NAME prefix and ends with "#", so two messages give
        // "q1#q2#".
        blockText += StripServerPrefix(e.message, cfg.settings.ServerName) + "#";
    }
    if (st.Attempts >= std::max(cfg.settings.NumberOfRetries, 0) + 1) {
        HandleNetworkError(st);
        return PassResult::GaveUp;
    }

    HttpOptions options; // no proxy for block posts
    options.timeouts = cfg.timeouts;
    options.abort = &stop_;
    ++st.Attempts;
    std::string body;
    try {
        // The game code and the block go as Windows-1250 form fields to the intake page,
        // SERVER_NAME before its "?".
        body = HttpPostForm(
            WireAddress(IntakePostAddress(cfg.settings.ServerName)),
            {{"gamecode", Utf8ToCp1250(gameCode)}, {"gamedata", Utf8ToCp1250(blockText)}}, options);
    } catch (const std::exception&) {
        ServerReached(false);
        return PassResult::RequestFailed;
    }
    ServerReached(true);
    if (!ContainsOk(body))
        return PassResult::NotAcknowledged;
    st.Attempts = 0;
    // Only the block's own entries go, and only while they are still at the front: messages
    // queued meanwhile, or entries another drain took already, are left alone.
    dispatch_([&] { queue_.RemoveFront(entries); });
    ShowPackets();
    return PassResult::Acknowledged;
}

void TTallyhoopSender::DrainForUpload() {
    // Keeps SendPass from running passes on the thread meanwhile; Reset clears the flag on every
    // way out, a throwing pass included.
    draining_ = true;
    struct Reset {
        std::atomic<bool>& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    // Marking the game online and switching sending on come first, otherwise Pass would return
    // Idle at once; the switch also cancels a pending reconnection.
    dispatch_([&] { queue_.SetOnline(true); });
    SetSendingEnabled(true);
    State st;
    for (;;) {
        PassResult r = Pass(st, true);
        if (r == PassResult::Idle || r == PassResult::NotConnected || r == PassResult::GaveUp ||
            r == PassResult::Refused || stop_)
            return; // empty, or the queue cannot be emptied now (sending is off)
        // Acknowledged loops at once; RequestFailed and NotAcknowledged wait one pause and try
        // again until retries run out with GaveUp.
        if (r == PassResult::RequestFailed || r == PassResult::NotAcknowledged)
            Sleep(CurrentConfig().settings.SleeptimeBwSend);
    }
}

UploadResult TTallyhoopSender::UploadGame(const std::filesystem::path& zipFile,
                                          const std::string& summary) {
    // The file is read by Upload only after the connection check and any drain.
    return Upload([&] { return ReadFileBytes(zipFile); }, summary);
}

UploadResult TTallyhoopSender::UploadGameBytes(const std::string& zipBytes,
                                               const std::string& summary) {
    return Upload([&] { return zipBytes; }, summary);
}

UploadResult TTallyhoopSender::Upload(const std::function<std::string()>& zipBytes,
                                      const std::string& summary) {
    State st;
    if (!CheckConnection(st))
        return {UploadOutcome::NotConnected, kUploadFailed};
    Config cfg = CurrentConfig();
    // Only the French edition empties the live messages before the archive goes.
    if (EditionOf(cfg.settings.Version) == TEdition::French)
        DrainForUpload();

    std::string gameCode;
    dispatch_([&] { gameCode = queue_.GameCode(); });
    std::string box;
    // Line breaks are dropped from the summary: "a\r\nb" goes as "ab".
    for (char c : summary)
        if (c != '\r' && c != '\n')
            box += c;
    HttpOptions options;
    options.timeouts = cfg.timeouts;
    // Only the total timeout grows, to four times the setting.
    options.timeouts.total *= 4; // the archive is the largest request of the program
    options.prepare = [&cfg](CURL* curl) { ApplyProxySettings(curl, cfg.settings); };
    const std::string zip = MimeBase64(zipBytes()); // an unreadable archive is not the server's
    std::string body;
    try {
        body = HttpPostForm(
            WireAddress(ServerPageAddress(cfg.settings.ServerName, "game.phtml")),
            {{"name", Utf8ToCp1250(gameCode)}, {"box", Utf8ToCp1250(box)}, {"zip", zip}}, options);
    } catch (const std::exception&) {
        ServerReached(false);
        // The request's exception reaches the caller after the server's state was told.
        throw;
    }
    ServerReached(true);
    if (ContainsOk(body))
        return {UploadOutcome::Sent, kUploadSent};
    return {UploadOutcome::Refused, kUploadFailed};
}

} // namespace th
