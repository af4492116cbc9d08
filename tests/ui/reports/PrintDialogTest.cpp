#include "ui/reports/PrintDialog.h"

#include "StatsGame.h"
#include "gamefiles/core/GameFolder.h"
#include "reports/ReportDocument.h"
#include "ui/reports/PlayerStatsDialog.h"
#include "ui/reports/QuartersDialog.h"
#include "ui/reports/ReportRunner.h"
#include "ui/reports/RosterPresentationDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace th::reports {
namespace {

TPrintDialogPresenter::TSetup DialogSetup(std::string_view version, bool fiba = false) {
    TPrintDialogPresenter::TSetup s;
    s.Version = std::string(version);
    s.FibaExport = fiba;
    s.Copies = 2;
    s.HomePlayers = {"Home B", "Home A"};
    s.AwayPlayers = {"Away A"};
    return s;
}

template <class W> W* Child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(PrintDialog, EnglishEditionOpensWithBoxScoreCheckedWithoutHebrewAndShorter) {
    TfrmNyomtatasok english(DialogSetup(kVersionEnglish), {});
    TfrmNyomtatasok hebrew(DialogSetup(kVersionHebrew, true), {});
    EXPECT_EQ(english.windowTitle(), "Stats");
    EXPECT_EQ(hebrew.height() - english.height(), 16);
    EXPECT_TRUE(Child<QRadioButton>(english, "rbULEBTeamResult")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(hebrew, "rbULEBTeamResult")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(english, "rbULEBTeamResultHeber")->isHidden());
    EXPECT_FALSE(Child<QRadioButton>(hebrew, "rbULEBTeamResultHeber")->isHidden());
    EXPECT_EQ(Child<QRadioButton>(hebrew, "rbQuarterReports")->y() -
                  Child<QRadioButton>(english, "rbQuarterReports")->y(),
              16);
    EXPECT_EQ(Child<QPushButton>(hebrew, "bbExcelExport")->y(),
              Child<QPushButton>(english, "bbExcelExport")->y());
    EXPECT_TRUE(Child<QPushButton>(english, "bbFibaExport")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(hebrew, "bbFibaExport")->isHidden());
    EXPECT_FALSE(Child<QComboBox>(english, "cbDobasterkepMain")->isEnabled());
    for (const char* name :
         {"rbULEBGraphicon", "rbULEBDobasterkep", "rbULEBEventsList", "rbULEBBenchTeamResults",
          "rbULEBTeamResultPress", "rbRosterPresentation", "cbInvidualShotsHomeTeam",
          "cbInvidualShotsAwayTeam", "rbDobasTerkep", "cbDobasterkepDetaild", "bbGameData",
          "bbSetPlayerTime", "bbCancel"})
        EXPECT_NE(english.findChild<QWidget*>(name), nullptr) << name;
}

TEST(PrintDialog, AlternativeChartEnablesTheFiltersAndTheTeamFilterFillsThePlayers) {
    TfrmNyomtatasok dialog(DialogSetup(kVersionEnglish), {});
    dialog.show();
    QTest::mouseClick(Child<QRadioButton>(dialog, "rbDobasTerkep"), Qt::LeftButton);
    auto* team = Child<QComboBox>(dialog, "cbDobasterkepMain");
    auto* player = Child<QComboBox>(dialog, "cbDobasterkepDetaild");
    EXPECT_TRUE(team->isEnabled());
    EXPECT_TRUE(player->isEnabled());
    EXPECT_EQ(player->currentIndex(), -1);
    team->setCurrentIndex(1);
    ASSERT_EQ(player->count(), 3);
    EXPECT_EQ(player->itemText(1), "Home A");
    EXPECT_EQ(player->currentIndex(), 0);
    team->setCurrentIndex(0);
    EXPECT_EQ(player->count(), 1);
}

TEST(PrintDialog, OkRunsTheBoxScoreOfTheGameInPreviewAndCloses) {
    stats_test::TRecordedGame g;
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    TReportEnvironment env;
    env.Settings.Edition = TEdition::English;
    TReportRunner runner(g.Game(), env, nullptr);
    std::vector<std::pair<std::string, bool>> shown;
    runner.Sink = [&](const TReportDocument& doc, bool preview) {
        shown.emplace_back(doc.Title.toStdString(), preview);
        EXPECT_EQ(doc.Copies, 2);
    };
    TfrmNyomtatasok dialog(DialogSetup(kVersionEnglish), RunnerActions(runner, nullptr));
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, "bbULEBOK"), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Team results");
    EXPECT_TRUE(shown[0].second);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(QuartersDialog, TicksBecomePeriodsAndTheReportCountsThem) {
    TfrmQuarters dialog;
    EXPECT_EQ(dialog.windowTitle(), "Quarters");
    EXPECT_EQ(dialog.Periods(), (std::array<bool, 5>{}));
    dialog.show();
    QTest::mouseClick(Child<QCheckBox>(dialog, "cbFourthQuarter"), Qt::LeftButton, {},
                      QPoint(8, 10));
    QTest::mouseClick(Child<QCheckBox>(dialog, "cbOvertime"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(dialog.Periods(), (std::array<bool, 5>{false, false, false, true, true}));

    stats_test::TRecordedGame g;
    TReportRunner runner(g.Game(), {}, nullptr);
    std::string title;
    runner.Sink = [&](const TReportDocument& doc, bool preview) {
        title = doc.Title.toStdString();
        EXPECT_TRUE(preview);
    };
    runner.RunQuarters(dialog.Periods());
    EXPECT_EQ(title, "Quarter report");
}

TEST(RosterPresentationDialog, NoteLinesPerEntryAndOkStoresThePlayersNotes) {
    stats_test::TRecordedGame g;
    g.Game().Home().Court[0].Note = "Captain";
    TRosterPresentation rosters(g.Game());
    TfrmRosterPresentation dialog(rosters);
    dialog.show();
    // Team, seven players, coach on each side.
    ASSERT_EQ(dialog.Notes(1).size(), 9u);
    ASSERT_NE(dialog.findChild<QWidget*>("frameHome_00"), nullptr);
    ASSERT_NE(dialog.findChild<QWidget*>("frameAway_08"), nullptr);
    QLineEdit* first = dialog.Notes(1)[1];
    EXPECT_EQ(first->objectName(), "edNote");
    EXPECT_EQ(first->text(), "Captain");
    EXPECT_EQ(first->maxLength(), 255);
    first->setText("Captain, 200 games");
    dialog.Notes(2)[0]->setText("Guests");
    dialog.accept();
    EXPECT_EQ(g.Game().Home().Court[0].Note, "Captain, 200 games");
    EXPECT_EQ(rosters.Entries(2)[0].Note, "Guests");
    QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST(PlayerStatsDialog, NothingTickedPrintsNothing) {
    QTemporaryDir dir;
    std::filesystem::create_directories(std::filesystem::path(dir.path().toStdString()) / "g1");
    stats_test::TRecordedGame g;
    SaveGame(g.Game(), std::filesystem::path(dir.path().toStdString()) / "g1");
    TPlayerStatsPresenter presenter(dir.path().toStdString());
    TfrmJatekosKimutatas dialog(presenter, {}, {});
    int printed = 0;
    dialog.Sink = [&printed](const TReportDocument& doc) {
        ++printed;
        EXPECT_EQ(doc.Bands.size(), 14u); // both teams' seven players
    };
    ASSERT_EQ(dialog.Ticks().size(), 1u);
    ASSERT_NE(dialog.findChild<QWidget*>("frameFeldolgozas_0"), nullptr);
    // The game is named by the clubs it was saved with.
    bool named = false;
    for (const QLabel* l :
         dialog.findChild<QWidget*>("frameFeldolgozas_0")->findChildren<QLabel*>())
        named = named || l->text() == "Home Club - Away Club";
    EXPECT_TRUE(named);
    dialog.Ok();
    EXPECT_EQ(printed, 0);
    dialog.Ticks()[0]->setChecked(true);
    dialog.Ok();
    EXPECT_EQ(printed, 1);
}

} // namespace
} // namespace th::reports

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
