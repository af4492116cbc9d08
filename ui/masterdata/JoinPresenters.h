#pragma once

// The two joining forms: clubs to a league, and players to a club of a league. Every change is
// written at once and both lists are read again.

#include "data/DataModule.h"

#include <vector>

namespace th::ui {

class TLeagueClubJoinPresenter {
public:
    explicit TLeagueClubJoinPresenter(TdmMain& store);

    const std::vector<KeyedName>& Leagues() const { return leagues_; }
    // Chooses a league by index (the first is chosen at the start) and reads both lists.
    void SelectLeague(int index);
    int League() const { return league_; }
    const std::vector<KeyedName>& NotInLeague() const { return notIn_; }
    const std::vector<KeyedName>& InLeague() const { return in_; }

    // ">" and "<": by index into the lists. DataError reaches the caller; the lists are read
    // again in any case.
    void Add(int notInIndex);
    void Remove(int inIndex);

private:
    void Reload();

    TdmMain& store_;
    std::vector<KeyedName> leagues_, notIn_, in_;
    int league_ = -1;
};

class TLeagueClubPlayerJoinPresenter {
public:
    explicit TLeagueClubPlayerJoinPresenter(TdmMain& store);

    const std::vector<KeyedName>& Leagues() const { return leagues_; }
    void SelectLeague(int index); // the league's first club is chosen
    int League() const { return league_; }
    const std::vector<KeyedName>& Clubs() const { return clubs_; }
    void SelectClub(int index);
    int Club() const { return club_; }
    // Players on no roster of the league, and the chosen club's players.
    const std::vector<KeyedName>& NotInTeam() const { return notIn_; }
    const std::vector<KeyedName>& InTeam() const { return in_; }

    void Add(int notInIndex);
    void Remove(int inIndex);

private:
    void Reload();
    const KeyedName* LeagueRow() const;

    TdmMain& store_;
    std::vector<KeyedName> leagues_, clubs_, notIn_, in_;
    int league_ = -1, club_ = -1;
};

} // namespace th::ui
