#pragma once

#include <cstdint>
#include <string>

namespace th {

class TTeam;

// The team form (codes 2002..2020) of an event credited to the team as a whole: the live
// recording and a correction that moves an event to the team send the same text.
std::string TeamEventMessage(const TTeam& team, int32_t kind, int32_t eventId);

} // namespace th
