#include "console/LiveConsole.h"

#include "console/ClockPictures.h"
#include "console/SetTimeValue.h"
#include "console/SubstitutionsEditor.h"
#include "model/Game.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace th::console {

namespace {

int SideIndex(int side) {
    return side == 1 || side == 3 ? 1 : 2;
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

// "lblHistoryViewCsapat1Label_7" with prefix "lblHistoryViewCsapat" and infix "Label_": team 1,
// number 7. False when the name does not have that shape.
bool ParseName(const std::string& name, const std::string& prefix, const std::string& infix,
               int& team, int& number) {
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 1 + infix.size() + 1)
        return false;
    const char t = name[prefix.size()];
    if (t != '1' && t != '2')
        return false;
    if (name.compare(prefix.size() + 1, infix.size(), infix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size() + 1 + infix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return false;
    team = t - '0';
    number = std::stoi(digits);
    return true;
}

bool EndsWithNumber(const std::string& name, const std::string& prefix, int& number) {
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size())
        return false;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), ::isdigit))
        return false;
    number = std::stoi(digits);
    return true;
}

// Whole text as an integer (surrounding blanks allowed); 0 when it is not one.
int32_t IntOrZero(const std::string& text) {
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos)
        return 0;
    const std::string t = text.substr(b, e - b + 1);
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size() || !std::all_of(t.begin() + i, t.end(), ::isdigit) || t.size() > 11)
        return 0;
    const long long v = std::stoll(t);
    return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

void FillPlayerRow(RowLabels& r, const TPlayer& p, int32_t variableColumn) {
    r.jersey = p.JerseyText();
    r.name = p.JatekosNev;
    r.points = Num(p.Points);
    r.fieldGoal = Num(p.FieldGoalPercent());
    r.rebounds = Num(static_cast<int64_t>(p.DefensiveRebounds) + p.OffensiveRebounds);
    r.assists = Num(p.Assists);
    r.fouls = Num(p.PersonalFouls);
    r.ibm = Num(p.IBM);
    r.variable = p.VariableColumnValue(variableColumn);
}

} // namespace

const std::vector<std::pair<std::string, int32_t>>& EventFilterChoices() {
    static const std::vector<std::pair<std::string, int32_t>> v = {
        {"technikai hiba", 1019},     {"védőlepattanó", 1001},
        {"támadólepattanó", 1006},    {"labdaszerzés", 1002},
        {"kiharcolt személyi", 1003}, {"személyi hiba", 1008},
        {"gólpassz", 1004},           {"hiba", 1005},
        {"eladott labda", 1007},      {"blokkolt dobás", 1009},
        {"sikeres dobás", 1012},      {"sikertelen dobás", 1013},
    };
    return v;
}

LiveConsole::LiveConsole(TGame& game, ConsoleSettings settings, ConsoleHost& host,
                         const ConsoleClock& clock)
    : game_(game), settings_(std::move(settings)), host_(host), frameTimer_(clock),
      autoSaveTimer_(clock), parameterTimers_{ConsoleTimer(clock), ConsoleTimer(clock)} {
    frameTimer_.SetHandler([this] { ClearActiveAIPrompts(); });
    autoSaveTimer_.SetHandler([this] { AutoSave(); });
    for (int i = 0; i < 2; ++i)
        parameterTimers_[i].SetHandler([this, i] {
            parameterTimers_[i].Stop();
            view_.Side(i + 1).parameterFrameVisible = false;
        });
    game_.AttachConsole(this);
}

LiveConsole::~LiveConsole() {
    if (&game_.Console() == this)
        game_.AttachConsole(nullptr);
}

TTeam& LiveConsole::TeamOf(int side) {
    return game_.Team(SideIndex(side));
}
const TTeam& LiveConsole::TeamOf(int side) const {
    return SideIndex(side) == 1 ? static_cast<const TTeam&>(game_.Home())
                                : static_cast<const TTeam&>(game_.Away());
}

std::string LiveConsole::Tr(const std::string& key) const {
    return game_.Translate("FORM", key);
}

// ---------------------------------------------------------------------------------------------
// Opening, activation, closing

void LiveConsole::Open() {
    if (!random_) {
        auto rng = std::make_shared<std::mt19937>(std::random_device{}());
        random_ = [rng](int n) {
            return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*rng);
        };
    }
    view_.activeAIFrames.clear();
    frameTimer_.Stop();
    InputLocked = LockOverride = AutoSaving = Activated = false;
    CurrentTeam = -1;
    homeRegions_ = BuildFixedHomeRegions();
    view_.home.teamName = game_.Home().Record.EgyesuletNev;
    view_.away.teamName = game_.Away().Record.EgyesuletNev;
    view_.home.score = view_.away.score = "00";
    home_->SelectedEvent = away_->SelectedEvent = -1;
    RedrawHistory(1);
    RedrawHistory(2);
    if (settings_.SerialMouse()) {
        // A driver that cannot start leaves only the second pointer dead.
        try {
            view_.secondPointer = true;
            host_.StartPointerDriver(settings_.COMPORT);
        } catch (...) {
        }
    }
    frameTimer_.SetInterval(int64_t{settings_.LIGHT_SIGNAL_TIMEOUT} * 1000);
    if (settings_.AUTO_SAVE) {
        autoSaveTimer_.SetInterval(int64_t{settings_.AUTO_SAVE_PERC} * 60000);
        autoSaveTimer_.Start();
    }
    game_.Started = 0;
    std::vector<int> jerseys[2];
    for (int s = 1; s <= 2; ++s) {
        for (const auto& e : TeamOf(s).Court)
            jerseys[s - 1].push_back(e.Player.JatekosMezSzam);
        for (const auto& e : TeamOf(s).Bench)
            jerseys[s - 1].push_back(e.Player.JatekosMezSzam);
    }
    homeSlots_ = AssignKeySlots(jerseys[0]);
    awaySlots_ = AssignKeySlots(jerseys[1]);
    SubstitutionMode = false;
    view_.substitution = false;
    view_.home.shotValue.clear();
    view_.away.shotValue.clear();
    view_.passiveCaptions = {settings_.PASSIVE_AI_1_VISIBLE, settings_.PASSIVE_AI_2_VISIBLE,
                             settings_.PASSIVE_AI_3_VISIBLE};
    for (auto& t : parameterTimers_)
        t.SetInterval(int64_t{settings_.EVENTPARAMETER_WAIT_TIMEOUT} * 1000);
    view_.home.parameterFrameVisible = view_.away.parameterFrameVisible = false;
    RefreshPassiveAI();
    SetCourtOrientation(coVertical);
    if (game_.Settings.DATA_DUMP)
        host_.WriteDataDumps();
    RefreshTeam(1);
    RefreshTeam(2);
    AddHomeRowRegions(homeRegions_, CreatedRows(1));
    awayButtons_ = BuildAwayButtons(CreatedRows(2));
    CloseTurnoverPanel(1);
}

void LiveConsole::Activate() {
    if (Activated)
        return;
    Activated = true;
    if (game_.Online)
        game_.SendStatusMessage(evConsoleActive);
    game_.UpdateClockDisplay();
    if (view_.intermission)
        SetPeriodEndButtonsVisible(false);
}

bool LiveConsole::RequestClose() {
    bool waiting = false;
    if (game_.Online) {
        auto lock = game_.LockIfOnline();
        waiting = !game_.SendQueue.empty();
    }
    if (waiting && !host_.ConfirmCloseWithUnsent())
        return false;
    host_.StopPointerDriver();
    frameTimer_.Stop();
    autoSaveTimer_.Stop();
    for (auto& t : parameterTimers_)
        t.Stop();
    game_.Save();
    if (game_.Settings.DELETE_DATA_DUMP)
        host_.DeleteDataDumps();
    Closed = true;
    return true;
}

std::vector<int> LiveConsole::CreatedRows(int side) const {
    std::vector<int> rows;
    const int court = static_cast<int>(std::min<size_t>(TeamOf(side).Court.size(), 5));
    for (int r = 1; r <= court; ++r)
        rows.push_back(r);
    for (int r = 6; r <= 15; ++r)
        rows.push_back(r);
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Inputs

void LiveConsole::PointerDriverMessage(uint32_t lParam, uint32_t wParam) {
    const auto m = console::PointerMessage::FromParams(lParam, wParam);
    SecondPointer(m.x, m.y, m.buttons);
}

void LiveConsole::SecondPointer(int x, int y, uint32_t buttons) {
    view_.pointer = {x, y};
    if (auto run = pointerButtons_.Feed(buttons))
        HomeAction(x, y, *run);
    HomeHover(x, y);
}

void LiveConsole::SystemMouseMove(int x, int y) {
    AwayHover(x, y);
    if (settings_.SYSTEM_MOUSE)
        HomeHover(x, y);
}

void LiveConsole::SystemMousePress(int x, int y, MouseButton button) {
    AwayAction(x, y, button);
    if (settings_.SYSTEM_MOUSE)
        HomeAction(x, y, button);
}

void LiveConsole::HomeHover(int x, int y) {
    view_.home.shotValue = court_.InCourtHalf(chAnywhere, x, y) ? ShotValueText(x, y) : "";
}

void LiveConsole::AwayHover(int x, int y) {
    view_.away.shotValue = court_.InCourtHalf(chAnywhere, x, y) ? ShotValueText(x, y) : "";
}

std::string LiveConsole::ShotValueText(int x, int y) const {
    switch (court_.ShotKindAt(x, y)) {
    case szClose:
        return Tr("Layup");
    case szMidRange:
        return Tr("2 pointer");
    case szThree:
        return Tr("3 pointer");
    case szDunk:
        return Tr("dunk");
    default:
        return "";
    }
}

void LiveConsole::KeyPress(int key, KeyModifiers mods) {
    (void)key;
    if (mods.alt)
        LockOverride = true;
    if (mods.ctrl)
        SecondChanceHeld = true;
}

void LiveConsole::KeyRelease(int key, KeyModifiers mods) {
    SecondChanceHeld = false;
    if (key == keys::Backtab)
        key = keys::Tab;
    if (!ParameterKey(key)) {
        if (key == keys::F(12)) {
            const bool online = game_.Online;
            if (online)
                host_.SetSendingEnabled(false);
            host_.PrintStatistics();
            if (online)
                host_.SetSendingEnabled(true);
        } else if (key == keys::Delete) {
            OpenSetTime();
        } else if (key == keys::Space) {
            OpenSubstitutions();
        } else if (KeyboardMode()) {
            KeyboardKey(key, mods);
        }
    }
    LockOverride = false;
}

void LiveConsole::KeyboardKey(int key, KeyModifiers mods) {
    if (key == keys::F(2)) {
        SubstitutionMode = !SubstitutionMode;
        view_.substitution = SubstitutionMode;
        return;
    }
    for (int side = 1; side <= 2; ++side) {
        const int slot = SlotOfKey(side, key);
        if (slot == 0)
            continue;
        CurrentTeam = side;
        TeamOf(3 - side).ClearSelection();
        ResetRowHighlight(3 - side);
        const int row = RowOfSlot(side, slot);
        if (row == 0)
            return;
        if (row >= 6 && TeamOf(side).ActivePlayer < 0) {
            SubstitutionMode = false;
            view_.substitution = false;
            view_.notOnCourt = true;
            return;
        }
        SelectRow(side, row, MouseButton::Left);
        return;
    }
    if (SubstitutionMode)
        return;
    if (key == keys::F(4)) {
        if (!view_.periodEndButtons)
            ClockStep(2);
        else
            PeriodEndRequest(2);
        return;
    }
    if (key == keys::F(3)) {
        if (!view_.periodEndButtons)
            NextMinute();
        return;
    }
    if (EntriesBlocked())
        return;
    if (key == keys::F(9)) {
        SelectTeamRow(2);
        CurrentTeam = 2;
    } else if (key == keys::F(6)) {
        SelectTeamRow(1);
        CurrentTeam = 1;
    } else if (key == keys::F(10)) {
        Timeout(2);
    } else if (key == keys::F(7)) {
        Timeout(1);
    } else if (key == keys::F(8)) {
        Record(1, evHistoryDelete);
        Record(1, evHistoryUp);
    } else if (key == keys::F(11)) {
        Record(2, evHistoryDelete);
    } else if (CurrentTeam == 1 || CurrentTeam == 2) {
        if (FindShotKey(key)) {
            ShotKey(key, mods.shift);
            ResetRowHighlight(CurrentTeam);
        } else if (const EventKey* e = FindEventKey(key)) {
            if (e->kind == 0)
                ToggleFastBreak(CurrentTeam);
            else
                Record(CurrentTeam, e->kind);
            ResetRowHighlight(CurrentTeam);
        }
    }
}

void LiveConsole::ShotKey(int key, bool made) {
    const console::ShotKey* s = FindShotKey(key);
    const bool vertical = court_.Orientation() == coVertical;
    const int side = CurrentTeam;
    const int* base = side == 1 ? (vertical ? s->homeVertical : s->homeHorizontal)
                                : (vertical ? s->awayVertical : s->awayHorizontal);
    int x = base[0], y = base[1];
    if (s->randomOffset) {
        x += 10 - random_(20);
        y += 10 - random_(20);
    }
    const MouseButton b = made ? MouseButton::Left : MouseButton::Right;
    if (side == 1)
        HomeAction(x, y, b);
    else
        AwayAction(x, y, b);
}

bool LiveConsole::ParameterKey(int key) {
    for (int side = 1; side <= 2; ++side) {
        if (!view_.Side(side).parameterFrameVisible)
            continue;
        const int first = side == 1 ? '1' : '5';
        if (key < first || key > first + 3)
            continue;
        parameterTimers_[side - 1].Stop();
        view_.Side(side).parameterFrameVisible = false;
        if (TGameEvent* ev = game_.EventLog.Find(parameterEvent_[side - 1])) {
            ev->SubEvent = key - '0';
            if (game_.Services.EventLogChanged)
                game_.Services.EventLogChanged(game_);
        }
        return true;
    }
    return false;
}

void LiveConsole::ShowParameterFrame(int side, int32_t eventId) {
    const int s = SideIndex(side);
    parameterEvent_[s - 1] = eventId;
    view_.Side(s).parameterFrameVisible = true;
    parameterTimers_[s - 1].Start();
}

void LiveConsole::PollTimers() {
    frameTimer_.Poll();
    autoSaveTimer_.Poll();
    for (auto& t : parameterTimers_)
        t.Poll();
}

// ---------------------------------------------------------------------------------------------
// Side actions

void LiveConsole::HomeAction(int x, int y, MouseButton button) {
    SideAction(1, x, y, button);
}

void LiveConsole::AwayAction(int x, int y, MouseButton button) {
    SideAction(2, x, y, button);
}

// One table serves both halves: an area a side does not have is empty and never hit, so each
// side's checks keep their own order.
void LiveConsole::SideAction(int side, int x, int y, MouseButton button) {
    view_.notOnCourt = false;
    const bool home = side == 1;
    const SideAreas& areas = home ? HomeAreas() : AwayAreas();
    // An action may rebuild the table, so the click is matched against a copy.
    const std::vector<HitRegion> regions =
        home ? std::vector<HitRegion>(homeRegions_.begin(), homeRegions_.end()) : awayButtons_;
    const CourtHalf half = home ? chHome : chAway;
    if (button == MouseButton::Left) {
        if (home ? HomeTurnoverPanelOpen : AwayTurnoverPanelOpen) {
            if ((home ? kHomeTurnoverPanel : kAwayTurnoverPanel).Contains(x, y)) {
                for (const TurnoverButton& b : home ? HomeTurnoverButtons() : AwayTurnoverButtons())
                    if (b.bounds.Contains(x, y))
                        Record(side, evTurnover, b.subCode);
                InputLocked = false;
                LockOverride = true;
                CloseTurnoverPanel(side);
                return;
            }
            // The home pointer stays on its open panel; the away mouse goes on to the screen.
            if (home)
                return;
        }
        for (const HitRegion& r : regions) {
            if (r.kind == rkEmpty || !r.bounds.Contains(x, y))
                continue;
            if (r.kind == rkAction)
                LeftActionCode(side, r.action);
            else
                NamedClick(side, r.name, MouseButton::Left);
        }
        if (court_.InCourtHalf(half, x, y) && !EntriesBlocked())
            Shot(side, x, y, MouseButton::Left);
        if (areas.freeThrow.Contains(x, y) && !EntriesBlocked())
            FreeThrow(side, true);
        if (areas.fastBreak.Contains(x, y) && !EntriesBlocked())
            ToggleFastBreak(side);
        if (areas.secondChance.Contains(x, y) && !EntriesBlocked())
            ToggleSecondChance(side);
        if (areas.defensePrevious.Contains(x, y))
            TeamOf(side).CycleDefenseMode(-1);
        if (areas.defenseEvent.Contains(x, y))
            Record(side, evDefenseMode, TeamOf(side).DefenseMode);
        if (areas.defenseNext.Contains(x, y))
            TeamOf(side).CycleDefenseMode(1);
        if (areas.historyPageUp.Contains(x, y))
            Record(side, evHistoryPageUp);
        if (areas.historyUp.Contains(x, y))
            Record(side, evHistoryUp);
        if (areas.historyDown.Contains(x, y))
            Record(side, evHistoryDown);
        if (areas.historyPageDown.Contains(x, y))
            Record(side, evHistoryPageDown);
        if (areas.deleteSelected.Contains(x, y) && !EntriesBlocked())
            Record(side, evHistoryDelete);
        if (areas.playerFilter.Contains(x, y))
            PlayerFilter(side);
        if (areas.eventFilter.Contains(x, y))
            EventFilter(side);
        if (areas.selectEventId.Contains(x, y))
            SelectEventId(side);
        if (areas.turnCourt1.Contains(x, y) || areas.turnCourt2.Contains(x, y))
            SetCourtOrientation(court_.Orientation() == coVertical ? coHorizontal : coVertical);
    } else if (button == MouseButton::Right) {
        if (!EntriesBlocked())
            for (const HitRegion& r : regions)
                if (r.kind == rkAction && r.bounds.Contains(x, y))
                    RightActionCode(side, r.action);
        if (court_.InCourtHalf(half, x, y) && !EntriesBlocked())
            Shot(side, x, y, MouseButton::Right);
        if (areas.freeThrow.Contains(x, y) && !EntriesBlocked())
            FreeThrow(side, false);
        if (areas.deleteLast.Contains(x, y) && !EntriesBlocked())
            TeamOf(side).DeleteLastEvent();
        for (const HitRegion& r : regions)
            if (r.kind == rkNamedLabel && r.bounds.Contains(x, y))
                NamedClick(side, r.name, MouseButton::Right);
    } else {
        if (court_.InCourtHalf(half, x, y) && !EntriesBlocked())
            Shot(side, x, y, MouseButton::Middle);
    }
}

void LiveConsole::Record(int side, int32_t kind, int32_t subKind) {
    TeamOf(side).Input(kind, subKind);
}

void LiveConsole::LeftActionCode(int side, int code) {
    switch (code) {
    case evDefensiveRebound:
    case evSteal:
    case evDrawnFoul:
    case evAssist:
    case evError:
    case evOffensiveRebound:
    case evTurnover:
    case evPersonalFoul:
    case evBlock:
    case evTechnicalFoul:
    case evIndirectSteal:
        if (!EntriesBlocked())
            Record(side, code, 0);
        break;
    case evClockTick:
        if (view_.periodEndButtons)
            PeriodEndRequest(side);
        else
            ClockStep(side);
        break;
    case acNextMinute:
        if (view_.periodEndButtons)
            PeriodEndRequest(side);
        else
            NextMinute();
        break;
    case acSave:
        if (!(side == 1 && AutoSaving))
            game_.Save();
        break;
    case acPrint:
        OpenPrintDialog();
        break;
    case acPrintAll:
        PrintAll();
        break;
    case evTimeout:
        if (side != 1 || !EntriesBlocked())
            Timeout(side);
        break;
    case evHistoryUp:
    case evHistoryDown:
    case evHistoryPageUp:
    case evHistoryPageDown:
        Record(side, code);
        break;
    case evHistoryDelete:
        if (!EntriesBlocked())
            Record(side, code);
        break;
    case acPlayerFilter:
        PlayerFilter(side);
        break;
    case acEventFilter:
        EventFilter(side);
        break;
    case acSelectEventId:
        SelectEventId(side);
        break;
    case acNextVariableColumn:
        TeamOf(side).NextVariableColumn();
        RefreshTeam(side);
        break;
    case acTurnCourt:
        SetCourtOrientation(court_.Orientation() == coVertical ? coHorizontal : coVertical);
        break;
    case acExit:
        game_.Save();
        host_.ExitProgram();
        break;
    case evDefenseMode:
        if (side != 1 || !EntriesBlocked())
            Record(side, evDefenseMode, TeamOf(side).DefenseMode);
        break;
    case evBallPossession:
        if (!EntriesBlocked())
            Record(side, evBallPossession);
        break;
    default:
        break;
    }
}

void LiveConsole::RightActionCode(int side, int code) {
    switch (code) {
    case evDrawnFoul:
        Record(side, evDrawnFoul);
        Record(side, evSteal);
        break;
    case evTurnover:
        if (TeamOf(side).ActivePlayer >= 0)
            OpenTurnoverPanel(side);
        break;
    case evPersonalFoul:
        Record(side, evPersonalFoul, fsSecondary);
        break;
    default:
        break;
    }
}

void LiveConsole::NamedClick(int side, const std::string& name, MouseButton button) {
    int team = 0, n = 0;
    const bool left = button == MouseButton::Left;
    if (ParseName(name, "lblCsapat", "JatekosNev_", team, n)) {
        SelectRow(team, n, button);
    } else if (name == "lblCsapat1CsapatP" || name == "lblCsapat2CsapatP") {
        if (left)
            SelectTeamRow(name[9] - '0');
    } else if (ParseName(name, "lblHistoryViewCsapat", "Label_", team, n)) {
        HistoryLineClick(team, n, button);
    } else if (ParseName(name, "imgHistoryViewCsapat", "Image_", team, n)) {
        if (left)
            MarkerClick(team, n);
    } else if (EndsWithNumber(name, "lblHomeTeamAdditionalType", n)) {
        if (left)
            AdditionalTypeClick(1, n);
    } else if (EndsWithNumber(name, "lblAwayTeamAdditionalType", n)) {
        if (left)
            AdditionalTypeClick(2, n);
    } else if (EndsWithNumber(name, "imgHomeTeamFoul", n)) {
        if (left && view_.home.teamFoulPictures >= n)
            OpenPrintDialog();
    } else if (EndsWithNumber(name, "imgAwayTeamFoul", n)) {
        if (left && view_.away.teamFoulPictures >= n)
            OpenPrintDialog();
    } else if (name == "lblPackets") {
        if (left)
            RestartSending();
    } else if (name == "lblAwayFastBreak") {
        if (left)
            ToggleFastBreak(2);
    } else if (name == "lblAwaySecondChance") {
        if (left)
            ToggleSecondChance(2);
    }
    (void)side;
}

// ---------------------------------------------------------------------------------------------
// Entry flow

std::string LiveConsole::JerseyLabel(int side, int row) const {
    if (row < 1 || row > 15)
        return "";
    return view_.Side(side).rows[row].jersey;
}

int LiveConsole::RowOfSlot(int side, int slot) const {
    if (slot < 1 || slot > kKeySlots)
        return 0;
    const int jersey = Slots(side)[slot - 1];
    if (jersey < 0)
        return 0;
    char want[16];
    std::snprintf(want, sizeof want, "%02d", jersey);
    for (int row = 1; row <= 15; ++row) {
        const RowLabels& r = view_.Side(side).rows[row];
        if (!r.exists)
            continue;
        const std::string label = "0" + r.jersey;
        if (label.substr(label.size() - 2) == want)
            return row;
    }
    return 0;
}

void LiveConsole::SelectRow(int side, int row, MouseButton button) {
    TTeam& t = TeamOf(side);
    const bool byName = game_.Settings.OrderByName();
    const RowLabels& labels = view_.Side(side).rows[row];
    const std::string text = byName ? labels.name : labels.jersey;
    if (button == MouseButton::Left) {
        if (row <= 5) {
            t.SetActivePlayerByText(text);
            ResetRowHighlight(side);
            view_.Side(side).highlightedRow = row;
            return;
        }
        const size_t benchIndex = static_cast<size_t>(row - 6);
        if (t.ActivePlayer >= 0 && (settings_.SerialMouse() || SubstitutionMode) &&
            benchIndex < t.Bench.size()) {
            t.SetSubstitutionPlayerByText(text);
            t.Substitute();
            RefreshTeam(side);
            ResetRowHighlight(side);
            SubstitutionMode = false;
            view_.substitution = false;
        }
    } else if (button == MouseButton::Right) {
        if (side == 1 && row >= 6 && static_cast<size_t>(row - 6) >= t.Bench.size() &&
            host_.RunAddPlayer(side))
            RefreshTeam(side);
    }
}

void LiveConsole::SelectTeamRow(int side) {
    ResetRowHighlight(side);
    TeamOf(side).ChooseTeamAsActor();
    view_.Side(side).highlightedRow = 0;
}

void LiveConsole::ResetRowHighlight(int side) {
    view_.Side(side).highlightedRow = -1;
}

void LiveConsole::OpenTurnoverPanel(int side) {
    view_.Side(side).turnoverPanelOpen = true;
    InputLocked = true;
    LockOverride = true;
    if (SideIndex(side) == 1)
        HomeTurnoverPanelOpen = true;
    else
        AwayTurnoverPanelOpen = true;
}

void LiveConsole::CloseTurnoverPanel(int side) {
    view_.Side(side).turnoverPanelOpen = false;
    if (SideIndex(side) == 1)
        HomeTurnoverPanelOpen = false;
    else
        AwayTurnoverPanelOpen = false;
}

void LiveConsole::ToggleFastBreak(int side) {
    TeamOf(side).ToggleFastBreak();
}
void LiveConsole::ToggleSecondChance(int side) {
    TeamOf(side).ToggleSecondChance();
}

void LiveConsole::Shot(int side, int x, int y, MouseButton button) {
    TTeam& t = TeamOf(side);
    const bool made = button != MouseButton::Right;
    ShotMarker& marker = made ? view_.Side(side).made : view_.Side(side).missed;
    if (t.ActivePlayer < 0) {
        marker.visible = false;
        return;
    }
    const ScreenPoint p = court_.ClampMarker(x, y);
    const int half = made ? 4 : 5;
    marker.topLeft = {p.x - half, p.y - half};
    marker.visible = true;
    if (SecondChanceHeld)
        Record(side, evOffensiveRebound);
    const int subKind = ShotSubKind(court_.ShotKindAt(x, y));
    if (subKind != 0) {
        const CourtPoint c = court_.ToCourtCoordinates(x, y);
        t.ProcessEvent(t.Side, made ? evShotMade : evShotMissed, "", "", "", c.along, c.across,
                       subKind);
    }
    if (button == MouseButton::Middle)
        Record(side, evSteal);
}

void LiveConsole::FreeThrow(int side, bool made) {
    if (TeamOf(side).ActivePlayer < 0)
        return;
    Record(side, made ? evShotMade : evShotMissed, skFreeThrow);
}

void LiveConsole::PeriodEndRequest(int side) {
    if (ConfirmPeriodEnd())
        Record(side, evPeriodEnd);
}

void LiveConsole::ClockStep(int side) {
    Record(side, evClockTick, 1);
}

void LiveConsole::NextMinute() {
    game_.AdvanceToNextMinute();
}

void LiveConsole::Timeout(int side) {
    Record(side, evTimeout, game_.CurrentPeriod);
}

void LiveConsole::OpenPrintDialog() {
    const bool online = game_.Online;
    if (online) {
        game_.SendStatusMessage(evDialogOpened);
        host_.SetSendingEnabled(false);
    }
    if (host_.RunPrintDialog())
        host_.WriteDataDumps();
    if (online) {
        host_.SetSendingEnabled(true);
        game_.SendStatusMessage(evDialogClosed);
    }
}

void LiveConsole::PrintAll() {
    const bool online = game_.Online;
    if (online)
        host_.SetSendingEnabled(false);
    host_.PrintAll();
    if (online)
        host_.SetSendingEnabled(true);
}

void LiveConsole::AutoSave() {
    struct Busy {
        LiveConsole& c;
        explicit Busy(LiveConsole& console) : c(console) {
            c.AutoSaving = true;
            c.view_.home.savePictureEnabled = c.view_.away.savePictureEnabled = false;
        }
        ~Busy() {
            c.view_.home.savePictureEnabled = c.view_.away.savePictureEnabled = true;
            c.AutoSaving = false;
        }
    } busy(*this);
    game_.Save();
}

void LiveConsole::SetPacketLabel(const std::string& text, bool red) {
    view_.packets.text = text;
    view_.packets.red = red;
}

std::string LiveConsole::PacketCountsText() const {
    size_t logged = 0, waiting = 0;
    {
        auto lock = const_cast<TGame&>(game_).LockIfOnline();
        logged = game_.EventLog.size();
        waiting = game_.SendQueue.size();
    }
    return Tr("All") + "/" + Tr("To send") + " : " + Num(static_cast<int64_t>(logged)) + " / " +
           Num(static_cast<int64_t>(waiting));
}

void LiveConsole::RestartSending() {
    if (!game_.Online || host_.SendingEnabled())
        return;
    SetPacketLabel("", false);
    host_.SetSendingEnabled(true);
    ShowPacketCounts();
}

void LiveConsole::OpenSetTime() {
    SetTimeValue value(game_.ClockText, game_.GameLength());
    if (!host_.RunSetTime(value))
        return;
    value.Normalise(); // OK leaves the field first
    game_.SendSetTime(value.MessageTime());
}

void LiveConsole::OpenSubstitutions() {
    SubstitutionsEditor dialog(game_.Home(), game_.Away(), homeSlots_, awaySlots_);
    if (host_.RunSubstitutions(dialog) && dialog.OkEnabled())
        dialog.Apply();
    game_.Home().ClearSelection();
    game_.Away().ClearSelection();
    ResetRowHighlight(1);
    ResetRowHighlight(2);
}

void LiveConsole::SetCourtOrientation(CourtOrientation o) {
    for (SideView* s : {&view_.home, &view_.away}) {
        s->made.visible = false;
        s->missed.visible = false;
    }
    court_.SetOrientation(o);
    view_.orientation = o;
}

// ---------------------------------------------------------------------------------------------
// History

void LiveConsole::RedrawHistory(int side) {
    const int s = SideIndex(side);
    TEventHistory& h = History(s);
    const TTeam& team = TeamOf(s);
    const auto rows = h.Table.ShownRows();
    auto& lines = view_.Side(s).history;
    for (size_t k = 0; k < lines.size(); ++k) {
        HistoryLine line;
        if (k < rows.size()) {
            line.eventId = rows[k]->ID;
            line.text = rows[k]->Caption;
            line.bold = rows[k]->ID == h.SelectedEvent;
            if (team.IsMarked(rows[k]->ID)) {
                line.text += "(K)";
                line.marked = true;
            }
        }
        lines[k] = line;
        h.Table.LineIds[k] = line.eventId;
    }
}

void LiveConsole::HistoryLineClick(int side, int line, MouseButton button) {
    if (line < 1 || line > 9)
        return;
    TEventHistory& h = History(side);
    const int32_t id = view_.Side(side).history[line - 1].eventId;
    if (button == MouseButton::Left) {
        h.SelectedEvent = id;
        RedrawHistory(side);
    } else if (button == MouseButton::Right) {
        if (id == -1)
            return;
        h.SelectedEvent = id;
        if (h.FindItem(id) && host_.RunChangeEvent(SideIndex(side), id))
            RefreshTeam(side);
        RedrawHistory(side);
    }
}

void LiveConsole::MarkerClick(int side, int line) {
    if (line < 1 || line > 9)
        return;
    const int32_t id = view_.Side(side).history[line - 1].eventId;
    if (id == -1)
        return;
    TeamOf(side).ToggleEventMark(id);
    RedrawHistory(side);
}

void LiveConsole::PlayerFilter(int side) {
    TTeam& t = TeamOf(side);
    if (t.Filter.PlayerFilter) {
        t.Filter.PlayerFilter = 0;
    } else {
        const TPlayerList players = t.AllPlayersSorted();
        std::vector<std::string> items;
        for (const auto& e : players)
            items.push_back(e.Player.JerseyText() + " " + e.Player.JatekosNev);
        const auto chosen = host_.RunSelectPlayer(t.Record.EgyesuletNev, items);
        if (chosen && *chosen >= 0 && *chosen < static_cast<int>(players.size())) {
            t.Filter.PlayerFilter = 1;
            t.Filter.PlayerID = players[static_cast<size_t>(*chosen)].JatekosID;
        }
    }
    TEventHistory& h = History(side);
    h.Filter = t.Filter;
    h.ApplyFilter();
    RedrawHistory(side);
}

void LiveConsole::EventFilter(int side) {
    TTeam& t = TeamOf(side);
    if (t.Filter.EventFilter) {
        t.Filter.EventFilter = 0;
    } else {
        std::vector<std::string> items;
        for (const auto& [key, kind] : EventFilterChoices())
            items.push_back(Tr(key));
        const auto chosen = host_.RunSelectEvent(items);
        if (chosen && *chosen >= 0 && *chosen < static_cast<int>(items.size())) {
            t.Filter.EventFilter = 1;
            t.Filter.EventKind = EventFilterChoices()[static_cast<size_t>(*chosen)].second;
        }
    }
    TEventHistory& h = History(side);
    h.Filter = t.Filter;
    h.ApplyFilter();
    RedrawHistory(side);
}

void LiveConsole::SelectEventId(int side) {
    const auto text = host_.RunSelectEventId();
    if (!text || text->empty()) // OK stays disabled on an empty field
        return;
    TEventHistory& h = History(side);
    h.SelectByLineNumber(IntOrZero(*text));
    if (h.SelectedEvent != -1)
        h.Table.Locate(h.SelectedEvent);
    RedrawHistory(side);
}

void LiveConsole::AdditionalTypeClick(int side, int n) {
    if (n < 1 || n > 6)
        return;
    const AdditionalTypeLabel& label = view_.Side(side).additionalTypes[n - 1];
    if (!label.visible)
        return;
    TeamOf(side).SetPendingFoulType(label.typeId);
    HideAdditionalTypes(side);
}

// ---------------------------------------------------------------------------------------------
// Console operations called by the model

void LiveConsole::RefreshTeam(int32_t side) {
    const int s = SideIndex(side);
    const TTeam& t = TeamOf(s);
    SideView& v = view_.Side(s);
    v.variableCaption = t.VariableColumnCaption(t.VariableColumn);
    for (int row = 1; row <= 15; ++row)
        v.rows[row] = RowLabels{};
    const size_t court = std::min<size_t>(t.Court.size(), 5);
    for (size_t i = 0; i < court; ++i) {
        v.rows[i + 1].exists = true;
        FillPlayerRow(v.rows[i + 1], t.Court[i], t.VariableColumn);
    }
    for (int row = 6; row <= 15; ++row) {
        v.rows[row].exists = true;
        const size_t i = static_cast<size_t>(row - 6);
        if (i < t.Bench.size())
            FillPlayerRow(v.rows[row], t.Bench[i], t.VariableColumn);
    }
    const TTeamTotals& tt = t.Record.Totals;
    RowLabels& team = v.rows[0];
    team.exists = true;
    team.points = Num(tt.Points);
    team.fieldGoal = Num(t.FieldGoalPercent());
    team.rebounds = Num(static_cast<int64_t>(tt.DefensiveRebounds) + tt.OffensiveRebounds);
    team.assists = Num(tt.Assists);
    team.fouls = Num(tt.PersonalFouls);
    team.ibm = Num(tt.IBM);
    if (tt.Points >= 0 && tt.Points <= 999)
        v.score = Num(tt.Points);
    RefreshDefense(s);
    RefreshTeamFouls(s);
}

void LiveConsole::RefreshDefense(int32_t side) {
    const TTeam& t = TeamOf(side);
    SideView& v = view_.Side(SideIndex(side));
    if (t.DefenseMode >= 0 && t.DefenseMode < static_cast<int32_t>(t.DefenseModes.size()))
        v.defenseMode = t.DefenseModes[static_cast<size_t>(t.DefenseMode)].first;
    else
        v.defenseMode.clear();
}

void LiveConsole::RefreshTeamFouls(int32_t side) {
    view_.Side(SideIndex(side)).teamFoulPictures = std::clamp(TeamOf(side).TeamFouls, 0, 5);
}

void LiveConsole::RefreshScore() {
    for (int s = 1; s <= 2; ++s) {
        const int32_t p = TeamOf(s).Record.Totals.Points;
        if (p >= 0 && p <= 999)
            view_.Side(s).score = Num(p);
    }
}

void LiveConsole::RefreshPassiveAI() {
    const TTeamTotals& h = game_.Home().Record.Totals;
    const TTeamTotals& a = game_.Away().Record.Totals;
    struct Pair {
        int64_t d1, d2;
        const char *homeFirst, *homeSecond; // abbreviations of d1 and d2 for home
        bool visible;
    };
    const Pair pairs[3] = {
        {int64_t{h.Steals} - a.Turnovers, int64_t{h.Turnovers} - a.Steals, "ST", "TO",
         settings_.PASSIVE_AI_1_VISIBLE},
        {int64_t{h.PersonalFouls} - a.DrawnFouls, int64_t{h.DrawnFouls} - a.PersonalFouls, "PF",
         "FA", settings_.PASSIVE_AI_2_VISIBLE},
        {int64_t{h.Blocks} - a.Errors, int64_t{h.Errors} - a.Blocks, "BS", "SR",
         settings_.PASSIVE_AI_3_VISIBLE},
    };
    auto text = [this](int64_t first, const char* firstAbbr, int64_t second,
                       const char* secondAbbr) {
        std::string s;
        if (first != 0)
            s = Num(first) + " " + Tr(firstAbbr);
        if (second != 0)
            s += (s.empty() ? "" : "/") + Num(second) + " " + Tr(secondAbbr);
        return s;
    };
    for (int i = 0; i < 3; ++i) {
        const Pair& p = pairs[i];
        PassiveAIValue& hv = view_.home.passiveAI[i];
        PassiveAIValue& av = view_.away.passiveAI[i];
        if (p.d1 == 0 && p.d2 == 0) {
            hv.visible = av.visible = false;
            continue;
        }
        // The away text names the same differences from the away side.
        hv.text = text(p.d1, p.homeFirst, p.d2, p.homeSecond);
        av.text = text(-p.d1, p.homeSecond, -p.d2, p.homeFirst);
        hv.visible = av.visible = p.visible;
    }
}

std::vector<std::string> LiveConsole::ActiveAIFrameNames(int32_t situation, int32_t side) {
    const std::string same = Num(SideIndex(side));
    const std::string other = Num(3 - SideIndex(side));
    switch (situation) {
    case 1:
        return {"shActiveAIVedoCsapat" + other, "shActiveAITamadoCsapat" + same};
    case 21:
        return {"shActiveAIEladottCsapat" + other};
    case 22:
        return {"shActiveAISzerzettCsapat" + other};
    case 31:
        return {"shActiveAIFoulCsapat" + other};
    case 32:
        return {"shActiveAIKiharcoltCsapat" + other};
    case 41:
        return {"shActiveAIHibaCsapat" + other};
    case 42:
        return {"shActiveAIBlokkCsapat" + other};
    default:
        return {};
    }
}

void LiveConsole::ShowActiveAIPrompt(int32_t situation, int32_t side) {
    view_.activeAIFrames.clear();
    for (const std::string& name : ActiveAIFrameNames(situation, side))
        view_.activeAIFrames.insert(name);
    if (!view_.activeAIFrames.empty())
        frameTimer_.Start();
}

void LiveConsole::ClearActiveAIPrompts() {
    view_.activeAIFrames.clear();
    frameTimer_.Stop();
}

void LiveConsole::ShowAdditionalTypes(int32_t side) {
    auto& labels = view_.Side(SideIndex(side)).additionalTypes;
    for (size_t n = 0; n < labels.size(); ++n) {
        if (n < foulTypes_.size())
            labels[n] = {true, foulTypes_[n].first, foulTypes_[n].second};
        else
            labels[n].visible = false;
    }
}

void LiveConsole::HideAdditionalTypes(int32_t side) {
    for (auto& l : view_.Side(SideIndex(side)).additionalTypes)
        l.visible = false;
}

void LiveConsole::AddHistoryEntry(int32_t side, const std::string& caption,
                                  const TGameEvent& event) {
    const int s = SideIndex(side);
    History(s).AddHistoryEntry(caption, event, Tr("sec"));
    RedrawHistory(s);
}

void LiveConsole::HistoryCommand(int32_t side, int32_t command) {
    const int s = SideIndex(side);
    if (command == evHistoryDelete)
        History(s).DeleteSelectedHistoryEvent(game_, TeamOf(s));
    else
        History(s).Move(command);
    RedrawHistory(s);
}

void LiveConsole::DeleteLastEvent(int32_t side) {
    const int s = SideIndex(side);
    History(s).DeleteLastEvent(game_, TeamOf(s));
    RedrawHistory(s);
}

void LiveConsole::MarkChanged(int32_t side, bool fastBreak, bool on) {
    SideView& v = view_.Side(SideIndex(side));
    (fastBreak ? v.fastBreakRed : v.secondChanceRed) = on;
}

void LiveConsole::ShowClock(int32_t minutes, int32_t seconds) {
    ShowClockPictures(view_.clockPictures, minutes, seconds);
}

void LiveConsole::ShowPeriod(int32_t period) {
    ShowPeriodPicture(view_.clockPictures, period);
}

void LiveConsole::SetPeriodEndButtonsVisible(bool visible) {
    view_.periodEndButtons = visible;
}

void LiveConsole::SetIntermission(bool on) {
    InputLocked = on;
    view_.intermission = on;
}

void LiveConsole::ShowBallPossession(int32_t side) {
    view_.home.ballPossessionColoured = side == 1;
    view_.away.ballPossessionColoured = side == 2;
}

bool LiveConsole::ConfirmOvertime() {
    return host_.ConfirmOvertime();
}
bool LiveConsole::ConfirmPeriodEnd() {
    return host_.ConfirmPeriodEnd();
}

} // namespace th::console
