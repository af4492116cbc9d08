/*
 * Runs a small HTTP/1.1 server on the loopback address for tests, and parses what clients send. An
 * accept thread polls the listening socket together with a stop pipe and starts one worker thread
 * per connection. Each worker reads the request line, headers and body, decodes the query and any
 * multipart form, records the request, asks the handler for a reply and writes it with Connection:
 * close. The handler, requests, listening socket, workers and stop flag are shared under mutex_.
 * Replies can also close without an answer, stall first, or cut the body in half.
 */
#include "tests/support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace th::test {

namespace {

// Folds only ASCII capitals; other bytes are returned unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Case-insensitive ASCII comparison. Sizes must match, so this is a whole-string match, never a
// prefix test.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Removes only spaces and tabs at both ends; other whitespace is kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Returns -1 for any non-hex character, which PercentDecode uses to leave a malformed escape
// untouched.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Header parameters: `value; a=b; c="d"` (RFC 7231 / 6266); keys lower-cased, quoted strings
// unescaped. Returns the leading value and the parameters.
std::pair<std::string, std::vector<std::pair<std::string, std::string>>>
ParseHeaderParams(std::string_view v) {
    // Example: `form-data; name="f"; filename="a\"b.txt"` gives "form-data" with name=f and
    // filename=a"b.txt.
    std::vector<std::pair<std::string, std::string>> params;
    size_t i = v.find(';');
    std::string first(Trim(v.substr(0, i)));
    while (i != std::string_view::npos && i < v.size()) {
        ++i; // past ';'
        while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
            ++i;
        size_t eq = v.find('=', i);
        size_t semi = v.find(';', i);
        // A segment with no '=' before the next ';' has no value and is skipped.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            i = semi;
            continue;
        }
        std::string key;
        for (char c : Trim(v.substr(i, eq - i)))
            key += Lower(c);
        size_t j = eq + 1;
        std::string value;
        // Inside quotes a backslash makes the next character literal; an opening quote with no
        // closing one throws.
        if (j < v.size() && v[j] == '"') {
            ++j;
            while (j < v.size() && v[j] != '"') {
                if (v[j] == '\\' && j + 1 < v.size())
                    ++j;
                value += v[j++];
            }
            if (j >= v.size())
                throw std::runtime_error("unterminated quoted parameter");
            ++j;
            // Anything between the closing quote and the next ';' is dropped.
            i = v.find(';', j);
        } else {
            semi = v.find(';', j);
            value =
                std::string(Trim(v.substr(j, semi == std::string_view::npos ? v.npos : semi - j)));
            i = semi;
        }
        params.emplace_back(std::move(key), std::move(value));
    }
    return {first, params};
}

// Codes not listed get the phrase "Status"; the number sent on the status line is still the real
// one.
const char* ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Loops because send may write only part of the data. MSG_NOSIGNAL turns a write to a closed peer
// into an error return instead of SIGPIPE.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

// Reads from a connection into a buffer; false on end, error or time-out.
struct Reader {
    int fd;
    std::string buf;
    // Appends the result of one recv of at most 16 KiB. Zero means the peer closed; with the
    // worker's SO_RCVTIMEO set, a silent peer makes recv fail once the time-out passes.
    bool more() {
        char tmp[16384];
        for (;;) {
            ssize_t n = ::recv(fd, tmp, sizeof tmp, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            buf.append(tmp, size_t(n));
            return true;
        }
    }
    // Reads until `delim` is in the buffer; returns its position.
    std::optional<size_t> until(std::string_view delim, size_t from, size_t limit) {
        for (;;) {
            size_t p = buf.find(delim, from);
            if (p != std::string::npos)
                return p;
            if (buf.size() > limit || !more())
                return std::nullopt;
        }
    }
    // Counts from the start of the buffer, not from any parse position, so callers pass the
    // absolute end they need.
    bool atLeast(size_t n) {
        while (buf.size() < n)
            if (!more())
                return false;
        return true;
    }
};

} // namespace

// Returns the first header whose name matches ignoring case. An absent header and an empty one
// both give "", and hasHeader tells them apart.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsNoCase(k, name))
            return v;
    return {};
}

bool HttpRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

// Unlike header, query names are compared exactly; the first match wins.
std::optional<std::string> HttpRequest::queryValue(std::string_view name) const {
    for (const auto& [k, v] : query)
        if (k == name)
            return v;
    return std::nullopt;
}

// The pointer aims into form, so it stays valid only while this request is alive and form is
// unchanged.
const FormPart* HttpRequest::part(std::string_view name) const {
    for (const auto& p : form)
        if (p.name == name)
            return &p;
    return nullptr;
}

HttpResponse HttpResponse::Text(std::string body, int status) {
    HttpResponse r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

// The worker waits d before sending the full reply, unless stop() ends the wait first.
HttpResponse HttpResponse::Stalled(std::chrono::milliseconds d, std::string body) {
    HttpResponse r = Text(std::move(body));
    r.fault = Fault::Stall;
    r.stall = d;
    return r;
}

// The reply announces the full Content-Length but only half the body is sent, so the client sees a
// truncated response.
HttpResponse HttpResponse::Dropped(std::string body) {
    HttpResponse r = Text(std::move(body));
    r.fault = Fault::DropMidway;
    return r;
}

// No status line is written at all; the worker returns and the connection is closed.
HttpResponse HttpResponse::Closed() {
    HttpResponse r;
    r.fault = Fault::Close;
    return r;
}

// '+' becomes a space as in form encoding, and '%' followed by two hex digits becomes that byte.
// For example "a%20b" gives "a b", while "%zz" is copied as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Example: "a=1&&b&c=x%2By" gives (a,1), (b,""), (c,"x+y"). Empty items between '&' are skipped,
// and names are decoded like values.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (item.empty())
            continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            out.emplace_back(PercentDecode(item), std::string{});
        else
            out.emplace_back(PercentDecode(item.substr(0, eq)), PercentDecode(item.substr(eq + 1)));
    }
    return out;
}

// Example: with boundary b, "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nhi\r\n--b--"
// yields one part x holding "hi". The CRLF before each delimiter belongs to the delimiter, not to
// the data.
std::vector<FormPart> ParseMultipartForm(std::string_view contentType, std::string_view body) {
    auto [type, params] = ParseHeaderParams(contentType);
    if (!EqualsNoCase(type, "multipart/form-data"))
        throw std::runtime_error("not multipart/form-data: " + type);
    std::string boundary;
    for (const auto& [k, v] : params)
        if (k == "boundary")
            boundary = v;
    // 70 characters is the most a multipart boundary may have.
    if (boundary.empty() || boundary.size() > 70)
        throw std::runtime_error("missing or invalid boundary");

    const std::string dash = "--" + boundary;
    const std::string delim = "\r\n" + dash;
    // The first delimiter may follow a preamble; it then starts after a line break.
    size_t pos;
    if (body.substr(0, dash.size()) == dash) {
        pos = dash.size();
    } else {
        size_t p = body.find(delim);
        if (p == std::string_view::npos)
            throw std::runtime_error("no opening boundary");
        pos = p + delim.size();
    }

    std::vector<FormPart> parts;
    for (;;) {
        if (body.substr(pos, 2) == "--")
            return parts; // close delimiter; the epilogue is ignored
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos; // transport padding
        if (body.substr(pos, 2) != "\r\n")
            throw std::runtime_error("boundary not followed by CRLF");
        pos += 2;

        FormPart part;
        bool disposition = false;
        // Part headers, up to an empty line.
        for (;;) {
            size_t eol = body.find("\r\n", pos);
            if (eol == std::string_view::npos)
                throw std::runtime_error("unterminated part headers");
            std::string_view line = body.substr(pos, eol - pos);
            pos = eol + 2;
            // The empty line ends the part headers; pos now points at the first byte of the part's
            // data.
            if (line.empty())
                break;
            size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                throw std::runtime_error("bad part header line");
            std::string_view name = Trim(line.substr(0, colon));
            std::string_view value = Trim(line.substr(colon + 1));
            // Only Content-Disposition and Content-Type are kept; other part headers are read and
            // ignored.
            if (EqualsNoCase(name, "Content-Disposition")) {
                auto [dtype, dparams] = ParseHeaderParams(value);
                if (!EqualsNoCase(dtype, "form-data"))
                    throw std::runtime_error("part disposition is not form-data");
                for (auto& [k, v] : dparams) {
                    if (k == "name") {
                        part.name = v;
                        disposition = true;
                    } else if (k == "filename") {
                        part.filename = v;
                    }
                }
            } else if (EqualsNoCase(name, "Content-Type")) {
                part.contentType = std::string(value);
            }
        }
        // A part needs a name parameter; a filename alone is not enough.
        if (!disposition)
            throw std::runtime_error("part without a form-data name");
        size_t end = body.find(delim, pos);
        if (end == std::string_view::npos)
            throw std::runtime_error("unterminated part \"" + part.name + "\"");
        part.data = std::string(body.substr(pos, end - pos));
        parts.push_back(std::move(part));
        pos = end + delim.size();
    }
}

// The stop pipe is made once for the server's whole life, so stopListening and startListening can
// cycle the listener repeatedly.
LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    openListener();
}

// stop() joins the accept thread, which polls the pipe, and every worker before the pipe ends are
// closed.
LocalHttpServer::~LocalHttpServer() {
    stop();
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LocalHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy, so the caller can inspect it while workers keep appending.
std::vector<HttpRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LocalHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LocalHttpServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

bool LocalHttpServer::listening() const {
    std::lock_guard lock(mutex_);
    return listenFd_ >= 0;
}

// When port_ is 0 the system picks a free port. The bound port is read back into port_, so a later
// startListening binds the same one. SO_REUSEADDR lets that rebind succeed while old connections
// linger in TIME_WAIT.
void LocalHttpServer::openListener() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port_);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        int err = errno;
        ::close(fd);
        throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") + std::strerror(err));
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    std::lock_guard lock(mutex_);
    // listenFd_ and the accept thread are set under the lock that listening() and stopListening
    // use.
    listenFd_ = fd;
    acceptThread_ = std::thread([this, fd] { acceptLoop(fd); });
}

void LocalHttpServer::startListening() {
    if (listening())
        return;
    openListener();
}

// listenFd_ is cleared under the lock first, so a repeated call returns at once. A byte on the
// stop pipe then wakes the accept thread, the thread is joined, and the byte is read back so the
// next accept loop does not stop immediately. The socket is closed only after the join, so the
// thread never polls a closed descriptor.
void LocalHttpServer::stopListening() {
    int fd;
    {
        std::lock_guard lock(mutex_);
        fd = listenFd_;
        listenFd_ = -1;
    }
    if (fd < 0)
        return;
    char b = 1;
    (void)!::write(stopPipe_[1], &b, 1);
    acceptThread_.join();
    (void)!::read(stopPipe_[0], &b, 1);
    ::close(fd);
}

// Stops accepting, then sets stopping_ and notifies wake_ so stalled workers reply at once. It
// joins every worker and clears stopping_ again, so a restarted server stalls normally.
void LocalHttpServer::stop() {
    stopListening();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    reapFinished(true);
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

// Workers are moved out under the lock and joined after it is released, because a worker may still
// need mutex_ to finish.
void LocalHttpServer::reapFinished(bool all) {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(mutex_);
        auto it = std::partition(workers_.begin(), workers_.end(),
                                 [&](const Worker& w) { return !all && !w.done->load(); });
        std::move(it, workers_.end(), std::back_inserter(finished));
        workers_.erase(it, workers_.end());
    }
    for (auto& w : finished)
        w.thread.join();
}

void LocalHttpServer::acceptLoop(int listenFd) {
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // No time-out: the thread sleeps until a connection arrives or the stop pipe becomes
        // readable.
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        // A poll error or a byte on the stop pipe ends the loop, even if a connection is waiting.
        if (n < 0 || (fds[1].revents & POLLIN))
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int conn = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0)
            continue;
        // Finished workers are joined here, so workers_ does not keep one thread per past
        // connection.
        reapFinished(false);
        // The flag is shared by the worker thread and its entry in workers_, so reapFinished can
        // read it after the thread ends.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(mutex_);
        workers_.push_back({std::thread([this, conn, done] {
                                // The worker closes its own connection and sets done only after
                                // that.
                                serve(conn);
                                ::close(conn);
                                done->store(true);
                            }),
                            done});
    }
}

void LocalHttpServer::serve(int fd) {
    timeval tv{5, 0}; // a client that stops talking does not hold the worker for ever
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    Reader in{fd, {}};
    // The request head must end with a blank line within about 1 MiB; otherwise the connection is
    // dropped without a reply.
    auto headEnd = in.until("\r\n\r\n", 0, 1 << 20);
    if (!headEnd)
        return;

    HttpRequest req;
    std::string_view head(in.buf.data(), *headEnd);
    size_t eol = head.find("\r\n");
    std::string_view requestLine = head.substr(0, eol);
    size_t sp1 = requestLine.find(' ');
    size_t sp2 = requestLine.rfind(' ');
    // Method and target come from the first and last space, so fewer than two spaces is malformed.
    // Example: "GET /a?b=1 HTTP/1.1" gives method GET, path /a and rawQuery b=1.
    if (sp1 == std::string_view::npos || sp2 <= sp1) {
        SendAll(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    req.method = std::string(requestLine.substr(0, sp1));
    req.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    if (q != std::string::npos)
        req.rawQuery = req.target.substr(q + 1);
    // Each further line is a header. A line without ':' is skipped, and repeated names are all
    // kept in order.
    while (eol != std::string_view::npos) {
        size_t start = eol + 2;
        eol = head.find("\r\n", start);
        std::string_view line = head.substr(start, eol == head.npos ? head.npos : eol - start);
        size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            req.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
    }

    // A client that waits for permission gets the interim 100 Continue before the body is read, so
    // it goes on to send the body.
    if (EqualsNoCase(req.header("Expect"), "100-continue"))
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");

    // The body begins after the four bytes of the blank line.
    size_t pos = *headEnd + 4;
    if (EqualsNoCase(req.header("Transfer-Encoding"), "chunked")) {
        for (;;) {
            // Each chunk is a hexadecimal size line, then that many bytes and a CRLF; for example
            // "5\r\nhello\r\n0\r\n\r\n" gives the body "hello".
            auto le = in.until("\r\n", pos, 1 << 26);
            if (!le)
                return;
            size_t size = std::stoul(in.buf.substr(pos, *le - pos), nullptr, 16);
            pos = *le + 2;
            if (size == 0) {
                if (!in.until("\r\n", pos, 1 << 26)) // trailer end (no trailers expected)
                    return;
                break;
            }
            // pos + size + 2 covers the chunk data and its CRLF, counted from the buffer start.
            if (!in.atLeast(pos + size + 2))
                return;
            req.body.append(in.buf, pos, size);
            pos += size + 2;
        }
    } else if (std::string cl = req.header("Content-Length"); !cl.empty()) {
        // Exactly len bytes are taken. With neither chunked encoding nor a Content-Length, the
        // body stays empty.
        size_t len = std::stoul(cl);
        if (!in.atLeast(pos + len))
            return;
        req.body = in.buf.substr(pos, len);
    }

    req.query = ParseQuery(req.rawQuery);
    std::string contentType = req.header("Content-Type");
    // 19 is the length of "multipart/form-data", so this is a case-insensitive prefix test that
    // allows parameters after the type.
    if (contentType.size() >= 19 &&
        EqualsNoCase(contentType.substr(0, 19), "multipart/form-data")) {
        try {
            req.form = ParseMultipartForm(contentType, req.body);
        } catch (const std::exception& e) {
            // A broken form does not fail the request: form stays empty and the reason is kept in
            // formError.
            req.formError = e.what();
        }
    }

    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // The request is recorded and the handler copied under the lock. The handler then runs
        // outside the lock, so it may call requests() or setHandler itself.
        requests_.push_back(req);
        handler = handler_;
    }
    HttpResponse res = handler ? handler(req) : HttpResponse::Text("ok");

    if (res.fault == HttpResponse::Fault::Close)
        return;
    if (res.fault == HttpResponse::Fault::Stall) {
        std::unique_lock lock(mutex_);
        // The predicate ends the wait early once stop() sets stopping_, and also covers spurious
        // wake-ups.
        wake_.wait_for(lock, res.stall, [this] { return stopping_; });
    }
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + ReasonPhrase(res.status) +
                      "\r\nContent-Type: " + res.contentType +
                      "\r\nContent-Length: " + std::to_string(res.body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    if (res.fault == HttpResponse::Fault::DropMidway) {
        out += res.body.substr(0, res.body.size() / 2);
        SendAll(fd, out);
        return;
    }
    out += res.body;
    // After the full reply the write side is shut down, so the client sees end of stream; the
    // worker lambda closes the socket.
    SendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
}

} // namespace th::test
