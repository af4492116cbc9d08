// The box score's cells as the builder lays them out, before any rendering.

#include "ReportTestSupport.h"
#include "StatsGame.h"
#include "model/GameSettings.h"
#include "reports/BoxScoreReport.h"
#include "reports/ReportCatalog.h"

#include <gtest/gtest.h>
#include <set>

namespace th::reports {
namespace {

using stats_test::TRecordedGame;
using test::FirstTagged;
using test::RowNamed;
using test::TextOf;

// Turns off ordering by name, so the row lookups below do not depend on how names sort.
TReportEnvironment Env(TEdition edition) {
    TReportEnvironment env;
    env.Settings.Edition = edition;
    env.Settings.OrderByName = false;
    return env;
}

TEST(BoxScoreHeader, MinuteCaptionsFollowTheQuarterLength) {
    // The eight captions fall at every half quarter: 10-minute quarters give 5' to 40', and
    // 12-minute quarters give 6' to 48'.
    for (auto [length, first, last] : {std::tuple{10, "5'", "40'"}, std::tuple{12, "6'", "48'"}}) {
        TRecordedGame g{std::string(kVersionEnglish), length};
        const TReportDocument doc =
            MakeReport(g.Game(), TReportKind::BoxScore, Env(TEdition::English));
        const auto captions = test::Tagged(doc.PageHeader, "minuteCaption");
        ASSERT_EQ(captions.size(), 8u) << length;
        EXPECT_EQ(captions.front()->Text.toStdString(), first);
        EXPECT_EQ(captions.back()->Text.toStdString(), last);
    }
}

// At 4 ticks a minute, tick 24 is 6 minutes and falls into the 10' column; tick 80 is 20 minutes,
// so columns 1 to 4 (5' to 20') are filled and 5 to 9 stay out.
TEST(BoxScoreHeader, MinuteScoresFilledUpToTheElapsedTimeTrailingTeamNotBold) {
    TRecordedGame g;
    g.Tick();                            // events count once the clock has started
    g.Player(1, 4, evShotMade, skClose); // 2-0 at 5'
    g.TickTo(24);
    g.Player(2, 4, evShotMade, skClose); // 2-2 at 10'
    g.TickTo(80);                        // half time of a 10-minute game
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::BoxScore, Env(TEdition::English));
    for (int side : {1, 2}) {
        for (int col = 1; col <= 9; ++col) {
            const TCell* c = FirstTagged(doc.PageHeader, "minute" + std::to_string(side) + "_" +
                                                             std::to_string(col));
            // Unfilled minute columns have no cell at all, rather than an empty one.
            EXPECT_EQ(c != nullptr, col <= 4) << side << " " << col;
        }
    }
    const TCell* home5 = FirstTagged(doc.PageHeader, "minute1_1");
    const TCell* away5 = FirstTagged(doc.PageHeader, "minute2_1");
    ASSERT_TRUE(home5 && away5);
    EXPECT_EQ(home5->Text, "2");
    EXPECT_TRUE(home5->Bold);
    EXPECT_EQ(away5->Text, "0");
    EXPECT_FALSE(away5->Bold);
    // The column 2 score is 2-2 by the 10' mark.
    EXPECT_TRUE(FirstTagged(doc.PageHeader, "minute1_2")->Bold); // tie: both bold
    EXPECT_TRUE(FirstTagged(doc.PageHeader, "minute2_2")->Bold);
}

// Column 9 exists only once play runs past regulation, and it holds the final score rather than a
// minute score.
TEST(BoxScoreHeader, OvertimeCellsShowTheFinalScoreAfterRegulation) {
    TRecordedGame g;
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    g.TickTo(g.Game().RegulationUnits() + 2);
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::BoxScore, Env(TEdition::English));
    ASSERT_NE(FirstTagged(doc.PageHeader, "minute1_9"), nullptr);
    EXPECT_EQ(FirstTagged(doc.PageHeader, "minute1_9")->Text, "3");
    // Away has 0 against 3, so it is trailing and not bold.
    EXPECT_FALSE(FirstTagged(doc.PageHeader, "minute2_9")->Bold);
}

// The Hungarian edition prints the stored IBM as it is; the English edition recomputes it, which
// with only 6 points and 2 assists gives 8.
TEST(BoxScoreRowsCells, ValuationIsStoredInHungarianAndComputedElsewhere) {
    TGame game;
    TPlayer p;
    p.JatekosID = 1;
    p.WebID = "P1";
    p.JatekosNev = "Stored Value";
    p.JatekosMezSzam = 9;
    p.Points = 6;
    p.Assists = 2;
    p.IBM = 42; // differs from the formula on purpose
    game.Home().AddCourtPlayer(p);
    const TReportDocument hu = MakeReport(game, TReportKind::BoxScore, Env(TEdition::Hungarian));
    const TReportDocument en = MakeReport(game, TReportKind::BoxScore, Env(TEdition::English));
    ASSERT_TRUE(RowNamed(hu, "Stored Value") && RowNamed(en, "Stored Value"));
    EXPECT_EQ(TextOf(*RowNamed(hu, "Stored Value"), "val"), "42");
    EXPECT_EQ(TextOf(*RowNamed(en, "Stored Value"), "val"), "8");
}

// Players 4 and 5 share the team high of 2 assists, so both are underlined; player 6 with 1 is
// not.
TEST(BoxScoreRowsCells, ItalianUnderlinesEveryPlayerWithTheTeamBest) {
    TRecordedGame g{std::string(kVersionItalian)};
    g.Tick();
    g.Player(1, 4, evAssist);
    g.Player(1, 4, evAssist);
    g.Player(1, 5, evAssist);
    g.Player(1, 5, evAssist);
    g.Player(1, 6, evAssist);
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::BoxScore, Env(TEdition::Italian));
    for (auto [name, underlined] :
         {std::pair{"HOME0 Player", true}, {"HOME1 Player", true}, {"HOME2 Player", false}}) {
        const TBand* row = RowNamed(doc, name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(FirstTagged(*row, "as")) << name;
        EXPECT_EQ(FirstTagged(*row, "as")->Underline, underlined) << name;
        // Nobody stole a ball: no underline in that column.
        EXPECT_FALSE(FirstTagged(*row, "st")->Underline) << name;
    }
    // Italian rows: players first, the team row after the last player.
    const TBand* lastPlayer = RowNamed(doc, "HOME6 Player");
    ASSERT_TRUE(lastPlayer);
    // Assumes the bands are contiguous, so the band after the last player's row is the team row.
    const TBand* next = lastPlayer + 1;
    EXPECT_EQ(TextOf(*next, "name"), g.Game().Home().TeamPlayer.JatekosNev);
}

// Names come from the original-name callbacks where these return text; an empty answer falls back
// to the recorded player name but leaves an unknown club blank.
TEST(BoxScoreVariants, HebrewMirrorsUsesOriginalNamesAndStarMarksStarters) {
    TRecordedGame g{std::string(kVersionHebrew)};
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    g.Player(2, 4, evShotMade, skClose);
    TReportEnvironment env = Env(TEdition::Hebrew);
    env.Settings.SwapResult = false;
    env.PlayerOriginalNameFn = [](const std::string& web) {
        return web == "H0" ? std::string("שחקן") : std::string();
    };
    env.ClubOriginalNameFn = [](const std::string& web) {
        return web == "HT" ? std::string("הפועל") : std::string();
    };
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::BoxScoreHebrew, env);
    EXPECT_TRUE(doc.RightToLeft);
    // Away points first without SWAP_RESULT; an unknown club prints empty.
    EXPECT_EQ(TextOf(doc.PageHeader, "title"), "הפועל -  2-3");
    const TBand* row = RowNamed(doc, "שחקן");
    ASSERT_TRUE(row);
    // The starter marker appears in the "s5" column.
    EXPECT_EQ(TextOf(*row, "s5"), "*");
    EXPECT_TRUE(RowNamed(doc, "HOME1 Player")); // no original name: the recorded one
    // SwapResult puts home points first.
    env.Settings.SwapResult = true;
    EXPECT_EQ(TextOf(MakeReport(g.Game(), TReportKind::BoxScoreHebrew, env).PageHeader, "title"),
              "הפועל -  3-2");
}

// Logo and sponsor name the same missing file, and only one notice results; the bands are still
// built.
TEST(BoxScoreVariants, MissingPictureLeavesItsPlaceEmptyAndSaysSoOnce) {
    TRecordedGame g;
    TReportEnvironment env = Env(TEdition::English);
    env.Settings.LogoFile = "/nonexistent/logo.png";
    env.Settings.Sponsor1File = "/nonexistent/logo.png";
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::BoxScore, env);
    EXPECT_TRUE(doc.PageHeader.Pictures.empty());
    EXPECT_TRUE(doc.PageFooter.Pictures.empty());
    ASSERT_EQ(doc.Notices.size(), 1u);
    EXPECT_NE(doc.Notices[0].find("/nonexistent/logo.png"), std::string::npos);
    EXPECT_FALSE(doc.Bands.empty());
}

// Every combination of kind and edition must paginate 30 bench players, 15 a side, onto a single
// page.
TEST(BoxScoreVariants, FifteenPlayersATeamStillFitOnePage) {
    for (TReportKind kind :
         {TReportKind::BoxScore, TReportKind::BoxScoreHebrew, TReportKind::Press}) {
        for (TEdition edition : {TEdition::English, TEdition::Italian, TEdition::French}) {
            TGame game;
            for (int side : {1, 2})
                for (int i = 0; i < 15; ++i) {
                    TPlayer p;
                    p.JatekosID = side * 100 + i;
                    p.WebID = std::to_string(p.JatekosID);
                    p.JatekosNev = "Player " + p.WebID;
                    p.JatekosMezSzam = i + 1;
                    game.Team(side).AddBenchPlayer(p);
                }
            const TReportDocument doc = MakeReport(game, kind, Env(edition));
            EXPECT_EQ(Paginate(doc).size(), 1u)
                << static_cast<int>(kind) << " " << static_cast<int>(edition);
        }
    }
}

// The five flags pick the periods; here only the fourth counts, while the title still shows the
// final 3+3+2+2 = 10-0.
TEST(QuarterReport, CountsOnlyTheTickedPeriodsButTheTitleShowsTheFinalScore) {
    TRecordedGame g;
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    g.Player(1, 4, evShotMade, skThree);
    // At 40 ticks a quarter, tick 121 is just into the fourth.
    g.TickTo(3 * 40 + 1); // into the fourth quarter
    g.Player(1, 4, evShotMade, skClose);
    g.Player(1, 4, evShotMade, skClose);
    const TReportEnvironment env = Env(TEdition::English);
    const TReportDocument fourth =
        MakeReport(g.Game(), TReportKind::Quarters, env, {false, false, false, true, false});
    const TBand* row = RowNamed(fourth, "HOME0 Player");
    ASSERT_TRUE(row);
    EXPECT_EQ(TextOf(*row, "pts"), "4");
    // The two threes from the first quarter are left out of this column.
    EXPECT_EQ(TextOf(*row, "3m"), "./");
    EXPECT_EQ(TextOf(fourth.PageHeader, "title"), "Home Club - Away Club 10-0");

    // With no period selected every figure is zero, printed as "."; the "no" column still shows
    // the number 4.
    const TReportDocument none = MakeReport(g.Game(), TReportKind::Quarters, env, {});
    row = RowNamed(none, "HOME0 Player");
    ASSERT_TRUE(row);
    EXPECT_EQ(TextOf(*row, "pts"), ".");
    EXPECT_EQ(TextOf(*row, "no"), "4");
}

// Each lineup gets its own row with its playing time and points; zero prints as "0" here.
TEST(QuintetReport, OneRowPerLineupWithoutTotals) {
    TRecordedGame g;
    // Two ticks make the "00:30" on the first lineup's row.
    g.Tick(2);
    g.Substitute(1, 4, 9);
    g.Player(1, 9, evShotMade, skClose);
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::Quintet, Env(TEdition::English));
    const TBand* first =
        RowNamed(doc, "HOME0 Player, HOME1 Player, HOME2 Player, HOME3 Player, HOME4 Player");
    ASSERT_TRUE(first);
    EXPECT_EQ(TextOf(*first, "min"), "00:30");
    EXPECT_EQ(TextOf(*first, "pts"), "0"); // no zero-dot rule here
    const TBand* second =
        RowNamed(doc, "HOME1 Player, HOME2 Player, HOME3 Player, HOME4 Player, HOME5 Player");
    ASSERT_TRUE(second);
    EXPECT_EQ(TextOf(*second, "min"), "00:00+");
    EXPECT_EQ(TextOf(*second, "pts"), "2");
}

// For every variant, no figure is repeated, a name column is present, and exactly one column has
// width 0, which takes the space left over.
TEST(BoxScoreEditions, EachColumnShowsAFigureOfItsOwnAndOneNameColumnTakesTheRest) {
    for (TBoxScoreVariant v :
         {TBoxScoreVariant::Base, TBoxScoreVariant::Hebrew, TBoxScoreVariant::Italian,
          TBoxScoreVariant::French, TBoxScoreVariant::Press, TBoxScoreVariant::Quarter,
          TBoxScoreVariant::Quintet}) {
        const TBoxEdition& e = BoxEditionOf(v);
        std::set<TBoxFigure> seen;
        int flexible = 0;
        for (const TBoxColumn& c : e.Columns) {
            EXPECT_TRUE(seen.insert(c.Figure).second)
                << static_cast<int>(v) << " repeats " << BoxFigureTag(c.Figure);
            flexible += c.Width == 0;
        }
        EXPECT_TRUE(seen.count(TBoxFigure::Name)) << static_cast<int>(v);
        EXPECT_EQ(flexible, 1) << static_cast<int>(v);
    }
}

} // namespace
} // namespace th::reports
