#pragma once

// The fixed-size binary records of the game folder. Integers are little-endian int32; a text field
// of capacity n is one length byte followed by n Windows-1250 bytes. Inside the program the texts
// are UTF-8; they are converted here, at the file boundary.

#include "model/GameEvent.h"
#include "model/Player.h"
#include "model/Team.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace th::records {

inline constexpr size_t kEventRecordSize = 604;
inline constexpr size_t kOldEventRecordSize = 600; // older files: no sub-event field
inline constexpr size_t kPlayerRecordSize = 1084;
inline constexpr size_t kTeamRecordSize = 1056;
inline constexpr size_t kGeneralRecordSize = 3700;
inline constexpr size_t kTimeoutRecordSize = 56;

// A byte block of the wrong size was given to a decoder.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game information, both team records and the clock, as the general file holds them.
struct GeneralRecord {
    int32_t crowd = 0;
    std::array<std::string, 3> referees; // 255 each
    std::string homeCoach;               // 255
    std::string awayCoach;               // 255
    std::string stadium;                 // 255
    std::string date;                    // 15
    std::string time;                    // 15
    TTeamRecord home;
    TTeamRecord away;
    int32_t elapsed = 0;
    int32_t period = 0;
    int32_t periodsEnded = 0;
    int32_t income = 0;

    bool operator==(const GeneralRecord&) const = default;
};

// Each Append writes exactly one record of the type's size to the end of `out`. Texts that do not
// fit are cut to the field's capacity; tails and padding are zeros.
void AppendEvent(std::string& out, const TGameEvent& r);
void AppendPlayer(std::string& out, const TPlayer& r);
void AppendTeam(std::string& out, const TTeamRecord& r);
void AppendGeneral(std::string& out, const GeneralRecord& r);
void AppendTimeout(std::string& out, const TTimeout& r);

// Each Decode takes exactly one record; a block of another size raises RecordError. A length byte
// above the field's capacity is read as the capacity. DecodeEvent also takes the older 600-byte
// form, whose sub-event reads as 0.
TGameEvent DecodeEvent(std::string_view bytes);
TPlayer DecodePlayer(std::string_view bytes);
TTeamRecord DecodeTeam(std::string_view bytes);
GeneralRecord DecodeGeneral(std::string_view bytes);
TTimeout DecodeTimeout(std::string_view bytes);

} // namespace th::records
