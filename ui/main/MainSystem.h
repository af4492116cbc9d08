#pragma once

// What the main window needs of the running system. The application adapter implements it over
// the application object; the tests put a fake in its place.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TfrmProperties;

namespace ui {

// One coming game of the operator's team, as the lists show it.
struct MyTeamGame {
    std::string HazaiCsapatNev, VendegCsapatNev, Datum, Nap, Ora, MerkozesKod;
};

// The sender's calls into the main window; each runs on the user-interface thread.
struct SenderCallbacks {
    std::function<bool()> checkOnline;
    std::function<void()> handleNetworkError;
    std::function<void(int all, int toSend)> showPackets;
    // After a network error sending tries again by itself: whether a try is due and the text
    // that tells when (translated).
    std::function<void(bool active, const std::string& text)> showReconnect;
    // A request to the statistics server ended: answered, or not reached.
    std::function<void(bool reached)> serverReached;
};

class IMainSystem {
public:
    virtual ~IMainSystem() = default;

    // Application object start-up: folders, data module, translator, settings, pictures, game.
    virtual void Start() = 0;
    // Sender first, then the application object.
    virtual void Stop() = 0;

    virtual const TfrmProperties& Settings() const = 0;
    virtual std::filesystem::path ProgramDir() const = 0;
    // A "FORM"/"MENU"/... text in the current language.
    virtual std::string Translate(std::string_view type, std::string_view text) = 0;
    virtual void LoadMessages() = 0;

    virtual void StartSender(SenderCallbacks callbacks) = 0;
    virtual void SetSendingEnabled(bool enabled) = 0;
    virtual bool SendingEnabled() const = 0;

    // Games of `team` dated strictly after `todayYyyymmdd`, in table order.
    virtual std::vector<MyTeamGame> MyTeamGames(int team, const std::string& todayYyyymmdd) = 0;
    virtual void EmptyDatabase() = 0;

    // Writes the current game to its folder (a no-op without a game folder).
    virtual void SaveGame() = 0;
    virtual std::string GameCode() const = 0;
};

} // namespace ui
} // namespace th
