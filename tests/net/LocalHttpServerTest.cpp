// The test server is the other side of every network test, so its parsing is checked here
// against requests written out byte by byte.

#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace th::test;
using namespace std::chrono_literals;

namespace {

// connected tells a refused connection apart from a connection that got no reply.
struct RawResult {
    bool connected = false;
    std::string reply;
};

// Sends raw bytes and reads until the server closes or `wait` passes without data.
RawResult RawExchange(uint16_t port, const std::string& request,
                      std::chrono::milliseconds wait = 3000ms) {
    RawResult r;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    // The socket is closed on the failure path too, and the result reports connected as false.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return r;
    }
    r.connected = true;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // A poll timeout or error ends the read, so a stalled server yields whatever arrived so
        // far.
        if (::poll(&p, 1, int(wait.count())) <= 0)
            break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A zero return means the server closed; a negative one is a read error. Both end the
        // loop.
        if (n <= 0)
            break;
        r.reply.append(buf, size_t(n));
    }
    ::close(fd);
    return r;
}

std::string Body(const std::string& reply) {
    // Everything after the first blank line is returned; a reply without one gives an empty body.
    size_t p = reply.find("\r\n\r\n");
    return p == std::string::npos ? std::string{} : reply.substr(p + 4);
}

} // namespace

TEST(LocalHttpServer, GetQueryIsPercentDecodedToRawBytes) {
    LocalHttpServer server;
    // The request has "+" for a space, an escaped "+", escaped brackets in a name, a broken escape
    // and a name without "=". A Connection header looking like a query field must not leak into
    // the query.
    auto r = RawExchange(server.port(), "GET /income/index.phtml?kod=1000&nev=%E1rp%E1d+Kiss"
                                        "&p%5B1%5D=7&plus=%2B&bad=%zz&flag HTTP/1.1\r\n"
                                        "Host: 127.0.0.1\r\nConnection: kod=1000\r\n\r\n");
    ASSERT_TRUE(r.connected);
    EXPECT_EQ(r.reply.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(Body(r.reply), "ok");

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto& q = reqs[0];
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.path, "/income/index.phtml");
    // The header is looked up by its lower-case name although it was sent as "Connection".
    EXPECT_EQ(q.header("connection"), "kod=1000");
    std::vector<std::pair<std::string, std::string>> expected = {{"kod", "1000"},
                                                                 {"nev", "\xE1rp\xE1"
                                                                         "d Kiss"},
                                                                 {"p[1]", "7"},
                                                                 {"plus", "+"},
                                                                 {"bad", "%zz"},
                                                                 {"flag", ""}};
    // Decoded values stay raw bytes, with no character set conversion; a broken escape is kept
    // literally, and a name without "=" gets an empty value.
    EXPECT_EQ(q.query, expected);
}

TEST(LocalHttpServer, MultipartBodyIsSplitIntoParts) {
    LocalHttpServer server;
    // A value holding a line break, a dash pair and a near-boundary must come back unchanged.
    const std::string zipBytes("\x00\x01\r\n", 4);
    const std::string body = "preamble to be ignored\r\n"
                             "--XyZ\r\n"
                             "Content-Disposition: form-data; name=\"gamecode\"\r\n"
                             "\r\n"
                             "ABC123\r\n"
                             "--XyZ\r\n"
                             "content-disposition: form-data; name=\"gamedata\"\r\n"
                             "\r\n"
                             "kod=1100&id=1#\r\n--Xy#kod=\xE1#\r\n"
                             "--XyZ\r\n"
                             "Content-Disposition: form-data; name=\"zip\"; "
                             "filename=\"a \\\"b\\\".zip\"\r\n"
                             "Content-Type: application/zip\r\n"
                             "\r\n" +
                             zipBytes +
                             "\r\n"
                             "--XyZ--\r\n"
                             "epilogue";
    std::string request = "POST /income/index.phtml HTTP/1.1\r\nHost: x\r\n"
                          "Content-Type: multipart/form-data; boundary=\"XyZ\"\r\n"
                          "Content-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    auto r = RawExchange(server.port(), request);
    ASSERT_TRUE(r.connected);
    EXPECT_EQ(Body(r.reply), "ok");

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto& q = reqs[0];
    EXPECT_EQ(q.formError, "");
    ASSERT_EQ(q.form.size(), 3u);
    EXPECT_EQ(q.form[0].name, "gamecode");
    EXPECT_EQ(q.form[0].data, "ABC123");
    EXPECT_FALSE(q.form[0].filename.has_value());
    EXPECT_EQ(q.form[1].name, "gamedata");
    // Only the CRLF that comes right before the next boundary is removed; the CRLF inside the
    // value is kept.
    EXPECT_EQ(q.form[1].data, "kod=1100&id=1#\r\n--Xy#kod=\xE1#");
    EXPECT_EQ(q.form[2].name, "zip");
    // Backslash-escaped quotes in the filename come back unescaped.
    EXPECT_EQ(q.form[2].filename, std::optional<std::string>("a \"b\".zip"));
    EXPECT_EQ(q.form[2].contentType, "application/zip");
    EXPECT_EQ(q.form[2].data, zipBytes);
}

TEST(LocalHttpServer, ChunkedBodyAndExpectContinue) {
    LocalHttpServer server;
    auto r = RawExchange(server.port(), "POST /p HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                                        "Content-Type: text/plain\r\n"
                                        "Transfer-Encoding: chunked\r\n\r\n"
                                        "5\r\nhello\r\n7;ext=1\r\n, world\r\n0\r\n\r\n");
    ASSERT_TRUE(r.connected);
    // The interim 100 Continue reply must come before the final response.
    EXPECT_EQ(r.reply.substr(0, 25), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, "hello, world");
}

TEST(LocalHttpServer, MalformedMultipartBodiesAreReported) {
    const std::string ct = "multipart/form-data; boundary=B";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ct, "no boundary at all"},
        {ct, "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nunterminated"},
        {ct, "--B\r\nContent-Type: text/plain\r\n\r\nx\r\n--B--"}, // no name
        {ct, "--B\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--B--"},
        {"multipart/form-data", "--B\r\n\r\n--B--"}, // no boundary parameter
        {"text/plain; boundary=B", "--B--"},
    };
    for (const auto& [type, body] : cases)
        EXPECT_THROW(ParseMultipartForm(type, body), std::runtime_error) << body;
    // A closing boundary alone is valid and gives a form with no parts.
    EXPECT_TRUE(ParseMultipartForm(ct, "--B--").empty());
}

TEST(LocalHttpServer, FaultsRefuseStallDropAndErrorStatus) {
    LocalHttpServer server([](const HttpRequest& r) {
        if (r.path == "/error")
            return HttpResponse::Text("server error", 500);
        if (r.path == "/stall")
            return HttpResponse::Stalled(10s);
        if (r.path == "/drop")
            return HttpResponse::Dropped("ok and then some more text");
        if (r.path == "/close")
            return HttpResponse::Closed();
        return HttpResponse::Text("fine");
    });
    const auto get = [](const char* path) {
        return std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
    };

    auto e = RawExchange(server.port(), get("/error"));
    EXPECT_EQ(e.reply.substr(0, 12), "HTTP/1.1 500");
    EXPECT_EQ(Body(e.reply), "server error");

    auto d = RawExchange(server.port(), get("/drop"));
    // The announced 26 bytes are the full text, yet only its first 13 bytes arrive before the
    // connection ends.
    EXPECT_NE(d.reply.find("Content-Length: 26\r\n"), std::string::npos);
    EXPECT_EQ(Body(d.reply), "ok and then s");

    auto c = RawExchange(server.port(), get("/close"));
    EXPECT_TRUE(c.connected);
    // Closed accepts the connection and then sends nothing at all.
    EXPECT_EQ(c.reply, "");

    // A stalled answer does not come within the client's wait, and stop() ends it at once.
    auto s = RawExchange(server.port(), get("/stall"), 300ms);
    EXPECT_EQ(s.reply, "");

    server.stopListening();
    // While the server is not listening the connection itself is refused; after restarting on the
    // same port requests are served again.
    EXPECT_FALSE(RawExchange(server.port(), get("/")).connected);
    server.startListening();
    EXPECT_EQ(Body(RawExchange(server.port(), get("/")).reply), "fine");

    auto started = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // The five requests are /error, /drop, /close, /stall and the "/" that came after the restart.
    EXPECT_EQ(server.requestCount(), 5u); // the refused connection never became a request
}
