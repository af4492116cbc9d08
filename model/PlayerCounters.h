#pragma once

#include "model/Player.h"

#include <cstdint>
#include <iterator>

namespace th {

// The counters a stored player record holds, in record order (offsets 212..299). The last one,
// the uncredited ticks, belongs to one game; the others sum over games.
inline constexpr int32_t TPlayer::*kPlayerRecordCounters[] = {
    &TPlayer::Points,
    &TPlayer::PointsMissed,
    &TPlayer::CloseMade,
    &TPlayer::CloseMissed,
    &TPlayer::MidRangeMade,
    &TPlayer::MidRangeMissed,
    &TPlayer::ThreeMade,
    &TPlayer::ThreeMissed,
    &TPlayer::FreeThrowsMade,
    &TPlayer::FreeThrowsMissed,
    &TPlayer::DefensiveRebounds,
    &TPlayer::OffensiveRebounds,
    &TPlayer::Steals,
    &TPlayer::Turnovers,
    &TPlayer::PersonalFouls,
    &TPlayer::DrawnFouls,
    &TPlayer::Assists,
    &TPlayer::Blocks,
    &TPlayer::Errors,
    &TPlayer::IBM,
    &TPlayer::PlayedTime,
    &TPlayer::UncreditedTicks,
};
inline constexpr size_t kSummedPlayerCounters = std::size(kPlayerRecordCounters) - 1;

} // namespace th
