#pragma once

#include <cstdint>

namespace th {

class TGame;
class TTeam;
struct TGameEvent;

// Deletes one recorded event of `team`: its statistics reversed, the delete message logged and
// queued, the event taken out of the game's lists, the game saved. Clock ticks and
// substitutions are kept; false then.
bool DeleteRecordedEvent(TGame& game, TTeam& team, const TGameEvent& event);

// The newest event of the team's history as the console would list it (the team's events and
// the clock ticks), deleted when it can be; for a game without a console.
bool DeleteNewestTeamEvent(TGame& game, TTeam& team);

} // namespace th
