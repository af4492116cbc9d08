/*
 * Implements TUpdateServer as a single serving thread. The constructor binds a loopback socket to
 * a port the kernel chooses, reads that port back, and starts Run. Run polls every 50 ms so it
 * notices stop_, then serves one connection at a time. Serve records each request and picks its
 * answer from routes_ under mutex_, which Set and Requests share with the test thread. A hanging
 * route holds that thread until the destructor sets stop_ and wakes stopped_, and only then can
 * join return.
 */
#include "tests/updater/UpdateServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace th::test {

TUpdateServer::TUpdateServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so getsockname is needed afterwards to learn
    // which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server cannot listen");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

TUpdateServer::~TUpdateServer() {
    // stop_ is set before the notify so the waiting predicate sees it. join comes before close so
    // Run never polls a closed descriptor.
    stop_ = true;
    stopped_.notify_all();
    thread_.join();
    ::close(listener_);
}

std::string TUpdateServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TUpdateServer::Set(const std::string& path, TRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<TUpdateServer::TRequest> TUpdateServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TUpdateServer::Run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

void TUpdateServer::Serve(int client) {
    std::string head;
    char buffer[4096];
    // Reads until the blank line that ends the headers and ignores any body. It gives up after 2 s
    // of silence or when the client closes.
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<size_t>(n));
    }
    size_t sp1 = head.find(' ');
    // The path is the text between the first two spaces: "GET /update/setup.xml HTTP/1.1" gives
    // "/update/setup.xml". headers keeps everything up to the blank line, request line included.
    size_t sp2 = head.find(' ', sp1 + 1);
    TRequest request{head.substr(sp1 + 1, sp2 - sp1 - 1), head.substr(0, head.find("\r\n\r\n"))};

    // The route is copied under the lock, so the answer is sent without holding mutex_.
    TRoute route{404, "not found"};
    {
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        if (auto it = routes_.find(request.path); it != routes_.end())
            route = it->second;
        if (route.hang) {
            // Because connections are served one by one, a hanging route also blocks every later
            // request to this server until it is destroyed.
            stopped_.wait(lock, [this] { return stop_.load(); });
            return;
        }
    }
    // The reason phrase is always "X". Content-Length comes from the body, and Connection: close
    // matches Run closing the socket after each answer.
    std::string answer = "HTTP/1.1 " + std::to_string(route.status) +
                         " X\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                         std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" +
                         route.body;
    size_t sent = 0;
    while (sent < answer.size()) {
        // MSG_NOSIGNAL turns a client that already closed into a send error instead of SIGPIPE.
        // The loop repeats partial sends until the whole answer is out.
        ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace th::test
