// The model headers are published: change them only additively.
#pragma once

#include "model/ConsoleOperations.h"
#include "model/GameEvent.h"
#include "model/GameServices.h"
#include "model/GameSettings.h"
#include "model/Team.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace th {

// Events in entry order with lookup by id (ids may repeat in the send queue).
class TEventList {
public:
    using Store = std::list<TGameEvent>;

    TEventList() { Touch(); }
    // The index holds iterators into the list itself: copies would point into the original.
    TEventList(const TEventList&) = delete;
    TEventList& operator=(const TEventList&) = delete;

    void Add(const TGameEvent& event);
    // First entry with this id; nullptr when none. The entry may be changed through it.
    TGameEvent* Find(int32_t id);
    const TGameEvent* Find(int32_t id) const;
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    // Removes the first entry with this id; false when none.
    bool Remove(int32_t id);
    // Replaces every entry with the event's id; returns how many.
    size_t Replace(const TGameEvent& event);
    // Removes the first n entries (the sender's acknowledged messages).
    void RemoveFirst(size_t n);
    void Clear();

    size_t size() const { return Items.size(); }
    bool empty() const { return Items.empty(); }
    const TGameEvent& front() const { return Items.front(); }
    const TGameEvent& back() const { return Items.back(); }
    Store::const_iterator begin() const { return Items.begin(); }
    Store::const_iterator end() const { return Items.end(); }
    std::vector<TGameEvent> ToVector() const { return {Items.begin(), Items.end()}; }

    // Changes whenever an entry already in the list may have changed or gone (every change but
    // Add), and is never the same for two lists: while it stays, whatever was derived from the
    // first entries (their encoding for the save) is still good.
    uint64_t Version() const { return Version_; }

private:
    void Touch();

    Store Items;
    std::unordered_map<int32_t, std::vector<Store::iterator>> ById;
    uint64_t Version_ = 0;
};

// Home and away points.
struct TScore {
    int32_t Home = 0;
    int32_t Away = 0;
    bool operator==(const TScore&) const = default;
};

// A console that does nothing and answers Yes: the game's console until one is attached.
class TNullConsole : public TConsoleOperations {
public:
    bool ConfirmOvertime() override { return true; }
    bool ConfirmPeriodEnd() override { return true; }
};

// The game being recorded.
class TGame {
public:
    TGame();
    explicit TGame(const TGameSettings& settings);
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // General record fields, in record order (the team records live in the teams).
    int32_t Crowd = 0;
    std::string Referee1; // 255
    std::string Referee2;
    std::string Referee3;
    std::string HomeCoach; // 255
    std::string AwayCoach;
    std::string Stadium;       // 255, venue
    std::string Date;          // 15
    std::string Time;          // 15
    int32_t ElapsedUnits = 0;  // 15-second units since the start
    int32_t CurrentPeriod = 0; // 0 before the first tick, 5 and above overtime
    int32_t PeriodsEnded = 0;
    int32_t Income = 0;

    std::string ClockText = "1000"; // four characters, minutes then seconds
    uint8_t Started = 0;
    int32_t EventCounter = 0; // id of the last event created
    TEventList SendQueue;     // messages not yet transmitted
    TEventList EventLog;      // every logged event, in entry order
    TEventList HistoryList;   // events shown in the histories
    uint8_t Online = 0;
    std::mutex Lock;      // guards SendQueue and EventLog while online
    std::string GameCode; // "szkod"

    TGameSettings Settings;
    TGameServices Services;

    TTeam& Home() { return *HomeTeam; }
    TTeam& Away() { return *AwayTeam; }
    const TTeam& Home() const { return *HomeTeam; }
    const TTeam& Away() const { return *AwayTeam; }
    // Side 1 or 3 home, 2 or 4 away.
    TTeam& Team(int32_t side);
    TTeam& OtherTeam(int32_t side);

    TConsoleOperations& Console() { return *ConsolePtr; }
    // The console is not owned; nullptr restores the do-nothing console.
    void AttachConsole(TConsoleOperations* console);

    // The lock, taken only while the game is online.
    std::unique_lock<std::mutex> LockIfOnline();

    // Clock and periods.
    int32_t GameLength() const; // quarter minutes, from the home team-player record
    void SetGameLength(int32_t minutes);
    int32_t RegulationMinutes() const { return 4 * GameLength(); } // units per quarter
    int32_t RegulationUnits() const { return 16 * GameLength(); }
    std::string GameTimeText() const;
    std::string TimeStamp() const;      // "yyyymmddhhnnss"
    std::string TimeStampParam() const; // "&time=" + TimeStamp()
    void AdvanceToNextMinute();
    void UpdateClockDisplay();
    void ShowQuarterImage();
    // The clock, the period picture and, when the last period has ended and the next not yet
    // begun, the interval: what a console shows of a game it takes over.
    void RestoreClockDisplay();
    // Hands every event of the history list to the console's histories, as it was recorded.
    void RestoreHistories();
    // What the clock shows for a value of the elapsed units (minutes, seconds and as text),
    // and whether the period-end buttons show.
    struct TClockDisplay {
        int32_t Minutes = 0;
        int32_t Seconds = 0;
        std::string Text;
        bool PeriodEndButtons = false;
    };
    TClockDisplay ClockDisplayFor(int32_t elapsed) const;
    // The display at the start of the next period (after a period end): the full quarter, or
    // 05:00 once the regulation time is over.
    TClockDisplay PeriodStartDisplay() const;
    // Shows a display on the console and keeps its text.
    void ShowClockDisplay(const TClockDisplay& display);

    // Event lists.
    int32_t NextEventId(); // the counter advanced, overflow-checked
    void AddEvent(const TGameEvent& event);
    void QueueEvent(const TGameEvent& event);
    void QueueOrAdd(const TGameEvent& event, bool add);
    void ReplaceEvent(const TGameEvent& event);
    void DeleteEventFromLog(int32_t id);

    // Scores.
    TScore Score() const;
    TScore PointsUntil(int32_t minute) const;
    TScore PeriodScore(int32_t period) const;
    // PeriodScore of periods 1 to 8 (index 0 to 7) in one walk over the log.
    std::array<TScore, 8> PeriodScores() const;

    // Messages.
    std::string Prefix() const { return Settings.SERVER_NAME; }
    // A message cut to the stored limit.
    static std::string CutMessage(const std::string& message);
    // Appends "&hpont=..&vpont=.." (cut again).
    std::string WithScore(const std::string& message) const;
    void SendRosters();
    void SendPlayedTimes();
    void SendGameEnd();
    // Code 3000 (or 3001 when `unmark`) for a marked event; queued only.
    void SendMarkMessage(int32_t markedEventId, bool unmark = false);
    // Codes 7000, 8000, 8001; queued only.
    void SendStatusMessage(int32_t code);
    // Code 6001 with the time text of the set-time dialog; queued only.
    void SendSetTime(const std::string& timeText);
    // Code 0002 of a player added during the game; `home` side.
    void SendPlayerAdded(const TPlayer& player, bool home, bool onCourt);
    // The delete message of an event (code 5000) under a new id, logged and queued.
    void SendDeleteMessage(int32_t deletedId);

    // Plus/minus ("INDEX") of every player from the event log.
    void ComputePlusMinus();

    // Services with their defaults.
    std::string Translate(std::string_view section, std::string_view key) const;
    std::string PlayerNameByWebID(const std::string& webId) const;
    void Save();

    // Internal steps of the event recorder, used by the teams.
    void ClockTick(TGameEvent& ev);
    void PeriodEnd(TGameEvent& ev);

private:
    std::unique_ptr<TTeam> HomeTeam;
    std::unique_ptr<TTeam> AwayTeam;
    TNullConsole NullConsole;
    TConsoleOperations* ConsolePtr;
};

// Percent-encodes "&", "=", "#", "%", "+" and control characters of a value put into a message.
std::string EncodeValue(std::string_view value);

} // namespace th
