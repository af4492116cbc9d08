/*
 * Holds the print dialog's state apart from any widgets: the checked report choice, the team and
 * player filters for shot reports, and the player lists those filters offer. Actions arrive as
 * method calls and leave through the TPrintDialogActions callbacks. A missing callback leads to a
 * message instead of a call, or to nothing for RunReport. SetTeamFilter rebuilds the player list
 * and resets the player choice, so it must come before SetPlayerFilter. PrintDialogSetupFor fills
 * the setup from a game's court and bench players.
 */
#include "reports/PrintDialogPresenter.h"

#include "common/Texts.h"
#include "model/Game.h"

#include <algorithm>

namespace th::reports {

TPrintDialogPresenter::TPrintDialogPresenter(TSetup setup, TPrintDialogActions actions)
    : setup_(std::move(setup)), actions_(std::move(actions)) {
    const TEdition edition = EditionOf(setup_.Version);
    // Hebrew items are also shown when the edition is unknown.
    hebrewVisible_ = edition == TEdition::Hebrew || edition == TEdition::Unknown;
    teamItems_ = {Tr("Mindkét csapat dobásai"), Tr("Hazai csapat dobásai"),
                  Tr("Vendég csapat dobásai")};
    // Builds the all-players list, so playerItems_ and playerIds_ are never empty.
    SetTeamFilter(0);
    playerFilter_ = 0;
}

std::string TPrintDialogPresenter::Tr(std::string_view text) const {
    return setup_.Translate ? setup_.Translate(text) : std::string(text);
}

void TPrintDialogPresenter::Check(TPrintChoice choice) {
    checked_ = choice;
    // Only the alternative chart enables the filters and sets the player choice to -1, which
    // ShotFilter treats like "all players". Other choices leave the filters as they are.
    if (choice == TPrintChoice::AlternativeChart) {
        filtersEnabled_ = true;
        playerFilter_ = -1;
    }
}

void TPrintDialogPresenter::SetTeamFilter(int index) {
    teamFilter_ = std::clamp(index, 0, 2);
    playerItems_ = {Concat(" ", Tr("Összes játékos"))};
    // Entry 0 is always "all players" with id -1, so a list index maps directly into playerIds_.
    playerIds_ = {-1};
    if (teamFilter_ != 0) {
        const auto& names = teamFilter_ == 1 ? setup_.HomePlayers : setup_.AwayPlayers;
        const auto& ids = teamFilter_ == 1 ? setup_.HomePlayerIds : setup_.AwayPlayerIds;
        std::vector<std::pair<std::string, int32_t>> items;
        for (size_t i = 0; i < names.size(); ++i)
            items.emplace_back(names[i], i < ids.size() ? ids[i] : -1);
        // stable_sort keeps each id paired with its name and keeps roster order for equal names.
        // Names are compared byte by byte.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [name, id] : items) {
            playerItems_.push_back(name);
            playerIds_.push_back(id);
        }
    }
    playerFilter_ = 0;
}

void TPrintDialogPresenter::SetPlayerFilter(int index) {
    // Any out-of-range index becomes -1.
    playerFilter_ = index >= 0 && index < static_cast<int>(playerItems_.size()) ? index : -1;
}

void TPrintDialogPresenter::Run(TReportKind kind, bool preview, int copies,
                                const TReportOptions& options) {
    if (actions_.RunReport)
        actions_.RunReport({kind, preview, std::max(1, copies), options});
}

TReportOptions TPrintDialogPresenter::ShotFilter() const {
    TReportOptions o;
    o.ShotTeam = teamFilter_;
    // Index 0 and -1 both leave ShotPlayerID at its default.
    if (playerFilter_ > 0 && playerFilter_ < static_cast<int>(playerIds_.size()))
        o.ShotPlayerID = playerIds_[static_cast<size_t>(playerFilter_)];
    return o;
}

void TPrintDialogPresenter::NotYet(std::string_view what) {
    if (actions_.Message)
        actions_.Message(std::string(what) + ": " + Tr("not there yet in this version."));
}

void TPrintDialogPresenter::Open(const std::function<void()>& fn, std::string_view what) {
    if (fn)
        fn();
    else
        NotYet(Tr(what));
}

// Returns true even when the needed callback is missing.
bool TPrintDialogPresenter::Ok() {
    switch (checked_) {
    case TPrintChoice::BoxScore:
        Run(TReportKind::BoxScore, true, setup_.Copies);
        break;
    case TPrintChoice::BoxScoreHebrew:
        Run(TReportKind::BoxScoreHebrew, true, setup_.Copies);
        break;
    case TPrintChoice::Press:
        Run(TReportKind::Press, true, setup_.Copies);
        break;
    case TPrintChoice::Quintet:
        Run(TReportKind::Quintet, true, 1);
        break;
    case TPrintChoice::QuarterReports:
        Open(actions_.OpenQuarters, "Quarter reports");
        break;
    case TPrintChoice::RosterPresentation:
        Open(actions_.OpenRosterPresentation, "Roster presentation");
        break;
    case TPrintChoice::KeyMoments:
        Run(TReportKind::KeyMoments, true, 1);
        break;
    case TPrintChoice::ShootingChart:
        Run(TReportKind::ShotChart, true, 1);
        break;
    case TPrintChoice::GameFlow:
        Run(TReportKind::GameFlow, true, 1);
        break;
    case TPrintChoice::IndividualHome:
        Run(TReportKind::ShotsHome, true, 1);
        break;
    case TPrintChoice::IndividualAway:
        Run(TReportKind::ShotsAway, true, 1);
        break;
    case TPrintChoice::AlternativeChart:
        // Runs two reports with the same filter: the chart with the setup's copies and the list
        // once.
        Run(TReportKind::ShotChartAlt, true, setup_.Copies, ShotFilter());
        Run(TReportKind::ShotList, true, 1, ShotFilter());
        break;
    }
    return true;
}

bool TPrintDialogPresenter::ExcelExport() {
    if (!actions_.ExcelExport) {
        NotYet(Tr("Excel export"));
        return false;
    }
    return actions_.ExcelExport();
}

bool TPrintDialogPresenter::FibaExport() {
    if (!actions_.FibaExport) {
        NotYet(Tr("FIBA export"));
        return false;
    }
    return actions_.FibaExport();
}

void TPrintDialogPresenter::GameData() {
    Open(actions_.OpenGameData, "Game data");
}

void TPrintDialogPresenter::PlayerTimes() {
    Open(actions_.OpenPlayerTimes, "Player times");
}

void TPrintDialogPresenter::PrintAll() {
    // The Hebrew edition prints the base box score here too.
    const bool hebrew = EditionOf(setup_.Version) == TEdition::Hebrew;
    // Runs without preview. Game flow, quintet and both shot reports follow with one copy each.
    Run(hebrew ? TReportKind::BoxScoreBase : TReportKind::BoxScore, false, setup_.Copies);
    Run(TReportKind::GameFlow, false, 1);
    Run(TReportKind::Quintet, false, 1);
    Run(TReportKind::ShotsHome, false, 1);
    Run(TReportKind::ShotsAway, false, 1);
}

void TPrintDialogPresenter::BoxScoreAtOnce() {
    // The Hebrew edition previews, while the others print directly.
    if (EditionOf(setup_.Version) == TEdition::Hebrew)
        Run(TReportKind::BoxScoreHebrew, true, setup_.Copies);
    else
        Run(TReportKind::BoxScore, false, setup_.Copies);
}

void TPrintDialogPresenter::RosterPresentation() {
    Open(actions_.OpenRosterPresentation, "Roster presentation");
}

TPrintDialogPresenter::TSetup PrintDialogSetupFor(const TGame& game) {
    TPrintDialogPresenter::TSetup setup;
    setup.Version = game.Settings.VERSION;
    for (const TTeam* team : {&game.Home(), &game.Away()}) {
        // A team whose Side is sideAway fills the away lists, and any other side fills the home
        // lists. Names and ids are pushed together, court before bench, so they stay aligned by
        // position.
        auto& names = team->Side == sideAway ? setup.AwayPlayers : setup.HomePlayers;
        auto& ids = team->Side == sideAway ? setup.AwayPlayerIds : setup.HomePlayerIds;
        for (const TPlayerList* list : {&team->Court, &team->Bench})
            for (const auto& e : *list) {
                names.push_back(e.Player.JatekosNev);
                ids.push_back(e.Player.JatekosID);
            }
    }
    return setup;
}

} // namespace th::reports
