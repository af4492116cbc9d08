/*
 * Builds the "Add Player" dialog around TAddPlayerPresenter. The presenter holds the team's lists
 * and gets a callback that reads the league roster from the data module. Each action goes to the
 * presenter first, then Show refills all three list widgets and the move button from it, so the
 * widgets keep no state of their own. The new-player button opens the player edit form, adds the
 * saved player to the team's league roster and offers the player to the presenter. OK calls the
 * presenter's Accept before closing, and AddPlayersDuringGame runs the dialog modally and reports
 * whether it was accepted.
 */
#include "ui/masterdata/frmAddPlayer.h"

#include "data/DataModule.h"
#include "model/Team.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"
#include "ui/main/WindowServices.h"
#include "ui/masterdata/frmEditForms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace th::ui {

TfrmAddPlayer::TfrmAddPlayer(TApplicationAdapter& system, WindowServices& windows, TTeam& team,
                             QWidget* parent)
    : QDialog(parent), system_(system), windows_(windows), team_(team),
      presenter_(team, [&system](int liga, int csapat) {
          return system.DataModule().RosterPlayers(liga, csapat);
      }) {
    setObjectName("frmAddPlayer");
    setWindowTitle("Add Player");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 12, 12, 12);
    auto list = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setProperty("tallyhoopNoTranslate", true);
        l->setMinimumWidth(220);
        return l;
    };
    auto label = [this](const char* text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    lbStarting_ = list("lbStartingPlayers");
    lbSubstitutes_ = list("lbSubstitutePlayers");
    lbPlayers_ = list("lbPlayers");
    lbStarting_->setMaximumHeight(130);
    grid->addWidget(label("Players", "lblPlayers"), 0, 0);
    grid->addWidget(lbPlayers_, 1, 0, 3, 1);
    grid->addWidget(label("Starting players", "lblStartingPlayers"), 0, 2);
    grid->addWidget(lbStarting_, 1, 2);
    grid->addWidget(label("Substitute players", "lblSubstitutePlayers"), 2, 2);
    grid->addWidget(lbSubstitutes_, 3, 2);
    auto* middle = new QVBoxLayout;
    auto* bbNew = new QPushButton("I", this);
    bbNew->setObjectName("bbNewPlayer");
    bbNew->setToolTip("Új játékos");
    bbMove_ = new QPushButton(">", this);
    bbMove_->setObjectName("bbMove");
    auto* bbBack = new QPushButton("<", this);
    bbBack->setObjectName("bbBack");
    bbBack->setEnabled(false); // moved entries are undone by leaving with Cancel
    middle->addStretch(1);
    for (QPushButton* b : {bbMove_, bbBack, bbNew})
        middle->addWidget(b);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* bbOK = new QPushButton("OK", this);
    bbOK->setObjectName("bbOK");
    auto* bbCancel = new QPushButton("&Cancel", this);
    bbCancel->setObjectName("bbCancel");
    for (QPushButton* b : {bbOK, bbCancel}) {
        b->setMinimumSize(90, 32);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 4, 0, 1, 3);
    row->addLayout(grid, 1);

    connect(bbMove_, &QPushButton::clicked, this, &TfrmAddPlayer::Move);
    connect(lbPlayers_, &QListWidget::itemDoubleClicked, this, &TfrmAddPlayer::Move);
    connect(bbNew, &QPushButton::clicked, this, &TfrmAddPlayer::NewPlayer);
    connect(bbOK, &QPushButton::clicked, this, &TfrmAddPlayer::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    system.TranslateForm(this);
    // The lists and the move button start filled from the presenter before the dialog is shown.
    Show();
}

void TfrmAddPlayer::Show() {
    auto fill = [](QListWidget* list, const std::vector<std::string>& texts) {
        list->clear();
        for (const std::string& t : texts)
            list->addItem(QString::fromStdString(t));
    };
    fill(lbStarting_, presenter_.StartingTexts());
    fill(lbSubstitutes_, presenter_.SubstituteTexts());
    fill(lbPlayers_, presenter_.PlayerTexts());
    bbMove_->setEnabled(presenter_.CanMove());
}

void TfrmAddPlayer::Move() {
    // The current row of the players list is -1 when nothing is selected. A non-null result is the
    // refusal text, shown as a warning, and the lists are refreshed either way.
    if (const std::string* refused = presenter_.Move(lbPlayers_->currentRow()))
        ShowMessage(*refused);
    Show();
}

void TfrmAddPlayer::NewPlayer() {
    try {
        const int jatekosId = EditPlayerRow(system_, windows_, this, 0);
        // The edit form returns 0 when it was cancelled or the row was gone, and then nothing is
        // added.
        if (!jatekosId)
            return;
        TdmMain& store = system_.DataModule();
        // The player is read back so the roster entry gets the WebID that the edit form may have
        // made from the time.
        const std::optional<PlayerRow> row = store.LoadPlayer(jatekosId);
        if (!row)
            return;
        const int liga = team_.Record.LigaID;
        // The roster entry joins the player to the team's league and club and carries the web IDs
        // of the league, the team record and the player.
        store.StoreRosterEntry(liga, team_.Record.CsapatID, jatekosId,
                               store.LeagueWebIDFromId(liga), team_.Record.WebID, row->WebID);
        presenter_.Offer(jatekosId, *row);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    Show();
}

void TfrmAddPlayer::ShowMessage(const std::string& text) {
    windows_.ShowWarning(this, windowTitle(), QString::fromStdString(text));
}

void TfrmAddPlayer::accept() {
    // Accept runs only on this path and before the dialog closes. Cancel goes straight to reject
    // and skips it.
    presenter_.Accept();
    QDialog::accept();
}

bool AddPlayersDuringGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                          TTeam& team) {
    TfrmAddPlayer dialog(system, windows, team, parent);
    return windows.RunDialog(dialog) == QDialog::Accepted;
}

} // namespace th::ui
