// replay --program-dir DIR: the replayed game runs with that installation's settings file, its
// Temp folder and its dump folder, and writes the temporary data and dump files as it goes.
// Adds the operations "consoleopen" (the live console opens: header and snapshot), "printok"
// (the print dialog closed with OK: the same files) and "subevent" (an operator's sub-event
// digit for an event, the newest by default).

#include "cli/ReplaySession.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"

#include <iostream>
#include <memory>

namespace th::cli {

namespace {

void UseProgramDir(ReplaySession& s) {
    if (!s.programDir)
        return;
    const std::filesystem::path dir = *s.programDir;
    TfrmProperties properties;
    properties.Load(dir / "tallyhoop.ini", VolumeSerialText());
    s.game->Settings = properties.ToGameSettings();
    // The new-game wizard gives the game the proposed quarter length.
    s.game->SetGameLength(s.game->Settings.GAMELENGTH);

    s.dumps.writers =
        std::make_unique<dumps::TGameDumps>(dir / "Temp", dir, [](const std::string& message) {
            std::cerr << "tallyhoop-cli replay: " << message << "\n";
        });
    s.dumps.writers->Attach(*s.game);
}

void ConsoleOpen(ReplaySession& s, const nlohmann::json& j) {
    CheckFields(j, {});
    s.RequireGame();
    if (auto& d = s.dumps.writers)
        d->WriteGameFiles();
}

void SubEvent(ReplaySession& s, const nlohmann::json& j) {
    CheckFields(j, {"digit", "id"});
    const int32_t digit = IntField(j, "digit");
    const auto id = OptIntField(j, "id");
    TGame& g = *s.game;
    TGameEvent* ev = nullptr;
    {
        auto lock = g.LockIfOnline();
        if (id)
            ev = g.EventLog.Find(*id);
        else if (!g.EventLog.empty())
            ev = g.EventLog.Find(g.EventLog.back().EventID);
        if (!ev)
            throw ReplayError(id ? "no event " + std::to_string(*id) + " in the event log"
                                 : std::string("the event log is empty"));
        ev->SubEvent = digit;
    }
    if (auto& d = s.dumps.writers)
        d->SubEventAdded();
}

const bool registered = [] {
    RegisterReplaySetup(UseProgramDir);
    RegisterReplayOp("consoleopen", ConsoleOpen);
    RegisterReplayOp("printok", ConsoleOpen);
    RegisterReplayOp("subevent", SubEvent);
    return true;
}();

} // namespace

} // namespace th::cli
