/*
 * Prepares the "Add Player" dialog's three lists, each as text plus player: the team's court
 * players, its bench players, and roster players not yet on the team. Each list is sorted by entry
 * text. `Move` shifts a roster player to the substitutes and also records them in `moved_`.
 * `Accept` hands only `moved_` to the team and the server. Dropping the presenter without `Accept`
 * leaves the team unchanged.
 */
#include "ui/masterdata/AddPlayerPresenter.h"

#include "data/Messages.h"
#include "model/Game.h"
#include "model/Team.h"

#include <algorithm>

namespace th::ui {

std::string RosterEntryText(const TPlayer& player) {
    return player.JerseyText() + " : " + player.JatekosNev;
}

TAddPlayerPresenter::TAddPlayerPresenter(TTeam& team, RosterSource roster) : team_(team) {
    for (const auto& e : team.Court)
        starting_.push_back({RosterEntryText(e.Player), e.Player});
    for (const auto& e : team.Bench)
        substitutes_.push_back({RosterEntryText(e.Player), e.Player});
    if (roster)
        for (const auto& [id, row] : roster(team.Record.LigaID, team.Record.CsapatID))
            if (team.Court.IndexOfId(id) < 0 && team.Bench.IndexOfId(id) < 0) {
                TPlayer p = FromRow(id, row);
                players_.push_back({RosterEntryText(p), p});
            }
    Sort(starting_);
    Sort(substitutes_);
    Sort(players_);
}

TPlayer TAddPlayerPresenter::FromRow(int jatekosId, const PlayerRow& row) const {
    return RosterPlayer(jatekosId, row, team_.Record.LigaID, team_.Record.CsapatID);
}

// A stable sort keeps the earlier order of entries with equal texts, such as two players with the
// same jersey and name.
void TAddPlayerPresenter::Sort(std::vector<Entry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.text < b.text; });
}

std::vector<std::string> TAddPlayerPresenter::Texts(const std::vector<Entry>& list) {
    std::vector<std::string> out;
    for (const Entry& e : list)
        out.push_back(e.text);
    return out;
}

std::vector<std::string> TAddPlayerPresenter::StartingTexts() const {
    return Texts(starting_);
}
std::vector<std::string> TAddPlayerPresenter::SubstituteTexts() const {
    return Texts(substitutes_);
}
std::vector<std::string> TAddPlayerPresenter::PlayerTexts() const {
    return Texts(players_);
}

const std::string* TAddPlayerPresenter::Move(int index) {
    if (!CanMove() || index < 0 || index >= int(players_.size()))
        return nullptr;
    const TPlayer& p = players_[size_t(index)].player;
    const std::string key = team_.KeyOf(p);
    const bool keyTaken = team_.Court.IndexOf(key) >= 0 || team_.Bench.IndexOf(key) >= 0;
    // The move is refused in three cases: the key is already on court or bench, a substitute
    // already wears the same jersey text, or a player with the same key was moved before. The
    // message depends on OrderByName.
    const bool jerseyTaken =
        std::any_of(substitutes_.begin(), substitutes_.end(),
                    [&](const Entry& e) { return e.player.JerseyText() == p.JerseyText(); }) ||
        std::any_of(moved_.begin(), moved_.end(),
                    [&](const TPlayer& m) { return team_.KeyOf(m) == key; });
    if (keyTaken || jerseyTaken)
        return team_.Game.Settings.OrderByName() ? &msgDuplicatePlayerName : &msgDuplicateJersey;
    // `moved_` holds only the newly moved players, so `Accept` adds none of the bench players the
    // team already had.
    moved_.push_back(p);
    substitutes_.push_back(players_[size_t(index)]);
    players_.erase(players_.begin() + index);
    Sort(substitutes_);
    return nullptr;
}

// No duplicate check is made here; the new player simply joins "Players" in sorted place.
void TAddPlayerPresenter::Offer(int jatekosId, const PlayerRow& row) {
    TPlayer p = FromRow(jatekosId, row);
    players_.push_back({RosterEntryText(p), p});
    Sort(players_);
}

int TAddPlayerPresenter::Accept() {
    // Each player is copied, so setting OnBench leaves `moved_` untouched. Clearing `moved_`
    // afterwards makes a second `Accept` add nobody and return 0.
    for (TPlayer p : moved_) {
        p.OnBench = 1;
        team_.AddBenchPlayer(p);
        team_.Game.SendPlayerAdded(p, team_.Side == 1, false);
    }
    const int n = int(moved_.size());
    moved_.clear();
    return n;
}

} // namespace th::ui
