/*
 * Holds one constant table per countable event kind, and for shots per sub-kind. Each row names a
 * team-totals field and the matching player field, the amount to add, and the recount class.
 * EventCounterChanges picks a table from the kind, and for made or missed shots from the sub-kind
 * as well. It returns the table as a span over static storage, so callers can apply or reverse
 * each row in order without copying or freeing anything.
 */
#include "model/EventCounters.h"

#include "model/GameEvent.h"

namespace th {

namespace {

using enum TCounterClass;
using T = TTeamTotals;
using P = TPlayer;

constexpr TCounterChange kDefensiveRebound[] = {
    {&T::DefensiveRebounds, &P::DefensiveRebounds, 1, Figure}};
constexpr TCounterChange kSteal[] = {{&T::Steals, &P::Steals, 1, Figure}};
constexpr TCounterChange kDrawnFoul[] = {{&T::DrawnFouls, &P::DrawnFouls, 1, Figure}};
constexpr TCounterChange kAssist[] = {{&T::Assists, &P::Assists, 1, Figure}};
constexpr TCounterChange kError[] = {{&T::Errors, &P::Errors, 1, Figure}};
constexpr TCounterChange kOffensiveRebound[] = {
    {&T::OffensiveRebounds, &P::OffensiveRebounds, 1, Figure}};
constexpr TCounterChange kTurnover[] = {{&T::Turnovers, &P::Turnovers, 1, Figure}};
constexpr TCounterChange kPersonalFoul[] = {{&T::PersonalFouls, &P::PersonalFouls, 1, Figure}};
constexpr TCounterChange kBlock[] = {{&T::Blocks, &P::Blocks, 1, Figure}};
// A technical foul also counts as one personal foul. Only its own technical counter carries the
// TechnicalFoul class, so recounts that leave that class out still see the personal foul.
constexpr TCounterChange kTechnicalFoul[] = {
    {&T::TechnicalFouls, &P::TechnicalFouls, 1, TechnicalFoul},
    {&T::PersonalFouls, &P::PersonalFouls, 1, Figure}};

// A dunk is a close-range shot too.
constexpr TCounterChange kCloseMade[] = {{&T::CloseMade, &P::CloseMade, 1, Figure},
                                         {&T::Points, &P::Points, 2, Figure}};
// Every made field goal adds its shot value to Points next to its made counter: 2 for close and
// mid-range, 3 for threes, 1 for free throws.
constexpr TCounterChange kMidRangeMade[] = {{&T::MidRangeMade, &P::MidRangeMade, 1, Figure},
                                            {&T::Points, &P::Points, 2, Figure}};
constexpr TCounterChange kThreeMade[] = {{&T::ThreeMade, &P::ThreeMade, 1, Figure},
                                         {&T::Points, &P::Points, 3, Figure}};
constexpr TCounterChange kFreeThrowMade[] = {{&T::FreeThrowsMade, &P::FreeThrowsMade, 1, Figure},
                                             {&T::Points, &P::Points, 1, Figure}};
// A made dunk changes three counters: CloseMade, DunksMade and 2 Points. It is counted both as a
// close shot and as a dunk.
constexpr TCounterChange kDunkMade[] = {{&T::CloseMade, &P::CloseMade, 1, Figure},
                                        {&T::DunksMade, &P::DunksMade, 1, Figure},
                                        {&T::Points, &P::Points, 2, Figure}};

// A missed field goal adds the value it would have scored to PointsMissed, for example 2 for a
// close miss. That row's class keeps it out of the recounts that skip PointsMissed.
constexpr TCounterChange kCloseMissed[] = {{&T::CloseMissed, &P::CloseMissed, 1, Figure},
                                           {&T::PointsMissed, &P::PointsMissed, 2, PointsMissed}};
constexpr TCounterChange kMidRangeMissed[] = {
    {&T::MidRangeMissed, &P::MidRangeMissed, 1, Figure},
    {&T::PointsMissed, &P::PointsMissed, 2, PointsMissed}};
constexpr TCounterChange kThreeMissed[] = {{&T::ThreeMissed, &P::ThreeMissed, 1, Figure},
                                           {&T::PointsMissed, &P::PointsMissed, 3, PointsMissed}};
// A missed free throw has no PointsMissed row, so only its miss counter moves.
constexpr TCounterChange kFreeThrowMissed[] = {
    {&T::FreeThrowsMissed, &P::FreeThrowsMissed, 1, Figure}};
constexpr TCounterChange kDunkMissed[] = {{&T::CloseMissed, &P::CloseMissed, 1, Figure},
                                          {&T::DunksMissed, &P::DunksMissed, 1, Figure},
                                          {&T::PointsMissed, &P::PointsMissed, 2, PointsMissed}};

} // namespace

std::span<const TCounterChange> EventCounterChanges(int32_t kind, int32_t subKind) {
    // This is worked out before the switch so that the made and missed shot cases can share one
    // inner switch on the sub-kind.
    const bool made = kind == evShotMade;
    switch (kind) {
    case evDefensiveRebound:
        return kDefensiveRebound;
    case evSteal:
        return kSteal;
    case evDrawnFoul:
        return kDrawnFoul;
    case evAssist:
        return kAssist;
    case evError:
        return kError;
    case evOffensiveRebound:
        return kOffensiveRebound;
    case evTurnover:
        return kTurnover;
    case evPersonalFoul:
        return kPersonalFoul;
    case evBlock:
        return kBlock;
    case evTechnicalFoul:
        return kTechnicalFoul;
    case evShotMade:
    case evShotMissed:
        switch (subKind) {
        case skClose:
            // Building a span in one branch gives the conditional operator a span type. Tables of
            // different lengths, such as the two free-throw tables, then come back with their own
            // sizes.
            return made ? std::span<const TCounterChange>(kCloseMade) : kCloseMissed;
        case skMidRange:
            return made ? std::span<const TCounterChange>(kMidRangeMade) : kMidRangeMissed;
        case skThree:
            return made ? std::span<const TCounterChange>(kThreeMade) : kThreeMissed;
        case skFreeThrow:
            return made ? std::span<const TCounterChange>(kFreeThrowMade) : kFreeThrowMissed;
        case skDunk:
            return made ? std::span<const TCounterChange>(kDunkMade) : kDunkMissed;
        // A shot with an unknown sub-kind yields an empty span, so callers change no counter for
        // it.
        default:
            return {};
        }
    // Kinds with no row, such as clock ticks or substitutions, also yield an empty span.
    default:
        return {};
    }
}

} // namespace th
