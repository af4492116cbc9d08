/*
 * Puts a guarding TCP listener in front of Qt HTTP Server, so each connection is counted,
 * size-checked and timed around the HTTP parser. Guard accepts sockets, refuses them with a 503
 * over the connection cap, and hooks readyRead on both sides of the HTTP server's own reader.
 * Before scans only bytes it has not yet seen, finding where a request line and its header block
 * end; After records what the parser left unread. A half-second sweep enforces the request and
 * idle timeouts, sends stream heartbeats and aborts streams that fall behind. LiveServer routes
 * the fixed paths to the content callback, registers the stream path's sockets with the guard, and
 * adds the safety headers to its answers.
 */
#include "live/LiveServer.h"

#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <unordered_map>
#include <vector>

namespace th::live {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Reason phrases for the statuses written outside the route handlers; any other status gets the
// generic `Error`.
QByteArray ReasonOf(int status) {
    switch (status) {
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// A whole plain-text answer written straight to a socket that is closed after it.
QByteArray ClosingAnswer(int status) {
    // Content-Length and `Connection: close` let the client read the whole body and know that no
    // further request will be served.
    const QByteArray body = QByteArray::number(status) + " " + ReasonOf(status) + "\n";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + ReasonOf(status) + "\r\n";
    for (const auto& [name, value] : LiveServer::SafetyHeaders())
        out += name + ": " + value + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return out;
}

} // namespace

// What the guard knows of one connection.
struct LiveServer::Connection {
    // Http: requests are scanned; Stream: an event stream whose input is discarded; Closing:
    // answered and waiting to disconnect, aborted by Sweep after 5 seconds.
    enum class Mode { Http, Stream, Closing };
    Mode mode = Mode::Http;
    // The request being received: its size so far, of its first line, and its last two bytes.
    bool inRequest = false;
    bool lineDone = false;
    qint64 lineBytes = 0;
    qint64 requestBytes = 0;
    // Keeping the last two bytes lets a blank line that ends the headers be found even when it is
    // split across two reads, as `\n\n` or `\n\r\n`.
    char last[2] = {0, 0};
    // Bytes the HTTP parser left in the socket (a second, pipelined request): seen already.
    qint64 leftover = 0;
    // Since the request's first byte, the last request, or the closing.
    QElapsedTimer since;
    QElapsedTimer lastWrite; // streams
};

// The listening socket: every connection passes here before Qt HTTP Server sees it.
class LiveServer::Guard : public QTcpServer {
public:
    explicit Guard(LiveServer& owner) : owner_(owner) {
        // Sweep runs every 500 ms, so a timeout can fire up to half a second after its limit.
        sweep_.setInterval(500);
        QObject::connect(&sweep_, &QTimer::timeout, this, [this] { Sweep(); });
        sweep_.start();
    }
    ~Guard() override {
        // Cuts each tracked socket's links to this guard, so a socket destroyed later cannot run
        // the handler that erases from `conns_`.
        for (auto& [socket, c] : conns_)
            socket->disconnect(this);
    }

    int Connections() const { return static_cast<int>(conns_.size()); }
    // Counts by walking every connection, so the cost grows with open connections.
    int Streams() const {
        int n = 0;
        for (const auto& [socket, c] : conns_)
            n += c.mode == Connection::Mode::Stream;
        return n;
    }

    // Called by the stream route once its header is written; a socket the guard does not know is
    // ignored. `lastWrite` starts the heartbeat timing.
    void MakeStream(QTcpSocket* socket) {
        auto it = conns_.find(socket);
        if (it == conns_.end())
            return;
        it->second.mode = Connection::Mode::Stream;
        it->second.lastWrite.start();
    }

    // Writes without waiting for the peer. A slow reader's unsent bytes pile up in bytesToWrite,
    // which Sweep compares with MaxBehindBytes. The counter rises once per stream.
    void Broadcast(const QByteArray& bytes) {
        for (auto& [socket, c] : conns_) {
            if (c.mode != Connection::Mode::Stream)
                continue;
            socket->write(bytes);
            c.lastWrite.restart();
            ++owner_.counters_.Broadcasts;
        }
    }

protected:
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        // A descriptor that cannot be adopted is dropped without an answer.
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        const ServerLimits& limits = owner_.limits_;
        // Over the cap the socket never reaches the HTTP server and is not tracked in `conns_`. It
        // gets a 503 and is deleted once disconnected, or aborted after 2 seconds if the peer does
        // not close.
        if (Connections() >= limits.MaxConnections) {
            ++owner_.counters_.Refused;
            socket->write(ClosingAnswer(503));
            socket->disconnectFromHost();
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
            return;
        }
        // The parser keeps a request that has not arrived whole in the socket's buffer: this
        // bounds it even before the guard answers.
        socket->setReadBufferSize(2 * limits.MaxRequestBytes);
        socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        // The idle clock starts before the first byte arrives.
        conns_[socket].since.start();
        // The entry leaves `conns_` when the socket is destroyed, whoever deletes it.
        QObject::connect(socket, &QObject::destroyed, this,
                         [this, socket] { conns_.erase(static_cast<QTcpSocket*>(socket)); });
        // Before the HTTP server's reader (connected when the connection is handed over) ...
        QObject::connect(socket, &QIODevice::readyRead, this, [this, socket] { Before(socket); });
        addPendingConnection(socket);
        // ... and after it.
        QObject::connect(socket, &QIODevice::readyRead, this, [this, socket] { After(socket); });
    }

private:
    void Before(QTcpSocket* socket) {
        auto it = conns_.find(socket);
        if (it == conns_.end())
            return;
        Connection& c = it->second;
        // Reading the bytes away keeps them from ever reaching the HTTP parser.
        if (c.mode != Connection::Mode::Http) {
            // Streams and closing connections take nothing more.
            socket->read(socket->bytesAvailable());
            return;
        }
        const qint64 available = socket->bytesAvailable();
        // Only bytes since the last scan are new: with 40 available and 10 left from before, fresh
        // is 30, and indexes 10 to 39 are scanned.
        const qint64 fresh = available - c.leftover;
        c.leftover = available;
        if (fresh <= 0)
            return;
        const qint64 limit = owner_.limits_.MaxRequestBytes;
        const QByteArray data = socket->peek(available);
        for (qint64 i = available - fresh; i < data.size(); ++i) {
            const char b = data[i];
            if (!c.inRequest) {
                // The parser skips blanks and line ends between requests.
                if (b == '\r' || b == '\n' || b == ' ' || b == '\t' || b == '\v')
                    continue;
                // A request starts at its first non-blank byte, which also starts its
                // request-timeout clock.
                c.inRequest = true;
                c.lineDone = false;
                c.lineBytes = c.requestBytes = 0;
                c.last[0] = c.last[1] = 0;
                c.since.restart();
            }
            ++c.requestBytes;
            // The request line runs to its first `\n`, with any `\r` counted in lineBytes; after
            // it, a `\n` directly following `\n` or `\r\n` ends the headers.
            if (!c.lineDone) {
                if (b == '\n')
                    c.lineDone = true;
                else
                    ++c.lineBytes;
            } else if (b == '\n' &&
                       (c.last[1] == '\n' || (c.last[1] == '\r' && c.last[0] == '\n'))) {
                // Restarting `since` here begins the idle time between requests.
                c.inRequest = false;
                c.since.restart();
            }
            c.last[0] = c.last[1];
            c.last[1] = b;
            // lineBytes never exceeds requestBytes, so a long request line reports 414 and only a
            // long header block reports 431. With the default 8192, a line of 8193 bytes gives
            // 414.
            if (c.lineBytes > limit || c.requestBytes > limit) {
                ++owner_.counters_.TooLarge;
                Close(socket, c, c.lineBytes > limit ? 414 : 431);
                return;
            }
        }
    }

    // The parser has consumed what it could, so the remainder is what Before must not count again.
    void After(QTcpSocket* socket) {
        auto it = conns_.find(socket);
        if (it != conns_.end() && it->second.mode == Connection::Mode::Http)
            it->second.leftover = socket->bytesAvailable();
    }

    // Answers with `status` (0: nothing) and closes once the answer is out.
    void Close(QTcpSocket* socket, Connection& c, int status) {
        // Closing makes Before discard further input and lets Sweep abort the socket after 5
        // seconds.
        c.mode = Connection::Mode::Closing;
        c.since.restart();
        // Draining the buffer leaves the parser nothing more to handle.
        socket->read(socket->bytesAvailable());
        if (status != 0)
            socket->write(ClosingAnswer(status));
        // Pending writes, including the answer, are flushed before the connection closes.
        socket->disconnectFromHost();
    }

    void Sweep() {
        const ServerLimits& limits = owner_.limits_;
        std::vector<QTcpSocket*> abort;
        for (auto& [socket, c] : conns_) {
            switch (c.mode) {
            case Connection::Mode::Http:
                if (c.inRequest && c.since.elapsed() > limits.RequestTimeoutMs) {
                    ++owner_.counters_.TimedOut;
                    Close(socket, c, 408);
                } else if (!c.inRequest && c.since.elapsed() > limits.IdleTimeoutMs) {
                    Close(socket, c, 0);
                }
                break;
            case Connection::Mode::Stream:
                // Sockets are aborted after the walk over `conns_`, not during it, so signals from
                // the abort do not change the map mid-walk.
                if (socket->bytesToWrite() > limits.MaxBehindBytes) {
                    ++owner_.counters_.Behind;
                    abort.push_back(socket);
                } else if (c.lastWrite.elapsed() > limits.HeartbeatMs) {
                    // A server-sent event comment line: browsers ignore it, but writing it
                    // surfaces a dead peer.
                    socket->write(":\n\n");
                    c.lastWrite.restart();
                }
                break;
            case Connection::Mode::Closing:
                // A peer that never reads its answer does not keep the connection.
                if (c.since.elapsed() > 5000)
                    abort.push_back(socket);
                break;
            }
        }
        for (QTcpSocket* socket : abort)
            socket->abort();
    }

    LiveServer& owner_;
    std::unordered_map<QTcpSocket*, Connection> conns_;
    QTimer sweep_;
};

LiveServer::LiveServer(ContentFn content, StreamStartFn streamStart, ServerLimits limits,
                       QObject* parent)
    : QObject(parent), content_(std::move(content)), streamStart_(std::move(streamStart)),
      limits_(limits) {}

LiveServer::~LiveServer() {
    Close();
}

const QStringList& LiveServer::Paths() {
    static const QStringList paths = {"/",          "/live.css", "/live.js", "/court.svg",
                                      "/api/state", "/api/game", "/api/box", "/api/events",
                                      "/api/shots", "/api/texts"};
    return paths;
}

QList<std::pair<QByteArray, QByteArray>> LiveServer::SafetyHeaders() {
    return {{"Content-Security-Policy",
             "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
             "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"X-Frame-Options", "DENY"},
            {"Referrer-Policy", "no-referrer"}};
}

bool LiveServer::Listen(const QHostAddress& address, quint16 port, QString* error) {
    // Any earlier server is dropped first, so Listen may be called again.
    Close();
    http_ = new QHttpServer(this);
    auto* guard = new Guard(*this);
    if (!guard->listen(address, port)) {
        if (error)
            *error = guard->errorString();
        delete guard;
        // Both objects go and `http_` is reset, so Port, Connections and Streams report zero after
        // a failed listen.
        delete http_;
        http_ = nullptr;
        return false;
    }
    guard_ = guard;
    http_->bind(guard); // the HTTP server takes it as its child

    for (const QString& path : Paths()) {
        // Escaping makes the dot in `/live.css` match only itself.
        http_->route(QRegularExpression::escape(path), QHttpServerRequest::Method::Get,
                     [this, path](const QHttpServerRequest& request) {
                         ++counters_.Requests;
                         const std::optional<Reply> reply = content_(path, request.query());
                         // No reply from the content callback gives a plain 404.
                         if (!reply)
                             return QHttpServerResponse("text/plain; charset=utf-8",
                                                        "404 Not Found\n", Status::NotFound);
                         QHttpServerResponse response(reply->ContentType, reply->Body,
                                                      static_cast<Status>(reply->Status));
                         // Assets may be kept for an hour; data must be fetched again each time.
                         response.setHeader("Cache-Control",
                                            reply->Cacheable ? "max-age=3600" : "no-store");
                         return response;
                     });
    }
    http_->route(QRegularExpression::escape(kStreamPath), QHttpServerRequest::Method::Get,
                 [this](const QHttpServerRequest&, QHttpServerResponder&& responder) {
                     ++counters_.Requests;
                     // The socket is taken before the responder writes, since the guard needs it
                     // to mark the stream.
                     QTcpSocket* socket = responder.socket();
                     responder.writeStatusLine(Status::Ok);
                     for (const auto& [name, value] : SafetyHeaders())
                         responder.writeHeader(name, value);
                     responder.writeHeader("Content-Type", "text/event-stream; charset=utf-8");
                     responder.writeHeader("Cache-Control", "no-store");
                     // No length: the stream lasts until either side closes it.
                     responder.writeBody("retry: 2000\n\n" + streamStart_());
                     // From here the socket receives Broadcast and heartbeats, and any further
                     // input is discarded.
                     if (guard_)
                         guard_->MakeStream(socket);
                 });
    // Covers the route answers; the stream route and the missing handler write these headers
    // themselves.
    http_->afterRequest([](QHttpServerResponse&& response) {
        for (const auto& [name, value] : SafetyHeaders())
            response.setHeader(name, value);
        return std::move(response);
    });
    // A GET to an unknown path gets 404. Any other method, even on a known path such as POST to
    // `/api/state`, gets 405 with `Allow: GET`.
    http_->setMissingHandler(
        [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            const bool get = request.method() == QHttpServerRequest::Method::Get;
            const int status = get ? 404 : 405;
            const QByteArray body = QByteArray::number(status) + " " + ReasonOf(status) + "\n";
            responder.writeStatusLine(static_cast<Status>(status));
            for (const auto& [name, value] : SafetyHeaders())
                responder.writeHeader(name, value);
            if (!get)
                responder.writeHeader("Allow", "GET");
            responder.writeHeader("Content-Type", "text/plain; charset=utf-8");
            responder.writeHeader("Content-Length", QByteArray::number(body.size()));
            responder.writeBody(body);
        });
    return true;
}

quint16 LiveServer::Port() const {
    return guard_ ? guard_->serverPort() : 0;
}

void LiveServer::Close() {
    // The HTTP server owns the listener and every connection.
    guard_ = nullptr;
    // Deleting the HTTP server deletes the guard and every connection with it, which is why
    // `guard_` is only cleared.
    delete http_;
    http_ = nullptr;
}

void LiveServer::Broadcast(const QByteArray& name, const QByteArray& data) {
    // Nothing is sent while not listening. The data goes on one `data:` line, so it must hold no
    // line break.
    if (guard_)
        guard_->Broadcast("event: " + name + "\ndata: " + data + "\n\n");
}

int LiveServer::Connections() const {
    // Zero while not listening.
    return guard_ ? guard_->Connections() : 0;
}

int LiveServer::Streams() const {
    return guard_ ? guard_->Streams() : 0;
}

} // namespace th::live
