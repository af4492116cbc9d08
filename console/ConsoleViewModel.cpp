/*
 * Turns the game's state into the ConsoleView data that the window draws and the tests read. Each
 * Refresh method reads one team or both through TeamOf, which maps a side number to home or away
 * the way SideIndex does, and writes only the matching SideView fields; RefreshTeam also runs
 * RefreshDefense and RefreshTeamFouls, so one full team refresh updates those as well. The Show,
 * Hide and Set methods copy the caller's values into the view, and the three notice methods decide
 * between lasting and passing notices. Captions are translated through the game's "FORM" texts.
 */
#include "console/ConsoleViewModel.h"

#include "common/Texts.h"
#include "console/ClockPictures.h"
#include "model/Game.h"

#include <algorithm>
#include <cstdio>

namespace th::console {

namespace {

std::string Num(int64_t v) {
    return std::to_string(v);
}

// The figures a player row and the team row share (a player's record or the team totals).
template <class Counters>
void FillFigures(RowLabels& r, const Counters& c, int32_t fieldGoalPercent) {
    // The field goal figure is passed in because a player and a team each compute their own
    // percentage.
    r.points = Num(c.Points);
    r.fieldGoal = Num(fieldGoalPercent);
    // Both rebound counts are widened to 64 bits before adding, so the sum cannot overflow; 3
    // defensive and 2 offensive show "5".
    r.rebounds = Num(static_cast<int64_t>(c.DefensiveRebounds) + c.OffensiveRebounds);
    r.assists = Num(c.Assists);
    r.fouls = Num(c.PersonalFouls);
    r.ibm = Num(c.IBM);
}

void FillPlayerRow(RowLabels& r, const TPlayer& p, int32_t variableColumn) {
    r.jersey = p.JerseyText();
    r.name = p.JatekosNev;
    FillFigures(r, p, p.FieldGoalPercent());
    r.variable = p.VariableColumnValue(variableColumn);
}

} // namespace

ConsoleViewModel::ConsoleViewModel(const TGame& game, const ConsoleSettings& settings)
    : game_(game), settings_(settings) {}

const TTeam& ConsoleViewModel::TeamOf(int side) const {
    return SideIndex(side) == 1 ? game_.Home() : game_.Away();
}

std::string ConsoleViewModel::Tr(const std::string& key) const {
    return game_.Translate("FORM", key);
}

void ConsoleViewModel::RefreshTeam(int side) {
    // The side is narrowed to 1 or 2 first, so side 3 refreshes the home part just as side 1 does.
    const int s = SideIndex(side);
    const TTeam& t = TeamOf(s);
    SideView& v = view_.Side(s);
    v.variableCaption = t.VariableColumnCaption(t.VariableColumn);
    // Every player row is reset first, so a player who has left the court or bench keeps no labels
    // from the last refresh.
    for (int row = 1; row <= 15; ++row)
        v.rows[row] = RowLabels{};
    // At most five court players are shown, in rows 1..5; any further court entries are not shown.
    const size_t court = std::min<size_t>(t.Court.size(), 5);
    for (size_t i = 0; i < court; ++i) {
        v.rows[i + 1].exists = true;
        FillPlayerRow(v.rows[i + 1], t.Court[i], t.VariableColumn);
    }
    // Rows 6..15 always exist, even past the end of the bench: with 7 bench players, rows 6..12
    // are filled and rows 13..15 exist with empty labels.
    for (int row = 6; row <= 15; ++row) {
        v.rows[row].exists = true;
        const size_t i = static_cast<size_t>(row - 6);
        if (i < t.Bench.size())
            FillPlayerRow(v.rows[row], t.Bench[i], t.VariableColumn);
    }
    const TTeamTotals& tt = t.Record.Totals;
    RowLabels& team = v.rows[0];
    team.exists = true;
    FillFigures(team, tt, t.FieldGoalPercent());
    // The score text changes only for 0..999; a total outside that range leaves the previous text
    // standing.
    if (tt.Points >= 0 && tt.Points <= 999)
        v.score = Num(tt.Points);
    RefreshDefense(s);
    RefreshTeamFouls(s);
}

void ConsoleViewModel::RefreshDefense(int side) {
    const TTeam& t = TeamOf(side);
    SideView& v = view_.Side(side);
    // DefenseMode is an index into DefenseModes; any index outside it, such as -1, empties the
    // caption rather than bringing back "N/A".
    if (t.DefenseMode >= 0 && t.DefenseMode < static_cast<int32_t>(t.DefenseModes.size()))
        v.defenseMode = t.DefenseModes[static_cast<size_t>(t.DefenseMode)].first;
    else
        v.defenseMode.clear();
}

void ConsoleViewModel::RefreshTeamFouls(int side) {
    // Seven team fouls still show five pictures; a negative count shows none.
    view_.Side(side).teamFoulPictures = std::clamp(TeamOf(side).TeamFouls, 0, 5);
}

void ConsoleViewModel::RefreshScore() {
    for (int s = 1; s <= 2; ++s) {
        const int32_t p = TeamOf(s).Record.Totals.Points;
        // Same 0..999 rule as in RefreshTeam: an out-of-range total keeps the old score text.
        if (p >= 0 && p <= 999)
            view_.Side(s).score = Num(p);
    }
}

void ConsoleViewModel::RefreshPassiveAI() {
    const TTeamTotals& h = game_.Home().Record.Totals;
    const TTeamTotals& a = game_.Away().Record.Totals;
    struct Pair {
        int64_t d1, d2;
        const char *homeFirst, *homeSecond; // abbreviations of d1 and d2 for home
        bool visible;
    };
    // Each pair sets a home count against the away count it answers (home steals against away
    // turnovers and so on), in 64 bits so the differences cannot overflow.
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
        // A zero part is left out, and "/" is added only when a first part exists: first 2 and
        // second -1 give "2 ST/-1 TO" with the abbreviations translated.
        if (first != 0)
            s = Num(first) + " " + Tr(firstAbbr);
        if (second != 0)
            s += Concat(s.empty() ? "" : "/", Num(second), " ", Tr(secondAbbr));
        return s;
    };
    for (int i = 0; i < 3; ++i) {
        const Pair& p = pairs[i];
        PassiveAIValue& hv = view_.home.passiveAI[i];
        PassiveAIValue& av = view_.away.passiveAI[i];
        // With both differences zero the frames are hidden on both sides, and their old texts are
        // kept.
        if (p.d1 == 0 && p.d2 == 0) {
            hv.visible = av.visible = false;
            continue;
        }
        // The away text names the same differences from the away side.
        hv.text = text(p.d1, p.homeFirst, p.d2, p.homeSecond);
        // The away text negates both differences and swaps the abbreviations: home "2 ST/-1 TO"
        // becomes away "-2 TO/1 ST".
        av.text = text(-p.d1, p.homeSecond, -p.d2, p.homeFirst);
        // The settings decide visibility, so a pair with differences can still be hidden.
        hv.visible = av.visible = p.visible;
    }
}

std::vector<std::string> ConsoleViewModel::ActiveAIFrameNames(int32_t situation, int32_t side) {
    // same is the entering side's team as "1" or "2", other the opposite one; situation 21 with
    // side 2 gives "shActiveAIEladottCsapat1".
    const std::string same = Num(SideIndex(side));
    const std::string other = Num(3 - SideIndex(side));
    switch (situation) {
    // Situation 1 lights one frame on each team; every other listed situation lights one frame on
    // the opposing team, and unknown situations light none.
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

bool ConsoleViewModel::ShowActiveAIFrames(int32_t situation, int32_t side) {
    // The set is cleared first, so each call replaces the earlier frames; a situation with no
    // frames leaves none lit.
    view_.activeAIFrames.clear();
    for (const std::string& name : ActiveAIFrameNames(situation, side))
        view_.activeAIFrames.insert(name);
    return !view_.activeAIFrames.empty();
}

void ConsoleViewModel::ShowAdditionalTypes(
    int side, const std::vector<std::pair<std::string, int32_t>>& types) {
    auto& labels = view_.Side(side).additionalTypes;
    for (size_t n = 0; n < labels.size(); ++n) {
        // Only the first six types fit; further types are dropped, and unused labels are hidden
        // but keep their old text and id.
        if (n < types.size())
            labels[n] = {true, types[n].first, types[n].second};
        else
            labels[n].visible = false;
    }
}

void ConsoleViewModel::HideAdditionalTypes(int side) {
    for (auto& l : view_.Side(side).additionalTypes)
        l.visible = false;
}

void ConsoleViewModel::MarkChanged(int side, bool fastBreak, bool on) {
    SideView& v = view_.Side(side);
    (fastBreak ? v.fastBreakRed : v.secondChanceRed) = on;
}

void ConsoleViewModel::ShowClock(int32_t minutes, int32_t seconds) {
    ShowClockPictures(view_.clockPictures, minutes, seconds);
}

void ConsoleViewModel::ShowPeriod(int32_t period) {
    ShowPeriodPicture(view_.clockPictures, period);
}

void ConsoleViewModel::ShowBallPossession(int32_t side) {
    // Any side other than 1 or 2 leaves both teams uncoloured.
    view_.home.ballPossessionColoured = side == 1;
    view_.away.ballPossessionColoured = side == 2;
}

std::string ConsoleViewModel::PacketCountsText() const {
    size_t logged = 0, waiting = 0;
    {
        // Both counts are read under the one lock that LockIfOnline returns, so they belong
        // together; the lock is released before the text is built.
        auto lock = const_cast<TGame&>(game_).LockIfOnline();
        logged = game_.EventLog.size();
        waiting = game_.SendQueue.size();
    }
    return Tr("All") + "/" + Tr("To send") + " : " + Num(static_cast<int64_t>(logged)) + " / " +
           Num(static_cast<int64_t>(waiting));
}

void ConsoleViewModel::SetPacketLabel(const std::string& text, bool red) {
    view_.packets.text = text;
    view_.packets.red = red;
}

void ConsoleViewModel::ShowNotice(const std::string& text, bool lasting) {
    // A passing notice is ignored while a lasting one is shown; a lasting notice replaces whatever
    // is there.
    if (view_.notice.lasting && !lasting)
        return;
    view_.notice = {text, lasting};
}

void ConsoleViewModel::ClearLastingNotice() {
    if (view_.notice.lasting)
        view_.notice = {};
}

void ConsoleViewModel::DismissNotice() {
    if (!view_.notice.lasting)
        view_.notice = {};
}

std::string ConsoleViewModel::ShotValueText(const CourtGeometry& court, int x, int y) const {
    // The zone comes from the court's mask at the screen point, so szNone and any other value give
    // an empty text.
    switch (court.ShotKindAt(x, y)) {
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

std::string ConsoleViewModel::JerseyLabel(int side, int row) const {
    // Only player rows 1..15 are addressable; the team row 0 and anything outside give empty.
    if (row < 1 || row > 15)
        return "";
    return view_.Side(side).rows[row].jersey;
}

int ConsoleViewModel::RowOfSlot(int side, int slot, const KeySlots& slots) const {
    // slot is 1-based over the key slots; a negative jersey in a slot means the slot has no
    // player.
    if (slot < 1 || slot > kKeySlots)
        return 0;
    const int jersey = slots[slot - 1];
    if (jersey < 0)
        return 0;
    char want[16];
    // The slot's jersey is padded to two digits and compared with the last two characters of each
    // row's jersey after a leading "0" is added: jersey 7 gives "07", and row label "7" becomes
    // "07", so they match.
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

} // namespace th::console
