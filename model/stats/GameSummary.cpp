/*
 * Builds the game summary as text lines. A header block with the score, officials and attendance
 * comes first. Then, for each team, come its team-player line, a line per court and bench player,
 * five period lines and a total line. TLineWriter ends every field with '|', and WriteCounters
 * supplies the shooting and counter columns shared by player and team lines. The edition decides
 * the index column and whether a plus-minus column follows. BuildGameSummaryText joins the lines
 * with CRLF.
 */
#include "model/stats/GameSummary.h"

#include "common/Cp1250.h"
#include "model/Counters.h"
#include "model/Game.h"
#include "model/stats/PlusMinus.h"
#include "model/stats/StatsText.h"
#include "model/stats/TeamTotals.h"

#include <type_traits>
#include <unordered_map>

namespace th {

namespace {

// The counters a summary line shows, from a player record or from team totals.
struct TFigures {
    // Counters are held in 64 bits, so sums and doubled values are formed in that width.
    int64_t Points = 0, CloseMade = 0, CloseMissed = 0, MidMade = 0, MidMissed = 0, ThreeMade = 0,
            ThreeMissed = 0, FtMade = 0, FtMissed = 0, DunksMade = 0, DunksMissed = 0, DefReb = 0,
            OffReb = 0, Steals = 0, Turnovers = 0, Fouls = 0, Drawn = 0, Assists = 0, Blocks = 0,
            Errors = 0;

    template <class T> static TFigures Of(const T& r) {
        TFigures f;
        f.Points = r.Points;
        f.CloseMade = r.CloseMade;
        f.CloseMissed = r.CloseMissed;
        f.MidMade = r.MidRangeMade;
        f.MidMissed = r.MidRangeMissed;
        f.ThreeMade = r.ThreeMade;
        f.ThreeMissed = r.ThreeMissed;
        f.FtMade = r.FreeThrowsMade;
        f.FtMissed = r.FreeThrowsMissed;
        f.DunksMade = r.DunksMade;
        f.DunksMissed = r.DunksMissed;
        f.DefReb = r.DefensiveRebounds;
        f.OffReb = r.OffensiveRebounds;
        f.Steals = r.Steals;
        f.Turnovers = r.Turnovers;
        f.Fouls = r.PersonalFouls;
        f.Drawn = r.DrawnFouls;
        f.Assists = r.Assists;
        f.Blocks = r.Blocks;
        f.Errors = r.Errors;
        return f;
    }

    // Points per attempt: points / (field-goal attempts + dunk attempts + half the free-throw
    // attempts + turnovers), doubled to stay in integers.
    std::string PointsPerAttemptText() const {
        // For example, 20 points, 10 field-goal and 2 dunk attempts, 2 turnovers and 4 free-throw
        // attempts: twiceDivisor is 2 x 14 + 4 = 32, and 40 / 32 equals 20 / 16.
        const int64_t twiceDivisor =
            2 * (CloseMade + CloseMissed + MidMade + MidMissed + ThreeMade + ThreeMissed +
                 DunksMade + DunksMissed + Turnovers) +
            FtMade + FtMissed;
        return RatioText(2 * Points, twiceDivisor);
    }
};

class TLineWriter {
public:
    template <class T> TLineWriter& operator<<(const T& field) {
        // Arithmetic fields go through to_string, and text is appended as it is. Every field, the
        // last one included, is followed by '|'.
        if constexpr (std::is_arithmetic_v<T>)
            Text += std::to_string(field);
        else
            Text += field;
        Text += '|';
        return *this;
    }
    std::string Text;
};

// Columns from the points to the errors, shared by player and team lines.
void WriteCounters(TLineWriter& w, const TFigures& f) {
    // Two-pointers are close plus mid-range shots. Dunks show only their made count and are left
    // out of the field-goal columns.
    const int64_t twoMade = f.CloseMade + f.MidMade;
    const int64_t twoAtt = twoMade + f.CloseMissed + f.MidMissed;
    const int64_t threeAtt = f.ThreeMade + f.ThreeMissed;
    const int64_t fgMade = twoMade + f.ThreeMade;
    const int64_t fgAtt = twoAtt + threeAtt;
    const int64_t ftAtt = f.FtMade + f.FtMissed;
    w << f.Points << MadeAttemptsText(twoMade, twoAtt) << RoundedPercent(twoMade, twoAtt)
      << f.DunksMade << MadeAttemptsText(f.ThreeMade, threeAtt)
      << RoundedPercent(f.ThreeMade, threeAtt) << MadeAttemptsText(fgMade, fgAtt)
      << RoundedPercent(fgMade, fgAtt) << MadeAttemptsText(f.FtMade, ftAtt)
      << RoundedPercent(f.FtMade, ftAtt) << f.DefReb << f.OffReb << f.DefReb + f.OffReb << f.Steals
      << f.Turnovers << f.Fouls << f.Drawn << f.Assists << f.Blocks << f.Errors;
}

// Holds the game, the edition and the regulation minutes for one pass. Build writes the header,
// then the home team, then the away team.
class TSummaryBuilder {
public:
    explicit TSummaryBuilder(const TGame& game)
        : Game(game), Edition(game.Settings.Edition()),
          RegulationMinutes(game.RegulationMinutes()) {
        // The plus-minus map is built only for the Italian edition, the only one that prints it.
        if (Edition == TEdition::Italian)
            PlusMinus = PlusMinusByWebID(game);
    }

    std::vector<std::string> Build() {
        std::vector<std::string> lines;
        Header(lines);
        Team(lines, Game.Home(), "HOME TEAM");
        Team(lines, Game.Away(), "AWAY TEAM");
        return lines;
    }

private:
    void Header(std::vector<std::string>& lines) const {
        const TScore score = Game.Score();
        // Only the club part is cut to 132, before the score is appended, so the score and the
        // period scores are never cut.
        std::string title = TruncateCp1250("GENERAL:" + Game.Home().Record.EgyesuletNev + " - " +
                                               Game.Away().Record.EgyesuletNev + " ",
                                           132);
        title += std::to_string(score.Home) + "-" + std::to_string(score.Away) + "|(";
        // Only the four quarters are listed here; the fifth period is not.
        for (int32_t period = 1; period <= 4; ++period) {
            const TScore s = Game.PeriodScore(period);
            if (period > 1)
                title += ", ";
            title += std::to_string(s.Home) + "-" + std::to_string(s.Away);
        }
        title += ")";
        lines.push_back(title);
        lines.push_back("STADIUM:" + Game.Stadium);
        std::string referees = "REFEREES:";
        bool first = true;
        for (const std::string* referee : {&Game.Referee1, &Game.Referee2, &Game.Referee3}) {
            // A referee name that is empty or all spaces is left out.
            if (referee->find_first_not_of(' ') != std::string::npos)
                referees += (first ? "" : ", ") + *referee;
            first = false;
        }
        lines.push_back(referees);
        lines.push_back("DATE:" + Game.Date);
        lines.push_back("TIME:" + Game.Time);
        lines.push_back("INCOME:" + std::to_string(Game.Income));
        lines.push_back("CROUD:" + std::to_string(Game.Crowd));
        lines.push_back("PLAYED TIME:" + Game.GameTimeText());
    }

    void Team(std::vector<std::string>& lines, const TTeam& team, const char* caption) const {
        lines.push_back(caption);
        lines.push_back(PlayerLine(team.TeamPlayer));
        // Players follow the team-player line, court list first, then bench.
        for (const TPlayerList* list : {&team.Court, &team.Bench})
            for (const auto& entry : *list)
                lines.push_back(PlayerLine(entry.Player));
        lines.push_back("QUARTERS");
        // Period 5 is labelled as overtime. Each period line sums that period only, while the
        // total line uses the team's stored totals.
        for (int32_t period = 1; period <= 5; ++period) {
            const TTeamTotals totals = PeriodTeamTotals(Game, team.Side, period);
            const std::string label =
                period <= 4 ? std::to_string(period) + ". Negyed" : std::string("Hosszabbítás");
            lines.push_back(TeamLine(&label, totals));
        }
        lines.push_back("TOTAL");
        lines.push_back(TeamLine(nullptr, team.Record.Totals));
    }

    std::string PlayerLine(const TPlayer& p) const {
        TLineWriter w;
        const TFigures f = TFigures::Of(p);
        w << p.JatekosMezSzam << p.JatekosNev << (p.Starter ? "S" : " ");
        WriteCounters(w, f);
        // The ratio column divides points by the regulation minutes.
        w << PlayerIbm(p) << p.PlayedTimeText() << RatioText(f.Points, RegulationMinutes)
          << f.PointsPerAttemptText();
        if (Edition == TEdition::Italian) {
            const auto it = PlusMinus.find(p.WebID);
            // A player with an empty WebID or without a map entry shows 0.
            w << (it == PlusMinus.end() || p.WebID.empty() ? 0 : it->second);
        }
        return w.Text;
    }

    // Hungarian: the stored value; other editions: the formula on the record, personal fouls
    // subtracted outside the French formula.
    int64_t PlayerIbm(const TPlayer& p) const {
        if (Edition == TEdition::Hungarian)
            return p.IBM;
        const int64_t value = PlayerIndexValue(p, Edition);
        // For example, a formula value of 15 with 3 personal fouls prints 15 in the French edition
        // and 12 in the others.
        return Edition == TEdition::French ? value : value - p.PersonalFouls;
    }

    // Period lines carry a label; the total line does not. Only the total line has a stored IBM.
    std::string TeamLine(const std::string* label, const TTeamTotals& totals) const {
        TLineWriter w;
        if (label)
            w << *label;
        const TFigures f = TFigures::Of(totals);
        WriteCounters(w, f);
        // Hungarian period lines print 0, since only the totals carry a stored IBM. Other editions
        // compute the team formula with no foul subtraction.
        const int64_t ibm = Edition == TEdition::Hungarian ? (label ? 0 : totals.IBM)
                                                           : TeamIndexValue(totals, Edition);
        // Every team line, period lines included, shows the whole game's played time.
        w << ibm << Game.GameTimeText() << RatioText(f.Points, RegulationMinutes)
          << f.PointsPerAttemptText();
        return w.Text;
    }

    const TGame& Game;
    const TEdition Edition;
    const int64_t RegulationMinutes; // 4 x quarter minutes
    std::unordered_map<std::string, int32_t> PlusMinus;
};

} // namespace

std::vector<std::string> BuildGameSummaryLines(const TGame& game) {
    return TSummaryBuilder(game).Build();
}

std::string BuildGameSummaryText(const TGame& game) {
    std::string text;
    bool first = true;
    for (const std::string& line : BuildGameSummaryLines(game)) {
        // Lines are separated by CRLF, with none after the last.
        if (!first)
            text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

} // namespace th
