/*
 * Implements the game's event lists, scores, outgoing messages and plus/minus. TEventList keeps
 * events in a std::list plus an id index of list iterators. TGame owns the two teams and three
 * such lists: the send queue, the event log and the history list. AddEvent puts an event into both
 * the send queue and the log under the online lock, while QueueEvent only queues it. Every message
 * builder takes a fresh or current id from EventCounter and assembles the server prefix, a
 * four-digit "kod" and parameters, cut to the stored limit. Period scores are summed from made
 * shots in the log, and plus/minus is walked over the log by WalkPlusMinus.
 */
#include "model/Game.h"

#include "common/Cp1250.h"
#include "common/Texts.h"
#include "model/Counters.h"
#include "model/PlusMinusWalk.h"
#include "model/stats/StatsText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

namespace th {

// ---- TEventList -------------------------------------------------------------------------------

void TEventList::Touch() {
    // One static atomic counter is shared by every list, so no two lists or calls ever get the
    // same version, even across threads. The first version is 1.
    static std::atomic<uint64_t> versions{0};
    Version_ = ++versions;
}

void TEventList::Add(const TGameEvent& event) {
    Items.push_back(event);
    // std::list iterators stay valid when other entries are added or erased, so the index never
    // needs rebuilding. A repeated id is appended, which keeps the oldest entry at the front.
    ById[event.EventID].push_back(std::prev(Items.end()));
}

TGameEvent* TEventList::Find(int32_t id) {
    // The non-const overload bumps the version because the caller may change the entry through the
    // returned pointer.
    Touch();
    auto it = ById.find(id);
    return it == ById.end() || it->second.empty() ? nullptr : &*it->second.front();
}

const TGameEvent* TEventList::Find(int32_t id) const {
    auto it = ById.find(id);
    return it == ById.end() || it->second.empty() ? nullptr : &*it->second.front();
}

bool TEventList::Remove(int32_t id) {
    Touch();
    auto it = ById.find(id);
    if (it == ById.end() || it->second.empty())
        return false;
    // Only the oldest entry with this id goes; later duplicates keep their order. The map key is
    // dropped once no iterator is left, so Find and Replace then see nothing.
    Items.erase(it->second.front());
    it->second.erase(it->second.begin());
    if (it->second.empty())
        ById.erase(it);
    return true;
}

// The version changes even when the id is unknown and 0 is returned.
size_t TEventList::Replace(const TGameEvent& event) {
    Touch();
    auto it = ById.find(event.EventID);
    if (it == ById.end())
        return 0;
    for (auto& entry : it->second)
        *entry = event;
    return it->second.size();
}

// Stops early when the list runs out, so an n larger than the size just empties the list.
void TEventList::RemoveFirst(size_t n) {
    Touch();
    for (size_t i = 0; i < n && !Items.empty(); ++i) {
        auto first = Items.begin();
        // The list's first entry is always indexed under its id, so operator[] finds an existing
        // vector here; std::find locates its iterator.
        auto& ids = ById[first->EventID];
        ids.erase(std::find(ids.begin(), ids.end(), first));
        if (ids.empty())
            ById.erase(first->EventID);
        Items.erase(first);
    }
}

void TEventList::Clear() {
    Touch();
    Items.clear();
    ById.clear();
}

// ---- values in messages -----------------------------------------------------------------------

std::string EncodeValue(std::string_view value) {
    // The predicate says which bytes pass unchanged. Bytes 0x80 and above pass, so only the listed
    // signs, control bytes and 0x7F are encoded.
    return PercentEncode(value, [](unsigned char c) {
        return !(c == '&' || c == '=' || c == '#' || c == '%' || c == '+' || c < 0x20 || c == 0x7F);
    });
}

namespace {

std::string Param(std::string_view name, std::string_view value) {
    std::string s = "&";
    s += name;
    s += '=';
    s += EncodeValue(value);
    return s;
}

// A number never contains a reserved character, so it is written without encoding.
std::string Param(std::string_view name, int64_t value) {
    return Concat("&", name, "=", std::to_string(value));
}

// Pads to four digits, so code 2 becomes "kod=0002". The 16-byte buffer holds "kod=" plus any
// int32 and the terminator.
std::string Code(int32_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "kod=%04d", code);
    return buf;
}

// Used for names, so the parameter value contains no spaces.
std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

} // namespace

// ---- TGame ------------------------------------------------------------------------------------

TGame::TGame() : TGame(TGameSettings{}) {}

// The home team gets side 1 and the away team side 2. The console starts as the built-in
// do-nothing console, so Console() always has an object to return.
TGame::TGame(const TGameSettings& settings)
    : Settings(settings), HomeTeam(std::make_unique<TTeam>(*this, 1)),
      AwayTeam(std::make_unique<TTeam>(*this, 2)), ConsolePtr(&NullConsole) {}

TGame::~TGame() = default;

// Any side that TeamSideOf does not map to away is treated as home.
TTeam& TGame::Team(int32_t side) {
    if (TeamSideOf(side) == sideAway)
        return *AwayTeam;
    return *HomeTeam;
}

TTeam& TGame::OtherTeam(int32_t side) {
    if (TeamSideOf(side) == sideAway)
        return *HomeTeam;
    return *AwayTeam;
}

void TGame::AttachConsole(TConsoleOperations* console) {
    ConsolePtr = console ? console : &NullConsole;
}

// Offline, this returns an empty unique_lock that owns no mutex, so callers can use the same
// scoped code whether online or not.
std::unique_lock<std::mutex> TGame::LockIfOnline() {
    if (Online)
        return std::unique_lock<std::mutex>(Lock);
    return std::unique_lock<std::mutex>();
}

int32_t TGame::GameLength() const {
    // The length lives only in the home team's team-player record; the away record is neither read
    // nor written.
    return HomeTeam->TeamPlayer.GameLength();
}
void TGame::SetGameLength(int32_t minutes) {
    HomeTeam->TeamPlayer.SetGameLength(minutes);
}

std::string TGame::GameTimeText() const {
    return QuarterMinutesToText(ElapsedUnits);
}

std::string TGame::TimeStamp() const {
    // An installed Now service replaces the system clock.
    if (Services.Now)
        return Services.Now();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    // The format gives 14 digits, well within the 32-byte buffer.
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
    return buf;
}

std::string TGame::TimeStampParam() const {
    return "&time=" + TimeStamp();
}

std::string TGame::Translate(std::string_view section, std::string_view key) const {
    if (Services.Translate)
        return Services.Translate(section, key);
    // With no translator, the key itself serves as the text.
    return std::string(key);
}

std::string TGame::PlayerNameByWebID(const std::string& webId) const {
    // The service is asked first. If it gives no name, the court and then the bench of each team
    // are searched, and an empty string comes back when nothing matches.
    if (Services.PlayerNameByWebID)
        if (auto name = Services.PlayerNameByWebID(webId))
            return *name;
    for (const TTeam* team :
         {static_cast<const TTeam*>(HomeTeam.get()), static_cast<const TTeam*>(AwayTeam.get())}) {
        for (const auto& e : team->Court)
            if (e.Player.WebID == webId)
                return e.Player.JatekosNev;
        for (const auto& e : team->Bench)
            if (e.Player.WebID == webId)
                return e.Player.JatekosNev;
    }
    return {};
}

void TGame::Save() {
    if (Services.SaveGame)
        Services.SaveGame(*this);
}

// ---- event lists ------------------------------------------------------------------------------

int32_t TGame::NextEventId() {
    // Inc throws CounterOverflow before EventCounter could wrap. The counter then holds the id
    // just issued.
    Inc(EventCounter);
    return EventCounter;
}

void TGame::AddEvent(const TGameEvent& event) {
    {
        // The lock covers only the two lists. EventLogChanged runs after it is released, so the
        // callback can call back into the game without blocking on the non-recursive std::mutex.
        auto lock = LockIfOnline();
        SendQueue.Add(event);
        EventLog.Add(event);
    }
    if (Services.EventLogChanged)
        Services.EventLogChanged(*this);
}

void TGame::QueueEvent(const TGameEvent& event) {
    auto lock = LockIfOnline();
    SendQueue.Add(event);
}

void TGame::QueueOrAdd(const TGameEvent& event, bool add) {
    if (add)
        AddEvent(event);
    else
        QueueEvent(event);
}

void TGame::ReplaceEvent(const TGameEvent& event) {
    {
        auto lock = LockIfOnline();
        // Every copy of the id in the send queue and log is overwritten, then the event is queued
        // once more. This leaves a second send-queue entry under the same id, which TEventList
        // allows.
        SendQueue.Replace(event);
        EventLog.Replace(event);
    }
    // The statistics and charts read the history list: it follows the correction.
    HistoryList.Replace(event);
    QueueEvent(event);
}

void TGame::DeleteEventFromLog(int32_t id) {
    {
        auto lock = LockIfOnline();
        // Only the log is changed here. The send queue keeps anything not yet sent, and the
        // history list is left to the caller.
        EventLog.Remove(id);
    }
    if (Services.EventLogChanged)
        Services.EventLogChanged(*this);
}

// ---- scores -----------------------------------------------------------------------------------

TScore TGame::Score() const {
    // The score comes from the teams' running point totals, not from the log.
    return {HomeTeam->Record.Totals.Points, AwayTeam->Record.Totals.Points};
}

TScore TGame::PointsUntil(int32_t minute) const {
    TScore s;
    // Four 15-second units make a minute, so minute 10 becomes a limit of 40, and a shot at
    // exactly 40 is included. The product is 64-bit so a large minute cannot overflow.
    const int64_t limit = int64_t(minute) * 4;
    for (const TGameEvent& ev : EventLog) {
        if (ev.Kind != evShotMade || ev.GameTime > limit)
            continue;
        if (ev.Side == sideHome)
            s.Home += ShotPoints(ev.SubKind);
        else
            s.Away += ShotPoints(ev.SubKind);
    }
    return s;
}

TScore TGame::PeriodScore(int32_t period) const {
    int32_t from = 0;
    int32_t to = 0;
    const int32_t len = GameLength();
    // With a 10-minute length, period 2 covers minutes 10 to 20. Overtime period 5 covers 40 to
    // 45, and each further overtime adds 5 minutes. The difference of the two PointsUntil calls
    // counts shots after `from` up to and including `to`.
    if (period >= 1 && period <= 4) {
        from = (period - 1) * len;
        to = period * len;
    } else if (period >= 5 && period <= 8) {
        from = 4 * len + 5 * (period - 5);
        to = 4 * len + 5 * (period - 4);
    } else {
        return {};
    }
    const TScore a = PointsUntil(to);
    const TScore b = PointsUntil(from);
    return {a.Home - b.Home, a.Away - b.Away};
}

std::array<TScore, 8> TGame::PeriodScores() const {
    std::array<TScore, 8> scores{};
    // Units per period: with a 10-minute length, quarter is 40 and regulation is 160.
    const int64_t quarter = 4 * int64_t(GameLength());
    const int64_t regulation = 4 * quarter;
    for (const TGameEvent& ev : EventLog) {
        // Shots up to game time 0 fall before the first period, as in PeriodScore.
        if (ev.Kind != evShotMade || ev.GameTime <= 0)
            continue;
        // A shot at a period boundary belongs to the earlier period.
        int64_t period = 0;
        if (ev.GameTime <= regulation)
            period = quarter > 0 ? std::max<int64_t>(1, (ev.GameTime + quarter - 1) / quarter) : 1;
        else
            period = 4 + (ev.GameTime - regulation + 19) / 20;
        // Shots after the eighth period are left out of every entry.
        if (period < 1 || period > 8)
            continue;
        TScore& s = scores[static_cast<size_t>(period - 1)];
        if (ev.Side == sideHome)
            s.Home += ShotPoints(ev.SubKind);
        else
            s.Away += ShotPoints(ev.SubKind);
    }
    return scores;
}

// ---- messages ---------------------------------------------------------------------------------

std::string TGame::CutMessage(const std::string& message) {
    // The cut is made by TruncateCp1250 at kMessageLimit.
    return TruncateCp1250(message, kMessageLimit);
}

std::string TGame::WithScore(const std::string& message) const {
    const TScore s = Score();
    return CutMessage(message + Param("hpont", s.Home) + Param("vpont", s.Away));
}

void TGame::SendRosters() {
    // One code-1 message carries the team names. Then there is one code-2 message per listed
    // player, each under its own fresh id, logged and queued.
    TGameEvent game = TGameEvent::Plain(NextEventId(), evGameMessage, ElapsedUnits);
    game.Message = CutMessage(Prefix() + Code(1) + Param("szkod", GameCode) + TimeStampParam() +
                              Param("h", Underscored(HomeTeam->Record.EgyesuletNev)) +
                              Param("v", Underscored(AwayTeam->Record.EgyesuletNev)));
    AddEvent(game);

    const auto send = [&](const TPlayerList& list, const char* k, const char* h, const char* jat) {
        for (const auto& e : list) {
            const TPlayer& p = e.Player;
            TGameEvent ev = TGameEvent::Plain(NextEventId(), evGameMessage, ElapsedUnits);
            ev.Message =
                CutMessage(Prefix() + Code(2) + Param("szkod", GameCode) + TimeStampParam() +
                           Param("p", p.WebID) + "&k=" + k + "&h=" + h + "&jat=" + jat +
                           Param("j", Underscored(p.JatekosNev)) + Param("mz", p.JatekosMezSzam));
            AddEvent(ev);
        }
    };
    // Court lists pass "1" for k and jat, bench lists pass "0", and h is "1" only for the home
    // team.
    send(HomeTeam->Court, "1", "1", "1");
    send(HomeTeam->Bench, "0", "1", "0");
    send(AwayTeam->Court, "1", "0", "1");
    send(AwayTeam->Bench, "0", "0", "0");
}

void TGame::SendPlayerAdded(const TPlayer& player, bool home, bool onCourt) {
    (void)onCourt; // a player added during the game always joins the bench message form
    TGameEvent ev = TGameEvent::Plain(NextEventId(), evGameMessage, ElapsedUnits);
    // This is the same code-2 form, always with k=0 and jat=0 and with no time parameter.
    ev.Message =
        CutMessage(Prefix() + Code(2) + Param("szkod", GameCode) + Param("p", player.WebID) +
                   "&k=0&h=" + (home ? "1" : "0") + "&jat=0" +
                   Param("j", Underscored(player.JatekosNev)) + Param("mz", player.JatekosMezSzam));
    AddEvent(ev);
}

void TGame::SendPlayedTimes() {
    for (const TPlayerList* list :
         {&HomeTeam->Court, &HomeTeam->Bench, &AwayTeam->Court, &AwayTeam->Bench}) {
        // Each list takes an id even when it ends up sending nothing.
        TGameEvent ev = TGameEvent::Plain(NextEventId(), evPlayedTimes, ElapsedUnits);
        std::string message = CutMessage(Prefix() + Code(2000) + Param("id", ev.EventID) +
                                         Param("szkod", GameCode) + TimeStampParam());
        bool any = false;
        int n = 0;
        for (const auto& e : *list) {
            // Players are numbered by list position, counting those skipped, so an index like p[2]
            // may be missing when the second player has not played.
            ++n;
            if (e.Player.PlayedTime <= 0)
                continue;
            const std::string ns = std::to_string(n);
            // The message is cut after each append, so a long list stays within the limit.
            message = CutMessage(message + "&p[" + ns + "]=" + EncodeValue(e.Player.WebID) + "&i[" +
                                 ns + "]=" + std::to_string(e.Player.PlayedTime));
            any = true;
        }
        if (any) {
            ev.Message = message;
            AddEvent(ev);
        }
    }
}

void TGame::SendGameEnd() {
    // No new id is drawn: the message reuses the id of the last created event.
    TGameEvent ev = TGameEvent::Plain(EventCounter, evPlainMessage, ElapsedUnits);
    ev.Message = CutMessage(Prefix() + Code(1102) + Param("id", ev.EventID) +
                            Param("szkod", GameCode) + TimeStampParam());
    AddEvent(ev);
}

void TGame::SendMarkMessage(int32_t markedEventId, bool unmark) {
    TGameEvent ev = TGameEvent::Plain(NextEventId(), evMark, ElapsedUnits);
    // The "id" parameter is the marked event's id, not this message's own id.
    ev.Message = CutMessage(Prefix() + Code(unmark ? 3001 : 3000) + Param("id", markedEventId) +
                            Param("szkod", GameCode) + TimeStampParam());
    QueueEvent(ev);
}

void TGame::SendStatusMessage(int32_t code) {
    // The message takes the current counter value as its id and then advances the counter. The
    // status code also serves as the event kind.
    TGameEvent ev = TGameEvent::Plain(EventCounter, code, ElapsedUnits);
    Inc(EventCounter);
    ev.Message = CutMessage(Prefix() + Code(code) + Param("szkod", GameCode) + TimeStampParam());
    QueueEvent(ev);
}

void TGame::SendSetTime(const std::string& timeText) {
    TGameEvent ev = TGameEvent::Plain(NextEventId(), evPlainMessage, ElapsedUnits);
    ev.Message = CutMessage(Prefix() + Code(6001) + Param("id", ev.EventID) +
                            Param("szkod", GameCode) + Param("mtime", timeText) + TimeStampParam());
    QueueEvent(ev);
}

void TGame::SendDeleteMessage(int32_t deletedId) {
    TGameEvent ev = TGameEvent::Plain(NextEventId(), evPlainMessage, ElapsedUnits);
    // The message carries both its own new id and the id of the deleted event. AddEvent both logs
    // and queues it.
    ev.Message =
        CutMessage(Prefix() + Code(5000) + Param("id", ev.EventID) + Param("szkod", GameCode) +
                   Param("iddel", deletedId) + TimeStampParam());
    AddEvent(ev);
}

// ---- plus/minus -------------------------------------------------------------------------------

void TGame::ComputePlusMinus() {
    std::map<std::string, TPlayer*> byWebId;
    for (TTeam* team : {static_cast<TTeam*>(HomeTeam.get()), static_cast<TTeam*>(AwayTeam.get())})
        for (TPlayerList* list : {&team->Court, &team->Bench})
            for (auto& e : *list) {
                // Each index is reset before the walk, so repeated calls do not pile up.
                e.Player.ResetIndex();
                // emplace keeps the first player found for a repeated WebID.
                byWebId.emplace(e.Player.WebID, &e.Player);
            }
    // The first callback tells the walker which WebIDs belong to listed players. The second adds
    // the points to a player's index when `scored` is true and subtracts them otherwise.
    WalkPlusMinus(
        *this, UnknownIncoming::TakesTheSlot,
        [&](const std::string& web) { return byWebId.count(web) != 0; },
        [&](const std::string& web, bool scored, int32_t points) {
            TPlayer& p = *byWebId.at(web);
            if (scored)
                p.AddToIndex(points);
            else
                p.SubtractFromIndex(points);
        });
}

} // namespace th
