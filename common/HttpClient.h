#pragma once

// Blocking HTTP requests on libcurl. Every request has a connect and a total time-out, so a hung
// server costs one failed attempt, never a stuck thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

typedef void CURL;

namespace th {

// The request itself failed: no connection, time-out, broken answer or an HTTP error status.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpTimeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds total{30000};
};

// The headers every request of the program carries.
inline constexpr const char* kHttpUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr const char* kHttpAccept = "text/xml, text/html, application/octet-stream";

struct HttpOptions {
    HttpTimeouts timeouts;
    std::vector<std::string> headers; // "Name: value"
    // Runs on the handle before the request (the proxy set-up); may throw to cancel it.
    std::function<void(CURL*)> prepare;
    // When set and true, a running request is given up at once.
    const std::atomic<bool>* abort = nullptr;
    // Called now and then while the transfer runs (a window repaints itself there).
    std::function<void()> onProgress;
    // A larger answer is given up (0: no limit).
    size_t maxBytes = 0;
    // The highest status taken as an answer; a higher one throws.
    long maxStatus = 399;
    // No proxy at all, not even one from the environment.
    bool noProxy = false;
};

struct FormField {
    std::string name;
    std::string value; // raw bytes
};

// GET of `url` (already in wire form); returns the body. Throws NetworkError.
std::string HttpGet(const std::string& url, const HttpOptions& options);

// POST of a multipart/form-data body made of the fields, in order; returns the body.
// Throws NetworkError.
std::string HttpPostForm(const std::string& url, const std::vector<FormField>& fields,
                         const HttpOptions& options);

} // namespace th
