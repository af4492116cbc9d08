/*
 * Drives the substitutions dialog for two teams; side 1 means home and any other value means away.
 * The constructor fills each team's SubstitutionLists from that team's court and bench players.
 * "L5" and slot keys are passed to the matching lists together with that side's team or slot
 * table. Apply hands each team's chosen jerseys to ApplyChosenFive, which records substitutions on
 * the team objects the editor refers to.
 */
#include "console/SubstitutionsEditor.h"

#include "model/Team.h"

#include <algorithm>

namespace th::console {

// Court players come before the bench, but Fill re-sorts by text, so this order only decides
// between items with equal text.
std::vector<SubstitutionItem> SubstitutionItems(const TTeam& team) {
    std::vector<SubstitutionItem> v;
    for (const auto& e : team.Court)
        v.push_back({SubstitutionItemText(e.Player.JerseyText(), e.Player.JatekosNev),
                     e.Player.JatekosMezSzam});
    for (const auto& e : team.Bench)
        v.push_back({SubstitutionItemText(e.Player.JerseyText(), e.Player.JatekosNev),
                     e.Player.JatekosMezSzam});
    return v;
}

// These jerseys stay in court order, and that is the order in which LastFive chooses them.
std::vector<int> CourtJerseys(const TTeam& team) {
    std::vector<int> v;
    for (const auto& e : team.Court)
        v.push_back(e.Player.JatekosMezSzam);
    return v;
}

SubstitutionsEditor::SubstitutionsEditor(TTeam& home, TTeam& away, const KeySlots& homeSlots,
                                         const KeySlots& awaySlots)
    : homeTeam_(home), awayTeam_(away), homeSlots_(homeSlots), awaySlots_(awaySlots) {
    home_.Fill(SubstitutionItems(home));
    away_.Fill(SubstitutionItems(away));
}

void SubstitutionsEditor::LastFive(int side) {
    Lists(side).LastFive(CourtJerseys(side == 1 ? homeTeam_ : awayTeam_));
}

bool SubstitutionsEditor::KeyInLeftList(int side, int key) {
    // A slot of 0 means the key is not a slot key for this side, and the key is reported as not
    // handled.
    const int slot = SlotOfKey(side, key);
    if (slot == 0)
        return false;
    return Lists(side).SlotKey(slot, Slots(side));
}

void SubstitutionsEditor::Apply() {
    // Each team receives the jerseys in the text order of its chosen list, and home is applied
    // before away.
    ApplyChosenFive(homeTeam_, home_.ChosenJerseys());
    ApplyChosenFive(awayTeam_, away_.ChosenJerseys());
}

int ApplyChosenFive(TTeam& team, const std::vector<int>& chosen) {
    auto isChosen = [&](int jersey) {
        return std::find(chosen.begin(), chosen.end(), jersey) != chosen.end();
    };
    auto onCourt = [&](int jersey) {
        for (const auto& e : team.Court)
            if (e.Player.JatekosMezSzam == jersey)
                return true;
        return false;
    };
    // done counts the substitutions recorded for the return value, and changed keeps the outer
    // loop going while a pass made at least one.
    int done = 0;
    // One pass can bring in a chosen player other than the missing number it looked at, and then
    // skip the number that is still missing; passes repeat until every chosen player is on.
    for (bool changed = true; changed;) {
        changed = false;
        // Chosen numbers are visited from the last item back to the first.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
            if (onCourt(*it))
                continue;
            int out = -1, in = -1;
            // Example: chosen {4, 7}, court holds 5, bench holds 4 then 7. Looking at 7 first, the
            // first chosen bench player is 4, so 4 replaces 5. The later look at 4 finds it on
            // court, and 7 waits for the next pass.
            for (size_t i = 0; i < team.Court.size() && out < 0; ++i)
                if (!isChosen(team.Court[i].JatekosMezSzam))
                    out = static_cast<int>(i);
            for (size_t i = 0; i < team.Bench.size() && in < 0; ++i)
                if (isChosen(team.Bench[i].JatekosMezSzam))
                    in = static_cast<int>(i);
            // With fewer than five on court there may be nobody to take off: nothing is recorded.
            if (out < 0 || in < 0)
                continue;
            // The court and bench positions found above are handed over through these fields, and
            // the Substitute and KepernyoMezokFeltoltese calls that follow use them.
            team.ActivePlayer = out;
            team.SubstitutionPlayer = in;
            team.Substitute();
            team.KepernyoMezokFeltoltese();
            ++done;
            changed = true;
        }
    }
    return done;
}

} // namespace th::console
