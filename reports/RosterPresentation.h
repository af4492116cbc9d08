#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportEnvironment.h"

#include <string>
#include <vector>

namespace th {
class TGame;
struct TPlayer;
} // namespace th

namespace th::reports {

// One note line: the team itself, a player of the game, or the coach.
struct TRosterEntry {
    enum TKind { Team, Player, Coach };
    TKind Kind = Player;
    std::string Name;
    std::string Jersey; // players only, "00" from 100 on
    std::string Note;
    TPlayer* Record = nullptr; // the game's own player record, players only
};

inline constexpr size_t kNoteLimit = 255; // characters

// The notes of both rosters: team, players of both lists in list order, coach. The players'
// notes are the game's; the team and coach notes live only as long as this object.
class TRosterPresentation {
public:
    explicit TRosterPresentation(TGame& game);

    const std::vector<TRosterEntry>& Entries(int32_t side) const;
    // Keeps the note, cut to the limit.
    void SetNote(int32_t side, size_t index, const std::string& note);
    // Writes the players' notes into the game's player records.
    void Apply();

    const TGame& Game() const { return game_; }

private:
    TGame& game_;
    std::vector<TRosterEntry> home_, away_;
};

// Text cut to `limit` characters (UTF-8 aware).
std::string CutToCharacters(const std::string& text, size_t limit);

TReportDocument BuildRosterPresentation(const TRosterPresentation& rosters,
                                        const TReportEnvironment& env);

} // namespace th::reports
