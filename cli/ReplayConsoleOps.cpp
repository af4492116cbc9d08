// Replay at operator level: the live console's behaviour opened on the replayed game, fed with
// the pointer messages, mouse presses and keys the operators made.
//
//   {"op":"console","input":"serialmouse","systemMouse":false}
//   {"op":"pointer","x":225,"y":200,"buttons":1}   second pointer: one driver message
//   {"op":"mouse","x":736,"y":368,"button":"left"}  system mouse: one press
//   {"op":"key","key":"F4","shift":false,"alt":false,"ctrl":false}
//   {"op":"wait","seconds":3}
//   {"op":"answer","dialog":"settime","text":"0730"}  the operator's answer to the next dialog

#include "cli/ReplaySession.h"
#include "config/Properties.h"
#include "config/ProxyPassword.h"
#include "console/LiveConsole.h"
#include "console/ScriptedConsoleHost.h"
#include "console/SubstitutionsEditor.h"
#include "session/ConsoleSession.h"

#include <cmath>
#include <memory>

namespace th::cli {

namespace {

using nlohmann::json;
using namespace th::console;

// The replay's console once the live console is open: the headless console keeps its role for
// the model-level operations (its histories and answers are the live console's), and owns the
// console session, so that it goes before the game does.
class ReplayConsole : public THeadlessConsole {
public:
    class Host : public ScriptedConsoleHost {
    public:
        explicit Host(ReplayConsole& c) : console(c) {}
        bool ConfirmOvertime() override {
            ScriptedConsoleHost::ConfirmOvertime();
            ++console.OvertimeQuestions;
            return console.OvertimeAnswer;
        }
        bool ConfirmPeriodEnd() override {
            ScriptedConsoleHost::ConfirmPeriodEnd();
            ++console.PeriodEndQuestions;
            return console.PeriodEndAnswer;
        }
        ReplayConsole& console;
        // Chosen fives of the next substitutions dialog (jersey numbers); empty cancels.
        std::deque<std::pair<std::vector<int>, std::vector<int>>> fives;
    };

    explicit ReplayConsole(TGame& game) : THeadlessConsole(game), host(*this) {
        host.Substitutions = [this](SubstitutionsEditor& d) {
            if (host.fives.empty())
                return false;
            const auto [homeFive, awayFive] = host.fives.front();
            host.fives.pop_front();
            Choose(d.Lists(1), homeFive);
            Choose(d.Lists(2), awayFive);
            return d.OkEnabled();
        };
    }
    ~ReplayConsole() override { session.reset(); }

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
        ConsoleSessionHooks h;
        h.printDialog = [this] { return host.RunPrintDialog(); };
        h.printAll = [this] { host.PrintAll(); };
        h.printStatistics = [this] { host.PrintStatistics(); };
        h.sendingEnabled = [this] { return host.SendingEnabled(); };
        h.setSendingEnabled = [this](bool on) { host.SetSendingEnabled(on); };
        h.exitProgram = [this] {
            host.ExitProgram();
            if (session && !session->Console().Closed)
                session->Console().RequestClose();
        };
        return h;
    }

    ManualConsoleClock clock;
    Host host;
    std::unique_ptr<ConsoleSession> session;
    LiveConsole* live = nullptr;
};

ReplayConsole& Live(ReplaySession& s) {
    auto* c = dynamic_cast<ReplayConsole*>(s.console.get());
    if (!c || !c->live)
        throw ReplayError("the live console is not open: a \"console\" line must come first");
    return *c;
}

// The console's settings: the installation's tallyhoop.ini (with --program-dir), then the
// script's "settings" lines.
using IniValues = std::map<std::string, std::string>;

IniValues ConsoleIni(const ReplaySession& s) {
    IniValues v;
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
    return it == v.end() ? dflt : it->second;
}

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

bool IniFlag(const IniValues& v, const char* key, bool dflt) {
    return Ini(v, key, dflt ? "YES" : "NO") == "YES";
}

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
    if (dynamic_cast<ReplayConsole*>(s.console.get()))
        throw ReplayError("the live console is open already");
    const std::string input = StringField(j, "input");
    if (input != "serialmouse" && input != "keyboard")
        throw ReplayError("field \"input\" must be \"serialmouse\" or \"keyboard\"");

    const IniValues ini = ConsoleIni(s);
    ConsoleSettings cs;
    cs.INPUT = input == "serialmouse" ? "INPUT_SERIALMOUSE" : "INPUT_KEYBOARD";
    const std::string systemMouse = Ini(ini, "SYSTEM_MOUSE", "");
    cs.SYSTEM_MOUSE =
        BoolField(j, "systemMouse", systemMouse == "SYSTEM_MOUSE_USE" || systemMouse == "YES");
    cs.COMPORT = Ini(ini, "COMPORT", cs.COMPORT);
    cs.AUTO_SAVE = IniFlag(ini, "AUTO_SAVE", cs.AUTO_SAVE);
    cs.AUTO_SAVE_PERC = IniInt(ini, "AUTO_SAVE_PERC", cs.AUTO_SAVE_PERC);
    cs.LIGHT_SIGNAL_TIMEOUT = IniInt(ini, "LIGHT_SIGNAL_TIMEOUT", cs.LIGHT_SIGNAL_TIMEOUT);
    cs.EVENTPARAMETER_WAIT_TIMEOUT =
        IniInt(ini, "EVENTPARAMETER_WAIT_TIMEOUT", cs.EVENTPARAMETER_WAIT_TIMEOUT);
    cs.PASSIVE_AI_1_VISIBLE = IniFlag(ini, "PASSIVE_AI_1_VISIBLE", true);
    cs.PASSIVE_AI_2_VISIBLE = IniFlag(ini, "PASSIVE_AI_2_VISIBLE", true);
    cs.PASSIVE_AI_3_VISIBLE = IniFlag(ini, "PASSIVE_AI_3_VISIBLE", true);

    std::optional<std::vector<std::pair<std::string, int32_t>>> foulTypes;
    if (const auto f = j.find("foulTypes"); f != j.end() && !f->is_null()) {
        if (!f->is_array())
            throw ReplayError("field \"foulTypes\" must be an array of {\"name\", \"id\"}");
        foulTypes.emplace();
        for (const json& item : *f) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
                throw ReplayError("each foul type needs a \"name\" text and an \"id\" number");
            foulTypes->emplace_back(item["name"].get<std::string>(), IntField(item, "id"));
        }
    }

    // The histories are rebuilt from the game when the console opens; the answers carry over.
    auto console = std::make_unique<ReplayConsole>(*s.game);
    if (s.console) {
        console->OvertimeAnswer = s.console->OvertimeAnswer;
        console->PeriodEndAnswer = s.console->PeriodEndAnswer;
    }
    console->session = std::make_unique<ConsoleSession>(*s.game, s.app.get(), cs, console->host,
                                                        console->clock, console->Hooks());
    console->live = &console->session->Console();
    console->live->SetHistories(console->HomeHistory, console->AwayHistory);
    // The installation's reference list, unless the script names its own.
    if (foulTypes)
        console->session->SetFoulTypes(std::move(*foulTypes));
    // Shot keys draw their offsets from a generator seeded per run; a replay must repeat.
    auto rng = std::make_shared<uint32_t>(12345u);
    console->live->SetRandomSource([rng](int n) {
        *rng = *rng * 1103515245u + 12345u;
        return n <= 1 ? 0 : static_cast<int>((*rng >> 16) % static_cast<uint32_t>(n));
    });
    ReplayConsole& opened = *console;
    s.console = std::move(console);
    opened.session->Open();
}

void Pointer(ReplaySession& s, const json& j) {
    CheckFields(j, {"x", "y", "buttons", "alt", "ctrl"});
    ReplayConsole& c = Live(s);
    const int32_t x = Coordinate(j, "x"), y = Coordinate(j, "y");
    const int32_t buttons = IntField(j, "buttons");
    if (buttons < 0 || (buttons & ~(pbLeft | pbRight | pbMiddle)) != 0)
        throw ReplayError("field \"buttons\" must be 0, 1, 2, 16 or a sum of them");
    const bool alt = BoolField(j, "alt", false), ctrl = BoolField(j, "ctrl", false);
    // A modifier held around the message: its key went down before and comes up after.
    if (alt)
        c.live->KeyPress(keys::Alt, {false, true, false});
    if (ctrl)
        c.live->KeyPress(keys::Control, {false, false, true});
    c.live->PointerDriverMessage(static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y),
                                 static_cast<uint32_t>(buttons));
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
    c.live->SystemMouseMove(x, y);
    c.live->SystemMousePress(x, y, button);
    if (alt || ctrl)
        c.live->KeyRelease(alt ? keys::Alt : keys::Control, {});
}

void Key(ReplaySession& s, const json& j) {
    CheckFields(j, {"key", "shift", "alt", "ctrl"});
    ReplayConsole& c = Live(s);
    const std::string name = StringField(j, "key");
    const auto key = KeyFromName(name);
    if (!key)
        throw ReplayError("unknown key \"" + name + "\"");
    const KeyModifiers mods{BoolField(j, "shift", false), BoolField(j, "alt", false),
                            BoolField(j, "ctrl", false)};
    c.live->KeyPress(*key, mods);
    c.live->KeyRelease(*key, mods);
}

void Wait(ReplaySession& s, const json& j) {
    CheckFields(j, {"seconds"});
    ReplayConsole& c = Live(s);
    const auto it = j.find("seconds");
    if (it == j.end() || !it->is_number() || it->get<double>() < 0 || it->get<double>() > 86400.0)
        throw ReplayError("field \"seconds\" must be a number of seconds from 0 to 86400");
    // In steps, so a timer started by another timer's work counts from its own start.
    int64_t ms = std::llround(it->get<double>() * 1000.0);
    while (ms > 0) {
        const int64_t step = std::min<int64_t>(ms, 100);
        c.clock.Advance(step);
        c.live->PollTimers();
        ms -= step;
    }
}

// The operator's answer to the next dialog of a kind.
void Answer(ReplaySession& s, const json& j) {
    CheckFields(j, {"dialog", "text", "index", "home", "away", "ok"});
    ReplayConsole& c = Live(s);
    const std::string dialog = StringField(j, "dialog");
    const bool ok = BoolField(j, "ok", true);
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
    if (dialog == "settime") {
        c.host.SetTimeInputs.push_back(ok ? std::optional(StringField(j, "text")) : std::nullopt);
    } else if (dialog == "selecteventid") {
        c.host.SelectEventIdInputs.push_back(ok ? std::optional(StringField(j, "text"))
                                                : std::nullopt);
    } else if (dialog == "selectplayer") {
        c.host.SelectPlayerInputs.push_back(ok ? std::optional(IntField(j, "index"))
                                               : std::nullopt);
    } else if (dialog == "selectevent") {
        c.host.SelectEventInputs.push_back(ok ? std::optional(IntField(j, "index")) : std::nullopt);
    } else if (dialog == "substitutions") {
        if (ok)
            c.host.fives.emplace_back(jerseys("home"), jerseys("away"));
        else
            c.host.fives.emplace_back();
    } else {
        throw ReplayError("field \"dialog\" must be \"settime\", \"selecteventid\", "
                          "\"selectplayer\", \"selectevent\" or \"substitutions\"");
    }
}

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
