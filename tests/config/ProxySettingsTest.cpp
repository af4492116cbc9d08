#include "config/ProxySettings.h"

#include "config/Properties.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace th {
namespace {

// A one-request HTTP server on the loopback interface that records what it was sent.
class OneShotServer {
public:
    OneShotServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen on the loopback interface");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            while (request_.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request_.append(buf, static_cast<size_t>(n));
            }
            const char reply[] =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string Request() {
        thread_.join();
        return request_;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
};

CURLcode Get(CURL* curl, const std::string& url) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    return curl_easy_perform(curl);
}

TEST(ApplyProxySettings, SendsTheRequestThroughTheProxyWithItsLogin) {
    OneShotServer proxy;
    TfrmProperties settings;
    settings.ProxyServer = "127.0.0.1";
    settings.ProxyPort = std::to_string(proxy.port());
    settings.ProxyUser = "operator";
    settings.ProxyPassword = "pa:ss";
    CURL* curl = curl_easy_init();
    ApplyProxySettings(curl, settings);
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    EXPECT_EQ(Get(curl, "http://stats.invalid/income/index.phtml?kod=0001"), CURLE_OK);
    curl_easy_cleanup(curl);
    const std::string request = proxy.Request();
    EXPECT_EQ(request.rfind("GET http://stats.invalid/income/index.phtml?kod=0001 HTTP/1.1", 0), 0u)
        << request;
    // base64("operator:pa:ss")
    EXPECT_NE(request.find("Proxy-Authorization: Basic b3BlcmF0b3I6cGE6c3M="), std::string::npos)
        << request;
}

TEST(ApplyProxySettings, WithoutProxyServerTheHandleGoesDirect) {
    OneShotServer server;
    TfrmProperties settings;
    settings.ProxyPort = "3128";
    settings.ProxyUser = "ignored";
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    ApplyProxySettings(curl, settings);
    EXPECT_EQ(Get(curl, "http://127.0.0.1:" + std::to_string(server.port()) + "/x"), CURLE_OK);
    curl_easy_cleanup(curl);
    EXPECT_EQ(server.Request().rfind("GET /x HTTP/1.1", 0), 0u);
}

TEST(ApplyProxySettings, PortThatIsNoNumberStopsTheRequest) {
    TfrmProperties settings;
    settings.ProxyServer = "proxy.local";
    CURL* curl = curl_easy_init();
    for (const char* port : {"", "80a", "http", "70000"}) {
        settings.ProxyPort = port;
        EXPECT_THROW(ApplyProxySettings(curl, settings), std::invalid_argument) << port;
    }
    curl_easy_cleanup(curl);
}

} // namespace
} // namespace th
