// The replay operations of the game model: setup, inputs, corrections and the game end.

#include "cli/ReplaySession.h"
#include "common/GameCodeCheck.h"
#include "gamefiles/core/GameFolder.h"
#include "model/RecordFields.h"

#include <set>

namespace th::cli {

namespace {

using nlohmann::json;

// key is used only in the error message. Strings pass unchanged and integers become decimal text
// (10 gives "10"); floats, booleans, null, arrays and objects fail.
std::string AsText(const json& v, const std::string& key) {
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer())
        return std::to_string(v.get<int64_t>());
    throw ReplayError("settings value of \"" + key + "\" must be a text, not " + v.dump());
}

void Settings(ReplaySession& s, const json& j) {
    CheckFields(j, {"values"});
    const auto it = j.find("values");
    if (it == j.end() || !it->is_object())
        throw ReplayError("field \"values\" must be an object of settings keys and texts");
    bool gameLength = false;
    // Keys are applied one at a time in the object's iteration order; a failure partway leaves the
    // earlier keys applied.
    for (auto v = it->begin(); v != it->end(); ++v) {
        const std::string value = AsText(v.value(), v.key());
        // The two answer keys take only YES or NO.
        if ((v.key() == "OVERTIME_ANSWER" || v.key() == "PERIOD_END_ANSWER") && value != "YES" &&
            value != "NO")
            throw ReplayError(v.key() + " must be \"YES\" or \"NO\"");
        // A quarter the game folder's reader refuses would make the recorded game unreadable.
        if (v.key() == "GAMELENGTH" && !IsQuarterLength(value))
            throw ReplayError("GAMELENGTH must be a whole number of minutes from 1 to 60, not \"" +
                              value + "\"");
        // The console gets the key first; the settings get it only when the console's Apply
        // returns false.
        if (!s.console->Apply(v.key(), value))
            s.settings().Apply(v.key(), value);
        // The length is stored once after the loop, from the settings value, so only the final
        // length reaches the game.
        gameLength = gameLength || v.key() == "GAMELENGTH";
        // Remembered so that a later console line, through ConsoleIni, sees the script's values
        // over the installation's.
        s.iniValues[v.key()] = value;
    }
    // The new-game wizard stores the quarter length with the game.
    if (gameLength)
        s.game->SetGameLength(s.settings().GAMELENGTH);
}

// Sets up the game's header; only code is required, and every other field keeps its value when
// absent.
void Game(ReplaySession& s, const json& j) {
    CheckFields(j, {"code", "online", "date", "time", "stadium", "referees", "crowd", "income",
                    "homeCoach", "awayCoach"});
    const std::string code = StringField(j, "code");
    // GameCodeProblem gives a message for a bad code and an empty optional for a good one.
    if (auto problem = GameCodeProblem(code))
        throw ReplayError("field \"code\": " + *problem);
    TGame& g = *s.game;
    // The code can be set once; repeating the same code is allowed, so a later game line can still
    // change the other fields.
    if (!g.GameCode.empty() && g.GameCode != code)
        throw ReplayError("the game code is already " + g.GameCode);
    // Referees start from the current three: ["A"] replaces only Referee1, and a null or absent
    // field keeps all three.
    std::string refs[3] = {g.Referee1, g.Referee2, g.Referee3};
    if (const auto r = j.find("referees"); r != j.end() && !r->is_null()) {
        if (!r->is_array() || r->size() > 3)
            throw ReplayError("field \"referees\" must be an array of up to 3 texts");
        for (size_t i = 0; i < r->size(); ++i) {
            if (!(*r)[i].is_string())
                throw ReplayError("field \"referees\" must hold texts");
            refs[i] = (*r)[i].get<std::string>();
        }
    }
    // online defaults to the game's current flag, with any nonzero Online counting as true.
    const bool online = BoolField(j, "online", g.Online != 0);
    const auto date = OptStringField(j, "date");
    const auto time = OptStringField(j, "time");
    const auto stadium = OptStringField(j, "stadium");
    const auto crowd = OptIntField(j, "crowd");
    const auto income = OptIntField(j, "income");
    const auto homeCoach = OptStringField(j, "homeCoach");
    const auto awayCoach = OptStringField(j, "awayCoach");

    // Every field was read before this first write, so a field that fails leaves the game
    // unchanged.
    g.GameCode = code;
    g.Online = online ? 1 : 0;
    g.Referee1 = refs[0];
    g.Referee2 = refs[1];
    g.Referee3 = refs[2];
    g.Date = date.value_or(g.Date);
    g.Time = time.value_or(g.Time);
    g.Stadium = stadium.value_or(g.Stadium);
    g.Crowd = crowd.value_or(g.Crowd);
    g.Income = income.value_or(g.Income);
    g.HomeCoach = homeCoach.value_or(g.HomeCoach);
    g.AwayCoach = awayCoach.value_or(g.AwayCoach);
}

// A saved game folder read in as the load-game dialog reads it, to go on from there.
void Load(ReplaySession& s, const json& j) {
    CheckFields(j, {"dir", "resend"});
    const std::string dir = StringField(j, "dir");
    // resend defaults to "none" when absent.
    const std::string resend = OptStringField(j, "resend").value_or("none");
    LoadOptions options;
    if (resend == "all")
        options.resend = ResendMode::All;
    else if (resend == "missing")
        options.resend = ResendMode::Missing;
    else if (resend == "none")
        options.resend = ResendMode::Nothing;
    else
        throw ReplayError("field \"resend\" must be \"all\", \"missing\" or \"none\"");
    TGame& g = *s.game;
    // Loading needs an empty game, with no code and no events yet.
    if (!g.GameCode.empty() || !g.EventLog.empty())
        throw ReplayError("\"load\" must come before the game is set up (no \"game\" line before)");
    // Any std::exception from reading becomes a ReplayError with the same message.
    try {
        LoadGameInto(g, dir, options);
    } catch (const std::exception& e) {
        throw ReplayError(e.what()); // a folder that cannot be read is bad input; it names the file
    }
}

// CheckWebId returns empty text for an accepted id and otherwise the problem, which becomes the
// error.
void RequireWebId(const std::string& webId) {
    if (const std::string problem = CheckWebId(webId); !problem.empty())
        throw ReplayError(problem);
}

// Only the given fields change, and web is checked before any field is written.
void Team(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "id", "web", "name", "short"});
    s.RequireGame();
    TTeam& t = s.Team(SideField(j));
    const auto id = OptIntField(j, "id");
    const auto web = OptStringField(j, "web");
    const auto name = OptStringField(j, "name");
    const auto shortName = OptStringField(j, "short");
    if (web)
        RequireWebId(*web);
    t.Record.CsapatID = id.value_or(t.Record.CsapatID);
    t.Record.WebID = web.value_or(t.Record.WebID);
    t.Record.EgyesuletNev = name.value_or(t.Record.EgyesuletNev);
    t.Record.EgyesuletRovidNev = shortName.value_or(t.Record.EgyesuletRovidNev);
    FitToRecord(t.Record);
}

// Court and bench entries hold the player under Player.
bool HasJersey(const TPlayerList& list, int32_t jersey) {
    for (const auto& e : list)
        if (e.Player.JatekosMezSzam == jersey)
            return true;
    return false;
}

// Gives the position of the first entry with that jersey, or -1; Substitute and Correct use it as
// an index.
int32_t IndexOfJersey(const TPlayerList& list, int32_t jersey) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].JatekosMezSzam == jersey)
            return static_cast<int32_t>(i);
    return -1;
}

// Adds one player: id, web, name and jersey are required, and short defaults to empty.
void Player(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "id", "web", "name", "jersey", "court", "short"});
    s.RequireGame();
    const int32_t side = SideField(j);
    TTeam& t = s.Team(side);
    TPlayer p;
    p.JatekosID = IntField(j, "id");
    p.WebID = StringField(j, "web");
    p.JatekosNev = StringField(j, "name");
    p.JatekosRovidNev = OptStringField(j, "short").value_or("");
    p.JatekosMezSzam = IntField(j, "jersey");
    // Copies the team's current CsapatID, so the team's id must be set before its players are
    // added for them to carry it.
    p.CsapatID = t.Record.CsapatID;
    RequireWebId(p.WebID);
    FitToRecord(p);
    const bool court = BoolField(j, "court", false);
    // Ids must be unique across both teams, jerseys only within one team's court and bench.
    if (s.game->Home().FindPlayer(p.JatekosID) || s.game->Away().FindPlayer(p.JatekosID))
        throw ReplayError("a player with id " + std::to_string(p.JatekosID) + " is already there");
    if (HasJersey(t.Court, p.JatekosMezSzam) || HasJersey(t.Bench, p.JatekosMezSzam))
        throw ReplayError("jersey " + std::to_string(p.JatekosMezSzam) + " is already taken");
    // At most five players may be on court; a sixth court player fails, but a bench player never
    // does.
    if (court && t.Court.size() >= 5)
        throw ReplayError("the team already has five players on court");
    // The new-game wizard makes the five on court the starters.
    p.Starter = court ? 1 : 0;
    if (court)
        t.AddCourtPlayer(p);
    else
        t.AddBenchPlayer(p);
}

void Select(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "jersey", "team"});
    s.RequireGame();
    TTeam& t = s.Team(SideField(j));
    const bool team = BoolField(j, "team", false);
    const auto jersey = OptIntField(j, "jersey");
    // Exactly one of jersey and team true is needed: both or neither fail, and team false counts
    // as not given.
    if (team == jersey.has_value())
        throw ReplayError("select needs either \"jersey\" or \"team\": true");
    if (team) {
        t.ChooseTeamAsActor();
    } else if (!t.SelectJersey(*jersey)) {
        throw ReplayError("no player with jersey " + std::to_string(*jersey) + " on court");
    }
}

// Kinds an operator enters through a team; substitutions have their own op.
const std::set<int32_t> kInputKinds = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                                       1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016,
                                       1019, 1020, 1021, 1024, 1025, 1036, 1050};

void Input(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "kind", "sub", "x", "y"});
    s.RequireGame();
    const int32_t side = SideField(j);
    const int32_t kind = IntField(j, "kind");
    // sub defaults to 0; only the shot kinds 1012 and 1013 check it.
    const int32_t sub = OptIntField(j, "sub").value_or(0);
    // Only kinds listed in kInputKinds are accepted.
    if (!kInputKinds.count(kind))
        throw ReplayError("kind " + std::to_string(kind) + " is not an input kind");
    if ((kind == 1012 || kind == 1013) && (sub < 1101 || sub > 1105))
        throw ReplayError("a shot needs \"sub\" 1101 to 1105, not " + std::to_string(sub));
    // A missing x or y is 0.
    const int32_t x = OptIntField(j, "x").value_or(0);
    const int32_t y = OptIntField(j, "y").value_or(0);
    s.Team(side).ProcessEvent(side, kind, "", "", "", y, x, sub);
}

void Mark(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "mark"});
    s.RequireGame();
    TTeam& t = s.Team(SideField(j));
    const std::string mark = StringField(j, "mark");
    if (mark == "fastbreak")
        t.ToggleFastBreak();
    else if (mark == "secondchance")
        t.ToggleSecondChance();
    else
        throw ReplayError("field \"mark\" must be \"fastbreak\" or \"secondchance\"");
}

void FoulType(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "type"});
    s.RequireGame();
    const int32_t side = SideField(j);
    // The type is passed on as given, with no check here.
    s.Team(side).SetPendingFoulType(IntField(j, "type"));
}

void Substitute(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "out", "in"});
    s.RequireGame();
    TTeam& t = s.Team(SideField(j));
    const int32_t out = IntField(j, "out"), in = IntField(j, "in");
    // out must be on court and in must be on the bench, each by jersey.
    const int32_t outIndex = IndexOfJersey(t.Court, out);
    const int32_t inIndex = IndexOfJersey(t.Bench, in);
    if (outIndex < 0)
        throw ReplayError("no player with jersey " + std::to_string(out) + " on court");
    if (inIndex < 0)
        throw ReplayError("no player with jersey " + std::to_string(in) + " on the bench");
    // The team's state is set as the operator's selection would leave it before Substitute is
    // called: a player rather than the team as actor, the outgoing court index and the incoming
    // bench index.
    t.TeamActor = 0;
    t.ActivePlayer = outIndex;
    t.SubstitutionPlayer = inIndex;
    t.Substitute();
}

void NextMinute(ReplaySession& s, const json& j) {
    // This op takes no fields.
    CheckFields(j, {});
    s.RequireGame();
    s.game->AdvanceToNextMinute();
}

void PeriodEnd(ReplaySession& s, const json& j) {
    CheckFields(j, {"side"});
    s.RequireGame();
    const int32_t side = SideField(j);
    // The console asks before it ends a period; "No" leaves everything as it was.
    if (s.game->Console().ConfirmPeriodEnd())
        s.Team(side).ProcessEvent(side, evPeriodEnd, "", "", "", 0, 0, 0);
}

void Timeout(ReplaySession& s, const json& j) {
    CheckFields(j, {"side"});
    s.RequireGame();
    const int32_t side = SideField(j);
    // The current period is passed as the event's sub value.
    s.Team(side).ProcessEvent(side, evTimeout, "", "", "", 0, 0, s.game->CurrentPeriod);
}

// Looks in the console's history of that side; in the error, side 1 names home and any other side
// away.
TEventHistory::Item& HistoryItem(ReplaySession& s, int32_t side, int32_t eventId) {
    auto* item = s.console->History(side).FindItem(eventId);
    if (!item)
        throw ReplayError("event " + std::to_string(eventId) + " is not in the " +
                          (side == 1 ? "home" : "away") + " history");
    return *item;
}

void Delete(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "event"});
    s.RequireGame();
    const int32_t side = SideField(j);
    const int32_t id = IntField(j, "event");
    // Called only for its check, so an unknown id fails before anything is selected.
    HistoryItem(s, side, id);
    // The delete strip: the event is selected, then the history command 1016 deletes it.
    s.console->History(side).SelectedEvent = id;
    s.Team(side).ProcessEvent(side, evHistoryDelete, "", "", "", 0, 0, 0);
}

void DeleteLast(ReplaySession& s, const json& j) {
    CheckFields(j, {"side"});
    s.RequireGame();
    // Deletes the side's last event; this op looks up no event id first.
    s.Team(SideField(j)).DeleteLastEvent();
}

void Correct(ReplaySession& s, const json& j) {
    CheckFields(j, {"side", "event", "kind", "sub", "player", "x", "y"});
    s.RequireGame();
    const int32_t side = SideField(j);
    TTeam& t = s.Team(side);
    const int32_t id = IntField(j, "event");
    const TEventHistory::Item& item = HistoryItem(s, side, id);
    // kind and sub default to the event's own values.
    const int32_t kind = OptIntField(j, "kind").value_or(item.Event.Kind);
    const int32_t sub = OptIntField(j, "sub").value_or(item.Event.SubKind);
    // The dialog offers the nine statistic buttons and shots; the old kind may stay.
    if (!((kind >= 1001 && kind <= 1009) || kind == 1012 || kind == 1013 ||
          kind == item.Event.Kind))
        throw ReplayError("a correction takes the kinds 1001 to 1009, 1012 and 1013");
    // For example, a 1019 event corrected without kind keeps 1019, but giving 1019 for a 1003
    // event fails; shots still need sub 1101 to 1105.
    if ((kind == 1012 || kind == 1013) && (sub < 1101 || sub > 1105))
        throw ReplayError("a shot needs \"sub\" 1101 to 1105, not " + std::to_string(sub));

    // The new actor: a jersey of the team, or "team" (its list entry: a null actor would keep
    // the event's own); the event's own actor when not given.
    const TPlayer teamEntry = TEventHistory::TeamEntry(*s.game);
    const TPlayer* actor = nullptr;
    const auto p = j.find("player");
    if (p == j.end() || p->is_null()) {
        actor = nullptr;
    } else if (p->is_string() && p->get<std::string>() == "team") {
        actor = &teamEntry;
    } else if (p->is_number_integer()) {
        const int32_t jersey = IntField(j, "player");
        // The court is searched before the bench, and the !actor test keeps the first match.
        for (const TPlayerList* list : {&t.Court, &t.Bench}) {
            const int32_t i = IndexOfJersey(*list, jersey);
            if (i >= 0 && !actor)
                actor = &(*list)[static_cast<size_t>(i)];
        }
        if (!actor)
            throw ReplayError("no player with jersey " + std::to_string(jersey) + " in the team");
    } else {
        throw ReplayError("field \"player\" must be a jersey number or \"team\"");
    }
    // The dialog starts from the position written in the event's message.
    int32_t x = 0, y = 0;
    TEventHistory::ReadShotPosition(item.Event.Message, x, y);
    // Given x and y each override the position read from the message.
    x = OptIntField(j, "x").value_or(x);
    y = OptIntField(j, "y").value_or(y);
    s.console->History(side).ChangeEvent(*s.game, t, id, kind, sub, actor, x, y);
}

void GameEnd(ReplaySession& s, const json& j) {
    CheckFields(j, {});
    s.RequireGame();
    // Sends the game end; this op takes no fields.
    s.game->SendGameEnd();
}

// Runs during static initialization and registers each model op under its script name.
const bool registered = [] {
    RegisterReplayOp("settings", Settings);
    RegisterReplayOp("game", Game);
    RegisterReplayOp("load", Load);
    RegisterReplayOp("team", Team);
    RegisterReplayOp("player", Player);
    RegisterReplayOp("select", Select);
    RegisterReplayOp("input", Input);
    RegisterReplayOp("mark", Mark);
    RegisterReplayOp("foultype", FoulType);
    RegisterReplayOp("substitute", Substitute);
    RegisterReplayOp("nextminute", NextMinute);
    RegisterReplayOp("periodend", PeriodEnd);
    RegisterReplayOp("timeout", Timeout);
    RegisterReplayOp("delete", Delete);
    RegisterReplayOp("deletelast", DeleteLast);
    RegisterReplayOp("correct", Correct);
    RegisterReplayOp("gameend", GameEnd);
    return true;
}();

} // namespace

} // namespace th::cli
