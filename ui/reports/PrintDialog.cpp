/*
 * Builds the print dialog as one fixed-size tab holding a group of radio buttons, one per report
 * choice, two filter drop-downs and a column of action buttons. Every control forwards to the
 * presenter the dialog owns: a radio turning on calls Check, the team drop-down calls
 * SetTeamFilter, the player drop-down calls SetPlayerFilter, and the buttons call the presenter's
 * actions. The exports and OK accept the dialog only when they return true. After each choice or
 * team change, ShowFilters reads the presenter again to enable the drop-downs and refill the
 * player list. The presenter's LayoutShift pulls the rows after the first, the drop-downs and the
 * lower buttons up by that many pixels and shrinks the window to match.
 */
#include "ui/reports/PrintDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace th::reports {

namespace {

// Radio rows are kRowStep pixels apart, starting 16 pixels into the group box. The group and
// window heights below shrink by the presenter's layout shift.
constexpr int kRowStep = 20;
constexpr int kGroupHeight = 310;
constexpr int kWindowHeight = 372;
constexpr int kWindowWidth = 470;

// One radio button: the choice it selects, its object name, its caption and its row. Rows 11 and
// 12 are taken by the team and player drop-downs, so Quarter reports sits at row 13.
struct TRadioRow {
    TPrintChoice Choice;
    const char* Name;
    const char* Caption;
    int Row;
};

const TRadioRow kRadios[] = {
    {TPrintChoice::BoxScoreHebrew, "rbULEBTeamResultHeber", "Box score Hebrew", 0},
    {TPrintChoice::BoxScore, "rbULEBTeamResult", "Box score", 1},
    {TPrintChoice::KeyMoments, "rbULEBGraphicon", "Key moments", 2},
    {TPrintChoice::ShootingChart, "rbULEBDobasterkep", "Shooting chart", 3},
    {TPrintChoice::GameFlow, "rbULEBEventsList", "Game flow", 4},
    {TPrintChoice::Quintet, "rbULEBBenchTeamResults", "Quintet", 5},
    {TPrintChoice::Press, "rbULEBTeamResultPress", "Box score to Press", 6},
    {TPrintChoice::RosterPresentation, "rbRosterPresentation", "Roster presentation", 7},
    {TPrintChoice::IndividualHome, "cbInvidualShotsHomeTeam", "Invidual shots -  Home team", 8},
    {TPrintChoice::IndividualAway, "cbInvidualShotsAwayTeam", "Invidual shots -  Away team", 9},
    {TPrintChoice::AlternativeChart, "rbDobasTerkep", "Alternative shooting char", 10},
    {TPrintChoice::QuarterReports, "rbQuarterReports", "Quarter reports", 13},
};

// Converts a presenter list to a QStringList, keeping the order.
QStringList Items(const std::vector<std::string>& items) {
    QStringList out;
    for (const std::string& s : items)
        out << QString::fromStdString(s);
    return out;
}

} // namespace

TfrmNyomtatasok::TfrmNyomtatasok(TPrintDialogPresenter::TSetup setup, TPrintDialogActions actions,
                                 QWidget* parent,
                                 const std::function<void(QWidget*)>& translateForm)
    : QDialog(parent) {
    // Export buttons close the dialog with OK once they have run.
    presenter_ = std::make_unique<TPrintDialogPresenter>(std::move(setup), std::move(actions));
    // Bound to the object presenter_ owns, which lives as long as the dialog; the lambdas use
    // presenter_ itself rather than this local.
    TPrintDialogPresenter& p = *presenter_;
    const int shift = p.LayoutShift();
    setObjectName("frmNyomtatasok");
    setWindowTitle("Stats");
    // With a shift of 20, for example, the window is 470 by 352.
    setFixedSize(kWindowWidth, kWindowHeight - shift);

    auto* pages = new QTabWidget(this);
    pages->setObjectName("pcNyomtatasok");
    pages->setGeometry(4, 4, kWindowWidth - 8, kWindowHeight - 8 - shift);
    auto* page = new QWidget;
    page->setObjectName("tsStats");
    pages->addTab(page, "Stats");

    auto* group = new QGroupBox(page);
    group->setObjectName("gbReports");
    group->setGeometry(8, 8, 290, kGroupHeight - shift);
    auto* buttons = new QButtonGroup(this);
    for (const TRadioRow& r : kRadios) {
        auto* rb = new QRadioButton(r.Caption, group);
        rb->setObjectName(r.Name);
        // Row 0 never moves. With a shift of 20, row 0 stays at y 16 and row 3 goes to 16 + 60 -
        // 20 = 56.
        const int y = 16 + r.Row * kRowStep - (r.Row > 0 ? shift : 0);
        rb->setGeometry(12, y, 270, 18);
        buttons->addButton(rb);
        // Keyed by choice so the constructor can hide the Hebrew button and tick the presenter's
        // checked choice.
        radios_[r.Choice] = rb;
        // toggled fires both for the button going off and for the one going on; only the one going
        // on reports to the presenter.
        connect(rb, &QRadioButton::toggled, this, [this, choice = r.Choice](bool on) {
            if (!on)
                return;
            presenter_->Check(choice);
            ShowFilters();
        });
    }
    radios_[TPrintChoice::BoxScoreHebrew]->setVisible(p.HebrewChoiceVisible());

    teamFilter_ = new QComboBox(group);
    teamFilter_->setObjectName("cbDobasterkepMain");
    // Row 11 of the same grid, indented under the radio captions; the player drop-down takes row
    // 12.
    teamFilter_->setGeometry(32, 16 + 11 * kRowStep - shift, 240, 20);
    teamFilter_->addItems(Items(p.TeamFilterItems()));
    playerFilter_ = new QComboBox(group);
    playerFilter_->setObjectName("cbDobasterkepDetaild");
    playerFilter_->setGeometry(32, 16 + 12 * kRowStep - shift, 240, 20);
    // A new team can change the player list, so ShowFilters refreshes it after the presenter has
    // the new index.
    connect(teamFilter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        presenter_->SetTeamFilter(index);
        ShowFilters();
    });
    connect(playerFilter_, &QComboBox::currentIndexChanged, this,
            [this](int index) { presenter_->SetPlayerFilter(index); });

    // Buttons with `moves` set follow the layout shift; the top three keep their place.
    auto button = [&](const char* name, const char* caption, int y, bool moves) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        b->setGeometry(310, y - (moves ? shift : 0), 140, 28);
        return b;
    };
    QPushButton* excel = button("bbExcelExport", "Excel export", 16, false);
    QPushButton* fiba = button("bbFibaExport", "FIBA export", 50, false);
    QPushButton* gameData = button("bbGameData", "Game data", 84, false);
    QPushButton* times = button("bbSetPlayerTime", "Player times", 118 + 16, true);
    QPushButton* ok = button("bbULEBOK", "&OK", 250, true);
    QPushButton* cancel = button("bbCancel", "&Cancel", 284, true);
    fiba->setVisible(p.FibaExportVisible());
    ok->setDefault(true);

    // A failed or declined export leaves the dialog open.
    connect(excel, &QPushButton::clicked, this, [this] {
        if (presenter_->ExcelExport())
            accept();
    });
    connect(fiba, &QPushButton::clicked, this, [this] {
        if (presenter_->FibaExport())
            accept();
    });
    // Game data and player times never close the dialog.
    connect(gameData, &QPushButton::clicked, this, [this] { presenter_->GameData(); });
    connect(times, &QPushButton::clicked, this, [this] { presenter_->PlayerTimes(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (presenter_->Ok())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The drop-downs hold data and translated texts already.
    teamFilter_->setProperty("tallyhoopNoTranslate", true);
    playerFilter_->setProperty("tallyhoopNoTranslate", true);
    // An empty translateForm is skipped and the captions stay as built.
    if (translateForm)
        translateForm(this);
    // Done after wiring, so ticking the initial button emits toggled(true), which passes the
    // choice to the presenter through Check.
    radios_[p.Checked()]->setChecked(true);
    // Called directly as well; running it twice does no harm because the list is only rebuilt when
    // its texts differ.
    ShowFilters();
}

TfrmNyomtatasok::~TfrmNyomtatasok() = default;

// Makes the drop-downs match the presenter: their enabled state, the player items and the selected
// player.
void TfrmNyomtatasok::ShowFilters() {
    const TPrintDialogPresenter& p = *presenter_;
    teamFilter_->setEnabled(p.FiltersEnabled());
    playerFilter_->setEnabled(p.FiltersEnabled());
    // Without the blocker, clear, addItems and setCurrentIndex would emit currentIndexChanged and
    // feed passing indexes, such as -1 after clear, to SetPlayerFilter.
    const QSignalBlocker block(playerFilter_);
    const QStringList items = Items(p.PlayerFilterItems());
    QStringList shown;
    for (int i = 0; i < playerFilter_->count(); ++i)
        shown << playerFilter_->itemText(i);
    // An unchanged list is left alone, so only the index is set again.
    if (shown != items) {
        playerFilter_->clear();
        playerFilter_->addItems(items);
    }
    // The presenter's own index is shown; the blocker keeps it from being sent back.
    playerFilter_->setCurrentIndex(p.PlayerFilter());
}

} // namespace th::reports
