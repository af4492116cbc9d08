#pragma once

#include "console/ConsoleKeys.h"
#include "console/SubstitutionLists.h"

namespace th {
class TTeam;
}

namespace th::console {

// The logic of the substitutions dialog: both teams' lists, their buttons, the slot keys, and
// applying the chosen fives.
class SubstitutionsEditor {
public:
    SubstitutionsEditor(TTeam& home, TTeam& away, const KeySlots& homeSlots,
                        const KeySlots& awaySlots);

    SubstitutionLists& Lists(int side) { return side == 1 ? home_ : away_; }
    const KeySlots& Slots(int side) const { return side == 1 ? homeSlots_ : awaySlots_; }
    bool OkEnabled() const { return home_.OnCourt().size() == 5 && away_.OnCourt().size() == 5; }

    // "L5" of a team.
    void LastFive(int side);
    // A key pressed in a team's left list: a slot key of that team chooses its player.
    bool KeyInLeftList(int side, int key);

    // OK: the home five, then the away five.
    void Apply();

private:
    TTeam& homeTeam_;
    TTeam& awayTeam_;
    SubstitutionLists home_, away_;
    KeySlots homeSlots_, awaySlots_;
};

// Puts the chosen five on court: for each chosen number not on court (last item first), the
// first court player not chosen goes out for the first bench player chosen. Returns the number
// of substitutions recorded.
int ApplyChosenFive(TTeam& team, const std::vector<int>& chosen);

// The list items of a team: court list first, then the bench.
std::vector<SubstitutionItem> SubstitutionItems(const TTeam& team);
std::vector<int> CourtJerseys(const TTeam& team);

} // namespace th::console
