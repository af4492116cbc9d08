#pragma once

// The read-only HTTP server of the live page, on Qt HTTP Server: GET only, fixed paths, and an
// event stream (server-sent events) per browser. Qt HTTP Server 6.4 has no limits of its own, so
// every connection passes a guard first: a cap on open connections, on the size of a request
// and on the time a request may take to arrive, and on what a stream may fall behind.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <cstdint>
#include <functional>
#include <optional>

class QHttpServer;
class QTcpSocket;

namespace th::live {

struct ServerLimits {
    int MaxConnections = 256;        // open connections, streams included
    qint64 MaxRequestBytes = 8192;   // request line and headers
    int RequestTimeoutMs = 10000;    // from a request's first byte to its last
    int IdleTimeoutMs = 30000;       // a kept-alive connection without a request
    int HeartbeatMs = 15000;         // a comment line on every stream, so dead peers show
    qint64 MaxBehindBytes = 4 << 20; // a stream this far behind is closed; it reconnects
};

// The answer to a GET.
struct Reply {
    QByteArray ContentType;
    QByteArray Body;
    int Status = 200;
    bool Cacheable = false; // assets; data is never cached
};

// What the server counted, for tests and the benchmark.
struct ServerCounters {
    uint64_t Requests = 0;   // answered by a route
    uint64_t Refused = 0;    // connections over the cap
    uint64_t TooLarge = 0;   // request line or headers over the limit
    uint64_t TimedOut = 0;   // requests that did not arrive in time
    uint64_t Behind = 0;     // streams closed for falling behind
    uint64_t Broadcasts = 0; // stream events sent (one per stream)
};

class LiveServer : public QObject {
public:
    // `content` answers the GET of a path (nothing: 404); `streamStart` gives the first event of
    // a new stream.
    using ContentFn = std::function<std::optional<Reply>(const QString& path, const QUrlQuery&)>;
    using StreamStartFn = std::function<QByteArray()>;

    LiveServer(ContentFn content, StreamStartFn streamStart, ServerLimits limits = {},
               QObject* parent = nullptr);
    ~LiveServer() override;

    // The paths `content` is asked for; anything else is 404 (or 405 for another method).
    static const QStringList& Paths();
    static constexpr const char* kStreamPath = "/api/stream";

    // False with the reason in `error` when the address cannot be listened on.
    bool Listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 Port() const;
    // Closes the listener and every connection.
    void Close();

    // One event ("event: NAME", "data: ...") to every open stream.
    void Broadcast(const QByteArray& name, const QByteArray& data);

    int Connections() const;
    int Streams() const;
    const ServerCounters& Counters() const { return counters_; }

    // The headers every answer carries.
    static QList<std::pair<QByteArray, QByteArray>> SafetyHeaders();

private:
    class Guard;
    friend class Guard;
    struct Connection;

    ContentFn content_;
    StreamStartFn streamStart_;
    ServerLimits limits_;
    ServerCounters counters_;
    QHttpServer* http_ = nullptr;
    Guard* guard_ = nullptr; // the listener, owned by the HTTP server
};

} // namespace th::live
