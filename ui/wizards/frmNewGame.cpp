/*
 * Builds the new-game wizard over NewGamePresenter as eight steps. Six of them are pages built
 * here: schedule, game data, home roster, away roster, start lists and folder. Steps 7 and 8 fill
 * minutes_ and end_. Handlers forward user actions to the presenter and usually call Refresh,
 * which redraws only the current step's page and then sets the captions and enabled state of the
 * buttons. The refreshing_ flag keeps handlers from reacting to the signals that Refresh's own
 * changes fire. The game-data form and the folder edit are copied into the presenter in NextStep,
 * when the user leaves those steps.
 */
#include "ui/wizards/frmNewGame.h"

#include "ui/base/QtText.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/dialogs/frmUjMezszam.h"
#include "ui/wizards/GameDataForm.h"
#include "ui/wizards/WizardParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace th::ui {

namespace {

// Entry texts right-align the jersey with a blank: they line up in a fixed-pitch font.
QListWidget* RosterList(const QString& name, QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setProperty("tallyhoopNoTranslate", true);
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return l;
}

// Replaces all items with texts but keeps the current row by index. Example: row 2 selected and
// five new texts gives row 2 again. If only two texts remain, no row is selected.
void FillList(QListWidget* list, const std::vector<std::string>& texts) {
    const int row = list->currentRow();
    list->clear();
    for (const auto& t : texts)
        list->addItem(Q(t));
    // clear() drops the current row, so the saved index is restored only if it still fits in the
    // new list.
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

} // namespace

TfrmNewGame::TfrmNewGame(TGameSetupServices& services, IConsoleLauncher& console,
                         NewGamePresenter::NewPlayerForm newPlayer, NewGamePresenter::PrintFn print,
                         WindowServices& windows, std::function<void(QWidget*)> translate,
                         QWidget* parent)
    : GameStepDialog(parent), services_(services), windows_(windows),
      translate_(std::move(translate)) {
    setObjectName("frmNewGame");
    setWindowTitle("Schedule");
    resize(760, 520);
    // The presenter must exist before the Build methods run, because they read leagues and name
    // lists from it.
    presenter_ = std::make_unique<NewGamePresenter>(
        services, console,
        PromptsOver(windows_, this, [this](std::string_view t) { return Tr(t); }),
        std::move(newPlayer), std::move(print));

    // Page index is step - 1, so this order must match the presenter's step numbers.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildSchedule());
    pages_->addWidget(BuildGameData());
    pages_->addWidget(BuildTeam(1));
    pages_->addWidget(BuildTeam(2));
    pages_->addWidget(BuildStart());
    pages_->addWidget(BuildFolder());
    // The extra button that FinishFrame builds from the name and caption is kept in bbNyomtatas_.
    // Refresh shows it only on step 5.
    bbNyomtatas_ = FinishFrame([this](const ProgressFn& f) { return presenter_->SendData(f); },
                               [this] { presenter_->Print(); }, "Vissza", "Tovább", "bbNyomtatas",
                               "Nyomtatás");
    connect(bbNyomtatas_, &QPushButton::clicked, this, [this] { presenter_->Print(); });

    if (translate_)
        translate_(this);
    Refresh();
}

TfrmNewGame::~TfrmNewGame() {
    presenter_->Closed();
}

// The presenter does not follow edits in the game-data form or the folder edit, so their contents
// are copied in before Next. The copy happens even if Next then refuses to advance.
void TfrmNewGame::NextStep() {
    if (presenter_->CurrentStep() == 2)
        presenter_->Data() = gameData_->Read();
    if (presenter_->CurrentStep() == 6)
        presenter_->FolderName() = edtKonyvtar_->text().trimmed().toStdString();
    presenter_->Next();
}

QWidget* TfrmNewGame::BuildSchedule() {
    auto* page = new QWidget;
    auto* v = CaptionedPage(page, "Schedule");
    cbLiga_ = new QComboBox(page);
    cbLiga_->setObjectName("cbLiga");
    cbLiga_->setProperty("tallyhoopNoTranslate", true);
    // Combo entries follow the presenter's league order, so a combo index is a presenter league
    // index in both directions: SelectLeague(i) here and setCurrentIndex(LeagueIndex()) in
    // Refresh.
    for (const auto& l : presenter_->Leagues())
        cbLiga_->addItem(Q(l.LigaNev));
    v->addWidget(cbLiga_);
    tblMusor_ = new QTableWidget(page);
    tblMusor_->setObjectName("tblMerkozesMusor");
    tblMusor_->setColumnCount(5);
    tblMusor_->setHorizontalHeaderLabels({"Date", "Time", "Home team", "Away team", "M kód"});
    tblMusor_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMusor_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblMusor_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMusor_->verticalHeader()->hide();
    tblMusor_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblMusor_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(tblMusor_, 1);
    cbOnline_ = new QCheckBox("Online game", page);
    cbOnline_->setObjectName("cbOnline");
    v->addWidget(cbOnline_);
    // Changing the league changes the schedule, so the table is rebuilt at once. Refresh's own
    // setCurrentIndex also fires this signal, which is why the guard is needed.
    connect(cbLiga_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (refreshing_)
            return;
        presenter_->SelectLeague(i);
        Refresh();
    });
    connect(tblMusor_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!refreshing_)
            presenter_->SelectScheduleRow(row);
    });
    connect(tblMusor_, &QTableWidget::cellDoubleClicked, this, [this] { bbTovabb_->click(); });
    // Unlike the league choice, toggling online does not redraw the page.
    connect(cbOnline_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_)
            presenter_->SetOnline(on);
    });
    return page;
}

QWidget* TfrmNewGame::BuildGameData() {
    auto* page = new QWidget;
    auto* v = CaptionedPage(page, "Game data");
    // The referee, coach and venue names are read from the presenter once, when the page is built.
    gameData_ = new GameDataForm(
        {presenter_->RefereeNames(), presenter_->CoachNames(), presenter_->VenueNames()}, page);
    v->addWidget(gameData_);
    v->addStretch(1);
    return page;
}

QWidget* TfrmNewGame::BuildTeam(int side) {
    auto* page = new QWidget;
    // Side 1 is the home team and side 2 the away team, stored in teams_[side - 1].
    auto& w = teams_[static_cast<size_t>(side - 1)];
    const QString n = QString::number(side);
    auto* v = CaptionedPage(page, side == 1 ? "Home team" : "Away team");
    w.club = new QLabel(page);
    w.club->setObjectName("lblCsapatNev_" + n);
    w.club->setProperty("tallyhoopNoTranslate", true);
    v->addWidget(w.club);
    // The lists ask for a custom context menu, which supplies the "Set jersey" action wired below.
    auto list = [page](const QString& name) {
        auto* l = RosterList(name, page);
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        return l;
    };
    auto button = [page](const char* text, const QString& name) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(name);
        b->setFixedWidth(36);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        return b;
    };
    w.players = list("lbJatekosok_" + n);
    w.starters = list("lbKezdo_" + n);
    w.subs = list("lbCsere_" + n);
    w.toStarters = button(">", "bbKezdoBe_" + n);
    w.backStarters = button("<", "bbKezdoKi_" + n);
    w.toSubs = button(">", "bbCsereBe_" + n);
    w.backSubs = button("<", "bbCsereKi_" + n);
    w.newPlayer = button("I", "bbUjJatekos_" + n);
    w.newPlayer->setToolTip("New player of the club, added to the league roster");

    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Players", page), 0, 0);
    g->addWidget(w.players, 1, 0, 4, 1);
    auto* b1 = new QVBoxLayout;
    b1->addWidget(w.toStarters);
    b1->addWidget(w.backStarters);
    b1->addStretch(1);
    auto* b2 = new QVBoxLayout;
    b2->addWidget(w.toSubs);
    b2->addWidget(w.backSubs);
    b2->addStretch(1);
    g->addLayout(b1, 1, 1);
    g->addLayout(b2, 3, 1);
    g->addWidget(new QLabel("Starting players", page), 0, 2);
    g->addWidget(w.starters, 1, 2);
    g->addWidget(new QLabel("Substitute players", page), 2, 2);
    g->addWidget(w.subs, 3, 2);
    g->addWidget(w.newPlayer, 4, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    v->addLayout(g, 1);
    w.nextHint = new QLabel(page);
    w.nextHint->setObjectName("lblNextHint_" + n);
    w.nextHint->setProperty("tallyhoopNoTranslate", true);
    w.nextHint->setWordWrap(true);
    w.nextHint->setStyleSheet("color: #a00000;");
    v->addWidget(w.nextHint);

    // Clamps a missing row (-1) to 0 before the cast, so -1 never becomes a huge size_t index.
    auto current = [](QListWidget* l) { return static_cast<size_t>(std::max(0, l->currentRow())); };
    // The lambdas capture w by reference to an element of teams_. That element lives as long as
    // the dialog and never moves.
    connect(w.toStarters, &QPushButton::clicked, this, [this, side, &w, current] {
        // Refresh runs even when no player was selected, so the button states stay current.
        if (w.players->currentRow() >= 0)
            presenter_->MoveToStarters(side, current(w.players));
        Refresh();
    });
    connect(w.toSubs, &QPushButton::clicked, this, [this, side, &w, current] {
        if (w.players->currentRow() >= 0)
            presenter_->MoveToSubstitutes(side, current(w.players));
        Refresh();
    });
    connect(w.backStarters, &QPushButton::clicked, this, [this, side, &w, current] {
        if (w.starters->currentRow() >= 0)
            presenter_->MoveBack(side, RosterBox::Starters, current(w.starters));
        Refresh();
    });
    connect(w.backSubs, &QPushButton::clicked, this, [this, side, &w, current] {
        if (w.subs->currentRow() >= 0)
            presenter_->MoveBack(side, RosterBox::Substitutes, current(w.subs));
        Refresh();
    });
    connect(w.players, &QListWidget::itemDoubleClicked, this, [this, side, &w, current] {
        presenter_->PlayerDoubleClicked(side, current(w.players));
        Refresh();
    });
    // Double-clicking a starter or substitute clicks the matching "<" button, so it goes through
    // the same row check and Refresh.
    connect(w.starters, &QListWidget::itemDoubleClicked, this, [&w] { w.backStarters->click(); });
    connect(w.subs, &QListWidget::itemDoubleClicked, this, [&w] { w.backSubs->click(); });
    connect(w.newPlayer, &QPushButton::clicked, this, [this, side] {
        presenter_->NewPlayer(side);
        Refresh();
    });
    // Each list is paired with its RosterBox, so the menu handler knows which box the row index
    // refers to.
    const std::array<std::pair<QListWidget*, RosterBox>, 3> boxes = {
        std::pair{w.players, RosterBox::Players}, std::pair{w.starters, RosterBox::Starters},
        std::pair{w.subs, RosterBox::Substitutes}};
    for (const auto& [l, box] : boxes) {
        connect(l, &QListWidget::customContextMenuRequested, this,
                [this, side, l, box](const QPoint& at) {
                    // Nothing happens on empty space. On an item, that item is made current first,
                    // so SetJerseyOn edits the row that was right-clicked rather than an older
                    // selection.
                    if (!l->itemAt(at))
                        return;
                    l->setCurrentItem(l->itemAt(at));
                    // exec blocks until the menu closes, so a menu on the stack is enough.
                    QMenu menu(this);
                    menu.addAction(Q(Tr("Set jersey")), this,
                                   [this, side, l, box] { SetJerseyOn(side, box, l); });
                    menu.exec(l->mapToGlobal(at));
                });
    }
    return page;
}

// Asks for a new jersey for the current entry of list, showing the entry's name and present
// jersey. An empty answer leaves the presenter unchanged. Refresh runs in both cases.
void TfrmNewGame::SetJerseyOn(int side, RosterBox box, QListWidget* list) {
    const int row = list->currentRow();
    if (row < 0)
        return;
    const auto index = static_cast<size_t>(row);
    const auto entered = TfrmUjMezszam::Ask(windows_, this, presenter_->EntryName(side, box, index),
                                            presenter_->EntryJersey(side, box, index), translate_);
    if (entered)
        presenter_->SetJersey(side, box, index, *entered);
    Refresh();
}

QWidget* TfrmNewGame::BuildStart() {
    auto* page = new QWidget;
    auto* v = CaptionedPage(page, "Start data");
    auto* g = new QGridLayout;
    const char* names[4] = {"lbHazaiKezdo", "lbHazaiCsere", "lbVendegKezdo", "lbVendegCsere"};
    const char* labels[4] = {"Home starting players", "Home substitutes", "Away starting players",
                             "Away substitutes"};
    for (int i = 0; i < 4; ++i) {
        auto* l = RosterList(names[i], page);
        startLists_[static_cast<size_t>(i)] = l;
        // Row (i % 2) * 2 and column i / 2 place the home lists in column 0 and the away lists in
        // column 1, with starters above substitutes. Example: i = 3 puts its label at row 2,
        // column 1 and its list at row 3.
        g->addWidget(new QLabel(labels[i], page), (i % 2) * 2, i / 2);
        g->addWidget(l, (i % 2) * 2 + 1, i / 2);
    }
    v->addLayout(g, 1);
    return page;
}

QWidget* TfrmNewGame::BuildFolder() {
    auto* page = new QWidget;
    auto* v = CaptionedPage(page, "Game folder");
    lbKonyvtarak_ = new QListWidget(page);
    lbKonyvtarak_->setObjectName("lbKonyvtarak");
    lbKonyvtarak_->setProperty("tallyhoopNoTranslate", true);
    v->addWidget(lbKonyvtarak_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Folder name", page));
    edtKonyvtar_ = new QLineEdit(page);
    edtKonyvtar_->setObjectName("edtKonyvtar");
    edtKonyvtar_->setProperty("tallyhoopNoTranslate", true);
    row->addWidget(edtKonyvtar_, 1);
    v->addLayout(row);
    // The presenter chooses the name for the clicked folder, and the name is copied into the edit.
    // The user can still change it before NextStep reads it.
    connect(lbKonyvtarak_, &QListWidget::itemClicked, this, [this] {
        presenter_->FolderClicked(static_cast<size_t>(lbKonyvtarak_->currentRow()));
        edtKonyvtar_->setText(Q(presenter_->FolderName()));
    });
    return page;
}

void TfrmNewGame::Refresh() {
    refreshing_ = true;
    NewGamePresenter& p = *presenter_;
    const int step = p.CurrentStep();
    pages_->setCurrentIndex(step - 1);
    switch (step) {
    case 1: {
        // This would fire currentIndexChanged, which the league handler ignores while refreshing_
        // is set.
        cbLiga_->setCurrentIndex(p.LeagueIndex());
        const auto& rows = p.Schedule();
        tblMusor_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const auto& s = rows[static_cast<size_t>(r)];
            const std::string cells[5] = {s.Datum, s.Ora, s.HazaiCsapatNev, s.VendegCsapatNev,
                                          s.MerkozesKod};
            for (int c = 0; c < 5; ++c)
                tblMusor_->setItem(r, c, new QTableWidgetItem(Q(cells[c])));
        }
        // A negative schedule index leaves no row selected.
        if (p.ScheduleIndex() >= 0)
            tblMusor_->selectRow(p.ScheduleIndex());
        cbOnline_->setChecked(p.Online());
        break;
    }
    case 2:
        gameData_->Show(p.Data());
        break;
    case 3:
    case 4: {
        // Step 3 gives side 1 (home) and step 4 gives side 2 (away).
        const int side = step - 2;
        auto& w = teams_[static_cast<size_t>(side - 1)];
        w.club->setText(Q(p.ClubName(side)));
        FillList(w.players, p.BoxTexts(side, RosterBox::Players));
        FillList(w.starters, p.BoxTexts(side, RosterBox::Starters));
        FillList(w.subs, p.BoxTexts(side, RosterBox::Substitutes));
        // When no row survived, as on the first visit or after the list shrank, the first player
        // is preselected so the move buttons act at once.
        if (w.players->currentRow() < 0 && w.players->count() > 0)
            w.players->setCurrentRow(0);
        w.toStarters->setEnabled(p.ToStartersEnabled(side));
        w.toSubs->setEnabled(p.ToSubstitutesEnabled(side));
        w.backStarters->setEnabled(p.BackEnabled(side, RosterBox::Starters));
        w.backSubs->setEnabled(p.BackEnabled(side, RosterBox::Substitutes));
        w.nextHint->setText(Q(p.NextBlockedReason()));
        // The hint is visible only while the presenter gives a reason why Next is blocked.
        w.nextHint->setVisible(!w.nextHint->text().isEmpty());
        break;
    }
    case 5:
        FillList(startLists_[0], p.BoxTexts(1, RosterBox::Starters));
        FillList(startLists_[1], p.BoxTexts(1, RosterBox::Substitutes));
        FillList(startLists_[2], p.BoxTexts(2, RosterBox::Starters));
        FillList(startLists_[3], p.BoxTexts(2, RosterBox::Substitutes));
        break;
    case 6:
        FillList(lbKonyvtarak_, p.FolderList());
        edtKonyvtar_->setText(Q(p.FolderName()));
        break;
    case 7:
        minutes_->Show(p.Closing().Minutes(), [this](std::string_view t) { return Tr(t); });
        break;
    case 8:
        end_->Show(p.Closing().HomeResult(), p.Closing().AwayResult());
        break;
    default:
        break;
    }
    bbTovabb_->setText(Q(p.NextCaption()));
    // Unlike the load dialog, the presenter decides whether Next is enabled.
    bbTovabb_->setEnabled(p.NextEnabled());
    bbVissza_->setText(Q(p.BackCaption()));
    bbVissza_->setEnabled(p.BackEnabled());
    bbNyomtatas_->setVisible(step == 5);
    refreshing_ = false;
}

} // namespace th::ui
