/*
 * Maps the command-line report names to report kinds, and turns a game plus a kind into a built
 * report document. ReportKindByName and ReportNames read the same name table, so a name added
 * there is both accepted and listed. MakeReport puts the period array into options and hands over
 * to MakeReportWith. MakeReportWith picks one builder per kind, prepares from the const game the
 * data that builder needs, and returns the document the builder produced.
 */
#include "reports/ReportCatalog.h"

#include "model/Game.h"
#include "model/stats/Lineups.h"
#include "reports/BoxScoreReport.h"
#include "reports/GameFlowReports.h"
#include "reports/RosterPresentation.h"
#include "reports/ShotCharts.h"

namespace th::reports {

namespace {
// Searched in this order. BoxScoreBase has no name here, so ReportKindByName never returns it.
constexpr std::pair<const char*, TReportKind> kNames[] = {
    {"boxscore", TReportKind::BoxScore},
    {"boxscore-hebrew", TReportKind::BoxScoreHebrew},
    {"press", TReportKind::Press},
    {"quintet", TReportKind::Quintet},
    {"quarters", TReportKind::Quarters},
    {"shot-chart", TReportKind::ShotChart},
    {"shots-home", TReportKind::ShotsHome},
    {"shots-away", TReportKind::ShotsAway},
    {"shot-chart-alt", TReportKind::ShotChartAlt},
    {"shot-list", TReportKind::ShotList},
    {"game-flow", TReportKind::GameFlow},
    {"key-moments", TReportKind::KeyMoments},
    {"roster-presentation", TReportKind::RosterPresentation},
};
} // namespace

// Linear scan with an exact, case-sensitive comparison. An unknown or differently cased name, such
// as "BoxScore", gives nullopt.
std::optional<TReportKind> ReportKindByName(std::string_view name) {
    for (const auto& [text, kind] : kNames)
        if (name == text)
            return kind;
    return std::nullopt;
}

// Names come out in table order, so "boxscore" is first and "roster-presentation" last.
std::vector<std::string> ReportNames() {
    std::vector<std::string> out;
    for (const auto& [text, kind] : kNames)
        out.emplace_back(text);
    return out;
}

// Only the periods are set. The shot filter keeps its defaults, team 0 and player -1, which means
// every shot is shown.
TReportDocument MakeReport(const TGame& game, TReportKind kind, const TReportEnvironment& env,
                           const std::array<bool, 5>& periods) {
    TReportOptions options;
    options.Periods = periods;
    return MakeReportWith(game, kind, env, options);
}

TReportDocument MakeReportWith(const TGame& game, TReportKind kind, const TReportEnvironment& env,
                               const TReportOptions& options) {
    const auto& periods = options.Periods;
    // Built once for ShotChartAlt and ShotList. The other kinds ignore it.
    const TShotFilter filter{options.ShotTeam, options.ShotPlayerID};
    TReportDocument doc;
    switch (kind) {
    case TReportKind::BoxScore:
    case TReportKind::BoxScoreBase:
    case TReportKind::BoxScoreHebrew:
    case TReportKind::Press: {
        // BoxScore follows the edition, BoxScoreHebrew and Press are fixed, and BoxScoreBase falls
        // through to Base whatever the edition.
        const TBoxScoreVariant variant =
            kind == TReportKind::BoxScore         ? EditionBoxScore(env.Settings.Edition)
            : kind == TReportKind::BoxScoreHebrew ? TBoxScoreVariant::Hebrew
            : kind == TReportKind::Press          ? TBoxScoreVariant::Press
                                                  : TBoxScoreVariant::Base;
        doc = BuildBoxScore(game, PrepareBoxScore(game, env.Settings), variant, env);
        // This branch replaces whatever copy count the builder set with the count from the
        // settings.
        doc.Copies = env.Settings.Copies;
        break;
    }
    case TReportKind::Quintet: {
        // Lineup problems are collected while the statistics are computed. They are added as
        // notices only after doc is assigned, because the builder's result replaces doc entirely.
        std::vector<std::string> errors;
        const TLineupStatistics lineups =
            LineupStatistics(game, [&errors](const std::string& box, const std::string& detail) {
                // Each problem becomes "box: detail". Notice drops repeats, so an identical
                // problem is listed once.
                errors.push_back(box + ": " + detail);
            });
        doc = BuildQuintetReport(game, lineups, env);
        for (const std::string& e : errors)
            doc.Notice(e);
        break;
    }
    case TReportKind::Quarters:
        doc = BuildBoxScore(game, PrepareQuarterReport(game, periods, env.Settings),
                            TBoxScoreVariant::Quarter, env);
        break;
    case TReportKind::ShotChart:
        doc = BuildShotChart(game, env);
        break;
    case TReportKind::ShotsHome:
    case TReportKind::ShotsAway:
        // The side is passed as 2 for ShotsAway and as 1 for ShotsHome.
        doc = BuildIndividualShotChart(game, kind == TReportKind::ShotsAway ? 2 : 1, env);
        break;
    case TReportKind::ShotChartAlt:
        doc = BuildAlternativeShotChart(game, filter, env);
        break;
    case TReportKind::ShotList:
        doc = BuildShotList(game, filter, env);
        break;
    case TReportKind::GameFlow:
        doc = BuildEventsList(game, env);
        break;
    case TReportKind::KeyMoments:
        doc = BuildKeyMoments(game, env);
        break;
    case TReportKind::RosterPresentation:
        // Built and printed, never applied: the game is not changed.
        doc = BuildRosterPresentation(TRosterPresentation(const_cast<TGame&>(game)), env);
        break;
    }
    // Every enumerator has a case, so an empty default document comes back only for a value
    // outside the enum.
    return doc;
}

} // namespace th::reports
