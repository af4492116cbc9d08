/*
 * Drives the print dialog's presenter without a window: a recorder supplies its actions and keeps
 * every report job, message and quarters request. Each test checks which jobs the dialog's
 * choices, buttons and filters produce. The setup asks for three copies and lists the home players
 * out of name order, with ids aligned by index.
 */
#include "reports/PrintDialogPresenter.h"

#include "model/GameSettings.h"

#include <gtest/gtest.h>

namespace th::reports {
namespace {

// Each callback captures this, so a TRecorder must outlive every presenter built from its Actions.
struct TRecorder {
    std::vector<TReportJob> Jobs;
    std::vector<std::string> Messages;
    int Quarters = 0;
    TPrintDialogActions Actions() {
        TPrintDialogActions a;
        a.RunReport = [this](const TReportJob& j) { Jobs.push_back(j); };
        a.Message = [this](const std::string& m) { Messages.push_back(m); };
        a.OpenQuarters = [this] { ++Quarters; };
        return a;
    }
};

// Home ids follow the names by index, so Zed is 7 and Abel is 4; the filter test relies on this
// after the names are sorted.
TPrintDialogPresenter::TSetup DialogSetup(std::string_view version) {
    TPrintDialogPresenter::TSetup s;
    s.Version = std::string(version);
    s.Copies = 3;
    s.HomePlayers = {"Zed", "Abel"};
    s.HomePlayerIds = {7, 4};
    s.AwayPlayers = {"Mia"};
    s.AwayPlayerIds = {9};
    return s;
}

// The Hebrew choice shows only for the Hebrew edition or an unrecognised version string, and
// hiding it shifts the layout by 16. Every edition starts on BoxScore with the filters off.
TEST(PrintDialogPresenter, EditionLayoutHidesTheHebrewChoiceOutsideTheHebrewEdition) {
    TRecorder r;
    for (auto [version, visible] : {std::pair{kVersionEnglish, false},
                                    {kVersionHungarian, false},
                                    {kVersionItalian, false},
                                    {kVersionFrench, false},
                                    {kVersionHebrew, true},
                                    {std::string_view("{unknown}"), true}}) {
        TPrintDialogPresenter p(DialogSetup(version), r.Actions());
        EXPECT_EQ(p.HebrewChoiceVisible(), visible) << version;
        EXPECT_EQ(p.LayoutShift(), visible ? 0 : 16) << version;
        EXPECT_EQ(p.Checked(), TPrintChoice::BoxScore) << version;
        EXPECT_FALSE(p.FiltersEnabled());
    }
}

// The copies go to the box score and press jobs but not to the quintet. Quarter reports run no
// job; they only ask for the quarters dialog.
TEST(PrintDialogPresenter, OkRunsTheCheckedReportWithItsCopiesInPreview) {
    TRecorder r;
    TPrintDialogPresenter p(DialogSetup(kVersionEnglish), r.Actions());
    // Ok returns true on the default box score choice.
    EXPECT_TRUE(p.Ok());
    p.Check(TPrintChoice::Quintet);
    p.Ok();
    p.Check(TPrintChoice::Press);
    p.Ok();
    p.Check(TPrintChoice::QuarterReports);
    p.Ok();
    ASSERT_EQ(r.Jobs.size(), 3u);
    EXPECT_EQ(r.Jobs[0].Kind, TReportKind::BoxScore);
    EXPECT_EQ(r.Jobs[0].Copies, 3);
    EXPECT_TRUE(r.Jobs[0].Preview);
    EXPECT_EQ(r.Jobs[1].Kind, TReportKind::Quintet);
    EXPECT_EQ(r.Jobs[1].Copies, 1);
    EXPECT_EQ(r.Jobs[2].Kind, TReportKind::Press);
    EXPECT_EQ(r.Jobs[2].Copies, 3);
    EXPECT_EQ(r.Quarters, 1);
    EXPECT_TRUE(r.Messages.empty());
    // The charts: previewed, one copy.
    r.Jobs.clear();
    const std::pair<TPrintChoice, TReportKind> charts[] = {
        {TPrintChoice::GameFlow, TReportKind::GameFlow},
        {TPrintChoice::KeyMoments, TReportKind::KeyMoments},
        {TPrintChoice::ShootingChart, TReportKind::ShotChart},
        {TPrintChoice::IndividualHome, TReportKind::ShotsHome},
        {TPrintChoice::IndividualAway, TReportKind::ShotsAway},
    };
    for (const auto& [choice, kind] : charts) {
        p.Check(choice);
        p.Ok();
        ASSERT_FALSE(r.Jobs.empty());
        EXPECT_EQ(r.Jobs.back().Kind, kind);
        EXPECT_TRUE(r.Jobs.back().Preview);
        EXPECT_EQ(r.Jobs.back().Copies, 1);
    }
    EXPECT_EQ(r.Jobs.size(), std::size(charts));
}

// PrintAll sends five jobs straight to print, and in the Hebrew edition the base box score is
// among them. F12 there previews the Hebrew box score, while in English it prints the plain one
// without preview.
TEST(PrintDialogPresenter, PrintAllAndF12InTheHebrewEdition) {
    TRecorder r;
    TPrintDialogPresenter p(DialogSetup(kVersionHebrew), r.Actions());
    p.PrintAll();
    const std::vector<TReportKind> all = {TReportKind::BoxScoreBase, // not the Hebrew one
                                          TReportKind::GameFlow, TReportKind::Quintet,
                                          TReportKind::ShotsHome, TReportKind::ShotsAway};
    ASSERT_EQ(r.Jobs.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(r.Jobs[i].Kind, all[i]) << i;
        EXPECT_FALSE(r.Jobs[i].Preview) << i;
    }
    r.Jobs.clear();
    p.BoxScoreAtOnce();
    ASSERT_EQ(r.Jobs.size(), 1u);
    EXPECT_EQ(r.Jobs[0].Kind, TReportKind::BoxScoreHebrew);
    EXPECT_TRUE(r.Jobs[0].Preview);

    TPrintDialogPresenter english(DialogSetup(kVersionEnglish), r.Actions());
    r.Jobs.clear();
    english.BoxScoreAtOnce();
    ASSERT_EQ(r.Jobs.size(), 1u);
    EXPECT_EQ(r.Jobs[0].Kind, TReportKind::BoxScore);
    EXPECT_FALSE(r.Jobs[0].Preview);
}

// The team filter has three entries and starts at 0. The player filter is -1 until a team is
// chosen and 0 after that.
TEST(PrintDialogPresenter, ShotChartFilters) {
    TRecorder r;
    TPrintDialogPresenter p(DialogSetup(kVersionEnglish), r.Actions());
    EXPECT_EQ(p.TeamFilterItems().size(), 3u);
    EXPECT_EQ(p.TeamFilter(), 0);
    p.Check(TPrintChoice::AlternativeChart);
    EXPECT_TRUE(p.FiltersEnabled());
    EXPECT_EQ(p.PlayerFilter(), -1);
    p.SetTeamFilter(1);
    // The all-players entry comes first and the names follow sorted, so index 2 is Zed even though
    // the setup lists him first.
    EXPECT_EQ(p.PlayerFilterItems(), (std::vector<std::string>{" Összes játékos", "Abel", "Zed"}));
    EXPECT_EQ(p.PlayerFilter(), 0);
    // A chosen player wins; the chart gets the copies, the shot list follows it.
    p.SetPlayerFilter(2);
    p.Ok();
    ASSERT_EQ(r.Jobs.size(), 2u);
    EXPECT_EQ(r.Jobs[0].Kind, TReportKind::ShotChartAlt);
    EXPECT_EQ(r.Jobs[0].Copies, 3);
    EXPECT_EQ(r.Jobs[0].Options.ShotPlayerID, 7); // Zed
    EXPECT_EQ(r.Jobs[1].Kind, TReportKind::ShotList);
    EXPECT_EQ(r.Jobs[1].Options.ShotPlayerID, 7);
    p.SetTeamFilter(2);
    p.Ok();
    // Switching to the away team resets the player filter to -1, so only the team filter applies.
    EXPECT_EQ(r.Jobs[2].Options.ShotTeam, 2);
    EXPECT_EQ(r.Jobs[2].Options.ShotPlayerID, -1);
    p.SetTeamFilter(0);
    EXPECT_EQ(p.PlayerFilterItems(), (std::vector<std::string>{" Összes játékos"}));
}

TEST(PrintDialogPresenter, ExportsNotWiredSayItAndKeepTheDialogOpen) {
    TRecorder r;
    TPrintDialogPresenter p(DialogSetup(kVersionEnglish), r.Actions());
    // An unwired export posts one message and returns false, which keeps the dialog open. A wired
    // action's result is passed through.
    EXPECT_FALSE(p.ExcelExport());
    EXPECT_FALSE(p.FibaExport());
    EXPECT_EQ(r.Messages.size(), 2u);
    TPrintDialogActions wired = r.Actions();
    wired.ExcelExport = [] { return true; };
    TPrintDialogPresenter q(DialogSetup(kVersionEnglish), wired);
    EXPECT_TRUE(q.ExcelExport());
}

} // namespace
} // namespace th::reports
