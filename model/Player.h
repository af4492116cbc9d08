#pragma once

#include <cstdint>
#include <string>

namespace th {

// One player of one team in the current game; also each team's team-player record. The fields
// are those of the 1084-byte stored record, in record order (padding omitted). Strings are UTF-8;
// the number in the comment is the field's capacity in Windows-1250 bytes.
struct TPlayer {
    std::string JatekosOrszagID; // 20, country code
    int32_t LigaID = 0;          // league of the roster entry
    int32_t CsapatID = 0;        // the player's team
    int32_t JatekosID = 0;       // key used by events and court slots
    std::string WebID;           // 12, player code sent to the server
    std::string JatekosNev;      // 60, full name
    std::string JatekosRovidNev; // 60, short name
    std::string Szuletes;        // 20, birth date text
    int32_t JatekosTestMagassag = 0;
    int32_t JatekosSuly = 0;
    std::string JatekosPoszt;   // 5, playing position
    int32_t JatekosMezSzam = 0; // jersey number

    // Counters (offsets 212..299).
    int32_t Points = 0;
    int32_t PointsMissed = 0; // 2 per missed two, 3 per missed three
    int32_t CloseMade = 0;    // dunks included
    int32_t CloseMissed = 0;  // dunks included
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
    int32_t PersonalFouls = 0; // personal and technical fouls together
    int32_t DrawnFouls = 0;
    int32_t Assists = 0;
    int32_t Blocks = 0;
    int32_t Errors = 0;     // "hiba": the player's shots that were blocked
    int32_t IBM = 0;        // stored efficiency value, recomputed after every event of the player
    int32_t PlayedTime = 0; // units of 15 seconds
    int32_t UncreditedTicks = 0; // ticks in a court slot without credit
    uint8_t SpareFlag = 0;
    uint8_t OnBench = 0; // meaningful in stored team files only
    uint8_t Starter = 0;
    int32_t DunksMade = 0;
    int32_t DunksMissed = 0;
    int32_t TechnicalFouls = 0;
    std::string Note;       // 255, presentation note
    std::string ValueStore; // 255, TValueStore text (INDIRECT, INDEX, GAMELENGTH)
    std::string Reserved;   // 255, kept empty

    bool operator==(const TPlayer&) const = default;

    // Jersey number as decimal text; "00" from 100 on.
    std::string JerseyText() const;
    // Points through the spare flag, the starter flag, dunks and technical fouls to 0.
    void ClearStatistics();

    int32_t ClosePercent() const;
    int32_t MidRangePercent() const;
    int32_t ThreePercent() const;
    int32_t FreeThrowPercent() const;
    int32_t TwoPointPercent() const;
    int32_t FieldGoalPercent() const; // the console's "D%"
    double PointsPerAttempt() const;
    // "mm:ss" of the played time.
    std::string PlayedTimeText() const;
    // Points per played minute with two decimals; "0" + separator + "00" without played time.
    std::string PointsPerMinuteText(char decimalSeparator = '.') const;
    // Column 0 played time text, 1 errors, 2 blocks, 3 assists, 4 drawn fouls, 5 personal fouls,
    // 6 turnovers, 7 steals, 8 offensive rebounds, 9 defensive rebounds; empty for others.
    std::string VariableColumnValue(int32_t column) const;

    // Value store entries (missing or non-numeric read as the default).
    int32_t Indirect() const;
    void IncIndirect(); // overflow-checked
    void DecIndirect();
    int32_t Index() const; // plus/minus
    void ResetIndex();
    void AddToIndex(int32_t points);
    void SubtractFromIndex(int32_t points);
    int32_t GameLength() const; // 10 when missing or not numeric
    void SetGameLength(int32_t minutes);

    // Key in the team's sorted lists: full name when ordering by name, else JerseyText.
    std::string SortKey(bool orderByName) const;

private:
    int32_t StoredInt(const char* name, int32_t dflt) const;
    void StoreInt(const char* name, int32_t value);
};

// Display name of a full name in captions: the first word with its ASCII letters lowered and
// its first character upper-cased when that is an ASCII letter.
std::string DisplayName(const std::string& fullName);

// Text comparison of list keys: without regard to case.
int CompareKeys(const std::string& a, const std::string& b);

} // namespace th
