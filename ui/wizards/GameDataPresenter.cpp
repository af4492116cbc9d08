/*
 * Moves the game-data form's texts between the dialog and a TGame, proposes each club's coach
 * where the form leaves one empty, and keeps the dialog's per-period points. The presenter copies
 * the game's fields and period scores once, at construction. Edits then change only its own
 * copies: Data() for the texts and SetPoints for the numbers. Ok() writes the texts back through
 * WriteGameData. The period points never reach the game.
 */
#include "ui/wizards/GameDataPresenter.h"

#include "model/Game.h"

#include <algorithm>
#include <cctype>

namespace th::ui {

namespace {
int32_t ToInt(const std::string& text) {
    // Nine digits at most keeps std::stoi inside int32_t, since 999999999 is below 2147483647. Any
    // non-digit makes the value 0, so "12a", "-5", "" and "1234567890" all become 0.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    return std::stoi(text);
}
} // namespace

void WriteGameData(const GameDataFields& d, TGame& game) {
    game.Date = d.date;
    game.Time = d.time;
    game.Crowd = ToInt(d.crowd);
    game.Income = ToInt(d.income);
    game.Referee1 = d.referees[0];
    game.Referee2 = d.referees[1];
    game.Referee3 = d.referees[2];
    game.HomeCoach = d.homeCoach;
    game.AwayCoach = d.awayCoach;
    game.Stadium = d.venue;
}

GameDataFields ReadGameData(const TGame& game) {
    GameDataFields d;
    d.date = game.Date;
    d.time = game.Time;
    // A crowd of 0 shows as "0". ToInt reads that back as 0, so an unchanged form returns the same
    // numbers.
    d.crowd = std::to_string(game.Crowd);
    d.income = std::to_string(game.Income);
    d.referees = {game.Referee1, game.Referee2, game.Referee3};
    d.homeCoach = game.HomeCoach;
    d.awayCoach = game.AwayCoach;
    d.venue = game.Stadium;
    return d;
}

void ProposeClubCoaches(GameDataFields& d, const TGame& game) {
    // Only empty names are filled, so a coach typed into the form or already stored with the game
    // is kept.
    if (d.homeCoach.empty())
        d.homeCoach = game.Home().Record.EgyesuletEdzoNev;
    if (d.awayCoach.empty())
        d.awayCoach = game.Away().Record.EgyesuletEdzoNev;
}

GameDataPresenter::GameDataPresenter(TGame& game) : game_(game), data_(ReadGameData(game)) {
    ProposeClubCoaches(data_, game);
    // Periods run from 1 to kPeriods for the caller and are stored from index 0. Row 0 holds the
    // home scores and row 1 the away scores.
    const auto scores = game.PeriodScores();
    for (int p = 0; p < kPeriods; ++p) {
        points_[0][static_cast<size_t>(p)] = scores[static_cast<size_t>(p)].Home;
        points_[1][static_cast<size_t>(p)] = scores[static_cast<size_t>(p)].Away;
    }
}

int32_t GameDataPresenter::Points(int side, int period) const {
    // Side 1 is home and side 2 is away. A side of 0 or 3, or a period of 0 or 6, makes at() throw
    // std::out_of_range.
    return points_.at(static_cast<size_t>(side - 1)).at(static_cast<size_t>(period - 1));
}

void GameDataPresenter::SetPoints(int side, int period, int32_t points) {
    // Negative input is stored as 0. For example, SetPoints(1, 2, -3) leaves home period 2 at 0.
    points_.at(static_cast<size_t>(side - 1)).at(static_cast<size_t>(period - 1)) =
        std::max(0, points);
}

int32_t GameDataPresenter::Sum(int side) const {
    int32_t sum = 0;
    for (int32_t p : points_.at(static_cast<size_t>(side - 1)))
        sum += p;
    return sum;
}

void GameDataPresenter::Ok() {
    WriteGameData(data_, game_);
}

} // namespace th::ui
