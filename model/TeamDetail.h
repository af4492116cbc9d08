#pragma once

// Small helpers shared by the parts of TTeam's implementation (TeamRoster.cpp, TeamFigures.cpp,
// TeamCaptions.cpp, TeamMessages.cpp, TeamRecording.cpp).

#include "model/GameEvent.h"

#include <cstdint>
#include <string>

namespace th::team_detail {

inline std::string Num(int64_t v) {
    return std::to_string(v);
}

inline bool IsShot(int32_t kind) {
    return kind == evShotMade || kind == evShotMissed;
}

} // namespace th::team_detail
