#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace th {

class THttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct THttpRequest {
    std::string url;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;
    std::size_t maxBytes = 1 << 20;
    // Called now and then while the transfer runs (the window repaints itself there).
    std::function<void()> onProgress;
};

// GET without proxy, with the update server's customary Accept and User-Agent headers.
// Returns the body of a 2xx answer; anything else (no connection, time-out, an error status,
// a body larger than maxBytes) throws THttpError.
std::string HttpGet(const THttpRequest& request);

} // namespace th
