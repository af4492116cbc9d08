// TTeam: live messages of statistic events.

#include "model/TeamMessages.h"

#include "model/Game.h"
#include "model/Team.h"
#include "model/TeamDetail.h"

namespace th {

namespace {

// Player-form message codes. 0 tells BuildEventMessage to send nothing, and evIndirectSteal has no
// player code.
int32_t PlayerCode(int32_t kind) {
    switch (kind) {
    case evShotMade:
        return 1000;
    case evShotMissed:
        return 1001;
    case evDefensiveRebound:
        return 1002;
    case evOffensiveRebound:
        return 1003;
    case evSteal:
        return 1004;
    case evTurnover:
        return 1005;
    case evDrawnFoul:
        return 1006;
    case evPersonalFoul:
        return 1007;
    case evAssist:
        return 1008;
    case evBlock:
        return 1009;
    case evError:
        return 1010;
    case evTechnicalFoul:
        return 1020;
    default:
        return 0;
    }
}

// Team-form codes. evError and evIndirectSteal share 2010. Shots, time-outs and other kinds give
// 0.
int32_t TeamCode(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return 2002;
    case evOffensiveRebound:
        return 2003;
    case evSteal:
        return 2004;
    case evTurnover:
        return 2005;
    case evDrawnFoul:
        return 2006;
    case evPersonalFoul:
        return 2007;
    case evAssist:
        return 2008;
    case evBlock:
        return 2009;
    case evError:
    case evIndirectSteal:
        return 2010;
    case evTechnicalFoul:
        return 2020;
    default:
        return 0;
    }
}

} // namespace

using team_detail::IsShot;
using team_detail::Num;

// The jatekos field carries the team's own WebID, and only a turnover gets the "&tipus=0" field.
// csapat is the team's Side number.
std::string TeamEventMessage(const TTeam& team, int32_t kind, int32_t eventId) {
    const TGame& game = team.Game;
    return TGame::CutMessage(game.Prefix() + "kod=" + Num(TeamCode(kind)) + "&id=" + Num(eventId) +
                             "&szkod=" + EncodeValue(game.GameCode) +
                             (kind == evTurnover ? "&tipus=0" : "") +
                             "&jatekos=" + EncodeValue(team.Record.WebID) +
                             "&csapat=" + Num(team.Side) + game.TimeStampParam());
}

// Returns an empty string when the kind has no player code. RecordStatisticEvent relies on this to
// skip adding the score.
std::string TTeam::BuildEventMessage(int32_t kind, int32_t eventId, const std::string& webId,
                                     int32_t y, int32_t x, int32_t subKind, bool live) const {
    const int32_t code = PlayerCode(kind);
    if (code == 0)
        return {};
    const std::string head = Game.Prefix() + "kod=" + Num(code);
    const std::string idPart = "&id=" + Num(eventId) + "&szkod=" + EncodeValue(Game.GameCode);
    const std::string player = "&jatekos=" + EncodeValue(webId);
    // When live, steals, turnovers and personal fouls carry a "&tipus=0" placeholder.
    // SetPendingFoulType later rewrites the first such placeholder in a logged message.
    const std::string tipus0 = live ? "&tipus=0" : "";
    std::string m;
    switch (kind) {
    case evShotMade:
    case evShotMissed:
        // For shots, tipus comes from ShotTipus(subKind). Free throws leave out the court
        // coordinates, which are written x first, then y.
        m = head + idPart + "&tipus=" + Num(ShotTipus(subKind)) + player;
        if (subKind != skFreeThrow)
            m += "&x=" + Num(x) + "&y=" + Num(y);
        break;
    case evSteal:
        m = head + idPart + tipus0 + player;
        break;
    case evTurnover:
        m = head + "&subcode=" + Num(subKind) + idPart + tipus0 + player;
        break;
    case evPersonalFoul:
        // Any non-zero foul subKind becomes subcode 1, so only foul versus no-subtype is sent.
        m = head + "&subcode=" + (subKind != 0 ? "1" : "0") + idPart + tipus0 + player;
        break;
    default:
        m = head + idPart + player;
        break;
    }
    return TGame::CutMessage(m + Game.TimeStampParam());
}

} // namespace th
