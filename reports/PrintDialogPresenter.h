#pragma once

#include "model/GameSettings.h"
#include "reports/ReportCatalog.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th::reports {

// The choices of the print dialog, top to bottom.
enum class TPrintChoice {
    BoxScoreHebrew,
    BoxScore,
    KeyMoments,
    ShootingChart,
    GameFlow,
    Quintet,
    Press,
    RosterPresentation,
    IndividualHome,
    IndividualAway,
    AlternativeChart,
    QuarterReports,
};

// One report run: which report, preview or straight to the printer, how many copies.
struct TReportJob {
    TReportKind Kind = TReportKind::BoxScore;
    bool Preview = true;
    int Copies = 1;
    TReportOptions Options; // the alternative shot chart's filters
};

// What the dialog does outside itself; every function may be left empty (the action then says
// in one line that it is not there yet).
struct TPrintDialogActions {
    std::function<void(const TReportJob&)> RunReport; // returns once the report has finished
    std::function<void()> OpenQuarters;
    std::function<void()> OpenRosterPresentation;
    std::function<void()> OpenGameData;
    std::function<void()> OpenPlayerTimes;
    std::function<bool()> ExcelExport; // true when the export was made
    std::function<bool()> FibaExport;
    std::function<void(const std::string&)> Message;
};

// The print dialog's state and rules; the window only shows them.
class TPrintDialogPresenter {
public:
    struct TSetup {
        std::string Version;                  // APPLICATION/VERSION
        bool FibaExport = false;              // FIBA_EXPORT
        int Copies = 5;                       // NUMBER_OF_COPIES
        std::vector<std::string> HomePlayers; // names, both lists
        std::vector<std::string> AwayPlayers;
        std::vector<int32_t> HomePlayerIds; // the players of the names, when known
        std::vector<int32_t> AwayPlayerIds;
        std::function<std::string(std::string_view)> Translate; // form texts
    };

    TPrintDialogPresenter(TSetup setup, TPrintDialogActions actions);

    // Edition layout: every edition but Hebrew (and the unknown ones) hides the Hebrew choice
    // and moves everything below it up by this many pixels.
    static constexpr int kHebrewRowHeight = 16;
    bool HebrewChoiceVisible() const { return hebrewVisible_; }
    int LayoutShift() const { return hebrewVisible_ ? 0 : kHebrewRowHeight; }
    bool FibaExportVisible() const { return setup_.FibaExport; }

    TPrintChoice Checked() const { return checked_; }
    void Check(TPrintChoice choice);

    // Alternative shot chart filters.
    bool FiltersEnabled() const { return filtersEnabled_; }
    const std::vector<std::string>& TeamFilterItems() const { return teamItems_; }
    int TeamFilter() const { return teamFilter_; }
    void SetTeamFilter(int index); // 0 both teams, 1 home, 2 away
    const std::vector<std::string>& PlayerFilterItems() const { return playerItems_; }
    int PlayerFilter() const { return playerFilter_; } // -1 nothing selected
    void SetPlayerFilter(int index);

    // OK: runs the checked choice. Returns true (the dialog closes with OK).
    bool Ok();
    // The export buttons: true when the dialog closes with OK.
    bool ExcelExport();
    bool FibaExport();
    void GameData();
    void PlayerTimes();

    // Entry points without the dialog.
    void PrintAll();
    void BoxScoreAtOnce();
    void RosterPresentation();

private:
    std::string Tr(std::string_view text) const;
    void Run(TReportKind kind, bool preview, int copies, const TReportOptions& options = {});
    TReportOptions ShotFilter() const;
    void NotYet(std::string_view what);
    void Open(const std::function<void()>& fn, std::string_view what);

    TSetup setup_;
    TPrintDialogActions actions_;
    bool hebrewVisible_ = true;
    TPrintChoice checked_ = TPrintChoice::BoxScore;
    bool filtersEnabled_ = false;
    std::vector<std::string> teamItems_;
    int teamFilter_ = 0;
    std::vector<std::string> playerItems_;
    std::vector<int32_t> playerIds_; // of the player items, -1 for all players
    int playerFilter_ = -1;
};

// The dialog's setup from a game: the players of both lists of each team with their ids.
TPrintDialogPresenter::TSetup PrintDialogSetupFor(const TGame& game);

} // namespace th::reports
