/*
 * Maps shot kinds to points and message numbers, sorts event kinds and sides, and builds the
 * default game-level event; each function depends only on its arguments.
 */
#include "model/GameEvent.h"

namespace th {

int32_t ShotPoints(int32_t shotKind) {
    switch (shotKind) {
    case skClose:
    case skMidRange:
    case skDunk:
        return 2;
    case skThree:
        return 3;
    case skFreeThrow:
        return 1;
    default:
        return 0;
    }
}

// The shot kinds 1101..1105 are contiguous, so skThree 1103 gives 3 and skDunk 1105 gives 5.
int32_t ShotTipus(int32_t shotKind) {
    if (shotKind >= skClose && shotKind <= skDunk)
        return shotKind - skClose + 1;
    return 0;
}

bool IsStatisticKind(int32_t kind) {
    return (kind >= evDefensiveRebound && kind <= evBlock) || kind == evTechnicalFoul ||
           kind == evIndirectSteal;
}

int32_t TeamSideOf(int32_t side) {
    if (side == sideHome || side == sideHomeTeam)
        return sideHome;
    if (side == sideAway || side == sideAwayTeam)
        return sideAway;
    return 0;
}

TGameEvent TGameEvent::Plain(int32_t id, int32_t kind, int32_t gameTime) {
    TGameEvent ev;
    ev.EventID = id;
    ev.Kind = kind;
    ev.SubKind = -1;
    ev.PlayerID = -1;
    ev.Side = sideGame;
    ev.GameTime = gameTime;
    return ev;
}

} // namespace th
