#pragma once

// The game's data as the wizard's second step and the "Game data" dialog edit them, and the
// dialog's points per period with their sums.

#include <array>
#include <cstdint>
#include <string>

namespace th {
class TGame;
}

namespace th::ui {

struct GameDataFields {
    std::string date, time, crowd, income;
    std::array<std::string, 3> referees;
    std::string homeCoach, awayCoach, venue;
};

// Texts and numbers into the game; crowd and takings 0 when not a number.
void WriteGameData(const GameDataFields& fields, TGame& game);
GameDataFields ReadGameData(const TGame& game);
// A coach left empty is proposed from its club: the home club's coach as the home coach.
void ProposeClubCoaches(GameDataFields& fields, const TGame& game);

class GameDataPresenter {
public:
    static constexpr int kPeriods = 5;

    explicit GameDataPresenter(TGame& game);

    GameDataFields& Data() { return data_; }
    int32_t Points(int side, int period) const;
    // An up-down changed: only the sum follows.
    void SetPoints(int side, int period, int32_t points);
    int32_t Sum(int side) const;
    // OK: the texts and numbers go back into the game; the period points do not.
    void Ok();

private:
    TGame& game_;
    GameDataFields data_;
    std::array<std::array<int32_t, kPeriods>, 2> points_{};
};

} // namespace th::ui
