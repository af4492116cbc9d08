#pragma once

#include <QColor>

// Names of the console's pictures in a language bundle, besides the ones the console's
// resource table names ("SCREEN", "GOMB1"...).

namespace th::pictures {

inline constexpr const char* kScreen = "SCREEN";            // 1000 x 688
inline constexpr const char* kHistory = "HISTORY";          // 262 x 163
inline constexpr const char* kCourtVertical = "COURT_VE";   // 423 x 422
inline constexpr const char* kCourtHorizontal = "COURT_HO"; // 423 x 422
inline constexpr const char* kBunteto = "BUNTETO";          // 43 x 9
inline constexpr const char* kTimeout = "TIMEOUT";          // 43 x 9
inline constexpr const char* kPlusFifteen = "PLUS15";       // 32 x 47
inline constexpr const char* kTurnoverPanel = "TOPANEL";    // 232 x 142
inline constexpr const char* kBall = "BALL";                // 32 x 32
inline constexpr const char* kBallGrey = "BALLGREY";        // 32 x 32
inline constexpr const char* kTeamFoul = "TEAMFOUL";        // 18 x 18
inline constexpr const char* kMarkRed = "MARKRED";          // 10 x 10
inline constexpr const char* kMarkGreen = "MARKGREEN";      // 10 x 10
inline constexpr const char* kMade = "MADE";                // 8 x 8
inline constexpr const char* kMissed = "MISSED";            // 10 x 10
inline constexpr const char* kCursor = "CURSOR";            // 11 x 19

// The face of every painted button; nothing else on the console's pictures has this colour.
inline const QColor kButtonFace(37, 83, 139);

} // namespace th::pictures
