/*
 * Tests the report dialogs on an offscreen Qt platform. It covers the print dialog's layout in
 * each edition, its shot-chart filters and its OK button, the quarters, roster presentation and
 * player statistics dialogs, and the Excel exports. Most tests hand a Recorded to the code under
 * test and then read back the dialog names, informations and warnings it recorded. KeepPreviews
 * answers each report preview itself, logging its title and checking its copy count, and passes
 * every other dialog to a caller's function. A test can therefore answer a quarters or save dialog
 * first and then see the preview that follows.
 */
#include "ui/reports/PrintDialog.h"

#include "StatsGame.h"
#include "gamefiles/core/GameFolder.h"
#include "reports/ReportDocument.h"
#include "tests/ui/RecordingWindows.h"
#include "ui/reports/ExportActions.h"
#include "ui/reports/PlayerStatsDialog.h"
#include "ui/reports/QuartersDialog.h"
#include "ui/reports/ReportRunner.h"
#include "ui/reports/RosterPresentationDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace th::reports {
namespace {

// The home players are given as "Home B" before "Home A", and the filter test expects "Home A" at
// index 1 of the player box. The Hebrew layout test passes fiba as true and expects the FIBA
// export button to be shown.
TPrintDialogPresenter::TSetup DialogSetup(std::string_view version, bool fiba = false) {
    TPrintDialogPresenter::TSetup s;
    s.Version = std::string(version);
    s.FibaExport = fiba;
    s.Copies = 2;
    s.HomePlayers = {"Home B", "Home A"};
    s.AwayPlayers = {"Away A"};
    return s;
}

// EXPECT_NE is used instead of ASSERT_NE because gtest's ASSERT macros only work in functions
// returning void. The widget name is streamed so a failure says which child was missing, and the
// null pointer is still returned.
template <class W> W* Child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The windows' services recording what the reports open and tell.
struct Recorded : ui::test::WindowRecord {
    // Built over *this, so the dialogs, informations and warnings the tests read are this struct's
    // own WindowRecord fields.
    ui::test::RecordingWindows windows{*this};
    std::vector<std::string> previewed; // document titles, in order
    std::vector<const TReportDocument*> documents;

    // Previews are kept (and rejected); other dialogs go to `then`.
    void KeepPreviews(std::function<int(QDialog&)> then = {}) {
        // The lambda captures this and then by value, so checkPreview is read at call time. Tests
        // may assign it after calling KeepPreviews. A preview is recognised by dynamic_cast, and
        // its window title and printer copy count must match its document.
        onDialog = [this, then](QDialog& d) {
            if (auto* preview = dynamic_cast<TReportPreview*>(&d)) {
                previewed.push_back(preview->Document().Title.toStdString());
                EXPECT_EQ(preview->windowTitle(), preview->Document().Title);
                EXPECT_EQ(preview->printer()->copyCount(), preview->Document().Copies);
                checkPreview(preview->Document());
                return int(QDialog::Rejected);
            }
            // With no then function every other dialog is rejected as well. This is how the export
            // test gets a cancelled save dialog.
            return then ? then(d) : int(QDialog::Rejected);
        };
    }
    // A no-op by default, so KeepPreviews needs no extra checks.
    std::function<void(const TReportDocument&)> checkPreview = [](const TReportDocument&) {};
};

// The Hebrew edition adds one radio button 16 pixels high. The dialog grows by 16 and
// rbQuarterReports moves down by 16, but bbExcelExport keeps its y.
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
    // The team filter stays disabled until the alternative chart is chosen, as the next test
    // shows.
    EXPECT_FALSE(Child<QComboBox>(english, "cbDobasterkepMain")->isEnabled());
    // These names are only checked for presence, in the English edition.
    for (const char* name :
         {"rbULEBGraphicon", "rbULEBDobasterkep", "rbULEBEventsList", "rbULEBBenchTeamResults",
          "rbULEBTeamResultPress", "rbRosterPresentation", "cbInvidualShotsHomeTeam",
          "cbInvidualShotsAwayTeam", "rbDobasTerkep", "cbDobasterkepDetaild", "bbGameData",
          "bbSetPlayerTime", "bbCancel"})
        EXPECT_NE(english.findChild<QWidget*>(name), nullptr) << name;
}

TEST(PrintDialog, AlternativeChartEnablesTheFiltersAndTheTeamFilterFillsThePlayers) {
    TfrmNyomtatasok dialog(DialogSetup(kVersionEnglish), {});
    // The dialog is shown so that QTest's mouse clicks reach a visible widget.
    dialog.show();
    QTest::mouseClick(Child<QRadioButton>(dialog, "rbDobasTerkep"), Qt::LeftButton);
    auto* team = Child<QComboBox>(dialog, "cbDobasterkepMain");
    auto* player = Child<QComboBox>(dialog, "cbDobasterkepDetaild");
    EXPECT_TRUE(team->isEnabled());
    EXPECT_TRUE(player->isEnabled());
    // Before a team is chosen, no player is selected.
    EXPECT_EQ(player->currentIndex(), -1);
    // Team index 1 lists three entries, one leading entry and then both home players, with "Home
    // A" at index 1 and the leading entry selected. Going back to team 0 leaves a single entry.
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
    // The logo path does not exist, and the test expects exactly one information naming it.
    env.Settings.LogoFile = "/nonexistent/logo.bmp";
    Recorded seen;
    seen.KeepPreviews();
    seen.checkPreview = [&seen](const TReportDocument& doc) {
        // The two copies from DialogSetup reach the previewed document.
        EXPECT_EQ(doc.Copies, 2);
        // The missing picture was told before the preview opened.
        EXPECT_EQ(seen.informations.size(), 1u);
    };
    TReportRunner runner(g.Game(), env, seen.windows, nullptr);
    // RunnerActions connects the dialog's buttons to the runner, so OK runs a report through
    // seen.windows.
    TfrmNyomtatasok dialog(DialogSetup(kVersionEnglish), RunnerActions(runner, nullptr));
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, "bbULEBOK"), Qt::LeftButton);
    // OK opens one dialog only, the preview of "Team results", and the print dialog ends up
    // Accepted.
    EXPECT_EQ(seen.dialogs, std::vector<std::string>{"ReportPreview"});
    EXPECT_EQ(seen.previewed, std::vector<std::string>{"Team results"});
    ASSERT_EQ(seen.informations.size(), 1u);
    EXPECT_TRUE(seen.informations[0].contains("/nonexistent/logo.bmp"))
        << seen.informations[0].toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(QuartersDialog, TicksBecomePeriodsAndTheReportCountsThem) {
    TfrmQuarters dialog;
    EXPECT_EQ(dialog.windowTitle(), "Quarters");
    EXPECT_EQ(dialog.Periods(), (std::array<bool, 5>{}));
    dialog.show();
    // The click lands at a fixed point near the widget's left edge rather than at its centre.
    QTest::mouseClick(Child<QCheckBox>(dialog, "cbFourthQuarter"), Qt::LeftButton, {},
                      QPoint(8, 10));
    QTest::mouseClick(Child<QCheckBox>(dialog, "cbOvertime"), Qt::LeftButton, {}, QPoint(8, 10));
    // Periods is ordered from the first quarter to overtime, so the fourth quarter is index 3 and
    // overtime is index 4.
    EXPECT_EQ(dialog.Periods(), (std::array<bool, 5>{false, false, false, true, true}));

    // The print dialog's quarter choice opens the dialog, then previews what was ticked.
    stats_test::TRecordedGame g;
    Recorded seen;
    // The quarters dialog is answered by ticking the fourth quarter and accepting it. Previews are
    // still kept by KeepPreviews.
    seen.KeepPreviews([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmQuarters");
        d.findChild<QCheckBox*>("cbFourthQuarter")->setChecked(true);
        return int(QDialog::Accepted);
    });
    TReportRunner runner(g.Game(), {}, seen.windows, nullptr);
    RunnerActions(runner, nullptr).OpenQuarters();
    EXPECT_EQ(seen.dialogs, (std::vector<std::string>{"frmQuarters", "ReportPreview"}));
    EXPECT_EQ(seen.previewed, std::vector<std::string>{"Quarter report"});
    // Cancelled, nothing is previewed.
    seen.onDialog = {};
    RunnerActions(runner, nullptr).OpenQuarters();
    EXPECT_EQ(seen.previewed.size(), 1u);
}

TEST(RosterPresentationDialog, NoteLinesPerEntryAndOkStoresThePlayersNotes) {
    stats_test::TRecordedGame g;
    g.Game().Home().Court[0].Note = "Captain";
    TRosterPresentation rosters(g.Game());
    TfrmRosterPresentation dialog(rosters);
    dialog.show();
    // Team, seven players, coach on each side.
    ASSERT_EQ(dialog.Notes(1).size(), 9u);
    // Frames are named by side with a two-digit index, so nine entries per side run from 00 to 08.
    ASSERT_NE(dialog.findChild<QWidget*>("frameHome_00"), nullptr);
    ASSERT_NE(dialog.findChild<QWidget*>("frameAway_08"), nullptr);
    // Index 0 of Notes is the team, so index 1 is the first court player. It shows the Note set on
    // Court[0], with a 255-character limit.
    QLineEdit* first = dialog.Notes(1)[1];
    EXPECT_EQ(first->objectName(), "edNote");
    EXPECT_EQ(first->text(), "Captain");
    EXPECT_EQ(first->maxLength(), 255);
    first->setText("Captain, 200 games");
    dialog.Notes(2)[0]->setText("Guests");
    // Accepting writes the player's note back into the game's Court and the team's note into the
    // roster entries.
    dialog.accept();
    EXPECT_EQ(g.Game().Home().Court[0].Note, "Captain, 200 games");
    EXPECT_EQ(rosters.Entries(2)[0].Note, "Guests");
    // grab renders the dialog into an image, and a non-null image shows that it painted.
    QImage shot = dialog.grab().toImage();
    EXPECT_FALSE(shot.isNull());

    // Run from the print dialog: OK previews the presentation.
    Recorded seen;
    // In the runner path, accepting the roster dialog leads to the preview titled "Roster
    // Presentation".
    seen.KeepPreviews([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmRosterPresentation");
        return int(QDialog::Accepted);
    });
    TReportRunner runner(g.Game(), {}, seen.windows, nullptr);
    RunRosterPresentation(g.Game(), runner, nullptr);
    EXPECT_EQ(seen.dialogs, (std::vector<std::string>{"frmRosterPresentation", "ReportPreview"}));
    EXPECT_EQ(seen.previewed, std::vector<std::string>{"Roster Presentation"});
}

TEST(PlayerStatsDialog, NothingTickedPrintsNothing) {
    QTemporaryDir dir;
    // The game is saved in a g1 subfolder of a temporary directory. The presenter given that
    // directory offers one tick box for it.
    std::filesystem::create_directories(std::filesystem::path(dir.path().toStdString()) / "g1");
    stats_test::TRecordedGame g;
    SaveGame(g.Game(), std::filesystem::path(dir.path().toStdString()) / "g1");
    TPlayerStatsPresenter presenter(dir.path().toStdString());
    Recorded seen;
    seen.KeepPreviews();
    seen.checkPreview = [](const TReportDocument& doc) {
        EXPECT_EQ(doc.Bands.size(), 14u); // both teams' seven players
    };
    TfrmJatekosKimutatas dialog(presenter, {}, {}, seen.windows);
    ASSERT_EQ(dialog.Ticks().size(), 1u);
    ASSERT_NE(dialog.findChild<QWidget*>("frameFeldolgozas_0"), nullptr);
    // The game is named by the clubs it was saved with.
    bool named = false;
    // Any label in the game's frame may carry the club names, so all of them are searched.
    for (const QLabel* l :
         dialog.findChild<QWidget*>("frameFeldolgozas_0")->findChildren<QLabel*>())
        named = named || l->text() == "Home Club - Away Club";
    EXPECT_TRUE(named);
    // With no tick, Ok opens no dialog at all. After ticking, exactly one preview opens and no
    // warning is given.
    dialog.Ok();
    EXPECT_TRUE(seen.dialogs.empty());
    dialog.Ticks()[0]->setChecked(true);
    dialog.Ok();
    EXPECT_EQ(seen.previewed.size(), 1u);
    EXPECT_TRUE(seen.warnings.empty());
}

// The chosen file as the operator would pick it in a save dialog.
std::function<int(QDialog&)> SaveAs(const QString& file) {
    return [file](QDialog& d) {
        auto* save = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(save, nullptr) << d.objectName().toStdString();
        if (!save)
            return int(QDialog::Rejected);
        EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
        save->selectFile(file);
        return int(QDialog::Accepted);
    };
}

// Set at build time through TH_TEMPLATE_DIR.
const std::filesystem::path kTemplates = TH_TEMPLATE_DIR;

TEST(PlayerStatsDialog, ExportSaysWhereItWroteOrWhyItCouldNot) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "g1");
    stats_test::TRecordedGame g;
    SaveGame(g.Game(), root / "g1");
    TPlayerStatsPresenter presenter(root);
    Recorded seen;
    // The third argument is the template path. root/"missing.xlsx" does not exist, so the export
    // after the save dialog must fail with one warning.
    TfrmJatekosKimutatas dialog(presenter, {}, root / "missing.xlsx", seen.windows);
    dialog.Ticks()[0]->setChecked(true);
    // The default answer is still in place here, so the save dialog is rejected.
    dialog.ExcelExport(); // the save dialog cancelled: nothing happens
    EXPECT_EQ(seen.dialogs, std::vector<std::string>{"SaveFileDialog"});
    EXPECT_TRUE(seen.warnings.empty());
    seen.onDialog = SaveAs(QString::fromStdString((root / "players").string()));
    dialog.ExcelExport();
    ASSERT_EQ(seen.warnings.size(), 1u);
    EXPECT_TRUE(seen.informations.empty());
    EXPECT_FALSE(std::filesystem::exists(root / "players.xlsx"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // good shares seen, so onDialog is still the SaveAs for "players". The warning count stays at
    // 1 because the earlier warning is kept.
    TfrmJatekosKimutatas good(presenter, {}, kTemplates / "tallyhoop_player_report.xltx",
                              seen.windows);
    good.Ticks()[0]->setChecked(true);
    good.ExcelExport();
    ASSERT_EQ(seen.informations.size(), 1u);
    EXPECT_TRUE(seen.informations[0].contains("players.xlsx"))
        << seen.informations[0].toStdString();
    EXPECT_TRUE(std::filesystem::exists(root / "players.xlsx"));
    EXPECT_EQ(seen.warnings.size(), 1u);
    EXPECT_EQ(good.result(), QDialog::Accepted);
}

TEST(PrintDialog, ExportsAskForTheFileAndTellTheOutcomeThroughTheServices) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    stats_test::TRecordedGame g;
    TExportEnvironment env;
    env.BoxScoreTemplate = root / "missing.xlsx";
    // With an identity Translate, the messages stay untranslated and the info can be searched for
    // "box.xlsx".
    env.Translate = [](std::string_view text) { return std::string(text); };
    Recorded seen;
    TPrintDialogActions actions;
    WireExports(actions, g.Game(), env, seen.windows, nullptr);
    seen.onDialog = SaveAs(QString::fromStdString((root / "box").string()));
    // ExcelExport returns false on failure: one warning, no information and no file.
    EXPECT_FALSE(actions.ExcelExport());
    EXPECT_EQ(seen.dialogs, std::vector<std::string>{"SaveFileDialog"});
    ASSERT_EQ(seen.warnings.size(), 1u);
    EXPECT_TRUE(seen.informations.empty());
    EXPECT_FALSE(std::filesystem::exists(root / "box.xlsx"));

    env.BoxScoreTemplate = kTemplates / "tallyhoop.xltx";
    // Wired again after the template changed. The expected result is true, one information naming
    // box.xlsx, the file written, and the earlier warning still the only one.
    WireExports(actions, g.Game(), env, seen.windows, nullptr);
    EXPECT_TRUE(actions.ExcelExport());
    ASSERT_EQ(seen.informations.size(), 1u);
    EXPECT_TRUE(seen.informations[0].contains("box.xlsx")) << seen.informations[0].toStdString();
    EXPECT_TRUE(std::filesystem::exists(root / "box.xlsx"));
    EXPECT_EQ(seen.warnings.size(), 1u);
}

} // namespace
} // namespace th::reports

int main(int argc, char** argv) {
    // The platform must be set before QApplication is constructed, so the tests run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
