#pragma once

#include "reports/ReportEnvironment.h"
#include "reports/app/PlayerStatsPresenter.h"

#include <QDialog>
#include <filesystem>
#include <vector>

class QCheckBox;
class QPushButton;

namespace th::ui {
class WindowServices;
}

namespace th::reports {

// The players' figures over chosen saved games: printed (preview) or written to a workbook
// from the player statistics template. Its preview, save dialog and boxes go through `windows`.
class TfrmJatekosKimutatas : public QDialog {
public:
    TfrmJatekosKimutatas(TPlayerStatsPresenter& presenter, TReportEnvironment env,
                         std::filesystem::path playerTemplate, ui::WindowServices& windows,
                         QWidget* parent = nullptr);

    const std::vector<QCheckBox*>& Ticks() const { return ticks_; }

    void Ok();
    void ExcelExport();

private:
    // Sums the ticked games, telling about the folders that were skipped.
    std::optional<TSummedGames> Sum();
    void SetButtons(bool enabled);

    TPlayerStatsPresenter& presenter_;
    TReportEnvironment env_;
    ui::WindowServices& windows_;
    std::filesystem::path template_;
    std::vector<QCheckBox*> ticks_;
    QPushButton* ok_ = nullptr;
    QPushButton* excel_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace th::reports
