/*
 * Builds the load-game dialog as stacked pages indexed by the LoadGamePresenter's step numbers,
 * and treats every widget as a view of that presenter. Signal handlers forward user choices to the
 * presenter. Refresh copies presenter state into the page for the current step and sets the
 * captions of both buttons. The refreshing_ flag is set for the whole of Refresh, so the signals
 * that its own programmatic changes fire are not passed back to the presenter as user input. Steps
 * 4 and 5 fill minutes_ and end_ from the presenter's closing data.
 */
#include "ui/wizards/frmLoadPlay.h"

#include "ui/base/QtText.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/wizards/WizardParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace th::ui {

TfrmLoadPlay::TfrmLoadPlay(TGameSetupServices& services, IConsoleLauncher& console,
                           LoadGamePresenter::PrintFn print, WindowServices& windows,
                           std::function<void(QWidget*)> translate, QWidget* parent)
    : GameStepDialog(parent), services_(services) {
    setObjectName("frmLoadPlay");
    setWindowTitle("Load game");
    resize(720, 480);
    // Sends text through the setup services' translation. The same lambda labels the grid headers
    // and is handed to the prompts, so questions the presenter asks also come out translated.
    auto tr = [this](std::string_view t) { return services_.Translate(t); };
    // The presenter is created before any widget or handler that uses it. Its prompts are parented
    // to this window.
    presenter_ = std::make_unique<LoadGamePresenter>(
        services, console, PromptsOver(windows, this, tr), std::move(print));
    // Refresh selects page CurrentStep() - 1, so the order pages are added in must match the step
    // numbers: step 1 is the saved-games grid and step 3 is the folder page.
    pages_ = new QStackedWidget(this);

    auto* p1 = new QWidget;
    auto* v1 = CaptionedPage(p1, "Load game");
    grid_ = new QTableWidget(p1);
    grid_->setObjectName("sgMentettJatekok");
    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels(
        {Q(tr("Könyvtár")), Q(tr("Hazai csapat")), Q(tr("Vendég csapat")), Q(tr("M kód"))});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    v1->addWidget(grid_, 1);
    cbOnline_ = new QCheckBox("Online game", p1);
    cbOnline_->setObjectName("cbOnline");
    rbAll_ = new QRadioButton("Resend all data", p1);
    rbAll_->setObjectName("rbResendAll");
    rbMissing_ = new QRadioButton("Resend the missing data", p1);
    rbMissing_->setObjectName("rbResendMissing");
    v1->addWidget(cbOnline_);
    v1->addWidget(rbAll_);
    v1->addWidget(rbMissing_);
    pages_->addWidget(p1);
    // This empty widget takes index 1, so the folder page lands on index 2 and matches step 3.
    pages_->addWidget(new QWidget); // the game-data panel, never shown

    auto* p3 = new QWidget;
    auto* v3 = CaptionedPage(p3, "Load and play");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Folder", p3));
    edtKonyvtar_ = new QLineEdit(p3);
    edtKonyvtar_->setObjectName("edtKonyvtar");
    edtKonyvtar_->setReadOnly(true);
    edtKonyvtar_->setProperty("tallyhoopNoTranslate", true);
    row->addWidget(edtKonyvtar_, 1);
    v3->addLayout(row);
    v3->addStretch(1);
    pages_->addWidget(p3);
    // Finishing sends the game data through the presenter with a progress callback. The "&Back"
    // and "&Next" captions are only initial values, because every Refresh replaces them with the
    // presenter's captions.
    FinishFrame([this](const ProgressFn& f) { return presenter_->SendData(f); },
                [this] { presenter_->Print(); }, "&Back", "&Next");

    // Refresh rebuilds the rows and calls selectRow, which fires currentCellChanged. The guard
    // keeps that echo from being reported as a user selection. The first argument is the new
    // current row, or -1 when there is none.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!refreshing_)
            presenter_->SelectRow(r);
    });
    // Double-clicking a saved game works like pressing Next.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { bbTovabb_->click(); });
    // The online choice decides whether the resend buttons apply, so the page is refreshed at
    // once.
    connect(cbOnline_, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_)
            return;
        presenter_->SetOnline(on);
        Refresh();
    });
    // Only the button that turns on reports, so switching between the two radio buttons gives one
    // SetResend call, not two.
    connect(rbAll_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && on)
            presenter_->SetResend(ResendChoice::All);
    });
    connect(rbMissing_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && on)
            presenter_->SetResend(ResendChoice::Missing);
    });
    // Runs after every child widget exists, so the translation hook can reach all of them.
    if (translate)
        translate(this);
    Refresh();
}

// Reports the close while the presenter still exists. The unique_ptr member is destroyed only
// after this body has run.
TfrmLoadPlay::~TfrmLoadPlay() {
    presenter_->Closed();
}

void TfrmLoadPlay::Refresh() {
    refreshing_ = true;
    LoadGamePresenter& p = *presenter_;
    pages_->setCurrentIndex(p.CurrentStep() - 1);
    switch (p.CurrentStep()) {
    case 1: {
        const auto& rows = p.Rows();
        grid_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const auto& s = rows[static_cast<size_t>(r)];
            // When a row has a problem, the problem text takes the place of the home team, and all
            // four cells of that row turn red.
            const std::string cells[4] = {s.folder, s.problem.empty() ? s.home : s.problem, s.away,
                                          s.code};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(Q(cells[c]));
                if (!s.problem.empty())
                    item->setForeground(Qt::red);
                grid_->setItem(r, c, item);
            }
        }
        // A negative presenter selection leaves the grid without any programmatic selection.
        if (p.SelectedRow() >= 0)
            grid_->selectRow(p.SelectedRow());
        cbOnline_->setChecked(p.Online());
        rbAll_->setEnabled(p.ResendEnabled());
        rbMissing_->setEnabled(p.ResendEnabled());
        rbAll_->setChecked(p.Resend() == ResendChoice::All);
        // Any choice other than All checks Missing, so exactly one of the two radio buttons ends
        // up checked.
        rbMissing_->setChecked(p.Resend() != ResendChoice::All);
        break;
    }
    case 3:
        edtKonyvtar_->setText(Q(p.Folder().string()));
        break;
    case 4:
        minutes_->Show(p.Closing().Minutes(),
                       [this](std::string_view t) { return services_.Translate(t); });
        break;
    case 5:
        end_->Show(p.Closing().HomeResult(), p.Closing().AwayResult());
        break;
    default:
        break;
    }
    bbTovabb_->setText(Q(p.NextCaption()));
    // Next is always enabled on this dialog. Whether a step may actually advance is decided in the
    // presenter's Next.
    bbTovabb_->setEnabled(true);
    bbVissza_->setText(Q(p.BackCaption()));
    bbVissza_->setEnabled(p.BackEnabled());
    refreshing_ = false;
}

} // namespace th::ui
