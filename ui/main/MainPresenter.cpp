/*
 * Holds the main window's rules apart from Qt, talking to the application through IMainSystem and
 * to the window through IMainView. StartUp starts the system, translates the window, loads the
 * messages and starts the sender with callbacks back into this presenter. AfterShown then runs the
 * version check and fills the list of the own team's games. A network error turns sending off and
 * saves the game. The server state line keeps the time the server was first found unreachable
 * until it answers again.
 */
#include "ui/main/MainPresenter.h"

#include "config/Properties.h"
#include "data/Messages.h"
#include "net/NetworkStatus.h"

#include <ctime>

namespace th::ui {

std::string ScoreboardAddress(const std::string& serverName) {
    const auto scheme = serverName.find("://");
    if (scheme == std::string::npos)
        return {};
    const auto hostStart = scheme + 3;
    const auto hostEnd = serverName.find_first_of("/?#", hostStart);
    const std::string host = serverName.substr(
        hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (host.empty())
        return {};
    return serverName.substr(0, hostStart) + host + "/scoreboard.phtml";
}

namespace {

// The local time now in a strftime format.
std::string LocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 32 bytes hold both formats used here, eight and five characters plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

std::string TodayYyyymmdd() {
    return LocalNow("%Y%m%d");
}

std::string NowHhMm() {
    return LocalNow("%H:%M");
}

TMainPresenter::TMainPresenter(IMainSystem& system, IMainView& view)
    : onlineProbe([] { return th::CheckOnline(); }), system_(system), view_(view) {}

void TMainPresenter::StartUp() {
    // Translation and the messages need the started system, so Start comes first.
    system_.Start();
    started_ = true;
    view_.TranslateForm();
    system_.LoadMessages();
    view_.ShowNotice(system_.Translate("FORM", kStatusNotice));
    SetSendingEnabled(true);
    SenderCallbacks callbacks;
    callbacks.checkOnline = [this] { return CheckOnline(); };
    callbacks.handleNetworkError = [this] { HandleNetworkError(); };
    callbacks.showPackets = [this](int all, int toSend) {
        if (consolePackets)
            consolePackets(all, toSend);
    };
    callbacks.showReconnect = [this](bool active, const std::string& text) {
        if (consoleReconnect)
            consoleReconnect(active, text);
    };
    callbacks.serverReached = [this](bool reached) { ServerRequestDone(reached); };
    system_.StartSender(std::move(callbacks));
}

bool TMainPresenter::AfterShown() {
    // RunVersionCheck is true only when the updater was started and the program is to quit. In
    // that case the games list is not filled.
    if (RunVersionCheck())
        return false;
    FillMyTeamGames();
    return true;
}

bool TMainPresenter::CheckOnline() {
    bool online = false;
    try {
        // With no probe set, the state is offline.
        online = onlineProbe && onlineProbe();
    } catch (...) {
        online = false; // any failure of the test counts as offline
    }
    view_.ShowOnlineState(online ? msgConnected : msgNotConnected);
    return online;
}

void TMainPresenter::SetSendingEnabled(bool enabled) {
    system_.SetSendingEnabled(enabled);
}

bool TMainPresenter::SendingEnabled() const {
    return system_.SendingEnabled();
}

std::string TMainPresenter::QueryOtherGames() {
    try {
        const bool online = CheckOnline();
        return th::QueryOtherGames(system_.Settings(), system_.GameCode(), online);
    } catch (...) {
        return {};
    }
}

void TMainPresenter::ServerRequestDone(bool reached) {
    if (reached) {
        unreachableSince_.clear();
        view_.ShowServerState(Tr("Statistics server reached"));
        return;
    }
    // The first failure's time is kept. Failures at 10:02 and 10:05 both show "since 10:02" until
    // a success clears it.
    if (unreachableSince_.empty())
        unreachableSince_ = now();
    std::string text = Tr("Statistics server unreachable since %1");
    // Only the first "%1" is replaced, and a translation without it is shown without the time.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, unreachableSince_);
    view_.ShowServerState(text);
}

void TMainPresenter::OpenScoreboard() {
    const std::string url = ScoreboardUrl();
    // An empty address means SERVER_NAME had no scheme or host, so its value is shown as it is.
    if (url.empty()) {
        view_.ShowError("SERVER_NAME: " + system_.Settings().ServerName);
        return;
    }
    // When no browser opens, the address is shown so it can be copied by hand.
    if (!view_.OpenAddress(url))
        view_.ShowAddress(Tr("No web browser could be opened. Open this address in a browser:"),
                          url);
}

void TMainPresenter::HandleNetworkError() {
    SetSendingEnabled(false);
    std::string saveProblem;
    try {
        system_.SaveGame();
    } catch (const std::exception& e) {
        // The operator must know the folder is behind; sending stays off either way.
        saveProblem = e.what();
    }
    // At the console the operators type on: it shows the fault itself, without a box.
    if (consoleNetworkError && consoleNetworkError(msgRestartSending, saveProblem))
        return;
    if (!saveProblem.empty())
        view_.ShowError(saveProblem);
    view_.ShowError(msgNetworkError);
}

bool TMainPresenter::RunVersionCheck() {
    try {
        const TfrmProperties& settings = system_.Settings();
        // The online test asks only the local interfaces; the status bar shows its answer
        // also when the check is off.
        const bool online = CheckOnline();
        // Returns false without asking the server when the check is switched off or the machine is
        // offline.
        if (!settings.CheckNewVersion || !online)
            return false;
        const auto newer = CheckNewVersion(settings, programVersion, true, versionCheckTimeouts);
        if (!newer)
            return false;
        if (!view_.AskYesNo(
                Tr("New program version available, do you want to update the application?")))
            return false;
        return view_.StartProgramAndQuit(system_.ProgramDir() / "THUpdate");
    } catch (...) {
        return false; // the check never stops the start-up
    }
}

std::vector<MyTeamGame> TMainPresenter::QueryMyTeamGames() {
    const int team = system_.Settings().MyTeam;
    // A MyTeam of -1 gives an empty list without a query.
    if (team == -1)
        return {};
    return system_.MyTeamGames(team, today());
}

void TMainPresenter::FillMyTeamGames() {
    // The list is cleared first, so a failing query leaves an empty list on screen rather than the
    // previous games.
    myTeamGames_.clear();
    try {
        myTeamGames_ = QueryMyTeamGames();
    } catch (const std::exception& e) {
        view_.ShowError(e.what());
    }
    view_.ShowMyTeamGames(myTeamGames_);
}

void TMainPresenter::EmptyDatabase() {
    if (!view_.AskYesNo(Tr("Delete all data from database?")))
        return;
    try {
        system_.EmptyDatabase();
    } catch (const std::exception& e) {
        view_.ShowError(e.what());
    }
    FillMyTeamGames(); // the list shows what the tables now hold
}

std::string TMainPresenter::ScoreboardUrl() const {
    return ScoreboardAddress(system_.Settings().ServerName);
}

void TMainPresenter::Shutdown() {
    // Only a started presenter stops the system, and only once, so later calls return here.
    if (!started_)
        return;
    started_ = false;
    system_.Stop();
}

} // namespace th::ui
