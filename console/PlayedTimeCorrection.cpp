/*
 * Builds one editable row of played time for each court and bench player of both teams, and
 * converts between played-time units and "mm:ss" text, where one unit is a quarter minute (15 s).
 * The dialog's up-down steps change a row's text, and the totals are computed by reading the texts
 * back. Ok writes the times to the game only when both team totals equal five players times the
 * elapsed units.
 */
#include "console/PlayedTimeCorrection.h"

#include "model/Game.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace th::console {

namespace {
// Pads to at least two digits without truncating, so 123 minutes stays "123".
std::string Two(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}
} // namespace

PlayedTimeCorrection::PlayedTimeCorrection(TGame& game) : game_(game) {
    for (int side = 1; side <= 2; ++side) {
        TTeam& t = game.Team(side);
        // The index restarts at 0 for the bench, so the court and bench rows differ only by their
        // middle part.
        const std::string prefix = "CSAPAT_" + std::to_string(side) + "_";
        int i = 0;
        for (const auto& e : t.Court)
            Rows(side).push_back({prefix + "CSAPAT_" + std::to_string(i++), e.Player.JatekosNev,
                                  e.Player.JatekosID, false, FieldText(e.Player.PlayedTime)});
        i = 0;
        for (const auto& e : t.Bench)
            Rows(side).push_back({prefix + "CSERECSAPAT_" + std::to_string(i++),
                                  e.Player.JatekosNev, e.Player.JatekosID, true,
                                  FieldText(e.Player.PlayedTime)});
    }
}

std::string PlayedTimeCorrection::FieldText(int64_t units) {
    if (units < 0)
        units = 0;
    // 9 units: 9 / 4 = 2 minutes and (9 % 4) * 15 = 15 seconds give "02:15".
    return Two(units / 4) + ":" + Two((units % 4) * 15);
}

int32_t PlayedTimeCorrection::ReadField(const std::string& field) {
    // Minutes may grow past two digits; they are the text before the colon.
    const size_t colon = field.find(':');
    if (colon == std::string::npos)
        return 0;
    const long minutes = std::strtol(field.substr(0, colon).c_str(), nullptr, 10);
    const long seconds = std::strtol(field.substr(colon + 1).c_str(), nullptr, 10);
    // "02:15" gives 4 * 2 + lround(1.0) = 9, and "10:08" gives 40 + lround(0.53) = 41. Any seconds
    // are rounded to the nearest quarter minute.
    return static_cast<int32_t>(4 * minutes + std::lround(seconds / 15.0));
}

void PlayedTimeCorrection::Up(int side, size_t row) {
    auto& r = Rows(side).at(row);
    // The sum is widened to 64 bits before FieldText, so adding one cannot overflow int32.
    r.field = FieldText(int64_t{ReadField(r.field)} + 1);
}

void PlayedTimeCorrection::Down(int side, size_t row) {
    auto& r = Rows(side).at(row);
    const int32_t u = ReadField(r.field);
    r.field = FieldText(u > 0 ? u - 1 : 0);
}

int64_t PlayedTimeCorrection::Total(int side) const {
    int64_t sum = 0;
    for (const Row& r : Rows(side))
        sum += ReadField(r.field);
    return sum;
}

std::string PlayedTimeCorrection::TotalText(int side) const {
    return FieldText(Total(side));
}

int64_t PlayedTimeCorrection::ExpectedTotal() const {
    // For example, 40 elapsed units expect 200 units per team.
    return 5 * int64_t{game_.ElapsedUnits};
}

bool PlayedTimeCorrection::Ok() {
    // Both totals are checked before anything is written, so a wrong total leaves the game
    // untouched.
    if (!TotalCorrect(1) || !TotalCorrect(2))
        return false;
    for (int side = 1; side <= 2; ++side) {
        TTeam& t = game_.Team(side);
        for (const Row& r : Rows(side)) {
            TPlayerList& list = r.bench ? t.Bench : t.Court;
            // A row is matched by player id in the list its bench flag names. A player no longer
            // found there is skipped.
            const int32_t i = list.IndexOfId(r.jatekosId);
            if (i >= 0)
                list[static_cast<size_t>(i)].PlayedTime = ReadField(r.field);
        }
    }
    game_.SendPlayedTimes();
    game_.Save();
    return true;
}

} // namespace th::console
