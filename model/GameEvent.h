#pragma once

#include <cstdint>
#include <string>

namespace th {

// Event kinds.
enum : int32_t {
    evPlainMessage = 0, // game end, delete and set-time messages
    evGameMessage = -1, // game and roster messages
    evDefensiveRebound = 1001,
    evSteal = 1002,
    evDrawnFoul = 1003,
    evAssist = 1004,
    evError = 1005, // the player's shot was blocked ("hiba")
    evOffensiveRebound = 1006,
    evTurnover = 1007,
    evPersonalFoul = 1008,
    evBlock = 1009,
    evHistoryUp = 1010,
    evHistoryDown = 1011,
    evShotMade = 1012,
    evShotMissed = 1013,
    evClockTick = 1014,
    evPeriodEnd = 1015,
    evHistoryDelete = 1016,
    evSubstitution = 1017,
    evTechnicalFoul = 1019,
    evIndirectSteal = 1020,
    evTimeout = 1021,
    evPlayedTimes = 1023,
    evHistoryPageUp = 1024,
    evHistoryPageDown = 1025,
    evDefenseMode = 1036,
    evBallPossession = 1050,
    evMark = 1051,
    evConsoleActive = 7000,
    evDialogOpened = 8000,
    evDialogClosed = 8001,
};

// Shot kinds: sub-kind of evShotMade and evShotMissed.
enum : int32_t {
    skClose = 1101, // lay-up
    skMidRange = 1102,
    skThree = 1103,
    skFreeThrow = 1104,
    skDunk = 1105, // also counted as a close-range shot
};

// Turnover sub-codes (sub-kind of evTurnover).
enum : int32_t {
    toNoType = 0,
    toTraveling = 1,
    toOutOfBounds = 2,
    toBackcourt = 3,
    toBallHandling = 4,
    toBadPass = 5,
    toThreeSeconds = 6,
    toFiveSeconds = 7,
    toEightSeconds = 8,
    toTwentyFourSeconds = 24,
};

// Foul sub-codes (sub-kind of evPersonalFoul): which button entered the foul.
enum : int32_t {
    fsPrimary = 0,
    fsSecondary = 1,
};

// Sides.
enum : int32_t {
    sideGame = 0,
    sideHome = 1,
    sideAway = 2,
    sideHomeTeam = 3,
    sideAwayTeam = 4,
};

// Points a made shot of this kind scores; 0 for an unknown kind.
int32_t ShotPoints(int32_t shotKind);
// The "tipus" number of a shot kind in messages (1 close .. 5 dunk); 0 for an unknown kind.
int32_t ShotTipus(int32_t shotKind);
// True for 1001..1009, 1019 and 1020: kinds that can be credited to a player or to a team.
bool IsStatisticKind(int32_t kind);
// 1 for sides 1 and 3, 2 for sides 2 and 4, 0 otherwise.
int32_t TeamSideOf(int32_t side);

// One recorded event. The fields are those of the 604-byte stored record, in record order.
// Strings are UTF-8; their limits (Message and Caption 255, PlayerName 60) count Windows-1250
// bytes.
struct TGameEvent {
    int32_t EventID = 0;
    std::string Message;  // server prefix followed by the query; empty when nothing is sent
    int32_t PlayerID = 0; // JatekosID, -1 when no player is concerned
    int32_t Kind = 0;
    int32_t SubKind = 0;
    int32_t Side = 0;
    int32_t GameTime = 0; // elapsed units of 15 seconds
    std::string Caption;
    std::string PlayerName; // JatekosNev at the time of the event
    uint8_t FastBreak = 0;
    uint8_t SecondChance = 0;
    int32_t SubEvent = 0; // digit 0..8 added by the operator; not part of the message

    // The plain constructor of game-level messages: sub-kind and player id -1, side 0.
    static TGameEvent Plain(int32_t id, int32_t kind, int32_t gameTime);

    bool operator==(const TGameEvent&) const = default;
};

inline constexpr size_t kMessageLimit = 255;
inline constexpr size_t kCaptionLimit = 255;
inline constexpr size_t kPlayerNameLimit = 60;

} // namespace th
