#pragma once

// The game live on the local network: a read-only page, its JSON and an event stream per browser,
// all read from the game on the user-interface thread. The console owns one while it is open:
//
//   LivePage page(game, LivePageSettingsFrom(settings), translate);
//   std::string error;
//   if (!page.Start(&error)) show `error` once; recording goes on without the page
//   ... page.GameChanged() after every input ...
//   page.Stop();
//
// Start does nothing while LIVE_PAGE is off. Updates reach the browsers within a tenth of a second
// of GameChanged; changes nobody announced are found within a second.

#include "live/LiveData.h"
#include "live/LiveServer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace th {
class TGame;
class TfrmProperties;
} // namespace th

namespace th::live {

struct LivePageSettings {
    bool Enabled = false;              // LIVE_PAGE
    std::string Address = "127.0.0.1"; // LIVE_PAGE_ADDRESS, an IP address
    int Port = 8088;                   // LIVE_PAGE_PORT; 0 takes any free port
    std::string Language = "HUN";      // LANGUAGE: the page's texts and direction
    ServerLimits Limits;
    int PushDelayMs = 100; // inputs within this time go out as one update
    int CheckMs = 1000;    // how often the game is looked at for unannounced changes
};

// The live page's settings of the settings file.
LivePageSettings LivePageSettingsFrom(const TfrmProperties& properties);

class LivePage : public QObject {
public:
    // `translate` gives the page's texts in the program's language. The game must outlive the
    // page (or be replaced first).
    LivePage(TGame& game, LivePageSettings settings, TranslateFn translate,
             QObject* parent = nullptr);
    ~LivePage() override;

    // Listens when LIVE_PAGE is on; true when serving or off. False with a message to show
    // when the address is not usable or the port is taken.
    bool Start(std::string* error);
    void Stop();
    // After every input: the browsers get the change.
    void GameChanged();
    // Sends a pending change at once instead of with the next turn of the timer.
    void PushNow() { Update(); }
    // Serves another game object from now on (a game read again from its folder).
    void ReplaceGame(TGame& game);

    bool Running() const { return server_ != nullptr; }
    quint16 Port() const;
    const LiveServer* Server() const { return server_.get(); }
    // Updates sent so far.
    uint64_t Revision() const { return rev_; }

private:
    std::optional<Reply> Content(const QString& path, const QUrlQuery& query);
    QByteArray StateJson();
    // Brings the served texts up to the game; sends what changed to the streams.
    void Update();
    std::vector<int64_t> Fingerprint() const;

    TGame* game_;
    LivePageSettings settings_;
    TranslateFn translate_;
    std::unique_ptr<LiveServer> server_;
    QTimer pushTimer_;
    QTimer checkTimer_;
    bool dirty_ = true;
    std::vector<int64_t> fingerprint_;
    std::string clock_;

    // What the browsers have: the last update's texts.
    uint64_t rev_ = 0;
    std::string gameJson_, boxJson_, shotsJson_, eventsJson_, textsJson_;
    std::vector<std::string> eventItems_; // each shown event's JSON
    std::array<uint64_t, 4> lists_{};     // versions and sizes of the history list and the log
    QByteArray page_, script_, style_;
};

} // namespace th::live
