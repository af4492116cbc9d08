#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers through a handler, records every
// request, and can be told to misbehave the ways a real server or network does.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace th::test {

// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::optional<std::string> filename;
    std::string contentType; // empty when the part has none
    std::string data;        // raw bytes
};

struct HttpRequest {
    std::string method;
    std::string target; // as on the request line
    std::string path;   // target before "?", not decoded
    std::string rawQuery;
    std::vector<std::pair<std::string, std::string>> headers; // in order, names as sent
    std::string body;                                         // de-chunked
    // Query pairs, percent-decoded to raw bytes ("+" is a space), in order.
    std::vector<std::pair<std::string, std::string>> query;
    // Parts of a multipart/form-data body, in order; `formError` tells why the body did not parse.
    std::vector<FormPart> form;
    std::string formError;

    // First header of that name (case-insensitive), or "" when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    // First query value of that name, or nullopt.
    std::optional<std::string> queryValue(std::string_view name) const;
    // First form part of that name, or nullptr.
    const FormPart* part(std::string_view name) const;
};

struct HttpResponse {
    enum class Fault {
        None,
        Stall,      // wait `stall` (or until the server stops) before answering
        DropMidway, // send the headers and half the body, then close the connection
        Close,      // close the connection without answering
    };
    int status = 200;
    std::string body;
    std::string contentType = "text/html";
    Fault fault = Fault::None;
    std::chrono::milliseconds stall{0};

    static HttpResponse Text(std::string body, int status = 200);
    static HttpResponse Stalled(std::chrono::milliseconds d, std::string body = "ok");
    static HttpResponse Dropped(std::string body = "ok, this answer never arrives whole");
    static HttpResponse Closed();
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Answers "ok" to every request unless a handler is given. Listens at once on a free port.
    explicit LocalHttpServer(Handler handler = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t port() const { return port_; }
    std::string baseUrl() const; // "http://127.0.0.1:PORT"

    void setHandler(Handler handler);

    // Every request received so far, in arrival order (stalled and dropped ones included).
    std::vector<HttpRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();

    // Stops listening, so connections are refused; startListening takes the same port again.
    void stopListening();
    void startListening();
    bool listening() const;

    // Stops listening, wakes stalled answers and joins every thread. Called by the destructor.
    void stop();

private:
    void openListener();
    void acceptLoop(int listenFd);
    void serve(int fd);
    void reapFinished(bool all);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Handler handler_;
    std::vector<HttpRequest> requests_;
    uint16_t port_ = 0;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread acceptThread_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers_;
    bool stopping_ = false;
};

// Percent-decodes a query component to raw bytes; "+" becomes a space. A "%" not followed by
// two hex digits is kept as it is.
std::string PercentDecode(std::string_view text);
// Splits "a=1&b=2" into decoded pairs; a pair without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);
// Parses a multipart/form-data body (RFC 7578) for the given Content-Type header value.
// Throws std::runtime_error with the reason when the body does not follow the format.
std::vector<FormPart> ParseMultipartForm(std::string_view contentType, std::string_view body);

} // namespace th::test
