/*
 * Lists the presenter's saved games, each with a check box that forwards its state to
 * `presenter_.Tick` by line index. Both OK and Excel export sum the ticked games through `Sum`,
 * which disables the buttons while the presenter works and warns about games left out. OK previews
 * the player statistics report, and Excel export writes the summed players into the template
 * workbook. Either closes the dialog only after it succeeds.
 */
#include "ui/reports/PlayerStatsDialog.h"

#include "reports/PlayerStatisticsReport.h"
#include "reports/export/ExportButtons.h"
#include "ui/main/WindowServices.h"
#include "ui/reports/ExportActions.h"
#include "ui/reports/ReportRunner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace th::reports {

TfrmJatekosKimutatas::TfrmJatekosKimutatas(TPlayerStatsPresenter& presenter, TReportEnvironment env,
                                           std::filesystem::path playerTemplate,
                                           ui::WindowServices& windows, QWidget* parent)
    : QDialog(parent), presenter_(presenter), env_(std::move(env)), windows_(windows),
      template_(std::move(playerTemplate)) {
    setObjectName("frmJatekosKimutatas");
    setWindowTitle("Invidual stats");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel("Saved games", this);
    caption->setObjectName("lblSavedGames");
    layout->addWidget(caption);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("sbGames");
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(0);
    const auto& lines = presenter_.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* frame = new QWidget(list);
        // The index in the name tells the frames apart, since each holds a check box with the same
        // object name.
        frame->setObjectName(QString("frameFeldolgozas_%1").arg(i));
        frame->setFixedHeight(25);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(2, 0, 2, 0);
        auto* tick = new QCheckBox("Processing", frame);
        tick->setObjectName("cbProcessing");
        // `i` is the line's index in `Lines()`, the same order the presenter sums by.
        connect(tick, &QCheckBox::toggled, this, [this, i](bool on) { presenter_.Tick(i, on); });
        ticks_.push_back(tick);
        auto* title = new QLabel(QString::fromStdString(lines[i].Title), frame);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* folder =
            new QLabel(QString::fromStdString(lines[i].Game.dir.filename().string()), frame);
        // The code label stays empty for a line whose game is not `Known`.
        auto* code =
            new QLabel(lines[i].Known ? QString::fromStdString(lines[i].Game.code) : "", frame);
        code->setFont(bold);
        row->addWidget(tick);
        row->addWidget(title, 2);
        row->addWidget(folder, 2);
        row->addWidget(code, 1);
        rows->addWidget(frame);
    }
    rows->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("btnOK");
    excel_ = new QPushButton("Excel export", this);
    excel_->setObjectName("btnExcelExport");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("btnCancel");
    buttons->addStretch();
    for (QPushButton* b : {ok_, excel_, cancel_})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(excel_, &QPushButton::clicked, this, [this] { ExcelExport(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmJatekosKimutatas::SetButtons(bool enabled) {
    for (QPushButton* b : {ok_, excel_, cancel_})
        b->setEnabled(enabled);
}

// Returns the presenter's result unchanged after the warning; callers stop on nullopt.
std::optional<TSummedGames> TfrmJatekosKimutatas::Sum() {
    SetButtons(false);
    std::optional<TSummedGames> sum = presenter_.Sum();
    SetButtons(true);
    // The warning has one line per skipped game, its folder name, then ": " and the reason.
    if (sum && !sum->Skipped.empty()) {
        QString text = "These games were left out:";
        for (const TSkippedGame& s : sum->Skipped)
            text += "\n" + QString::fromStdString(s.Folder.filename().string() + ": " + s.Reason);
        windows_.ShowWarning(this, windowTitle(), text);
    }
    return sum;
}

void TfrmJatekosKimutatas::Ok() {
    const auto sum = Sum();
    if (!sum)
        return; // nothing ticked: nothing printed
    const TReportDocument doc = BuildPlayerStatistics(sum->Players, env_);
    PreviewDocument(doc, windows_, this);
    accept();
}

void TfrmJatekosKimutatas::ExcelExport() {
    // The file is asked for before summing, so a cancelled dialog costs no summing work.
    std::filesystem::path file =
        AskSaveFile(windows_, this, "Excel export", QString(), "Excel workbook (*.xlsx)")
            .toStdString();
    if (file.empty())
        return;
    // "stats" becomes "stats.xlsx".
    if (file.extension() != ".xlsx")
        file += ".xlsx";
    const auto sum = Sum();
    if (!sum)
        return;
    const TExportResult r = ExportPlayerStatistics(sum->Players.Players(), template_, file);
    // On failure the dialog stays open with the reason shown.
    if (!r.Ok) {
        windows_.ShowWarning(this, windowTitle(), QString::fromStdString(r.Error));
        return;
    }
    windows_.ShowInformation(
        this, windowTitle(),
        QString::fromStdString(WrittenText(
            file, r, [this](std::string_view text) { return env_.Translate(kStrPrint, text); })));
    accept();
}

} // namespace th::reports
