/*
 * Builds the main window and acts as its presenter's view: the side picture, the coming-games
 * list, the online-update button, a three-part status bar and the menu, with the presenter's
 * requests passed to widgets and to the window services. Menu items either call the presenter or
 * open other windows through a wrapper that turns any std::exception into an error box. Captions
 * are first set as English keys and then translated; TranslateForm repeats both, so the language
 * can change while the program runs. The presenter is built together with the window and shut down
 * in its destructor.
 */
#include "ui/main/frmTallyhoopMain.h"

#include "common/Texts.h"
#include "config/Properties.h"
#include "reports/app/ReportSetup.h"
#include "session/TallyhoopApplication.h"
#include "ui/base/QtText.h"
#include "ui/console/ConsoleWindowLauncher.h"
#include "ui/console/frmKeys.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/LanguagePictures.h"
#include "ui/main/WindowParts.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMyTeamPlays.h"
#include "ui/masterdata/MasterDataWindows.h"
#include "ui/reports/PlayerStatsDialog.h"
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

namespace th::ui {

namespace {

// Menu and item captions as stored; the translator replaces them ("MENU").
struct Caption {
    // Must match an object name given in BuildMenu; SetCaptions skips a name it cannot find.
    const char* objectName;
    const char* text;
};
// Looked up by name on each SetCaptions call; a menu with the name is looked for before an action
// with it.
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
    {"mnuHelp", "Help"},
    {"miKeys", "Keys"},
};

} // namespace

TfrmTallyhoopMain::TfrmTallyhoopMain(TApplicationAdapter& system,
                                     std::unique_ptr<WindowServices> windows, QWidget* parent)
    : QMainWindow(parent), system_(system), windows_(std::move(windows)),
      presenter_(system, *this) {
    setObjectName("frmTallyhoopMain");
    resize(837, 748);
    // The presenter's version check needs the running program's version before AfterShown runs.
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
    // Five columns: this list leaves out the day-name field that the My Team plays dialog shows.
    lvMyTeamPlays_->setColumnCount(5);
    lvMyTeamPlays_->setRootIsDecorated(false);
    lvMyTeamPlays_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMyTeamPlays_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMyTeamPlays_->setColumnWidth(0, 150);
    lvMyTeamPlays_->setColumnWidth(1, 150);
    lvMyTeamPlays_->setColumnWidth(2, 85);
    lvMyTeamPlays_->setColumnWidth(3, 75);
    lvMyTeamPlays_->setColumnWidth(4, 100);
    // A double click on a row opens the new game wizard through ListDoubleClicked.
    connect(lvMyTeamPlays_, &QTreeWidget::itemDoubleClicked, this,
            &TfrmTallyhoopMain::ListDoubleClicked);
    right->addWidget(lvMyTeamPlays_, 1);

    bbOnlineUpdate_ = new QPushButton(central);
    bbOnlineUpdate_->setObjectName("bbOnlineUpdate");
    bbOnlineUpdate_->setFont(bold);
    bbOnlineUpdate_->setMinimumSize(129, 41);
    connect(bbOnlineUpdate_, &QPushButton::clicked, this,
            [this] { Open([this] { OpenOnlineUpdate(system_, *windows_, this, true); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbOnlineUpdate_);
    buttons->addStretch(1);
    right->addLayout(buttons);
    row->addLayout(right, 1);
    setCentralWidget(central);

    sbOnline_ = new QLabel(this);
    sbOnline_->setObjectName("sbOnline");
    sbOnline_->setMinimumWidth(250);
    sbServer_ = new QLabel(this);
    sbServer_->setObjectName("sbServer");
    sbServer_->setMinimumWidth(250);
    sbServer_->setContentsMargins(12, 0, 12, 0); // apart from its neighbours' texts
    sbNotice_ = new QLabel(this);
    sbNotice_->setObjectName("sbNotice");
    sbNotice_->setAlignment(Qt::AlignCenter);
    sbNotice_->setMinimumWidth(50);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(sbOnline_);
    statusBar()->addWidget(sbServer_);
    statusBar()->addWidget(sbNotice_);
    // Data-filled parts keep their texts when the form is translated.
    sbOnline_->setProperty("tallyhoopNoTranslate", true);
    sbServer_->setProperty("tallyhoopNoTranslate", true);
    sbNotice_->setProperty("tallyhoopNoTranslate", true);

    // The menus and actions must exist before SetCaptions, which finds them by object name.
    BuildMenu();
    SetCaptions();
    // After a network error the open console's packet label turns red.
    presenter_.consoleNetworkError = [](const std::string&, const std::string& saveProblem) {
        // The console's answer becomes the presenter's: true means an open console showed the
        // error and no box is needed.
        return TConsoleWindowLauncher::NetworkError(saveProblem);
    };
    // The counts are dropped here; the console launcher is only told that they changed.
    presenter_.consolePackets = [](int, int) { TConsoleWindowLauncher::PacketsChanged(); };
    presenter_.consoleReconnect = [](bool active, const std::string& text) {
        TConsoleWindowLauncher::Reconnecting(active, text);
    };
    setWindowIcon(LanguagePictures::Picture(pictures::kIcon));

    // Opening an address and starting a program go through these replaceable function members,
    // which OpenAddress and StartProgramAndQuit call.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    startDetached = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

TfrmTallyhoopMain::~TfrmTallyhoopMain() {
    // Sender first, then the application object.
    presenter_.Shutdown();
}

// The caption is left empty and filled in by SetCaptions through the object name; an empty run
// gives an item that does nothing when triggered.
QAction* TfrmTallyhoopMain::AddItem(QMenu* menu, const char* name, std::function<void()> run) {
    auto* item = menu->addAction(QString());
    item->setObjectName(name);
    if (run)
        connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return item;
}

// Builds the bar in a fixed order: File, Program, Stats, Databases with its Edit and Join
// submenus, Help, and About as a bare action on the bar itself.
void TfrmTallyhoopMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto menu = [this](QWidget* parent, const char* name) {
        auto* m = new QMenu(parent);
        m->setObjectName(name);
        return m;
    };
    // Items that open a window: what the opening throws is said in a box.
    auto opener = [this](QMenu* m, const char* name, std::function<void()> open) {
        // Items made this way run through Open, so an exception thrown while building or running
        // the window becomes an error box instead of leaving the slot.
        return AddItem(m, name, [this, open = std::move(open)] { Open(open); });
    };
    auto list = [this](TListKind kind) {
        // Each list item keeps its own kind in its closure, so the four Edit items open four
        // different lists.
        return [this, kind] { OpenMasterList(system_, *windows_, this, kind); };
    };
    auto join = [this](TfrmJoin::Kind kind) {
        return [this, kind] { OpenJoin(system_, *windows_, this, kind); };
    };

    QMenu* file = menu(bar, "mnuFile");
    AddItem(file, "miProperties", [this] { OpenProperties(); });
    file->addSeparator();
    AddItem(file, "miExit", [this] { close(); });
    bar->addMenu(file);

    QMenu* program = menu(bar, "mnuProgram");
    // The status tip is set here and again in SetCaptions, where the captions go back to their
    // keys before each translation.
    opener(program, "miSchedule", [this] {
        OpenNewGameWizard(system_, *windows_, this);
    })->setStatusTip("Program indítása");
    opener(program, "miLoadGame", [this] { OpenLoadGame(system_, *windows_, this); });
    // Not wrapped in Open: the presenter itself chooses between the browser and a box with the
    // address.
    AddItem(program, "miOtherGames", [this] { presenter_.OpenScoreboard(); });
    AddItem(program, "miMyTeamPlays", [this] { OpenMyTeamPlays(); });
    bar->addMenu(program);

    QMenu* stats = menu(bar, "mnuStats");
    opener(stats, "miInvidualStats", [this] { OpenPlayerStatistics(); });
    bar->addMenu(stats);

    QMenu* databases = menu(bar, "mnuDatabases");
    opener(databases, "miUpdates", [this] { OpenOnlineUpdate(system_, *windows_, this, false); });
    QMenu* edit = menu(databases, "mnuEdit");
    opener(edit, "miLeague", list(TListKind::Leagues));
    opener(edit, "miClub", list(TListKind::Clubs));
    opener(edit, "miPlayer", list(TListKind::Players));
    opener(edit, "miGames", list(TListKind::Games));
    databases->addMenu(edit);
    QMenu* joins = menu(databases, "mnuJoin");
    opener(joins, "miLeagueTeam", join(TfrmJoin::Kind::LeagueClub));
    opener(joins, "miLeagueTeamPlayer", join(TfrmJoin::Kind::LeagueClubPlayer));
    databases->addMenu(joins);
    databases->addSeparator();
    // Also unwrapped: the presenter asks the operator before emptying anything.
    AddItem(databases, "miEmptyDatabase", [this] { presenter_.EmptyDatabase(); });
    bar->addMenu(databases);

    QMenu* help = menu(bar, "mnuHelp");
    AddItem(help, "miKeys", [this] { OpenKeys(); });
    bar->addMenu(help);

    // About sits directly on the menu bar, with no menu of its own.
    auto* about = bar->addAction(QString());
    about->setObjectName("miAbout");
    connect(about, &QAction::triggered, this, [this] { OpenAbout(); });
}

// Puts every caption back to its English key; TranslateForm calls this first, so a second
// translation starts from the keys and not from the previous language.
void TfrmTallyhoopMain::SetCaptions() {
    setWindowTitle("Tallyhoop");
    for (const Caption& c : kMenuCaptions) {
        // Menus are tried first because a submenu's object name is set on the QMenu, not on the
        // action that shows it in its parent.
        if (auto* m = findChild<QMenu*>(c.objectName))
            m->setTitle(c.text);
        else if (auto* a = findChild<QAction*>(c.objectName))
            a->setText(c.text);
    }
    if (auto* schedule = findChild<QAction*>("miSchedule"))
        schedule->setStatusTip("Program indítása");
    lblMyTeamPlays_->setText("My team palys");
    // One label for each of the five columns set in the constructor.
    lvMyTeamPlays_->setHeaderLabels({"Home team", "Away team", "Date", "Time", "G. code"});
    bbOnlineUpdate_->setText("Online &Update");
}

// Only forwards; the order of the start-up steps is the presenter's.
void TfrmTallyhoopMain::StartUp() {
    presenter_.StartUp();
}

// Passes on the presenter's answer: false when the program is ending for the updater.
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
    // The icon is loaded again because the constructor set it for the language in force at that
    // time.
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
    // Cleared first, so each call replaces the whole list; the Nap field is not shown here.
    lvMyTeamPlays_->clear();
    for (const MyTeamGame& g : games)
        lvMyTeamPlays_->addTopLevelItem(new QTreeWidgetItem(QStringList{
            Q(g.HazaiCsapatNev), Q(g.VendegCsapatNev), Q(g.Datum), Q(g.Ora), Q(g.MerkozesKod)}));
}

bool TfrmTallyhoopMain::AskYesNo(const std::string& text) {
    // Questions and errors use the window title as the box title and go through the window
    // services, so tests can answer them.
    return windows_->Ask(this, windowTitle(), Q(text));
}

void TfrmTallyhoopMain::ShowError(const std::string& text) {
    windows_->ShowError(this, windowTitle(), Q(text));
}

bool TfrmTallyhoopMain::StartProgramAndQuit(const std::filesystem::path& program) {
    // On failure the box shows the program's path, then ': ' and the translated message, and the
    // window stays open.
    if (!startDetached(QString::fromStdString(program.string()))) {
        windows_->ShowError(this, windowTitle(),
                            QString::fromStdString(program.string()) + ": " +
                                Q(system_.Translate("FORM", "The program could not be started.")));
        return false;
    }
    quitRequested_ = true;
    // Quit only leaves the event loop; returning true tells the presenter that the updater was
    // started.
    QCoreApplication::quit();
    return true;
}

// Only std::exception is caught; its what() text goes into an error box with the window title.
void TfrmTallyhoopMain::Open(const std::function<void()>& open) {
    try {
        open();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

// Player statistics over the saved games.
void TfrmTallyhoopMain::OpenPlayerStatistics() {
    // Without an application object or its settings nothing opens and nothing is said.
    TTallyhoopApplication* app = system_.Application();
    if (!app || !app->Properties())
        return;
    // The statistics presenter is built over the application's save folder.
    reports::TPlayerStatsPresenter presenter(app->SaveDir());
    reports::TfrmJatekosKimutatas dialog(
        presenter,
        reports::ReportEnvironmentFrom(*app->Properties(), app->ProgramDir(), app->Translator(),
                                       app->DataModule()),
        app->PlayerReportTemplate(), *windows_, this);
    // This dialog is translated here, not in its constructor as the About and My Team plays
    // dialogs are.
    system_.TranslateForm(&dialog);
    windows_->RunDialog(dialog);
}

void TfrmTallyhoopMain::OpenProperties() {
    try {
        TfrmPropertiesDialog dialog(system_, *windows_, this);
        // The settings are passed on only when the dialog is accepted; the messages are loaded
        // again either way.
        if (windows_->RunDialog(dialog) == QDialog::Accepted)
            system_.SettingsChanged();
        system_.LoadMessages();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
    // Outside the try, so the window is translated again even after a failure and picks up a
    // changed language.
    TranslateForm();
}

void TfrmTallyhoopMain::OpenMyTeamPlays() {
    std::vector<MyTeamGame> games;
    try {
        // On a database failure the error is shown and the dialog still opens, with no rows.
        games = presenter_.QueryMyTeamGames();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
    TfrmMyTeamPlays dialog(system_, games, this);
    windows_->RunDialog(dialog);
}

// The console's keys, with the rule that gives the players theirs (no game is open here).
void TfrmTallyhoopMain::OpenKeys() {
    console::KeyReferenceInput input;
    // The key texts use the same FORM translation as the window's own texts.
    input.translate = [this](const std::string& key) { return system_.Translate("FORM", key); };
    TfrmKeys dialog(console::BuildKeyReference(input), Q(system_.Translate("FORM", "Keys")),
                    Q(system_.Translate("FORM", "&Close")), this);
    windows_->RunDialog(dialog);
}

void TfrmTallyhoopMain::OpenAbout() {
    TfrmAbout dialog(system_, this);
    windows_->RunDialog(dialog);
}

// The caller owns the box; the address follows the text after a blank line and can be selected
// with mouse or keyboard and copied.
std::unique_ptr<QMessageBox> NewAddressBox(QWidget* parent, const QString& title,
                                           const QString& text, const QString& url) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, title, text + "\n\n" + url,
                                             QMessageBox::Ok, parent);
    box->setObjectName("msgScoreboardAddress");
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

void TfrmTallyhoopMain::ShowServerState(const std::string& text) {
    sbServer_->setText(Q(text));
}

bool TfrmTallyhoopMain::OpenAddress(const std::string& url) {
    // True only when the system accepted the address.
    return openUrl(QUrl(Q(url)));
}

void TfrmTallyhoopMain::ShowAddress(const std::string& text, const std::string& url) {
    // The box runs through RunDialog like any dialog and is freed when this statement ends.
    windows_->RunDialog(*NewAddressBox(this, windowTitle(), Q(text), Q(url)));
}

// The wizard starts as from "Schedule"; the row only has to be chosen.
void TfrmTallyhoopMain::ListDoubleClicked() {
    // A double click that leaves no current item opens nothing.
    if (!lvMyTeamPlays_->currentItem())
        return;
    Open([this] { OpenNewGameWizard(system_, *windows_, this); });
}

} // namespace th::ui
