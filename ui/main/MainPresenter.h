#pragma once

// The main window's state and rules: start-up order, the online test, the version check, the
// sending switch, network errors, the other-games query and shutdown.

#include "common/HttpClient.h"
#include "ui/main/MainSystem.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace th::ui {

class IMainView {
public:
    virtual ~IMainView() = default;
    virtual void TranslateForm() = 0;
    virtual void ShowOnlineState(const std::string& text) = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void ShowMyTeamGames(const std::vector<MyTeamGame>& games) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // Starts the program detached and ends this one; false (and told) when it cannot start.
    virtual bool StartProgramAndQuit(const std::filesystem::path& program) = 0;
    // The statistics server's state in the status bar, beside the online state.
    virtual void ShowServerState(const std::string& text) = 0;
    // Opens the address in the system's browser; false when none opened it.
    virtual bool OpenAddress(const std::string& url) = 0;
    // A box with the text and the address, selectable to be copied into a browser.
    virtual void ShowAddress(const std::string& text, const std::string& url) = 0;
};

// The fixed notice of the status bar (a translator key).
inline constexpr const char* kStatusNotice = "Tallyhoop";

// "http://host[:port]/scoreboard.phtml" for the statistics server of SERVER_NAME; empty when
// SERVER_NAME names no host.
std::string ScoreboardAddress(const std::string& serverName);

// Today as "yyyymmdd" in local time.
std::string TodayYyyymmdd();
// The time of day as "hh:mm" in local time.
std::string NowHhMm();

class TMainPresenter {
public:
    TMainPresenter(IMainSystem& system, IMainView& view);

    // The online test of the host; replaced by tests. Default: an interface with an address
    // other than loopback.
    std::function<bool()> onlineProbe;
    // "Today" for the game list and the time of day for the server state; replaced by tests.
    std::function<std::string()> today = TodayYyyymmdd;
    std::function<std::string()> now = NowHhMm;
    // The running program's version, four numbers.
    std::string programVersion;
    // Time-outs of the start-up version check: short, it runs while the operator waits.
    HttpTimeouts versionCheckTimeouts{std::chrono::milliseconds(3000),
                                      std::chrono::milliseconds(5000)};
    // The live console's part of a network error: the packet label turns red and shows the
    // text, and a failed save shows as the console's "not saved" state. True when a console is
    // open and showed it: then no box takes the operators' keys.
    std::function<bool(const std::string& text, const std::string& saveProblem)>
        consoleNetworkError;
    std::function<void(int all, int toSend)> consolePackets;
    // Sending tries again by itself after a network error: the console's red label says when.
    std::function<void(bool active, const std::string& text)> consoleReconnect;

    // Start-up up to the sender thread: application object, translation, messages, notice,
    // sending on, sender running.
    void StartUp();
    // The rest once the window shows: the version check, then the game list. False when the
    // program ends for the updater.
    bool AfterShown();

    // Online test; the status bar shows "Connected!" or "Not connected!". Never throws.
    bool CheckOnline();
    void SetSendingEnabled(bool enabled);
    bool SendingEnabled() const;
    // Empty when offline or on any failure.
    std::string QueryOtherGames();
    // A request to the statistics server ended. "Connected!" only says the machine has a network
    // address; this says whether the server answered, and since when it has not.
    void ServerRequestDone(bool reached);
    // "Other games statistics": the scoreboard page in the browser, or, when no browser opens
    // it, a box with its address.
    void OpenScoreboard();
    void HandleNetworkError();
    // True when a newer version was accepted and the updater started.
    bool RunVersionCheck();
    void FillMyTeamGames();
    const std::vector<MyTeamGame>& MyTeamGames() const { return myTeamGames_; }
    // The same games read again (the "My Team plays" dialog); throws on a database failure.
    std::vector<MyTeamGame> QueryMyTeamGames();

    // "Databases" > "Empty database": asks first.
    void EmptyDatabase();
    std::string ScoreboardUrl() const;

    void Shutdown();
    bool Started() const { return started_; }

private:
    std::string Tr(std::string_view text) { return system_.Translate("FORM", text); }

    IMainSystem& system_;
    IMainView& view_;
    std::vector<MyTeamGame> myTeamGames_;
    bool started_ = false;
    std::string unreachableSince_; // first failure of the current run of failures
};

} // namespace th::ui
