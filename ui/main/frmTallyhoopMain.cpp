#include "ui/main/frmTallyhoopMain.h"

#include "common/Texts.h"
#include "config/Properties.h"
#include "data/Messages.h"
#include "model/Game.h"
#include "reports/app/ReportSetup.h"
#include "reports/export/ExportEnvironment.h"
#include "session/TallyhoopApplication.h"
#include "ui/base/QtText.h"
#include "ui/console/ConsoleWindowLauncher.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/LanguagePictures.h"
#include "ui/main/WindowParts.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMyTeamPlays.h"
#include "ui/masterdata/MasterDataWindows.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/reports/ExportActions.h"
#include "ui/reports/PlayerStatsDialog.h"
#include "ui/reports/PrintDialog.h"
#include "ui/reports/ReportRunner.h"
#include "ui/settings/frmPropertiesDialog.h"
#include "ui/wizards/WizardWindows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

namespace th::ui {

namespace {

// Menu and item captions as stored; the translator replaces them ("MENU").
struct Caption {
    const char* objectName;
    const char* text;
};
constexpr Caption kMenuCaptions[] = {
    {"mnuFile", "File"},
    {"miProperties", "Properties"},
    {"miExit", "Exit"},
    {"mnuProgram", "Program"},
    {"miSchedule", "Schedule"},
    {"miLoadGame", "Load game"},
    {"miOtherGames", "Other games statistics"},
    {"miMyTeamPlays", "My team plays"},
    {"mnuStats", "Stats"},
    {"miInvidualStats", "Invidual stats"},
    {"mnuDatabases", "Databases"},
    {"miUpdates", "Updates"},
    {"mnuEdit", "Edit"},
    {"miLeague", "League"},
    {"miClub", "Club"},
    {"miPlayer", "Player"},
    {"miGames", "Games"},
    {"mnuJoin", "Join"},
    {"miLeagueTeam", "League - Team"},
    {"miLeagueTeamPlayer", "League - Team - Player"},
    {"miEmptyDatabase", "Empty database"},
    {"miAbout", "About"},
};

} // namespace

TfrmTallyhoopMain::TfrmTallyhoopMain(TApplicationAdapter& system, QWidget* parent)
    : QMainWindow(parent), system_(system), presenter_(system, *this) {
    setObjectName("frmTallyhoopMain");
    resize(837, 748);
    presenter_.programVersion = ProgramVersionText();

    auto* central = new QWidget(this);
    central->setObjectName("pnlMain");
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(central, "imgSide"));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 12, 12, 12);
    lblMyTeamPlays_ = new QLabel(central);
    lblMyTeamPlays_->setObjectName("lblMyTeamPlays");
    QFont bold = lblMyTeamPlays_->font();
    bold.setBold(true);
    lblMyTeamPlays_->setFont(bold);
    right->addWidget(lblMyTeamPlays_);

    lvMyTeamPlays_ = new QTreeWidget(central);
    lvMyTeamPlays_->setObjectName("lvMyTeamPlays");
    lvMyTeamPlays_->setColumnCount(5);
    lvMyTeamPlays_->setRootIsDecorated(false);
    lvMyTeamPlays_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMyTeamPlays_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMyTeamPlays_->setColumnWidth(0, 150);
    lvMyTeamPlays_->setColumnWidth(1, 150);
    lvMyTeamPlays_->setColumnWidth(2, 85);
    lvMyTeamPlays_->setColumnWidth(3, 75);
    lvMyTeamPlays_->setColumnWidth(4, 100);
    connect(lvMyTeamPlays_, &QTreeWidget::itemDoubleClicked, this,
            &TfrmTallyhoopMain::ListDoubleClicked);
    right->addWidget(lvMyTeamPlays_, 1);

    bbOnlineUpdate_ = new QPushButton(central);
    bbOnlineUpdate_->setObjectName("bbOnlineUpdate");
    bbOnlineUpdate_->setFont(bold);
    bbOnlineUpdate_->setMinimumSize(129, 41);
    connect(bbOnlineUpdate_, &QPushButton::clicked, this, [this] {
        OpenRequest request;
        request.startAtOnce = true;
        Open(TWindow::OnlineUpdate, nullptr, request);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbOnlineUpdate_);
    buttons->addStretch(1);
    right->addLayout(buttons);
    row->addLayout(right, 1);
    setCentralWidget(central);

    sbOnline_ = new QLabel(this);
    sbOnline_->setObjectName("sbOnline");
    sbOnline_->setMinimumWidth(250);
    sbNotice_ = new QLabel(this);
    sbNotice_->setObjectName("sbNotice");
    sbNotice_->setAlignment(Qt::AlignCenter);
    sbNotice_->setMinimumWidth(50);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(sbOnline_);
    statusBar()->addWidget(sbNotice_);
    // Data-filled parts keep their texts when the form is translated.
    sbOnline_->setProperty("tallyhoopNoTranslate", true);
    sbNotice_->setProperty("tallyhoopNoTranslate", true);

    BuildMenu();
    SetCaptions();
    RegisterOnlineUpdateDialog(system_);
    RegisterMasterDataWindows(system_);
    RegisterGameWizards(system_);
    // After a network error the open console's packet label turns red.
    presenter_.consoleNetworkError = [](const std::string&, const std::string& saveProblem) {
        return TConsoleWindowLauncher::NetworkError(saveProblem);
    };
    presenter_.consolePackets = [](int, int) { TConsoleWindowLauncher::PacketsChanged(); };
    presenter_.consoleReconnect = [](bool active, const std::string& text) {
        TConsoleWindowLauncher::Reconnecting(active, text);
    };
    setWindowIcon(LanguagePictures::Picture(pictures::kIcon));

    askYesNo = [this](const QString& text) {
        return QMessageBox::question(this, windowTitle(), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    showError = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
    };
    showInformation = [this](const QString& text) {
        QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
    };
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    startDetached = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

TfrmTallyhoopMain::~TfrmTallyhoopMain() {
    TWindowOpeners::Instance().Unregister(TWindow::OnlineUpdate);
    UnregisterMasterDataWindows();
    // Sender first, then the application object.
    presenter_.Shutdown();
}

QAction* TfrmTallyhoopMain::AddItem(QMenu* menu, const char* name, std::function<void()> run) {
    auto* item = menu->addAction(QString());
    item->setObjectName(name);
    if (run)
        connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return item;
}

void TfrmTallyhoopMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto menu = [this](QWidget* parent, const char* name) {
        auto* m = new QMenu(parent);
        m->setObjectName(name);
        return m;
    };
    auto opener = [this](QMenu* m, const char* name, TWindow w) {
        QAction* item = AddItem(m, name, {});
        connect(item, &QAction::triggered, this, [this, item, w] { Open(w, item); });
        return item;
    };

    QMenu* file = menu(bar, "mnuFile");
    AddItem(file, "miProperties", [this] { OpenProperties(); });
    file->addSeparator();
    AddItem(file, "miExit", [this] { close(); });
    bar->addMenu(file);

    QMenu* program = menu(bar, "mnuProgram");
    opener(program, "miSchedule", TWindow::NewGameWizard)->setStatusTip("Program indítása");
    opener(program, "miLoadGame", TWindow::LoadGame);
    AddItem(program, "miOtherGames", [this] { OpenScoreboard(); });
    AddItem(program, "miMyTeamPlays", [this] { OpenMyTeamPlays(); });
    bar->addMenu(program);

    QMenu* stats = menu(bar, "mnuStats");
    opener(stats, "miInvidualStats", TWindow::PlayerStatistics);
    bar->addMenu(stats);

    QMenu* databases = menu(bar, "mnuDatabases");
    opener(databases, "miUpdates", TWindow::OnlineUpdate);
    QMenu* edit = menu(databases, "mnuEdit");
    opener(edit, "miLeague", TWindow::LeagueList);
    opener(edit, "miClub", TWindow::ClubList);
    opener(edit, "miPlayer", TWindow::PlayerList);
    opener(edit, "miGames", TWindow::GameList);
    databases->addMenu(edit);
    QMenu* join = menu(databases, "mnuJoin");
    opener(join, "miLeagueTeam", TWindow::LeagueTeamJoin);
    opener(join, "miLeagueTeamPlayer", TWindow::LeagueTeamPlayerJoin);
    databases->addMenu(join);
    databases->addSeparator();
    AddItem(databases, "miEmptyDatabase", [this] { presenter_.EmptyDatabase(); });
    bar->addMenu(databases);

    auto* about = bar->addAction(QString());
    about->setObjectName("miAbout");
    connect(about, &QAction::triggered, this, [this] { OpenAbout(); });
}

void TfrmTallyhoopMain::SetCaptions() {
    setWindowTitle("Tallyhoop");
    for (const Caption& c : kMenuCaptions) {
        if (auto* m = findChild<QMenu*>(c.objectName))
            m->setTitle(c.text);
        else if (auto* a = findChild<QAction*>(c.objectName))
            a->setText(c.text);
    }
    if (auto* schedule = findChild<QAction*>("miSchedule"))
        schedule->setStatusTip("Program indítása");
    lblMyTeamPlays_->setText("My team palys");
    lvMyTeamPlays_->setHeaderLabels({"Home team", "Away team", "Date", "Time", "G. code"});
    bbOnlineUpdate_->setText("Online &Update");
}

void TfrmTallyhoopMain::StartUp() {
    presenter_.StartUp();
}

bool TfrmTallyhoopMain::AfterShown() {
    return presenter_.AfterShown();
}

void TfrmTallyhoopMain::TranslateForm() {
    // Captions go back to their keys first, so a second translation starts from the keys.
    SetCaptions();
    system_.TranslateForm(this);
    // Hebrew reads from the right; every window follows the program's direction.
    QGuiApplication::setLayoutDirection(system_.Language() == "HEB" ? Qt::RightToLeft
                                                                    : Qt::LeftToRight);
    // The pictures follow the language too.
    findChild<QLabel*>("imgSide")->setPixmap(LanguagePictures::Picture(pictures::kSide));
    setWindowIcon(LanguagePictures::Picture(pictures::kIcon));
    update();
}

void TfrmTallyhoopMain::ShowOnlineState(const std::string& text) {
    sbOnline_->setText(Q(text));
}

void TfrmTallyhoopMain::ShowNotice(const std::string& text) {
    sbNotice_->setText(Q(text));
}

void TfrmTallyhoopMain::ShowMyTeamGames(const std::vector<MyTeamGame>& games) {
    lvMyTeamPlays_->clear();
    for (const MyTeamGame& g : games)
        lvMyTeamPlays_->addTopLevelItem(new QTreeWidgetItem(QStringList{
            Q(g.HazaiCsapatNev), Q(g.VendegCsapatNev), Q(g.Datum), Q(g.Ora), Q(g.MerkozesKod)}));
}

bool TfrmTallyhoopMain::AskYesNo(const std::string& text) {
    return askYesNo(Q(text));
}

void TfrmTallyhoopMain::ShowError(const std::string& text) {
    showError(Q(text));
}

bool TfrmTallyhoopMain::StartProgramAndQuit(const std::filesystem::path& program) {
    if (!startDetached(QString::fromStdString(program.string()))) {
        showError(QString::fromStdString(program.string()) + ": " +
                  Q(system_.Translate("FORM", "The program could not be started.")));
        return false;
    }
    quitRequested_ = true;
    QCoreApplication::quit();
    return true;
}

void TfrmTallyhoopMain::Open(TWindow window, const QAction* item, OpenRequest request) {
    request.parent = this;
    try {
        if (TWindowOpeners::Instance().Open(window, request))
            return;
        QString caption = item ? item->text() : bbOnlineUpdate_->text();
        caption.remove('&');
        showInformation(caption + ": " +
                        Q(system_.Translate("FORM", "this function is not available yet.")));
    } catch (const std::exception& e) {
        showError(Q(e.what()));
    }
}

void TfrmTallyhoopMain::OpenProperties() {
    try {
        TfrmPropertiesDialog dialog(system_, this);
        if (g_runDialog(dialog) == QDialog::Accepted)
            system_.SettingsChanged();
        system_.LoadMessages();
    } catch (const std::exception& e) {
        showError(Q(e.what()));
    }
    TranslateForm();
}

void TfrmTallyhoopMain::OpenMyTeamPlays() {
    std::vector<MyTeamGame> games;
    try {
        games = presenter_.QueryMyTeamGames();
    } catch (const std::exception& e) {
        showError(Q(e.what()));
    }
    TfrmMyTeamPlays dialog(system_, games, this);
    g_runDialog(dialog);
}

void TfrmTallyhoopMain::OpenAbout() {
    TfrmAbout dialog(system_, this);
    g_runDialog(dialog);
}

void TfrmTallyhoopMain::OpenScoreboard() {
    const std::string url = presenter_.ScoreboardUrl();
    if (url.empty()) {
        showError("SERVER_NAME: " + Q(system_.Settings().ServerName));
        return;
    }
    openUrl(QUrl(Q(url)));
}

void TfrmTallyhoopMain::ListDoubleClicked() {
    QTreeWidgetItem* item = lvMyTeamPlays_->currentItem();
    if (!item)
        return;
    OpenRequest request;
    request.gameCode = item->text(4).toStdString();
    Open(TWindow::NewGameWizard, findChild<QAction*>("miSchedule"), request);
}

namespace {

// The print dialog's presenter over the program's game, run with its dialog or without it.
template <class Use> bool WithPrintDialog(TApplicationAdapter& system, QWidget* parent, Use use) {
    TTallyhoopApplication* app = system.Application();
    if (!app || !app->Game() || !app->Properties())
        return false;
    TGame& game = *app->Game();
    reports::TReportRunner runner(
        game,
        reports::ReportEnvironmentFrom(*app->Properties(), app->ProgramDir(), app->Translator(),
                                       app->DataModule()),
        parent);
    // TALLYHOOP_PRINT_TO=folder prints into PDF files there instead of on the printer.
    if (const char* folder = std::getenv("TALLYHOOP_PRINT_TO"); folder && *folder)
        runner.PrintFolder = folder;
    const auto translate = [&system](QWidget* w) { system.TranslateForm(w); };
    reports::TPrintDialogActions actions = reports::RunnerActions(runner, parent, translate, &game);
    reports::WireExports(actions, game, ExportEnvironmentOf(*app), parent);
    actions.OpenGameData = [&system, parent] { OpenGameData(system, parent); };
    actions.OpenPlayerTimes = [&system, &game, parent] {
        TfrmPlayedTime dialog(
            game, [&system](std::string_view text) { return system.Translate("FORM", text); },
            parent);
        g_runDialog(dialog);
    };
    reports::TPrintDialogPresenter::TSetup setup = reports::PrintDialogSetupFor(game);
    setup.FibaExport = app->Properties()->FibaExport;
    setup.Copies = app->Properties()->NumberOfCopies;
    setup.Translate = [&system](std::string_view text) { return system.Translate("FORM", text); };
    return use(std::move(setup), std::move(actions), translate);
}

} // namespace

bool OpenPrintDialog(TApplicationAdapter& system, QWidget* parent) {
    return WithPrintDialog(system, parent, [parent](auto setup, auto actions, auto translate) {
        reports::TfrmNyomtatasok dialog(std::move(setup), std::move(actions), parent, translate);
        return g_runDialog(dialog) == QDialog::Accepted;
    });
}

void PrintRosters(TApplicationAdapter& system, QWidget* parent) {
    WithPrintDialog(system, parent, [](auto setup, auto actions, auto) {
        reports::TPrintDialogPresenter(std::move(setup), std::move(actions)).RosterPresentation();
        return true;
    });
}

void PrintWithoutDialog(TApplicationAdapter& system, QWidget* parent, bool statistics) {
    WithPrintDialog(system, parent, [statistics](auto setup, auto actions, auto) {
        reports::TPrintDialogPresenter presenter(std::move(setup), std::move(actions));
        if (statistics)
            presenter.BoxScoreAtOnce();
        else
            presenter.PrintAll();
        return true;
    });
}

void UseProgramWindows(TApplicationAdapter& system) {
    // The wizard's new player goes through the master data's player form.
    GameWindows().newPlayer = [&system](QWidget* parent, const PlayerRow& preset) {
        return AskPlayer(system, parent, preset);
    };
    GameWindows().console = [&system](QWidget* parent) -> std::unique_ptr<IConsoleLauncher> {
        ConsolePrinting printing;
        printing.dialog = [&system](QWidget* over) { return OpenPrintDialog(system, over); };
        printing.all = [&system](QWidget* over) { PrintWithoutDialog(system, over, false); };
        printing.statistics = [&system](QWidget* over) { PrintWithoutDialog(system, over, true); };
        return std::make_unique<TConsoleWindowLauncher>(system, parent, std::move(printing));
    };
    // The wizard's fifth step prints the rosters; every other print button opens the dialog.
    GameWindows().print = [&system](QWidget* parent, int step) {
        if (step == 5)
            PrintRosters(system, parent);
        else
            OpenPrintDialog(system, parent);
    };
    // Player statistics over the saved games.
    TWindowOpeners::Instance().Register(TWindow::PlayerStatistics, [&system](const OpenRequest& r) {
        TTallyhoopApplication* app = system.Application();
        if (!app || !app->Properties())
            return;
        reports::TPlayerStatsPresenter presenter(app->SaveDir());
        reports::TfrmJatekosKimutatas dialog(
            presenter,
            reports::ReportEnvironmentFrom(*app->Properties(), app->ProgramDir(), app->Translator(),
                                           app->DataModule()),
            app->PlayerReportTemplate(), r.parent);
        system.TranslateForm(&dialog);
        dialog.exec();
    });
}

} // namespace th::ui
