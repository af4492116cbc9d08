#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace th::test {

// A tiny HTTP server on 127.0.0.1 (a free port) that answers GET requests from a table of
// paths. Unknown paths get 404. A route marked `hang` never answers (for time-outs).
class TUpdateServer {
public:
    struct TRoute {
        int status = 200;
        std::string body;
        bool hang = false;
    };
    struct TRequest {
        std::string path;
        std::string headers;
    };

    TUpdateServer();
    ~TUpdateServer();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Set(const std::string& path, TRoute route);
    void Set(const std::string& path, std::string body) { Set(path, TRoute{200, std::move(body)}); }
    std::vector<TRequest> Requests() const;

private:
    void Run();
    void Serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, TRoute> routes_;
    std::vector<TRequest> requests_;
    std::thread thread_;
};

} // namespace th::test
