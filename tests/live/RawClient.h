#pragma once

// A plain TCP client for talking to the live page byte by byte: it runs on its own thread with
// blocking calls while the server's thread turns its event loop.

#include <QCoreApplication>
#include <QEventLoop>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace th::live::test {

class RawClient {
public:
    RawClient() = default;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    RawClient(RawClient&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    ~RawClient() { Close(); }

    bool Connect(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    bool Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Reads into `received` until `done` says so, the peer closes (`closed`), or the time is up.
    // Returns true when `done` was satisfied.
    bool ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done(received)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || closed)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            char buf[16384];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closed = true;
                return done(received);
            }
            received.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    // Reads what has arrived without waiting; false once the peer has closed.
    bool ReadAvailable() {
        pollfd p{fd_, POLLIN, 0};
        while (!closed && ::poll(&p, 1, 0) > 0) {
            char buf[16384];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                closed = true;
            else
                received.append(buf, static_cast<size_t>(n));
        }
        return !closed;
    }
    int Fd() const { return fd_; }
    // Waits for the peer to close, reading what comes.
    bool WaitClosed(int timeoutMs) {
        ReadUntil([this](const std::string&) { return closed; }, timeoutMs);
        return closed;
    }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    std::string received;
    bool closed = false;

private:
    int fd_ = -1;
};

// A whole HTTP answer: its headers and as much body as Content-Length says.
inline bool AnswerComplete(const std::string& text) {
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    std::string head = text.substr(0, end);
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = head.find("content-length:");
    if (at == std::string::npos)
        return true;
    return text.size() - end - 4 >= std::stoul(head.substr(at + 15));
}

// The status of an answer ("HTTP/1.1 404 ..."); 0 when there is none.
inline int StatusOf(const std::string& text) {
    if (text.rfind("HTTP/1.1 ", 0) != 0 || text.size() < 12)
        return 0;
    return std::stoi(text.substr(9, 3));
}

inline std::string BodyOf(const std::string& text) {
    const size_t end = text.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : text.substr(end + 4);
}

// Runs `work` on its own thread and the Qt event loop here until it is done.
template <class F> auto WhileServing(F work) -> decltype(work()) {
    auto future = std::async(std::launch::async, std::move(work));
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.get();
}

// One request on a new connection, and the whole answer.
inline std::string Exchange(uint16_t port, const std::string& request, int timeoutMs = 3000) {
    return WhileServing([&] {
        RawClient c;
        if (!c.Connect(port) || !c.Send(request))
            return std::string();
        c.ReadUntil(AnswerComplete, timeoutMs);
        return c.received;
    });
}

} // namespace th::live::test
