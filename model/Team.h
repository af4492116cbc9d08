#pragma once

#include "model/HistoryTable.h"
#include "model/Player.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace th {

class TGame;
enum class TEdition;

// The 26 team totals of the team record, in record order.
struct TTeamTotals {
    int32_t Points = 0; // the team's score
    int32_t PointsMissed = 0;
    int32_t CloseMade = 0;
    int32_t CloseMissed = 0;
    int32_t MidRangeMade = 0;
    int32_t MidRangeMissed = 0;
    int32_t ThreeMade = 0;
    int32_t ThreeMissed = 0;
    int32_t FreeThrowsMade = 0;
    int32_t FreeThrowsMissed = 0;
    int32_t DefensiveRebounds = 0;
    int32_t OffensiveRebounds = 0;
    int32_t Steals = 0;
    int32_t Turnovers = 0;
    int32_t PersonalFouls = 0;
    int32_t DrawnFouls = 0;
    int32_t Assists = 0;
    int32_t Blocks = 0;
    int32_t Errors = 0;
    int32_t IBM = 0; // TeamIndexValue of these totals
    int32_t IndirectSteals = 0;
    int32_t DunksMade = 0;
    int32_t DunksMissed = 0;
    int32_t TechnicalFouls = 0;
    int32_t FastBreakPoints = 0;
    int32_t SecondChancePoints = 0;

    bool operator==(const TTeamTotals&) const = default;
};

// The 1056-byte team record, fields in record order (padding omitted). Strings are UTF-8; the
// number is the capacity in Windows-1250 bytes.
struct TTeamRecord {
    int32_t LigaID = 0;
    int32_t CsapatID = 0;
    std::string WebID;                    // 12, team code sent to the server
    std::string EgyesuletNev;             // 60, club name
    std::string EgyesuletRovidNev;        // 3
    std::string EgyesuletSzin;            // 30, colours
    std::string EgyesuletCim;             // 200, address
    std::string EgyesuletTel;             // 20
    std::string Reserved;                 // 200, empty
    std::string EgyesuletCsarnokTelefon;  // 20
    int32_t EgyesuletCsarnokFerohely = 0; // hall capacity
    std::string EgyesuletEdzoNev;         // 60, coach
    std::string EgyesuletElnokNev;        // 60, president
    std::string EgyesuletTechNev;         // 60, technical leader
    std::string EgyesuletGyozelmek;       // 200, achievements
    TTeamTotals Totals;

    bool operator==(const TTeamRecord&) const = default;
};

// ToIdokeres: one time-out taken (the 56-byte record).
struct TTimeout {
    int32_t Period = 0;
    std::string TimeText; // 50, "mm:ss"

    bool operator==(const TTimeout&) const = default;
};

// A list of players sorted by a text key without regard to case; equal keys allowed. As in the
// original string list, a new entry goes before the entries with an equal key, and IndexOf finds
// the first of them.
class TPlayerList {
public:
    struct Entry {
        std::string Key;
        TPlayer Player;
    };

    // Inserts under `key`; returns the index.
    size_t Add(const std::string& key, const TPlayer& player);
    // First index with this key; -1 when none.
    int32_t IndexOf(const std::string& key) const;
    // Index of the player with this JatekosID; -1 when none.
    int32_t IndexOfId(int32_t jatekosId) const;
    void Delete(size_t index);
    void Clear() { Items.clear(); }

    size_t size() const { return Items.size(); }
    bool empty() const { return Items.empty(); }
    TPlayer& operator[](size_t i) { return Items[i].Player; }
    const TPlayer& operator[](size_t i) const { return Items[i].Player; }
    const std::string& Key(size_t i) const { return Items[i].Key; }
    std::vector<Entry>::iterator begin() { return Items.begin(); }
    std::vector<Entry>::iterator end() { return Items.end(); }
    std::vector<Entry>::const_iterator begin() const { return Items.begin(); }
    std::vector<Entry>::const_iterator end() const { return Items.end(); }

private:
    std::vector<Entry> Items;
};

// Efficiency value ("IBM") by the edition's formula, of a player or team-player record.
int32_t PlayerIndexValue(const TPlayer& record, TEdition edition);
// The same over a team's totals.
int32_t TeamIndexValue(const TTeamTotals& totals, TEdition edition);

// One of the two teams of a game.
class TTeam {
public:
    TTeam(TGame& game, int32_t side);
    virtual ~TTeam() = default;
    TTeam(const TTeam&) = delete;
    TTeam& operator=(const TTeam&) = delete;

    TGame& Game;

    // Fields in the documented order.
    int32_t VariableColumn = 0; // 0..9
    TPlayerList Court;          // the five on court
    TPlayerList Bench;
    std::vector<TTimeout> Timeouts; // in order taken
    TTeamRecord Record;
    TPlayer TeamPlayer;              // events credited to the team; home: GAMELENGTH
    int32_t ActivePlayer = -1;       // index into Court
    int32_t SubstitutionPlayer = -1; // index into Bench
    uint8_t TeamActor = 0;           // the team itself is the actor of the next event
    std::array<std::vector<int32_t>, 5> CourtSlots; // player ids per court slot since the last tick
    int32_t Side;                                   // 1 home, 2 away
    uint8_t FastBreakArmed = 0;
    uint8_t SecondChanceArmed = 0;
    TFilterArgument Filter;
    std::vector<std::pair<std::string, int32_t>> DefenseModes; // (name, id)
    int32_t DefenseMode = -1;
    int32_t PendingFoul = -1; // id of the foul whose type is still to come; -1 none, 0 used
    int32_t TeamFouls = 0;    // personal fouls in the current period
    std::vector<int32_t> MarkedEvents;

    // Selection. Rows 1..5 are the court rows, 6..15 the bench rows.
    virtual void SetActivePlayer(int32_t row);
    virtual void SetSubstitutionPlayer(int32_t row);
    // Selects by the text a row shows (jersey text or name, by RENDEZES).
    void SetActivePlayerByText(const std::string& text);
    void SetSubstitutionPlayerByText(const std::string& text);
    void ChooseTeamAsActor();
    void ClearSelection();
    // Selects the court player with this jersey number; false when none.
    bool SelectJersey(int32_t jersey);
    // Chooses the bench player with this jersey number to come in; false when none.
    bool SelectBenchJersey(int32_t jersey);
    TPlayer* ActivePlayerRecord();

    // Console refreshes (KepernyoMezokFeltoltese and its two parts).
    virtual void KepernyoMezokFeltoltese();
    virtual void KepernyoMezokFeltolteseDefense();
    virtual void KepernyoMezokFeltolteseTeamFoul();
    // Selects the newest line of this team's history and deletes its event (through the
    // console, which keeps the histories).
    virtual void DeleteLastEvent();

    // Roster.
    std::string KeyOf(const TPlayer& player) const; // by RENDEZES
    void AddCourtPlayer(const TPlayer& player);
    void AddBenchPlayer(const TPlayer& player);
    // Court list first, then bench; the bench wins when both hold the id. nullptr when absent.
    TPlayer* FindPlayer(int32_t jatekosId);
    TPlayer* FindPlayerByWebID(const std::string& webId);
    // Copies of every player keyed by name or by the jersey with at least two digits.
    TPlayerList AllPlayersSorted() const;
    void ClearRoster();

    // Substitutes the active court player by the substitution bench player and records it.
    void Substitute();

    // Records one operator input (see the event recorder). For shots y and x are the court
    // position; for substitutions the numbers are the team id and the outgoing player's id and
    // the sub-kind the incoming player's id.
    void ProcessEvent(int32_t side, int32_t kind, const std::string& teamCode,
                      const std::string& outWebId, const std::string& inWebId, int32_t y, int32_t x,
                      int32_t subKind);
    // The common form: side of this team, no substitution texts.
    void Input(int32_t kind, int32_t subKind = 0, int32_t x = 0, int32_t y = 0);

    // Undo and redo of an event's counter changes; side 3 or 4 means a team-credited event.
    void RemoveEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                               int32_t subKind, int32_t kind);
    void AddEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                            int32_t subKind, int32_t kind);

    // The foul type of the last personal foul: corrects its message and queues it again.
    void SetPendingFoulType(int32_t type);

    // Marks: switch the team's flag and tell the console.
    void ToggleFastBreak();
    void ToggleSecondChance();
    // Marks or unmarks a history event and sends the mark message.
    void ToggleEventMark(int32_t eventId);
    bool IsMarked(int32_t eventId) const;

    // Time-outs.
    int32_t RequestTimeout();
    void RemoveTimeout(int32_t period);

    void CycleDefenseMode(int32_t direction);
    void NextVariableColumn();
    std::string VariableColumnCaption(int32_t column) const;

    // Messages and captions of statistic events.
    // The player form of a statistic event's message (codes 1000..1020) without score; `live`
    // adds the "&tipus=0" of steals, turnovers and fouls.
    std::string BuildEventMessage(int32_t kind, int32_t eventId, const std::string& webId,
                                  int32_t y, int32_t x, int32_t subKind, bool live = false) const;
    std::string BuildEventCaption(int32_t kind, int32_t subKind, const std::string& fullName,
                                  int32_t jersey, int32_t gameTime, bool fastBreak,
                                  bool secondChance) const;
    std::string TeamEventCaption(int32_t kind, int32_t gameTime) const;

    // Team figures from the totals.
    int32_t ClosePercent() const;
    int32_t MidRangePercent() const;
    int32_t ThreePercent() const;
    int32_t FreeThrowPercent() const;
    int32_t TwoPointPercent() const;
    int32_t FieldGoalPercent() const;
    double PointsPerAttempt() const;
    int32_t CloseMadePoints() const { return PointsOf(Record.Totals.CloseMade, 2); }
    int32_t MidRangeMadePoints() const { return PointsOf(Record.Totals.MidRangeMade, 2); }
    int32_t ThreeMadePoints() const { return PointsOf(Record.Totals.ThreeMade, 3); }
    int32_t FreeThrowPoints() const { return Record.Totals.FreeThrowsMade; }
    int32_t FieldGoalPoints() const;
    int32_t PlayerIndexValue(const TPlayer& record) const;
    int32_t TeamIndexValue() const;

    // One tick: refill the court slots from the court list and credit the five on court.
    void CreditPlayedTime();

private:
    // made * points, overflow-checked like the counters.
    static int32_t PointsOf(int32_t made, int32_t points);
    void ApplyStatistic(TPlayer& record, int32_t kind, int32_t subKind, int32_t sign,
                        bool playerEvent, int32_t teamSide, bool indirectToRecord);
    // The efficiency values of a changed record and of the team totals.
    void RefreshIndexes(TPlayer& record);
    void RecordStatisticEvent(TGameEvent& ev, int32_t kind, int32_t subKind, int32_t x, int32_t y);
    void SecondChanceRule(int32_t kind, int32_t subKind);
    void ActiveAIPrompt(int32_t kind, int32_t subKind, bool playerEvent);
};

} // namespace th
