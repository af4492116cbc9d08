#include "reports/PrintDialogPresenter.h"

#include <algorithm>

namespace th::reports {

TPrintDialogPresenter::TPrintDialogPresenter(TSetup setup, TPrintDialogActions actions)
    : setup_(std::move(setup)), actions_(std::move(actions)) {
    const TEdition edition = EditionOf(setup_.Version);
    hebrewVisible_ = edition == TEdition::Hebrew || edition == TEdition::Unknown;
    teamItems_ = {Tr("Mindkét csapat dobásai"), Tr("Hazai csapat dobásai"),
                  Tr("Vendég csapat dobásai")};
    SetTeamFilter(0);
    playerFilter_ = 0;
}

std::string TPrintDialogPresenter::Tr(std::string_view text) const {
    return setup_.Translate ? setup_.Translate(text) : std::string(text);
}

void TPrintDialogPresenter::Check(TPrintChoice choice) {
    checked_ = choice;
    if (choice == TPrintChoice::AlternativeChart) {
        filtersEnabled_ = true;
        playerFilter_ = -1;
    }
}

void TPrintDialogPresenter::SetTeamFilter(int index) {
    teamFilter_ = std::clamp(index, 0, 2);
    playerItems_ = {" " + Tr("Összes játékos")};
    if (teamFilter_ != 0) {
        std::vector<std::string> names = teamFilter_ == 1 ? setup_.HomePlayers : setup_.AwayPlayers;
        std::stable_sort(names.begin(), names.end());
        playerItems_.insert(playerItems_.end(), names.begin(), names.end());
    }
    playerFilter_ = 0;
}

void TPrintDialogPresenter::SetPlayerFilter(int index) {
    playerFilter_ = index >= 0 && index < static_cast<int>(playerItems_.size()) ? index : -1;
}

void TPrintDialogPresenter::Run(TReportKind kind, bool preview, int copies) {
    if (actions_.RunReport)
        actions_.RunReport({kind, preview, std::max(1, copies)});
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
        NotYet(Tr("Key moments"));
        break;
    case TPrintChoice::ShootingChart:
        NotYet(Tr("Shooting chart"));
        break;
    case TPrintChoice::GameFlow:
        NotYet(Tr("Game flow"));
        break;
    case TPrintChoice::IndividualHome:
        NotYet(Tr("Invidual shots -  Home team"));
        break;
    case TPrintChoice::IndividualAway:
        NotYet(Tr("Invidual shots -  Away team"));
        break;
    case TPrintChoice::AlternativeChart:
        NotYet(Tr("Alternative shooting char"));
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
    Run(hebrew ? TReportKind::BoxScoreBase : TReportKind::BoxScore, false, setup_.Copies);
    Run(TReportKind::Quintet, false, 1);
    NotYet(Tr("Game flow") + ", " + Tr("Invidual shots -  Home team") + ", " +
           Tr("Invidual shots -  Away team"));
}

void TPrintDialogPresenter::BoxScoreAtOnce() {
    if (EditionOf(setup_.Version) == TEdition::Hebrew)
        Run(TReportKind::BoxScoreHebrew, true, setup_.Copies);
    else
        Run(TReportKind::BoxScore, false, setup_.Copies);
}

void TPrintDialogPresenter::RosterPresentation() {
    Open(actions_.OpenRosterPresentation, "Roster presentation");
}

} // namespace th::reports
