// Raw HTTP replies (status line, headers, body, cut or chunked) as a server on the loopback
// interface sends them, read by every client of the statistics and update servers: the plain
// GET, the sender's one-message pass and final upload, the version check, the master-data
// fetch and the other-games query. Each request either gives an answer or fails cleanly.
#include "common/HttpClient.h"
#include "config/Properties.h"
#include "net/NetworkStatus.h"
#include "net/OnlineUpdate.h"
#include "net/TallyhoopSender.h"

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace th;

namespace {

std::mutex replyLock;
std::string reply; // what the server sends to every request of the current input
uint16_t port = 0;

// Reads until `fd` has nothing more within `ms`; returns what came.
std::string ReadAvailable(int fd, int ms) {
    std::string got;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, ms) > 0) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        got.append(buf, static_cast<size_t>(n));
        if (got.find("\r\n\r\n") != std::string::npos)
            break;
    }
    return got;
}

// Reads the request's head and as much of its body as it announces, then answers with the
// current reply and closes: an answer shorter than its headers promise ends at the close.
void Serve(int fd) {
    std::string request = ReadAvailable(fd, 1000);
    const size_t head = request.find("\r\n\r\n");
    std::string lower = request.substr(0, head);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head != std::string::npos && lower.find("expect: 100") == std::string::npos) {
        size_t length = 0;
        if (const size_t cl = lower.find("content-length:"); cl != std::string::npos)
            length = std::strtoul(lower.c_str() + cl + 15, nullptr, 10);
        char buf[4096];
        pollfd p{fd, POLLIN, 0};
        while (request.size() < head + 4 + length && ::poll(&p, 1, 1000) > 0) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, static_cast<size_t>(n));
        }
    }
    std::string answer;
    {
        std::lock_guard lock(replyLock);
        answer = reply;
    }
    for (size_t at = 0; at < answer.size();) {
        const ssize_t n = ::send(fd, answer.data() + at, answer.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        at += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    (void)ReadAvailable(fd, 200);
    ::close(fd);
}

void StartServer() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        std::abort();
    port = ntohs(addr.sin_port);
    std::thread([listener] {
        for (;;) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0)
                Serve(fd); // the clients ask one at a time
        }
    }).detach();
}

// A queue of one live message for the sender.
class OneMessageQueue : public SendQueueAccess {
public:
    explicit OneMessageQueue(std::string message) : message_(std::move(message)) {}
    bool HasOnlineGame() const override { return true; }
    void SetOnline(bool) override {}
    int PendingCount() const override { return pending_; }
    std::optional<QueuedMessage> MessageAt(int index) const override {
        if (index >= pending_)
            return std::nullopt;
        return QueuedMessage{message_, this, 1};
    }
    int RemoveFront(const std::vector<QueuedMessage>& acknowledged) override {
        const int gone = std::min<int>(pending_, static_cast<int>(acknowledged.size()));
        pending_ -= gone;
        return gone;
    }
    int EventLogCount() const override { return 1; }
    std::string GameCode() const override { return "FUZ1ZZ1"; }

private:
    std::string message_;
    int pending_ = 1;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Requests go straight to the loopback server, whatever proxy the environment names.
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    StartServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::lock_guard lock(replyLock);
        reply.assign(reinterpret_cast<const char*>(data), size);
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    HttpTimeouts timeouts;
    timeouts.connect = std::chrono::milliseconds(2000);
    timeouts.total = std::chrono::milliseconds(3000);

    HttpOptions options;
    options.timeouts = timeouts;
    options.maxBytes = 1 << 16;
    try {
        (void)HttpGet(base + "/plain", options);
    } catch (const NetworkError&) {
    }

    TfrmProperties settings;
    settings.ServerName = base + "/income/index.phtml?";
    settings.UpdateServerName = base + "/update/";
    settings.CheckNewVersion = true;
    settings.NumberOfRetries = 0;
    settings.UpdateCode = "FUZZ";
    std::mutex gameLock;
    OneMessageQueue queue(settings.ServerName + "kod=1&esemeny=2");
    SenderHooks hooks;
    hooks.checkOnline = [] { return true; };
    TTallyhoopSender sender(queue, LockingDispatcher(gameLock), hooks, settings, timeouts);
    (void)sender.RunPass();
    try {
        (void)sender.UploadGameBytes("PK\x05\x06", "Home 80 : 75 Away");
    } catch (const std::exception&) {
    }

    (void)CheckNewVersion(settings, "1.0.0.0", true, timeouts);
    (void)FetchMasterDataUpdate(settings, timeouts);
    (void)QueryOtherGames(settings, "FUZ1ZZ1", true, timeouts);
    return 0;
}
