// Replay at operator level: the live console's behaviour opened on the replayed game, fed with
// the pointer messages, mouse presses and keys the operators made.
//
//   {"op":"console","input":"serialmouse","systemMouse":false}
//   {"op":"pointer","x":225,"y":200,"buttons":1}   second pointer: one driver message
//   {"op":"mouse","x":736,"y":368,"button":"left"}  system mouse: one press
//   {"op":"key","key":"F4","shift":false,"alt":false,"ctrl":false}
//   {"op":"wait","seconds":3}
//   {"op":"answer","dialog":"settime","text":"0730"}  the operator's answer to the next dialog
//   {"op":"answer","dialog":"changeevent","player":7,"kind":1006}

#include "cli/ReplaySession.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "console/ChangeEventEditor.h"
#include "console/LiveConsole.h"
#include "console/ScriptedConsoleHost.h"
#include "console/SubstitutionsEditor.h"
#include "model/GameEvent.h"
#include "session/ConsoleSession.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace th::cli {

namespace {

using nlohmann::json;
using namespace th::console;

// What the operator does in the next "Change event" dialog: the controls in this order, then OK
// (or Cancel). At most one of the kind buttons, the free-throw strip and the court picture.
struct ChangeEventAnswer {
    // Tag type for the team's own list entry, kept apart from a jersey number in player; monostate
    // means the answer leaves the list selection alone.
    struct Team {};
    std::variant<std::monostate, Team, int32_t> player; // a list entry: the team or a jersey
    std::optional<int32_t> kind;                        // a statistic button 1001..1009
    // Presses the free-throw strip; ParseChangeEventAnswer allows it only when neither kind nor a
    // court point is given.
    bool freeThrow = false;
    std::optional<std::pair<int32_t, int32_t>> court; // a press on the court picture
    // The button that presses the court picture, used only when court is set: Right is the missed
    // shot, and Left, the default, the made one.
    MouseButton button = MouseButton::Left;
    // False answers the dialog with Cancel after its controls have been worked, so ChangeEvent
    // returns false and nothing is corrected.
    bool ok = true;
};

// The replay's console once the live console is open: the headless console keeps its role for
// the model-level operations (its histories and answers are the live console's), and owns the
// console session, so that it goes before the game does.
class ReplayConsole : public THeadlessConsole {
public:
    // Script answers for the console's questions and dialogs, bound to the replay console so that
    // overtime and period-end questions are counted and answered from its stored answers.
    class Host : public ScriptedConsoleHost {
    public:
        explicit Host(ReplayConsole& c) : console(c) {}
        // The scripted base runs first; then the question is counted and the answer the console
        // holds at the time of the question is returned.
        bool ConfirmOvertime() override {
            ScriptedConsoleHost::ConfirmOvertime();
            ++console.OvertimeQuestions;
            return console.OvertimeAnswer;
        }
        // Works like ConfirmOvertime, with the period-end counter and answer.
        bool ConfirmPeriodEnd() override {
            ScriptedConsoleHost::ConfirmPeriodEnd();
            ++console.PeriodEndQuestions;
            return console.PeriodEndAnswer;
        }
        // The owning replay console; the host is one of its members, so the reference lives as
        // long as the host does.
        ReplayConsole& console;
        // Chosen fives of the next substitutions dialog (jersey numbers); empty cancels.
        std::deque<std::pair<std::vector<int>, std::vector<int>>> fives;
        // Answers for the next "Change event" dialogs, taken from the front in the order the
        // script's answer lines queued them.
        std::deque<ChangeEventAnswer> changes;
    };

    // The host keeps a reference to the console under construction; its hooks are set in the body,
    // after every member exists.
    explicit ReplayConsole(TGame& g) : THeadlessConsole(g), game(g), host(*this) {
        host.Substitutions = [this](SubstitutionsEditor& d) {
            // With no queued answer the hook returns false without touching the dialog.
            if (host.fives.empty())
                return false;
            // The pair is copied out before pop_front destroys the front element; a reference
            // would dangle.
            const auto [homeFive, awayFive] = host.fives.front();
            host.fives.pop_front();
            // List 1 takes the home five and list 2 the away five; the hook's result is whether OK
            // is enabled once both are chosen.
            Choose(d.Lists(1), homeFive);
            Choose(d.Lists(2), awayFive);
            return d.OkEnabled();
        };
        // The dialog hook hands the side and event id to ChangeEvent, which consumes one queued
        // answer per dialog.
        host.ChangeEvent = [this](int side, int eventId) { return ChangeEvent(side, eventId); };
    }
    // Ends the console session in the destructor body, while the host, the clock and the base
    // histories it was built on are all still alive.
    ~ReplayConsole() override { session.reset(); }

    // The dialog's editor worked as the answer says. An answer the dialog cannot take (a player
    // it does not list, OK still disabled, a correction the model refuses) stops the replay:
    // on the window the operator would be left in the open dialog.
    bool ChangeEvent(int side, int eventId) {
        // With no queued answer the dialog is left unanswered and the hook reports false, as
        // Cancel would.
        if (host.changes.empty())
            return false;
        // Copied before pop_front for the same reason as in the substitutions hook.
        const ChangeEventAnswer a = host.changes.front();
        host.changes.pop_front();
        // The editor works on the live console's history of that side, the one the operator sees.
        ChangeEventEditor editor(game, live->History(side), side, eventId);
        const std::string which = "the \"Change event\" dialog of event " + std::to_string(eventId);
        // The controls are worked in the dialog's order: list entry, then kind, free throw or
        // court press, then OK or Cancel.
        if (!std::holds_alternative<std::monostate>(a.player)) {
            const auto& items = editor.Items();
            const bool team = std::holds_alternative<ChangeEventAnswer::Team>(a.player);
            // The team's entry is the item with JatekosID -1; a player item matches on
            // JatekosMezSzam and must not be that entry, so a jersey answer can never pick the
            // team.
            const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) {
                return team ? item.player.JatekosID == -1
                            : item.player.JatekosID != -1 &&
                                  item.player.JatekosMezSzam == std::get<int32_t>(a.player);
            });
            if (it == items.end())
                throw ReplayError(which + " does not list " +
                                  (team ? std::string("the team")
                                        : "jersey " + std::to_string(std::get<int32_t>(a.player))));
            // The item's position in Items() is the index SelectItem takes.
            editor.SelectItem(static_cast<int>(it - items.begin()));
        }
        if (a.kind)
            editor.ChooseKind(*a.kind);
        if (a.freeThrow)
            editor.ChooseFreeThrow();
        if (a.court)
            editor.CourtPress(a.court->first, a.court->second, a.button);
        // Cancel after the controls: nothing is kept and the hook reports false.
        if (!a.ok)
            return false;
        if (!editor.OkEnabled())
            throw ReplayError(which + ": OK is disabled, the answer changes nothing");
        // Ok applies the correction; an empty result means the model refused it.
        if (editor.Ok().empty())
            throw ReplayError(which + " refuses the correction: a shot needs a player");
        return true;
    }

    // For each jersey in order, the first left-hand entry with that number is selected and chosen
    // if Choose is enabled; a jersey missing from the left list is skipped without error, so the
    // outcome shows only through OkEnabled.
    static void Choose(SubstitutionLists& l, const std::vector<int>& jerseys) {
        for (int j : jerseys)
            for (size_t i = 0; i < l.Left().size(); ++i)
                if (l.Left()[i].jersey == j) {
                    l.SelectLeft(static_cast<int>(i));
                    if (l.ChooseEnabled())
                        l.Choose();
                    break;
                }
    }

    // The program's services as the replay plays them: the scripted answers of the host, and
    // the exit picture closing the console as the window's does.
    ConsoleSessionHooks Hooks() {
        // Each hook forwards to the host; the lambdas capture this, so they must not be called
        // after the console is gone.
        ConsoleSessionHooks h;
        h.printDialog = [this] { return host.RunPrintDialog(); };
        h.printAll = [this] { host.PrintAll(); };
        h.printStatistics = [this] { host.PrintStatistics(); };
        h.sendingEnabled = [this] { return host.SendingEnabled(); };
        h.setSendingEnabled = [this](bool on) { host.SetSendingEnabled(on); };
        // After the host's exit, the live console is asked to close only when a session exists and
        // its console is not closed yet, so a second exit requests nothing.
        h.exitProgram = [this] {
            host.ExitProgram();
            if (session && !session->Console().Closed)
                session->Console().RequestClose();
        };
        return h;
    }

    TGame& game;
    ManualConsoleClock clock;
    Host host;
    std::unique_ptr<ConsoleSession> session;
    // Points into session; it stays null until a console line opens the live console, and Live
    // checks for that.
    LiveConsole* live = nullptr;
};

// Returns the replay's console, or throws a ReplayError when no console line has opened it: either
// s.console is still a plain headless console or live was never set.
ReplayConsole& Live(ReplaySession& s) {
    auto* c = dynamic_cast<ReplayConsole*>(s.console.get());
    if (!c || !c->live)
        throw ReplayError("the live console is not open: a \"console\" line must come first");
    return *c;
}

// The console's settings: the installation's tallyhoop.ini (with --program-dir), then the
// script's "settings" lines.
using IniValues = std::map<std::string, std::string>;

// Later writes win: the installation file's values come first, then the script's settings, so a
// script AUTO_SAVE of YES overrides NO from the file.
IniValues ConsoleIni(const ReplaySession& s) {
    IniValues v;
    // Without --program-dir no file is read and only the script's values count.
    if (s.programDir) {
        TfrmProperties properties;
        properties.Load(*s.programDir / "tallyhoop.ini", VolumeSerialText());
        for (const auto& [key, value] : properties.KeyValues())
            v[key] = value;
    }
    for (const auto& [key, value] : s.iniValues)
        v[key] = value;
    return v;
}

std::string Ini(const IniValues& v, const char* key, const std::string& dflt) {
    auto it = v.find(key);
    // A missing key gives dflt; a key that is present with empty text returns the empty text.
    return it == v.end() ? dflt : it->second;
}

// The whole text must be a number: "30" gives 30, "30s" stops after 2 of 3 characters and gives
// dflt, and empty, non-numeric or out-of-range text makes stoi throw, which also gives dflt.
int32_t IniInt(const IniValues& v, const char* key, int32_t dflt) {
    const std::string text = Ini(v, key, "");
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() ? n : dflt;
    } catch (const std::exception&) {
        return dflt;
    }
}

// Only the exact text YES is true: a missing key falls back to dflt, while "yes" or "1" read as
// false.
bool IniFlag(const IniValues& v, const char* key, bool dflt) {
    return Ini(v, key, dflt ? "YES" : "NO") == "YES";
}

// The range fits 16 bits because Pointer packs x and y into one 32-bit message.
int32_t Coordinate(const json& j, const char* name) {
    const int32_t v = IntField(j, name);
    if (v < 0 || v > 65535)
        throw ReplayError(std::string("field \"") + name + "\" must be a point 0..65535, not " +
                          std::to_string(v));
    return v;
}

void Console(ReplaySession& s, const json& j) {
    CheckFields(j, {"input", "systemMouse", "foulTypes"});
    s.RequireGame();
    // Only a ReplayConsole counts as open; a plain headless console from earlier lines is replaced
    // below.
    if (dynamic_cast<ReplayConsole*>(s.console.get()))
        throw ReplayError("the live console is open already");
    const std::string input = StringField(j, "input");
    if (input != "serialmouse" && input != "keyboard")
        throw ReplayError("field \"input\" must be \"serialmouse\" or \"keyboard\"");

    const IniValues ini = ConsoleIni(s);
    ConsoleSettings cs;
    cs.INPUT = input == "serialmouse" ? "INPUT_SERIALMOUSE" : "INPUT_KEYBOARD";
    const std::string systemMouse = Ini(ini, "SYSTEM_MOUSE", "");
    // The script's systemMouse field wins; without it, a settings value of SYSTEM_MOUSE_USE or YES
    // turns the system mouse on.
    cs.SYSTEM_MOUSE =
        BoolField(j, "systemMouse", systemMouse == "SYSTEM_MOUSE_USE" || systemMouse == "YES");
    // Each setting keeps the ConsoleSettings default when the key is absent, or, for the numbers,
    // when its text is not a whole number.
    cs.COMPORT = Ini(ini, "COMPORT", cs.COMPORT);
    cs.AUTO_SAVE = IniFlag(ini, "AUTO_SAVE", cs.AUTO_SAVE);
    cs.AUTO_SAVE_PERC = IniInt(ini, "AUTO_SAVE_PERC", cs.AUTO_SAVE_PERC);
    cs.LIGHT_SIGNAL_TIMEOUT = IniInt(ini, "LIGHT_SIGNAL_TIMEOUT", cs.LIGHT_SIGNAL_TIMEOUT);
    cs.EVENTPARAMETER_WAIT_TIMEOUT =
        IniInt(ini, "EVENTPARAMETER_WAIT_TIMEOUT", cs.EVENTPARAMETER_WAIT_TIMEOUT);
    // The three PASSIVE_AI flags default to true here, whatever ConsoleSettings holds.
    cs.PASSIVE_AI_1_VISIBLE = IniFlag(ini, "PASSIVE_AI_1_VISIBLE", true);
    cs.PASSIVE_AI_2_VISIBLE = IniFlag(ini, "PASSIVE_AI_2_VISIBLE", true);
    cs.PASSIVE_AI_3_VISIBLE = IniFlag(ini, "PASSIVE_AI_3_VISIBLE", true);

    // An empty optional means the installation's list is used; an empty array still replaces that
    // list, leaving no foul types.
    std::optional<std::vector<std::pair<std::string, int32_t>>> foulTypes;
    if (const auto f = j.find("foulTypes"); f != j.end() && !f->is_null()) {
        if (!f->is_array())
            throw ReplayError("field \"foulTypes\" must be an array of {\"name\", \"id\"}");
        foulTypes.emplace();
        for (const json& item : *f) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
                throw ReplayError("each foul type needs a \"name\" text and an \"id\" number");
            // Entries are kept in script order; duplicate names or ids are not checked here.
            foulTypes->emplace_back(item["name"].get<std::string>(), IntField(item, "id"));
        }
    }

    // The histories are rebuilt from the game when the console opens; the answers carry over.
    auto console = std::make_unique<ReplayConsole>(*s.game);
    // The console about to be replaced passes on its overtime and period-end answers; nothing else
    // it held carries over.
    if (s.console) {
        console->OvertimeAnswer = s.console->OvertimeAnswer;
        console->PeriodEndAnswer = s.console->PeriodEndAnswer;
    }
    // The session is built on the new console's host, clock and hooks, all members of that
    // console, so it must end before they do, which the destructor ensures.
    console->session = std::make_unique<ConsoleSession>(*s.game, s.app.get(), cs, console->host,
                                                        console->clock, console->Hooks());
    console->live = &console->session->Console();
    // The live console writes into the headless console's histories, so model-level ops that go
    // through s.console, such as delete and correct, see the same events.
    console->live->SetHistories(console->HomeHistory, console->AwayHistory);
    // The installation's reference list, unless the script names its own.
    if (foulTypes)
        console->session->SetFoulTypes(std::move(*foulTypes));
    // Shot keys draw their offsets from a generator seeded per run; a replay must repeat.
    auto rng = std::make_shared<uint32_t>(12345u);
    // A linear congruential step on shared state: each call advances it, and (state >> 16) % n
    // gives 0..n-1, while n of 0 or 1 gives 0 without a division. The fixed seed makes the same
    // script draw the same offsets, and the shared_ptr keeps one state across copies of the
    // lambda.
    console->live->SetRandomSource([rng](int n) {
        *rng = *rng * 1103515245u + 12345u;
        return n <= 1 ? 0 : static_cast<int>((*rng >> 16) % static_cast<uint32_t>(n));
    });
    // s.console takes ownership before Open, so while Open runs it is already the new console;
    // this move destroys the previous console.
    ReplayConsole& opened = *console;
    s.console = std::move(console);
    opened.session->Open();
}

void Pointer(ReplaySession& s, const json& j) {
    CheckFields(j, {"x", "y", "buttons", "alt", "ctrl"});
    ReplayConsole& c = Live(s);
    const int32_t x = Coordinate(j, "x"), y = Coordinate(j, "y");
    const int32_t buttons = IntField(j, "buttons");
    // Only bits inside pbLeft, pbRight and pbMiddle may be set; a negative value is refused before
    // the cast to unsigned.
    if (buttons < 0 || (buttons & ~(pbLeft | pbRight | pbMiddle)) != 0)
        throw ReplayError("field \"buttons\" must be 0, 1, 2, 16 or a sum of them");
    const bool alt = BoolField(j, "alt", false), ctrl = BoolField(j, "ctrl", false);
    // A modifier held around the message: its key went down before and comes up after.
    if (alt)
        c.live->KeyPress(keys::Alt, {false, true, false});
    if (ctrl)
        c.live->KeyPress(keys::Control, {false, false, true});
    // One driver message packs the point as x + 65536 * y: x 225 and y 200 give 225 + 13107200 =
    // 13107425.
    c.live->PointerDriverMessage(static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y),
                                 static_cast<uint32_t>(buttons));
    // The release comes after the message, so the modifier is held while the message is handled.
    if (alt || ctrl)
        c.live->KeyRelease(alt ? keys::Alt : keys::Control, {});
}

void Mouse(ReplaySession& s, const json& j) {
    CheckFields(j, {"x", "y", "button", "alt", "ctrl"});
    ReplayConsole& c = Live(s);
    const int32_t x = Coordinate(j, "x"), y = Coordinate(j, "y");
    const std::string b = StringField(j, "button");
    MouseButton button;
    if (b == "left")
        button = MouseButton::Left;
    else if (b == "right")
        button = MouseButton::Right;
    else if (b == "middle")
        button = MouseButton::Middle;
    else
        throw ReplayError("field \"button\" must be \"left\", \"right\" or \"middle\"");
    const bool alt = BoolField(j, "alt", false), ctrl = BoolField(j, "ctrl", false);
    if (alt)
        c.live->KeyPress(keys::Alt, {false, true, false});
    if (ctrl)
        c.live->KeyPress(keys::Control, {false, false, true});
    // The pointer moves to the point first, so the press happens where the console last saw it.
    c.live->SystemMouseMove(x, y);
    c.live->SystemMousePress(x, y, button);
    if (alt || ctrl)
        c.live->KeyRelease(alt ? keys::Alt : keys::Control, {});
}

void Key(ReplaySession& s, const json& j) {
    CheckFields(j, {"key", "shift", "alt", "ctrl"});
    ReplayConsole& c = Live(s);
    const std::string name = StringField(j, "key");
    // KeyFromName gives no value for a name it does not know.
    const auto key = KeyFromName(name);
    if (!key)
        throw ReplayError("unknown key \"" + name + "\"");
    const KeyModifiers mods{BoolField(j, "shift", false), BoolField(j, "alt", false),
                            BoolField(j, "ctrl", false)};
    // A key line is one full stroke: a press and a release with the same modifiers.
    c.live->KeyPress(*key, mods);
    c.live->KeyRelease(*key, mods);
}

void Wait(ReplaySession& s, const json& j) {
    CheckFields(j, {"seconds"});
    ReplayConsole& c = Live(s);
    const auto it = j.find("seconds");
    // The field must be a JSON number from 0 to one day; both integers and fractions are accepted.
    if (it == j.end() || !it->is_number() || it->get<double>() < 0 || it->get<double>() > 86400.0)
        throw ReplayError("field \"seconds\" must be a number of seconds from 0 to 86400");
    // In steps, so a timer started by another timer's work counts from its own start.
    int64_t ms = std::llround(it->get<double>() * 1000.0);
    // For example, 0.25 seconds gives 250 ms, stepped as 100, 100 and 50 with a timer poll after
    // each; 0 seconds polls nothing.
    while (ms > 0) {
        const int64_t step = std::min<int64_t>(ms, 100);
        c.clock.Advance(step);
        c.live->PollTimers();
        ms -= step;
    }
}

// Checks one changeevent answer completely before it is queued, so a bad answer fails at its own
// line rather than when the dialog opens.
ChangeEventAnswer ParseChangeEventAnswer(const json& j) {
    CheckFields(j, {"dialog", "player", "kind", "freeThrow", "x", "y", "button", "ok"});
    ChangeEventAnswer a;
    a.ok = BoolField(j, "ok", true);
    if (const auto p = j.find("player"); p != j.end()) {
        // Only "team" or an integer jersey is taken; any other text or a fractional number fails.
        if (p->is_string() && p->get<std::string>() == "team")
            a.player = ChangeEventAnswer::Team{};
        else if (p->is_number_integer())
            a.player = IntField(j, "player");
        else
            throw ReplayError("field \"player\" must be a jersey number or \"team\"");
    }
    a.kind = OptIntField(j, "kind");
    // The accepted range runs from evDefensiveRebound to evBlock.
    if (a.kind && (*a.kind < evDefensiveRebound || *a.kind > evBlock))
        throw ReplayError("field \"kind\" must be a statistic button, 1001 to 1009, not " +
                          std::to_string(*a.kind));
    a.freeThrow = BoolField(j, "freeThrow", false);
    const bool hasX = j.contains("x"), hasY = j.contains("y");
    // An x without a y, or a y without an x, is refused.
    if (hasX != hasY)
        throw ReplayError("a press on the court picture needs both \"x\" and \"y\"");
    if (hasX)
        a.court.emplace(Coordinate(j, "x"), Coordinate(j, "y"));
    // button only qualifies a court press: "right" means missed, and "left" keeps the default.
    if (const auto b = OptStringField(j, "button")) {
        if (!hasX)
            throw ReplayError("field \"button\" belongs to a press on the court picture (\"x\", "
                              "\"y\")");
        if (*b == "right")
            a.button = MouseButton::Right;
        else if (*b != "left")
            throw ReplayError("field \"button\" must be \"left\" (made) or \"right\" (missed)");
    }
    // Counts the choices made: kind 1003 together with freeThrow true gives 2 and fails.
    if (int(a.kind.has_value()) + int(a.freeThrow) + int(a.court.has_value()) > 1)
        throw ReplayError("one of \"kind\", \"freeThrow\" and a court point (\"x\", \"y\"), not "
                          "more: each replaces the other");
    // Cancel may carry no choice at all; OK needs at least one.
    if (a.ok && std::holds_alternative<std::monostate>(a.player) && !a.kind && !a.freeThrow &&
        !a.court)
        throw ReplayError("an answer with OK must choose a \"player\", a \"kind\", "
                          "\"freeThrow\" or a court point (\"x\", \"y\")");
    return a;
}

// The operator's answer to the next dialog of a kind; each dialog takes its own fields.
void Answer(ReplaySession& s, const json& j) {
    // Live comes first, so answer lines placed before the console line fail.
    ReplayConsole& c = Live(s);
    const std::string dialog = StringField(j, "dialog");
    // Reads a required array of integer jerseys; a missing field, a non-array or a non-integer
    // element fails.
    auto jerseys = [&](const char* name) {
        std::vector<int> v;
        const auto it = j.find(name);
        if (it == j.end() || !it->is_array())
            throw ReplayError(std::string("field \"") + name + "\" must be an array of jerseys");
        for (const json& n : *it) {
            if (!n.is_number_integer())
                throw ReplayError(std::string("field \"") + name + "\" must hold jersey numbers");
            v.push_back(n.get<int>());
        }
        return v;
    };
    // Text dialogs queue the text, or nullopt for Cancel; the text is required only when ok is
    // true.
    if (dialog == "settime" || dialog == "selecteventid") {
        CheckFields(j, {"dialog", "text", "ok"});
        const bool ok = BoolField(j, "ok", true);
        auto& inputs = dialog == "settime" ? c.host.SetTimeInputs : c.host.SelectEventIdInputs;
        inputs.push_back(ok ? std::optional(StringField(j, "text")) : std::nullopt);
    } else if (dialog == "selectplayer" || dialog == "selectevent") {
        CheckFields(j, {"dialog", "index", "ok"});
        const bool ok = BoolField(j, "ok", true);
        auto& inputs =
            dialog == "selectplayer" ? c.host.SelectPlayerInputs : c.host.SelectEventInputs;
        inputs.push_back(ok ? std::optional(IntField(j, "index")) : std::nullopt);
    } else if (dialog == "substitutions") {
        CheckFields(j, {"dialog", "home", "away", "ok"});
        // Cancel queues a pair with no jerseys, so the next substitutions dialog gets nothing
        // chosen.
        if (BoolField(j, "ok", true))
            c.host.fives.emplace_back(jerseys("home"), jerseys("away"));
        else
            c.host.fives.emplace_back();
    } else if (dialog == "changeevent") {
        // ParseChangeEventAnswer checks this answer's fields itself.
        c.host.changes.push_back(ParseChangeEventAnswer(j));
    } else {
        throw ReplayError("field \"dialog\" must be \"settime\", \"selecteventid\", "
                          "\"selectplayer\", \"selectevent\", \"substitutions\" or "
                          "\"changeevent\"");
    }
}

// Runs during static initialization and registers each op under its script name.
const bool registered = [] {
    RegisterReplayOp("console", Console);
    RegisterReplayOp("pointer", Pointer);
    RegisterReplayOp("mouse", Mouse);
    RegisterReplayOp("key", Key);
    RegisterReplayOp("wait", Wait);
    RegisterReplayOp("answer", Answer);
    return true;
}();

} // namespace

} // namespace th::cli
