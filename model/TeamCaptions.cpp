// TTeam: history captions of recorded events.

#include "common/Cp1250.h"
#include "model/Game.h"
#include "model/Team.h"
#include "model/TeamDetail.h"

namespace th {

namespace {

// Maps a player's statistic kind to the label key that BuildEventCaption passes to Game.Translate.
// Shot kinds and any unlisted kind give an empty key.
const char* PlayerLabel(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return "védőlepattanó";
    case evSteal:
        return "labdaszerzés";
    case evDrawnFoul:
        return "kiharcolt személyi";
    case evAssist:
        return "gólpassz";
    case evError:
        return "hiba";
    case evOffensiveRebound:
        return "támadólepattanó";
    case evTurnover:
        return "eladott labda";
    case evPersonalFoul:
        return "személyi hiba";
    case evBlock:
        return "blokkolt dobás";
    case evTechnicalFoul:
        return "technikai hiba";
    case evIndirectSteal:
        return "indirect labdaszerzes";
    default:
        return "";
    }
}

// Team-form keys for TeamEventCaption. Each starts with ".p" because it is appended straight after
// the minute number. Only this table covers evTimeout, which ProcessEvent uses for time-out
// captions.
const char* TeamLabel(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return ".p Csapat védőlepattanó";
    case evSteal:
        return ".p Csapat labdaszerzés";
    case evDrawnFoul:
        return ".p Csapat kiharcolt személyi";
    case evAssist:
        return ".p Csapat gólpassz";
    case evError:
        return ".p Csapat hiba";
    case evOffensiveRebound:
        return ".p Csapat támadólepattanó";
    case evTurnover:
        return ".p Csapat eladott labda";
    case evPersonalFoul:
        return ".p Csapat személyi hiba";
    case evBlock:
        return ".p Csapat blokkolt dobás";
    case evTechnicalFoul:
        return ".p Csapat technikai hiba";
    case evIndirectSteal:
        return ".p Csapat indirect labdaszerzés";
    case evTimeout:
        return ".p idokéres";
    default:
        return "";
    }
}

// The shot kind picks the label pair and made picks the half of it. An unknown shot kind gives an
// empty key whether or not the shot was made.
const char* ShotLabel(bool made, int32_t shotKind) {
    switch (shotKind) {
    case skClose:
        return made ? "sikeres közeli" : "sikertelen közeli";
    case skMidRange:
        return made ? "sikeres középtávoli" : "sikertelen középtávoli";
    case skThree:
        return made ? "sikeres távoli" : "sikertelen távoli";
    case skFreeThrow:
        return made ? "sikeres büntető" : "sikertelen büntető";
    case skDunk:
        return made ? "sikeres zsákolás" : "sikertelen zsakolas";
    default:
        return "";
    }
}

// Message code of a player's statistic event; 0 when it sends nothing.

} // namespace

using team_detail::IsShot;
using team_detail::Num;

// Builds "<minute>.m <jersey> <name>: <label>" and cuts it to kCaptionLimit in CP1250 terms.
std::string TTeam::BuildEventCaption(int32_t kind, int32_t subKind, const std::string& fullName,
                                     int32_t jersey, int32_t gameTime, bool fastBreak,
                                     bool secondChance) const {
    // A throwaway TPlayer carries only the jersey, so JerseyText formats it the same way as it
    // does for roster entries.
    TPlayer p;
    p.JatekosMezSzam = jersey;
    std::string label;
    if (IsShot(kind)) {
        // The markers are added only for made shots, in front of the shot label, with (SC) before
        // (FB). Missed shots never show them.
        if (kind == evShotMade) {
            if (secondChance)
                label += Game.Translate("FORM", "(SC)");
            if (fastBreak)
                label += Game.Translate("FORM", "(FB)");
        }
        label += Game.Translate("FORM", ShotLabel(kind == evShotMade, subKind));
    } else {
        label = Game.Translate("FORM", PlayerLabel(kind));
    }
    // The minute is integer division by four: gameTime 37 gives 37 / 4 = 9, so the caption starts
    // "9.m ".
    return TruncateCp1250(Num(gameTime / 4) + ".m " + p.JerseyText() + " " + DisplayName(fullName) +
                              ": " + label,
                          kCaptionLimit);
}

// There is no separator between the minute and the translated ".p ..." label, and no jersey or
// name. For example, gameTime 10 gives "2" followed by the label.
std::string TTeam::TeamEventCaption(int32_t kind, int32_t gameTime) const {
    return TruncateCp1250(Num(gameTime / 4) + Game.Translate("FORM", TeamLabel(kind)),
                          kCaptionLimit);
}

} // namespace th
