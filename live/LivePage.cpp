/*
 * Keeps the live page's JSON texts built from the game and pushes what changed to open event
 * streams. GameChanged marks the state dirty and starts a short single-shot timer. When it fires,
 * Update compares a fingerprint of the game, rebuilds the game, box, shots and event texts, and
 * broadcasts only the parts that differ, under a rising revision. A slower repeating check catches
 * changes nobody announced. Content answers each path from the cached texts, calling Update first
 * for the data paths; Start must succeed before anything reaches a browser, and Stop halts both
 * timers and drops the server.
 */
#include "live/LivePage.h"

#include "config/Properties.h"
#include "live/CourtSvg.h"
#include "model/Game.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <charconv>

namespace th::live {

namespace {

// Compact output on one line, so it fits a single server-sent `data:` line; invalid UTF-8 in a
// string is replaced instead of throwing, so one bad name cannot stop an update.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads from the Qt resource system under `:/live/`; a resource that cannot be opened gives an
// empty body, not an error.
QByteArray Resource(const char* name) {
    QFile file(QString(":/live/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size is passed explicitly, so the bytes are copied by length and not up to a terminating
// zero.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

Reply JsonReply(const std::string& text, int status = 200) {
    return {"application/json; charset=utf-8", Bytes(text), status};
}

} // namespace

// Only the four settings-file values are copied; PushDelayMs, CheckMs and Limits keep their
// defaults.
LivePageSettings LivePageSettingsFrom(const TfrmProperties& properties) {
    LivePageSettings s;
    s.Enabled = properties.LivePage;
    s.Address = properties.LivePageAddress;
    s.Port = properties.LivePagePort;
    s.Language = properties.Language;
    return s;
}

LivePage::LivePage(TGame& game, LivePageSettings settings, TranslateFn translate, QObject* parent)
    : QObject(parent), game_(&game), settings_(std::move(settings)),
      translate_(std::move(translate)) {
    // Without a translator the source text is returned unchanged, so later code can call
    // `translate_` without checking it.
    if (!translate_)
        translate_ = [](std::string_view, std::string_view text) { return std::string(text); };
    // Single-shot: the first GameChanged starts it, and later inputs within PushDelayMs fold into
    // the same Update.
    pushTimer_.setSingleShot(true);
    pushTimer_.setInterval(settings_.PushDelayMs);
    connect(&pushTimer_, &QTimer::timeout, this, [this] { Update(); });
    // Repeating: GameChanged is called only when the fingerprint differs from the one Update last
    // stored.
    checkTimer_.setInterval(settings_.CheckMs);
    connect(&checkTimer_, &QTimer::timeout, this, [this] {
        if (Fingerprint() != fingerprint_)
            GameChanged();
    });
    // The texts depend only on the language, so they are built once here.
    textsJson_ = Dump(TextsJson(translate_, settings_.Language));
    page_ = Resource("index.html");
    script_ = Resource("live.js");
    style_ = Resource("live.css");
}

LivePage::~LivePage() {
    Stop();
}

bool LivePage::Start(std::string* error) {
    // Disabled or already serving both count as success, and nothing is listened on.
    if (!settings_.Enabled || server_)
        return true;
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = translate_("FORM", "The live page could not start:") + " " +
                     settings_.Address + ":" + std::to_string(settings_.Port) + " (" + reason + ")";
        return false;
    };
    QHostAddress address;
    // Only a literal IP address parses here, so a host name fails with this reason.
    if (!address.setAddress(QString::fromStdString(settings_.Address)))
        return fail("not an IP address");
    // Port 0 passes and lets the system pick one; Port() reads back the one actually bound.
    if (settings_.Port < 0 || settings_.Port > 65535)
        return fail("no such port");
    // The server calls back into Content for every GET and into StateJson for the first event of
    // each new stream, so both run against this page.
    auto server = std::make_unique<LiveServer>(
        [this](const QString& path, const QUrlQuery& query) { return Content(path, query); },
        [this] { return "event: state\ndata: " + StateJson() + "\n\n"; }, settings_.Limits);
    QString why;
    if (!server->Listen(address, static_cast<quint16>(settings_.Port), &why))
        return fail(why.toStdString());
    // `server_` is set only after Listen succeeds, so Running stays false on any failure.
    server_ = std::move(server);
    // Forces the first Update to build every text even when the fingerprint matches an earlier
    // run.
    dirty_ = true;
    Update();
    checkTimer_.start();
    return true;
}

void LivePage::Stop() {
    pushTimer_.stop();
    checkTimer_.stop();
    // Destroying the server closes the listener and every connection; Start can run again
    // afterwards.
    server_.reset();
}

quint16 LivePage::Port() const {
    // Zero while not running.
    return server_ ? server_->Port() : 0;
}

void LivePage::GameChanged() {
    dirty_ = true;
    // An active timer is left running, not restarted, so steady input still goes out within
    // PushDelayMs. Without a server only `dirty_` is set, and the Update inside Start picks it up.
    if (server_ && !pushTimer_.isActive())
        pushTimer_.start();
}

void LivePage::ReplaceGame(TGame& game) {
    game_ = &game;
    // The stored versions and sizes are zeroed, so the next Update compares the new game's lists
    // afresh.
    lists_ = {};
    GameChanged();
}

// A cheap summary of counts, list versions, clock, period, score, per-team sizes and each
// character of the clock text. While it stays equal and nothing was announced, Update skips all
// JSON work.
std::vector<int64_t> LivePage::Fingerprint() const {
    const TGame& g = *game_;
    const TScore score = g.Score();
    std::vector<int64_t> f = {static_cast<int64_t>(g.EventLog.size()),
                              static_cast<int64_t>(g.HistoryList.size()),
                              static_cast<int64_t>(g.HistoryList.Version()),
                              g.ElapsedUnits,
                              g.CurrentPeriod,
                              g.PeriodsEnded,
                              score.Home,
                              score.Away};
    for (const TTeam* team : {&g.Home(), &g.Away()}) {
        f.push_back(team->TeamFouls);
        f.push_back(static_cast<int64_t>(team->Timeouts.size()));
        f.push_back(static_cast<int64_t>(team->Court.size()));
        f.push_back(static_cast<int64_t>(team->Bench.size()));
    }
    for (char c : g.ClockText)
        f.push_back(c);
    return f;
}

void LivePage::Update() {
    // A pending push is cancelled because this call does its work.
    pushTimer_.stop();
    std::vector<int64_t> now = Fingerprint();
    if (!dirty_ && now == fingerprint_)
        return;
    dirty_ = false;
    fingerprint_ = std::move(now);
    const TGame& g = *game_;
    std::string game = Dump(GameJson(g, translate_));
    std::string box = Dump(BoxScoreJson(g));
    // The events go out as the ones added to what the browsers have, or all of them when an
    // event they have changed or went. While the lists' versions stay, they only grew: then
    // only the new events are read, and the shots are read again only after a new shot.
    const std::array<uint64_t, 4> lists = {g.HistoryList.Version(), g.HistoryList.size(),
                                           g.EventLog.Version(), g.EventLog.size()};
    std::vector<std::string> all, added;
    bool reset = false;
    std::string shots = shotsJson_;
    // Events are read again only when a list's version or size moved.
    if (lists != lists_) {
        const std::vector<const TGameEvent*> shown = ShownEvents(g);
        bool newShot = false;
        // Same versions and at least as many shown events: the lists only grew. With 12 items
        // already sent and 15 shown, events 12 to 14 are encoded as 3 added items.
        if (lists[0] == lists_[0] && lists[2] == lists_[2] && shown.size() >= eventItems_.size()) {
            for (size_t i = eventItems_.size(); i < shown.size(); ++i) {
                added.push_back(Dump(EventJson(g, *shown[i])));
                newShot = newShot || shown[i]->Kind == evShotMade || shown[i]->Kind == evShotMissed;
            }
        } else {
            // A version changed, so every event is encoded again and the shots are rebuilt as
            // well.
            newShot = true;
            for (const TGameEvent* ev : shown)
                all.push_back(Dump(EventJson(g, *ev)));
            // If the old items are still a prefix of the new ones, only the tail goes out;
            // otherwise the browsers must replace their whole list.
            if (all.size() >= eventItems_.size() &&
                std::equal(eventItems_.begin(), eventItems_.end(), all.begin())) {
                added.assign(all.begin() + static_cast<std::ptrdiff_t>(eventItems_.size()),
                             all.end());
            } else {
                reset = true;
            }
        }
        if (newShot)
            shots = Dump(ShotsJson(g));
    }
    const bool boxChanged = box != boxJson_;
    const bool shotsChanged = shots != shotsJson_;
    // Stored before the early return, so unchanged lists are not read again on the next call.
    lists_ = lists;
    // List movement alone sends nothing when every resulting text came out identical.
    if (!reset && added.empty() && game == gameJson_ && !boxChanged && !shotsChanged)
        return;
    auto join = [](const std::vector<std::string>& items) {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i)
            out += (i > 0 ? "," : "") + items[i];
        return out + "]";
    };
    // The revision and cached texts advance even with no stream open, so a later fetch gets the
    // newer state.
    ++rev_;
    gameJson_ = std::move(game);
    boxJson_ = std::move(box);
    shotsJson_ = std::move(shots);
    if (reset)
        eventItems_ = std::move(all);
    else
        eventItems_.insert(eventItems_.end(), added.begin(), added.end());
    eventsJson_ = join(eventItems_);
    if (!server_ || server_->Streams() == 0)
        return;
    // The game text is always included; box and shots only when they changed; events are either
    // the whole list with reset true or just the added items.
    std::string update = "{\"rev\":" + std::to_string(rev_) + ",\"game\":" + gameJson_;
    if (boxChanged)
        update += ",\"box\":" + boxJson_;
    if (shotsChanged)
        update += ",\"shots\":" + shotsJson_;
    update += ",\"events\":{\"reset\":" + std::string(reset ? "true" : "false") +
              ",\"items\":" + (reset ? eventsJson_ : join(added)) + "}}";
    server_->Broadcast("update", Bytes(update));
}

// Runs Update first so a new stream or `/api/state` gets current texts; events carry reset true
// because the receiver holds nothing yet.
QByteArray LivePage::StateJson() {
    Update();
    return Bytes("{\"rev\":" + std::to_string(rev_) + ",\"texts\":" + textsJson_ +
                 ",\"game\":" + gameJson_ + ",\"box\":" + boxJson_ + ",\"shots\":" + shotsJson_ +
                 ",\"events\":{\"reset\":true,\"items\":" + eventsJson_ + "}}");
}

std::optional<Reply> LivePage::Content(const QString& path, const QUrlQuery& query) {
    if (path == "/")
        return Reply{"text/html; charset=utf-8", page_};
    if (path == "/live.js")
        return Reply{"text/javascript; charset=utf-8", script_};
    if (path == "/live.css")
        return Reply{"text/css; charset=utf-8", style_};
    // Only the court image is marked cacheable, which gives it a one-hour max-age.
    if (path == "/court.svg")
        return Reply{"image/svg+xml", Bytes(CourtSvg()), 200, true};
    if (path == "/api/texts")
        return JsonReply(textsJson_);
    if (path == "/api/state")
        return JsonReply(StateJson().toStdString());
    // The data paths below refresh the cached texts before answering.
    Update();
    const std::string rev = "{\"rev\":" + std::to_string(rev_);
    if (path == "/api/game")
        return JsonReply(rev + ",\"game\":" + gameJson_ + "}");
    if (path == "/api/box")
        return JsonReply(rev + ",\"box\":" + boxJson_ + "}");
    if (path == "/api/shots")
        return JsonReply(rev + ",\"shots\":" + shotsJson_ + "}");
    if (path == "/api/events") {
        // -1 stands for no filter, which answers with the cached full list.
        int64_t since = -1;
        if (query.hasQueryItem("since")) {
            const std::string text = query.queryItemValue("since").toStdString();
            // The whole value must parse as a non-negative number: `12` passes, while `12x`, an
            // empty value or `-1` get 400.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), since);
            if (ec != std::errc() || end != text.data() + text.size() || since < 0)
                return JsonReply("{\"error\":\"since takes an event id\"}", 400);
        }
        return JsonReply(rev + ",\"events\":" +
                         (since < 0 ? eventsJson_ : Dump(EventsJson(*game_, since))) + "}");
    }
    // No reply makes the server answer 404.
    return std::nullopt;
}

} // namespace th::live
