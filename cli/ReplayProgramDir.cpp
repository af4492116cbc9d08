// replay --program-dir DIR: the replayed game runs through the application object of that
// installation (see ReplaySession) and writes the temporary data and dump files as it goes.
// Adds the operations "consoleopen" (the live console opens: header and snapshot), "printok"
// (the print dialog closed with OK: the same files) and "subevent" (an operator's sub-event
// digit for an event, the newest by default).

#include "cli/ReplaySession.h"

namespace th::cli {

namespace {

void ConsoleOpen(ReplaySession& s, const nlohmann::json& j) {
    CheckFields(j, {});
    s.RequireGame();
    if (s.dumps)
        s.dumps->WriteGameFiles();
}

// The print dialog's OK prepares the box score (the players' plus/minus) before its dump.
void PrintOk(ReplaySession& s, const nlohmann::json& j) {
    CheckFields(j, {});
    s.RequireGame();
    s.game->ComputePlusMinus();
    if (s.dumps)
        s.dumps->WriteGameFiles();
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
    if (s.dumps)
        s.dumps->SubEventAdded();
}

const bool registered = [] {
    RegisterReplayOp("consoleopen", ConsoleOpen);
    RegisterReplayOp("printok", PrintOk);
    RegisterReplayOp("subevent", SubEvent);
    return true;
}();

} // namespace

} // namespace th::cli
