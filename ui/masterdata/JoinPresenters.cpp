/*
 * Two presenters hold the selected league, and for the second also the club, as an index into
 * cached lists, with -1 for none. Every selection reads the dependent lists again from the store.
 * `Add` and `Remove` take an index into those lists, write one change through the store, and then
 * reload. The lists always reflect the store after a change, also a failed one.
 */
#include "ui/masterdata/JoinPresenters.h"

namespace th::ui {

namespace {

// Index check against a list's bounds; an empty list accepts no index.
bool Valid(int index, const std::vector<KeyedName>& list) {
    return index >= 0 && index < int(list.size());
}

// Runs a change and reads the lists again, also when the change failed.
template <class Change, class Reload> void ChangeAndReload(Change&& change, Reload&& reload) {
    // On failure the lists are read again before the exception is rethrown. The view then shows
    // what the store holds, and the caller still sees the error.
    try {
        change();
    } catch (...) {
        reload();
        throw;
    }
    reload();
}

} // namespace

TLeagueClubJoinPresenter::TLeagueClubJoinPresenter(TdmMain& store)
    : store_(store), leagues_(store.Leagues()) {
    // Leagues are read only here. With no leagues, index 0 is invalid, so `league_` becomes -1 and
    // both lists stay empty.
    SelectLeague(0);
}

void TLeagueClubJoinPresenter::SelectLeague(int index) {
    league_ = Valid(index, leagues_) ? index : -1;
    Reload();
}

void TLeagueClubJoinPresenter::Reload() {
    notIn_.clear();
    in_.clear();
    if (league_ < 0)
        return;
    const int id = leagues_[size_t(league_)].id;
    notIn_ = store_.ClubsNotInLeague(id);
    in_ = store_.ClubsOfLeague(id);
}

void TLeagueClubJoinPresenter::Add(int index) {
    if (league_ < 0 || !Valid(index, notIn_))
        return;
    const KeyedName& l = leagues_[size_t(league_)];
    const KeyedName& c = notIn_[size_t(index)];
    // `l` and `c` refer into `leagues_` and `notIn_`. `Reload` clears `notIn_`, and that is safe
    // only because the change runs before the reload.
    ChangeAndReload([&] { store_.InsertLeagueClub(l.id, c.id, l.webId, c.webId); },
                    [this] { Reload(); });
}

void TLeagueClubJoinPresenter::Remove(int index) {
    if (league_ < 0 || !Valid(index, in_))
        return;
    const int liga = leagues_[size_t(league_)].id, csapat = in_[size_t(index)].id;
    ChangeAndReload([&] { store_.DeleteLeagueClub(liga, csapat); }, [this] { Reload(); });
}

TLeagueClubPlayerJoinPresenter::TLeagueClubPlayerJoinPresenter(TdmMain& store)
    : store_(store), leagues_(store.Leagues()) {
    SelectLeague(0);
}

const KeyedName* TLeagueClubPlayerJoinPresenter::LeagueRow() const {
    return league_ >= 0 ? &leagues_[size_t(league_)] : nullptr;
}

void TLeagueClubPlayerJoinPresenter::SelectLeague(int index) {
    league_ = Valid(index, leagues_) ? index : -1;
    // The league's clubs are read again. `SelectClub(0)` then chooses the first club, or -1 when
    // the league has none, and reloads the player lists.
    clubs_ = league_ >= 0 ? store_.ClubsOfLeague(leagues_[size_t(league_)].id)
                          : std::vector<KeyedName>{};
    SelectClub(0);
}

void TLeagueClubPlayerJoinPresenter::SelectClub(int index) {
    club_ = Valid(index, clubs_) ? index : -1;
    Reload();
}

void TLeagueClubPlayerJoinPresenter::Reload() {
    notIn_.clear();
    in_.clear();
    if (!LeagueRow())
        return;
    // The not-in list depends only on the league, so it is filled even with no club chosen. The
    // club's own players need a club.
    notIn_ = store_.PlayersNotInLeague(LeagueRow()->id);
    if (club_ >= 0)
        in_ = store_.PlayersOfTeam(LeagueRow()->id, clubs_[size_t(club_)].id);
}

void TLeagueClubPlayerJoinPresenter::Add(int index) {
    if (!LeagueRow() || club_ < 0 || !Valid(index, notIn_))
        return;
    const KeyedName& l = *LeagueRow();
    const KeyedName& c = clubs_[size_t(club_)];
    const KeyedName& p = notIn_[size_t(index)];
    ChangeAndReload([&] { store_.InsertRosterEntry(l.id, c.id, p.id, l.webId, c.webId, p.webId); },
                    [this] { Reload(); });
}

void TLeagueClubPlayerJoinPresenter::Remove(int index) {
    if (!LeagueRow() || club_ < 0 || !Valid(index, in_))
        return;
    const int liga = LeagueRow()->id, csapat = clubs_[size_t(club_)].id,
              jatekos = in_[size_t(index)].id;
    ChangeAndReload([&] { store_.DeleteRosterEntry(liga, csapat, jatekos); }, [this] { Reload(); });
}

} // namespace th::ui
