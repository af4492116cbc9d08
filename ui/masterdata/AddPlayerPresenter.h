#pragma once

// "Add Player": during a game, players of the team's league roster join its bench. Nothing
// reaches the team before OK; Cancel leaves it as it was.

#include "data/DataModule.h"
#include "model/Player.h"

#include <functional>
#include <string>
#include <vector>

namespace th {
class TTeam;
}

namespace th::ui {

class TAddPlayerPresenter {
public:
    static constexpr size_t kMaxSubstitutes = 7;

    // `roster` gives the players of a club's roster in a league (JatekosID and row).
    using RosterSource =
        std::function<std::vector<std::pair<int, PlayerRow>>(int liga, int csapat)>;
    TAddPlayerPresenter(TTeam& team, RosterSource roster);

    // Entry texts ("jersey : name"), each list sorted by its text.
    std::vector<std::string> StartingTexts() const;
    std::vector<std::string> SubstituteTexts() const;
    std::vector<std::string> PlayerTexts() const;

    bool CanMove() const { return substitutes_.size() < kMaxSubstitutes; }
    // ">": moves the player at `index` of "Players" to the substitutes. Returns the refusal's
    // catalogue message, or nullptr (also when the list is full or the index is out of range).
    const std::string* Move(int index);

    // After "I": a new player stored with its roster row is offered in "Players".
    void Offer(int jatekosId, const PlayerRow& row);

    // OK: the moved players join the team's bench and each is announced to the server.
    // Returns how many joined.
    int Accept();

private:
    struct Entry {
        std::string text;
        TPlayer player;
    };
    TPlayer FromRow(int jatekosId, const PlayerRow& row) const;
    static void Sort(std::vector<Entry>& list);
    static std::vector<std::string> Texts(const std::vector<Entry>& list);

    TTeam& team_;
    std::vector<Entry> starting_, substitutes_, players_;
    std::vector<TPlayer> moved_;
};

// The entry text of a roster list: jersey text, " : ", full name.
std::string RosterEntryText(const TPlayer& player);

} // namespace th::ui
