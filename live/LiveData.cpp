/*
 * Turns a game into the JSON the live page reads. Each public function reads the game directly and
 * builds one part: GameJson the scoreboard and header, BoxScoreJson both teams' rows through the
 * printed box score's preparation, ShownEvents and EventsJson the history with an id cursor for
 * fetching only newer events, ShotsJson the positioned shots and TextsJson the page's own labels.
 * Translation goes through a TranslateFn that may be empty, in which case the keys themselves are
 * shown. Helpers in the unnamed namespace share the shooting formulas and the roster lookups.
 */
#include "live/LiveData.h"

#include "common/Texts.h"
#include "model/Game.h"
#include "model/ShotPosition.h"
#include "reports/BoxScoreReport.h"
#include "reports/CellRules.h"
#include "reports/ShotCharts.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace th::live {

namespace {

// Text types passed to the translator.
constexpr std::string_view kPrint = "PRINT";
constexpr std::string_view kForm = "FORM";

bool IsTeamRow(const reports::TRowEntry& e) {
    // rfind(' ', 0) == 0 tests that Key starts with a space, which marks the team's own row among
    // the player rows.
    return e.Record && e.Key.rfind(' ', 0) == 0;
}

Json Shooting(int64_t made, int64_t attempts, int32_t percent) {
    return {{"m", made}, {"a", attempts}, {"pct", percent}};
}

// The figures of a box-score row, computed as the printed box score computes them: the player
// formulas over a player record or over the team totals taken as one.
Json Figures(const TPlayer& r) {
    // Sums are taken in int64_t so adding several counters cannot overflow; 3 close and 2
    // mid-range makes with 4 and 1 misses give two 5 and twoAtt 10.
    const int64_t two = int64_t(r.CloseMade) + r.MidRangeMade;
    const int64_t twoAtt = two + r.CloseMissed + r.MidRangeMissed;
    const int64_t threeAtt = int64_t(r.ThreeMade) + r.ThreeMissed;
    return {{"pts", r.Points},
            {"two", Shooting(two, twoAtt, r.TwoPointPercent())},
            {"three", Shooting(r.ThreeMade, threeAtt, r.ThreePercent())},
            {"fg", Shooting(two + r.ThreeMade, twoAtt + threeAtt, r.FieldGoalPercent())},
            {"ft", Shooting(r.FreeThrowsMade, int64_t(r.FreeThrowsMade) + r.FreeThrowsMissed,
                            r.FreeThrowPercent())},
            {"reb",
             {{"d", r.DefensiveRebounds},
              {"o", r.OffensiveRebounds},
              {"t", int64_t(r.DefensiveRebounds) + r.OffensiveRebounds}}},
            {"pf", r.PersonalFouls},
            {"fd", r.DrawnFouls},
            {"st", r.Steals},
            {"to", r.Turnovers},
            {"as", r.Assists},
            {"blk", r.Blocks},
            {"blkr", r.Errors},
            {"dunks", r.DunksMade}};
}

// The valuation column of the base box score: the stored figure in the Hungarian edition, the
// edition's formula elsewhere.
int32_t Valuation(const TPlayer& p, TEdition edition) {
    // The Hungarian edition prints the stored IBM figure; every other edition recomputes the value
    // with its own formula.
    return edition == TEdition::Hungarian ? p.IBM : PlayerIndexValue(p, edition);
}
int32_t TeamValuation(const TTeamTotals& t, TEdition edition) {
    return edition == TEdition::Hungarian ? t.IBM : TeamIndexValue(t, edition);
}

Json TextOrNull(const std::string& text) {
    // An empty text is sent as JSON null rather than "".
    return text.empty() ? Json(nullptr) : Json(text);
}

Json TeamBox(const reports::TBoxTeam& team, const reports::TBoxTeam& other, TEdition edition) {
    Json rows = Json::array();
    // Sums the played time of every row with a record, the team row included, for the minutes cell
    // of the totals.
    int64_t units = 0;
    for (const reports::TRowEntry& e : team.Rows) {
        // Rows with no record are skipped entirely and add no time.
        if (!e.Record)
            continue;
        const TPlayer& p = *e.Record;
        units += p.PlayedTime;
        const bool teamRow = IsTeamRow(e);
        Json row = {{"team", teamRow},
                    {"no", teamRow ? "" : p.JerseyText()},
                    {"name", p.JatekosNev},
                    {"starter", !teamRow && p.Starter != 0},
                    {"min", reports::MinutesCell(p.PlayedTime)}};
        row.update(Figures(p));
        row["val"] = Valuation(p, edition);
        // The team row gets no plus/minus.
        if (!teamRow)
            row["pm"] = p.Index();
        rows.push_back(std::move(row));
    }
    const TTeamTotals& t = team.Totals;
    const TTeamTotals& o = other.Totals;
    Json totals = {{"min", reports::MinutesCell(units)}};
    totals.update(Figures(reports::TotalsAsRecord(t)));
    totals["val"] = TeamValuation(t, edition);
    // Points in the paint count each close make as two points: 7 close makes give 14.
    totals["paint"] = 2 * int64_t(t.CloseMade);
    const int64_t reb = int64_t(t.DefensiveRebounds) + t.OffensiveRebounds;
    // Each share sets the team's rebounds against those available at that end, using the other
    // team's totals; 10 offensive rebounds against 25 opponent defensive rebounds give 10 of 35.
    Json panel = {
        {"asto", TextOrNull(reports::RatioCell(t.Assists, t.Turnovers))},
        {"stto", TextOrNull(reports::RatioCell(t.Steals, t.Turnovers))},
        {"pffd", TextOrNull(reports::RatioCell(t.PersonalFouls, t.DrawnFouls))},
        {"offShare", TextOrNull(reports::SharePercentCell(
                         t.OffensiveRebounds, int64_t(t.OffensiveRebounds) + o.DefensiveRebounds))},
        {"defShare", TextOrNull(reports::SharePercentCell(
                         t.DefensiveRebounds, int64_t(t.DefensiveRebounds) + o.OffensiveRebounds))},
        {"totShare", TextOrNull(reports::SharePercentCell(reb, reb + o.DefensiveRebounds +
                                                                   o.OffensiveRebounds))},
        {"ballRecover", t.IndirectSteals},
        {"fastBreak", t.FastBreakPoints},
        {"secondChance", t.SecondChancePoints}};
    return {{"name", team.Name},
            {"coach", team.Coach},
            {"rows", std::move(rows)},
            {"totals", std::move(totals)},
            {"panel", std::move(panel)}};
}

// "1234" (minutes then seconds) as "12:34".
std::string ClockText(const std::string& digits) {
    // Any text that is not exactly four characters passes through unchanged.
    if (digits.size() != 4)
        return digits;
    return digits.substr(0, 2) + ":" + digits.substr(2);
}

std::string PeriodText(int32_t period, const TranslateFn& translate) {
    auto tr = [&](std::string_view type, std::string_view key) {
        return translate ? translate(type, key) : std::string(key);
    };
    // Period 0 or less gives no text.
    if (period <= 0)
        return "";
    // Periods 1 to 4 read as the number, a dot and a space, then the translated quarter word.
    if (period <= 4)
        return std::to_string(period) + ". " + tr(kPrint, "Negyed");
    const std::string overtime = tr(kPrint, "Hosszabbítás");
    // The first overtime carries no number; period 6 reads as the overtime text followed by " 2",
    // period 7 by " 3".
    return period == 5 ? overtime : overtime + " " + std::to_string(period - 4);
}

Json TeamGame(const TGame& game, const TTeam& team, int32_t score) {
    Json timeouts = Json::array();
    int32_t inPeriod = 0;
    for (const TTimeout& t : team.Timeouts) {
        timeouts.push_back({{"period", t.Period}, {"time", t.TimeText}});
        // Every time-out is listed, but only those of the current period are counted.
        if (t.Period == game.CurrentPeriod)
            ++inPeriod;
    }
    // Side 1 is taken as home for the coach; any other side gets the away coach.
    return {{"name", team.Record.EgyesuletNev},
            {"coach", team.Side == 1 ? game.HomeCoach : game.AwayCoach},
            {"score", score},
            {"fouls", team.TeamFouls},
            {"timeoutsInPeriod", inPeriod},
            {"timeouts", std::move(timeouts)}};
}

// The number after `key` in a message; nothing when absent or unreadable.
std::optional<int32_t> MessageNumber(std::string_view message, std::string_view key) {
    const size_t at = message.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* begin = message.data() + at + key.size();
    const char* end = message.data() + message.size();
    int32_t value = 0;
    // from_chars reads an optional minus sign and decimal digits starting right after the key.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must end the message or be followed by '&': "&hpont=45&vpont=40" gives 45 for
    // "&hpont=", while "&hpont=4x" gives nothing.
    if (ec != std::errc() || (ptr != end && *ptr != '&'))
        return std::nullopt;
    return value;
}

const TPlayer* FindPlayer(const TTeam& team, int32_t id) {
    for (const TPlayerList* list : {&team.Court, &team.Bench})
        for (const auto& e : *list)
            if (e.Player.JatekosID == id)
                return &e.Player;
    return nullptr;
}

const TPlayer* FindByWebID(const TGame& game, const std::string& webId) {
    // An empty web id never matches, so a shot without one gets no player.
    if (webId.empty())
        return nullptr;
    for (const TTeam* team : {&game.Home(), &game.Away()})
        for (const TPlayerList* list : {&team->Court, &team->Bench})
            for (const auto& e : *list)
                if (e.Player.WebID == webId)
                    return &e.Player;
    return nullptr;
}

} // namespace

std::string LanguageTag(std::string_view language) {
    // Any code other than the four listed falls to "en".
    if (language == "HUN")
        return "hu";
    if (language == "HEB")
        return "he";
    if (language == "ITA")
        return "it";
    if (language == "FRA")
        return "fr";
    return "en";
}

bool RightToLeft(std::string_view language) {
    return language == "HEB";
}

Json GameJson(const TGame& game, const TranslateFn& translate) {
    const TScore score = game.Score();
    Json periods = Json::array();
    const auto firstEight = game.PeriodScores();
    // At least four periods are listed; beyond that, every period up to the current one, so
    // CurrentPeriod 6 gives six entries.
    for (int32_t n = 1; n <= std::max(4, game.CurrentPeriod); ++n) {
        // The first eight come from the PeriodScores array; periods beyond eight are asked for one
        // by one.
        const TScore s = n <= 8 ? firstEight[static_cast<size_t>(n - 1)] : game.PeriodScore(n);
        periods.push_back({{"period", n}, {"home", s.Home}, {"away", s.Away}});
    }
    Json referees = Json::array();
    // Referees whose name is empty or only spaces are left out.
    for (const std::string* r : {&game.Referee1, &game.Referee2, &game.Referee3})
        if (r->find_first_not_of(' ') != std::string::npos)
            referees.push_back(*r);
    // intermission is true once the current period has been ended, e.g. CurrentPeriod 2 with
    // PeriodsEnded 2.
    return {{"home", TeamGame(game, game.Home(), score.Home)},
            {"away", TeamGame(game, game.Away(), score.Away)},
            {"period", game.CurrentPeriod},
            {"periodText", PeriodText(game.CurrentPeriod, translate)},
            {"clock", ClockText(game.ClockText)},
            {"played", QuarterMinutesToText(game.ElapsedUnits)},
            {"intermission", game.CurrentPeriod > 0 && game.PeriodsEnded >= game.CurrentPeriod},
            {"periods", std::move(periods)},
            {"venue", game.Stadium},
            {"date", game.Date},
            {"time", game.Time},
            {"referees", std::move(referees)},
            {"spectators", game.Crowd}};
}

Json BoxScoreJson(const TGame& game) {
    reports::TReportSettings settings;
    // Edition and name order follow the game's settings, as the printed box score does.
    settings.Edition = game.Settings.Edition();
    settings.OrderByName = game.Settings.OrderByName();
    const reports::TBoxScoreData data = reports::PrepareBoxScore(game, settings);
    // Each team's box is given the other team's for the rebound shares.
    return {{"home", TeamBox(data.Home, data.Away, settings.Edition)},
            {"away", TeamBox(data.Away, data.Home, settings.Edition)}};
}

Json EventJson(const TGame& game, const TGameEvent& ev) {
    // Clock ticks and period ends belong to neither team and get team 0, which also skips the
    // player lookup.
    const bool gameWide = ev.Kind == evClockTick || ev.Kind == evPeriodEnd;
    const int32_t side = gameWide ? 0 : TeamSideOf(ev.Side);
    Json out = {{"id", ev.EventID},
                {"team", side},
                {"kind", ev.Kind},
                {"sub", ev.SubKind},
                {"time", QuarterMinutesToText(ev.GameTime)},
                {"caption", ev.Caption}};
    const TPlayer* player = side != 0 && ev.PlayerID >= 0
                                ? FindPlayer(side == 1 ? game.Home() : game.Away(), ev.PlayerID)
                                : nullptr;
    // A player found on the roster supplies name and jersey; otherwise the recorded name is used
    // with an empty jersey, and with neither both fields are left out.
    if (player || !ev.PlayerName.empty()) {
        out["player"] = player ? player->JatekosNev : ev.PlayerName;
        out["no"] = player ? player->JerseyText() : "";
    }
    if (ev.Kind == evShotMade || ev.Kind == evShotMissed) {
        // Coordinates start at 0 before they are read from the message.
        int32_t x = 0, y = 0;
        reports::ShotPositionOf(ev.Message, x, y);
        out["x"] = x;
        out["y"] = y;
    }
    const auto home = MessageNumber(ev.Message, "&hpont=");
    const auto away = MessageNumber(ev.Message, "&vpont=");
    // The score is added only when both numbers parse.
    if (home && away)
        out["score"] = {{"home", *home}, {"away", *away}};
    return out;
}

std::vector<const TGameEvent*> ShownEvents(const TGame& game) {
    // Substitutions and time-outs in the log that the history list lacks, kept in log order.
    std::vector<const TGameEvent*> extra;
    for (const TGameEvent& ev : game.EventLog)
        if ((ev.Kind == evSubstitution || ev.Kind == evTimeout) &&
            !game.HistoryList.Contains(ev.EventID))
            extra.push_back(&ev);
    std::vector<const TGameEvent*> out;
    out.reserve(game.HistoryList.size() + extra.size());
    auto next = extra.begin();
    // Merges the extras into the history by event id: before each history event, every extra with
    // a smaller id is emitted. History ids 3 and 7 with extras 5 and 9 give 3, 5, 7, 9, as long as
    // both lists run in ascending id order.
    for (const TGameEvent& ev : game.HistoryList) {
        for (; next != extra.end() && (*next)->EventID < ev.EventID; ++next)
            out.push_back(*next);
        // A loaded game's list also holds game messages no history line shows.
        if (ev.Kind == evClockTick || TeamSideOf(ev.Side) != 0)
            out.push_back(&ev);
    }
    // Extras with ids beyond the last history event go at the end.
    out.insert(out.end(), next, extra.end());
    return out;
}

Json EventsJson(const TGame& game, int64_t since) {
    const std::vector<const TGameEvent*> shown = ShownEvents(game);
    auto from = shown.begin();
    // When since is found, output starts just after it; otherwise it starts at the first event
    // with a greater id. With shown ids 3, 5, 7, 9 and since 6 the result holds 7 and 9; with
    // since above every id it is empty.
    if (since >= 0) {
        from = std::find_if(shown.begin(), shown.end(),
                            [&](const TGameEvent* e) { return e->EventID == since; });
        if (from != shown.end())
            ++from;
        else
            from = std::find_if(shown.begin(), shown.end(),
                                [&](const TGameEvent* e) { return e->EventID > since; });
    }
    Json items = Json::array();
    for (auto it = from; it != shown.end(); ++it)
        items.push_back(EventJson(game, **it));
    return items;
}

Json ShotsJson(const TGame& game) {
    Json shots = Json::array();
    for (const reports::TShot& s : reports::ShotsWithPosition(game)) {
        // The centre is computed on the full-court chart picture whose size is sent under
        // "picture", so the page can scale cx and cy.
        const QPoint c = reports::ShotChartCentre(s, reports::kShotChartCourt);
        Json shot = {{"team", TeamSideOf(s.Side)},
                     {"made", s.Made},
                     {"x", s.X},
                     {"y", s.Y},
                     {"cx", c.x()},
                     {"cy", c.y()},
                     {"time", QuarterMinutesToText(s.GameTime)},
                     {"caption", s.Caption}};
        // Shots are matched to players by web id across both teams' court and bench lists.
        if (const TPlayer* p = FindByWebID(game, s.WebID)) {
            shot["no"] = p->JerseyText();
            shot["player"] = p->JatekosNev;
        }
        shots.push_back(std::move(shot));
    }
    return {{"picture",
             {{"width", reports::kShotChartCourt.width()},
              {"height", reports::kShotChartCourt.height()}}},
            {"shots", std::move(shots)}};
}

Json TextsJson(const TranslateFn& translate, std::string_view language) {
    // Each entry pairs a translator type with a key; the key is also the JSON name the page looks
    // the text up by.
    static const std::pair<std::string_view, std::string_view> kTexts[] = {
        {kPrint, "Live game"},
        {kPrint, "Team fouls"},
        {kPrint, "Csapat"},
        {kForm, "Time outs"},
        {kPrint, "Connection lost, reconnecting"},
        {kPrint, "Box score"},
        {kPrint, "Event list"},
        {kPrint, "Shooting map"},
        {kPrint, "Top:"},
        {kPrint, "Q1-Q2"},
        {kPrint, "Bottom:"},
        {kPrint, "Q3-Q4 (OT)"},
        {kPrint, "made"},
        {kPrint, "missed"},
        {kPrint, "Perc"},
        {kPrint, "Pont"},
        {kPrint, "2-pointers"},
        {kPrint, "3-pointers"},
        {kPrint, "FG"},
        {kPrint, "FTS"},
        {kPrint, "M"},
        {kPrint, "A"},
        {kPrint, "%"},
        {kPrint, "Rebs."},
        {kPrint, "D"},
        {kPrint, "O"},
        {kPrint, "T"},
        {kPrint, "Foults"},
        {kPrint, "F"},
        {kPrint, "KF"},
        {kPrint, "SzL"},
        {kPrint, "EL"},
        {kPrint, "As"},
        {kPrint, "Blocks"},
        {kPrint, "Blk"},
        {kPrint, "H"},
        {kPrint, "VAL"},
        {kPrint, "+/-"},
        {kPrint, "Total"},
        {kPrint, "Points in the paint"},
        {kPrint, "Fast Break"},
        {kPrint, "2nd chance pts."},
        {kPrint, "Ball recover"},
        {kPrint, "AS/TO"},
        {kPrint, "ST/TO"},
        {kPrint, "PF/FD"},
        {kPrint, "Off. Rebs./Missed Shots"},
        {kPrint, "Def. Rebs./Opp. Missed Shots"},
        {kPrint, "Tot. Rebs./All Rebs."},
        {kPrint, "Referees:"},
        {kPrint, "Spectators:"},
        {kPrint, "Played:"},
        {kPrint, "."},
        {kPrint, "Statistics recorded live with Tallyhoop."},
        {kPrint, "Unofficial until confirmed by the league."},
        {kForm, "sec"},
    };
    Json texts = Json::object();
    // Without a translator the key itself becomes the text.
    for (const auto& [type, key] : kTexts)
        texts[std::string(key)] = translate ? translate(type, key) : std::string(key);
    return {{"lang", LanguageTag(language)},
            {"dir", RightToLeft(language) ? "rtl" : "ltr"},
            {"texts", std::move(texts)}};
}

} // namespace th::live
