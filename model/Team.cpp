/*
 * Implements a team's side of the console: court and bench lists kept sorted by key, the selected
 * active and substitution players, counters on player records and team totals, and the recording
 * of events. Recording enters through ProcessEvent, which Input and Substitute call; it builds a
 * TGameEvent under the next id, dispatches by kind and ends with Game.Save. Statistic kinds go on
 * to RecordStatisticEvent, where ApplyStatistic updates the team totals and the player or
 * TeamPlayer record together. Efficiency values are then recomputed before the event reaches the
 * history and the game log. AddEventStatistics and RemoveEventStatistics reapply or reverse a
 * logged event's counters.
 */
#include "model/Team.h"

#include "common/Cp1250.h"
#include "model/Counters.h"
#include "model/Game.h"
#include "model/ShootingFigures.h"
#include "model/TeamMessages.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace th {

// ---- TPlayerList ------------------------------------------------------------------------------

size_t TPlayerList::Add(const std::string& key, const TPlayer& player) {
    // Before the entries with an equal key, as the original sorted list inserted.
    auto it =
        std::lower_bound(Items.begin(), Items.end(), key, [](const Entry& e, const std::string& k) {
            return CompareKeys(e.Key, k) < 0;
        });
    // lower_bound with CompareKeys places the entry ahead of equal keys, so the list stays sorted
    // without regard to case; the returned index is where it landed.
    it = Items.insert(it, Entry{key, player});
    return static_cast<size_t>(it - Items.begin());
}

int32_t TPlayerList::IndexOf(const std::string& key) const {
    auto it =
        std::lower_bound(Items.begin(), Items.end(), key, [](const Entry& e, const std::string& k) {
            return CompareKeys(e.Key, k) < 0;
        });
    // Binary search over the order Add keeps. With duplicate keys the first one is found, and a
    // difference only in case still matches.
    if (it == Items.end() || CompareKeys(it->Key, key) != 0)
        return -1;
    return static_cast<int32_t>(it - Items.begin());
}

// Linear search on JatekosID, since the list is sorted by key rather than id; the first match
// wins.
int32_t TPlayerList::IndexOfId(int32_t jatekosId) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Player.JatekosID == jatekosId)
            return static_cast<int32_t>(i);
    return -1;
}

// An index past the end is ignored rather than erased.
void TPlayerList::Delete(size_t index) {
    if (index < Items.size())
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- efficiency -------------------------------------------------------------------------------

namespace {

// Throws CounterOverflow instead of wrapping when a 64-bit result leaves the int32 range.
int32_t ToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw CounterOverflow();
    return static_cast<int32_t>(v);
}

// Sums in 64 bits and converts once at the end, so intermediate sums cannot wrap. The template
// serves TPlayer records and TTeamTotals alike because both name their counters the same way.
template <typename T> int32_t IndexValue(const T& r, TEdition edition) {
    // French formula: 4 per made three, 3 per made two and 2 per made free throw, plus rebounds,
    // blocks, assists and steals, minus every attempt and turnovers. For example, one made three
    // and one missed close shot give 4 - 1 - 1 = 2. Dunks count here through the close counters.
    if (edition == TEdition::French) {
        const int64_t v =
            4 * int64_t(r.ThreeMade) + 3 * (int64_t(r.CloseMade) + r.MidRangeMade) +
            2 * int64_t(r.FreeThrowsMade) + r.OffensiveRebounds + r.DefensiveRebounds + r.Blocks +
            r.Assists + r.Steals - (int64_t(r.ThreeMade) + r.ThreeMissed) -
            (int64_t(r.CloseMade) + r.CloseMissed + r.MidRangeMade + r.MidRangeMissed) -
            (int64_t(r.FreeThrowsMade) + r.FreeThrowsMissed) - r.Turnovers;
        return ToInt32(v);
    }
    // Other editions: points plus rebounds, assists, steals, blocks and drawn fouls, minus missed
    // shots, missed free throws, turnovers and errors. The same made three and missed close shot
    // give 3 - 1 = 2.
    const int64_t v = int64_t(r.Points) + r.DefensiveRebounds + r.OffensiveRebounds + r.Assists +
                      r.Steals + r.Blocks + r.DrawnFouls - r.CloseMissed - r.MidRangeMissed -
                      r.ThreeMissed - r.FreeThrowsMissed - r.Turnovers - r.Errors;
    return ToInt32(v);
}

// Returns the untranslated key that BuildEventCaption hands to Game.Translate; kinds not listed
// give an empty key.
const char* PlayerLabel(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return "védőlepattanó";
    case evSteal:
        return "labdaszerzés";
    case evDrawnFoul:
        return "kiharcolt személyi";
    case evAssist:
        return "gólpassz";
    case evError:
        return "hiba";
    case evOffensiveRebound:
        return "támadólepattanó";
    case evTurnover:
        return "eladott labda";
    case evPersonalFoul:
        return "személyi hiba";
    case evBlock:
        return "blokkolt dobás";
    case evTechnicalFoul:
        return "technikai hiba";
    case evIndirectSteal:
        return "indirect labdaszerzes";
    default:
        return "";
    }
}

// Team keys for TeamEventCaption. Unlike PlayerLabel it also covers timeouts, and unlisted kinds
// give an empty key.
const char* TeamLabel(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return ".p Csapat védőlepattanó";
    case evSteal:
        return ".p Csapat labdaszerzés";
    case evDrawnFoul:
        return ".p Csapat kiharcolt személyi";
    case evAssist:
        return ".p Csapat gólpassz";
    case evError:
        return ".p Csapat hiba";
    case evOffensiveRebound:
        return ".p Csapat támadólepattanó";
    case evTurnover:
        return ".p Csapat eladott labda";
    case evPersonalFoul:
        return ".p Csapat személyi hiba";
    case evBlock:
        return ".p Csapat blokkolt dobás";
    case evTechnicalFoul:
        return ".p Csapat technikai hiba";
    case evIndirectSteal:
        return ".p Csapat indirect labdaszerzés";
    case evTimeout:
        return ".p idokéres";
    default:
        return "";
    }
}

// Keys for made and missed shots by shot kind; an unknown shot kind gives an empty key.
const char* ShotLabel(bool made, int32_t shotKind) {
    switch (shotKind) {
    case skClose:
        return made ? "sikeres közeli" : "sikertelen közeli";
    case skMidRange:
        return made ? "sikeres középtávoli" : "sikertelen középtávoli";
    case skThree:
        return made ? "sikeres távoli" : "sikertelen távoli";
    case skFreeThrow:
        return made ? "sikeres büntető" : "sikertelen büntető";
    case skDunk:
        return made ? "sikeres zsákolás" : "sikertelen zsakolas";
    default:
        return "";
    }
}

// Message code of a player's statistic event; 0 when it sends nothing.
int32_t PlayerCode(int32_t kind) {
    switch (kind) {
    case evShotMade:
        return 1000;
    case evShotMissed:
        return 1001;
    case evDefensiveRebound:
        return 1002;
    case evOffensiveRebound:
        return 1003;
    case evSteal:
        return 1004;
    case evTurnover:
        return 1005;
    case evDrawnFoul:
        return 1006;
    case evPersonalFoul:
        return 1007;
    case evAssist:
        return 1008;
    case evBlock:
        return 1009;
    case evError:
        return 1010;
    case evTechnicalFoul:
        return 1020;
    default:
        return 0;
    }
}

// Team message codes; errors and indirect steals share one code. Shots map to 0, and the team path
// of RecordStatisticEvent returns before a team shot would need a code.
int32_t TeamCode(int32_t kind) {
    switch (kind) {
    case evDefensiveRebound:
        return 2002;
    case evOffensiveRebound:
        return 2003;
    case evSteal:
        return 2004;
    case evTurnover:
        return 2005;
    case evDrawnFoul:
        return 2006;
    case evPersonalFoul:
        return 2007;
    case evAssist:
        return 2008;
    case evBlock:
        return 2009;
    case evError:
    case evIndirectSteal:
        return 2010;
    case evTechnicalFoul:
        return 2020;
    default:
        return 0;
    }
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

bool IsShot(int32_t kind) {
    return kind == evShotMade || kind == evShotMissed;
}

} // namespace

// These free-function forms take the edition explicitly; the TTeam members below pass
// Game.Settings.Edition().
int32_t PlayerIndexValue(const TPlayer& record, TEdition edition) {
    return IndexValue(record, edition);
}

int32_t TeamIndexValue(const TTeamTotals& totals, TEdition edition) {
    return IndexValue(totals, edition);
}

// ---- TTeam ------------------------------------------------------------------------------------

TTeam::TTeam(TGame& game, int32_t side) : Game(game), Side(side) {
    // The team-player record is named with the translated team word, cut to the 60-byte name
    // field. It collects the counters of events credited to the team rather than to a player.
    TeamPlayer.JatekosNev = TruncateCp1250(game.Translate("FORM", "Csapat"), 60);
}

int32_t TTeam::PlayerIndexValue(const TPlayer& record) const {
    return th::PlayerIndexValue(record, Game.Settings.Edition());
}

int32_t TTeam::TeamIndexValue() const {
    return th::TeamIndexValue(Record.Totals, Game.Settings.Edition());
}

// A key is taken when an entry is added, so a change of the name-ordering setting affects only
// entries added afterwards.
std::string TTeam::KeyOf(const TPlayer& player) const {
    return player.SortKey(Game.Settings.OrderByName());
}

void TTeam::AddCourtPlayer(const TPlayer& player) {
    Court.Add(KeyOf(player), player);
}
void TTeam::AddBenchPlayer(const TPlayer& player) {
    Bench.Add(KeyOf(player), player);
}

// Row is 1-based on the court list. The index is looked up again through the entry's key, so with
// duplicate keys it lands on the first such entry. Picking a player always clears TeamActor.
void TTeam::SetActivePlayer(int32_t row) {
    TeamActor = 0;
    if (row >= 1 && row <= static_cast<int32_t>(Court.size()))
        ActivePlayer = Court.IndexOf(KeyOf(Court[static_cast<size_t>(row - 1)]));
    else
        ActivePlayer = -1;
}

void TTeam::SetSubstitutionPlayer(int32_t row) {
    // Bench rows start at 6: row 6 is Bench[0] and row 8 is Bench[2]. Rows below 6 or past the
    // bench clear the selection.
    const int32_t index = row - 6;
    if (row >= 6 && index < static_cast<int32_t>(Bench.size()))
        SubstitutionPlayer = Bench.IndexOf(KeyOf(Bench[static_cast<size_t>(index)]));
    else
        SubstitutionPlayer = -1;
}

// The text is a list key, matched without regard to case; no match gives -1.
void TTeam::SetActivePlayerByText(const std::string& text) {
    TeamActor = 0;
    ActivePlayer = Court.IndexOf(text);
}

void TTeam::SetSubstitutionPlayerByText(const std::string& text) {
    SubstitutionPlayer = Bench.IndexOf(text);
}

// The team as actor and an active player exclude each other: this method clears the player, and
// SetActivePlayer clears the team flag.
void TTeam::ChooseTeamAsActor() {
    ActivePlayer = -1;
    TeamActor = 1;
}

void TTeam::ClearSelection() {
    ActivePlayer = -1;
    SubstitutionPlayer = -1;
}

// Selects the first court entry with that jersey through its 1-based row; false leaves the
// selection as it was.
bool TTeam::SelectJersey(int32_t jersey) {
    for (size_t i = 0; i < Court.size(); ++i)
        if (Court[i].JatekosMezSzam == jersey) {
            SetActivePlayer(static_cast<int32_t>(i) + 1);
            return true;
        }
    return false;
}

bool TTeam::SelectBenchJersey(int32_t jersey) {
    for (size_t i = 0; i < Bench.size(); ++i)
        if (Bench[i].JatekosMezSzam == jersey) {
            SetSubstitutionPlayer(static_cast<int32_t>(i) + 6);
            return true;
        }
    return false;
}

// Returns nullptr when no court player is selected or when the index no longer fits the list.
TPlayer* TTeam::ActivePlayerRecord() {
    if (ActivePlayer < 0 || ActivePlayer >= static_cast<int32_t>(Court.size()))
        return nullptr;
    return &Court[static_cast<size_t>(ActivePlayer)];
}

void TTeam::KepernyoMezokFeltoltese() {
    Game.Console().RefreshTeam(Side);
}
void TTeam::KepernyoMezokFeltolteseDefense() {
    Game.Console().RefreshDefense(Side);
}
void TTeam::KepernyoMezokFeltolteseTeamFoul() {
    Game.Console().RefreshTeamFouls(Side);
}
void TTeam::DeleteLastEvent() {
    Game.Console().DeleteLastEvent(Side);
}

// Searches both lists; if the id is on both, the bench entry is returned.
TPlayer* TTeam::FindPlayer(int32_t jatekosId) {
    TPlayer* found = nullptr;
    const int32_t c = Court.IndexOfId(jatekosId);
    if (c >= 0)
        found = &Court[static_cast<size_t>(c)];
    const int32_t b = Bench.IndexOfId(jatekosId);
    if (b >= 0)
        found = &Bench[static_cast<size_t>(b)];
    return found;
}

// Searches the court first, then the bench, comparing WebIDs byte for byte.
TPlayer* TTeam::FindPlayerByWebID(const std::string& webId) {
    for (auto& e : Court)
        if (e.Player.WebID == webId)
            return &e.Player;
    for (auto& e : Bench)
        if (e.Player.WebID == webId)
            return &e.Player;
    return nullptr;
}

// Builds a fresh list of copies from court and bench; its entries are separate from this team's
// own records.
TPlayerList TTeam::AllPlayersSorted() const {
    TPlayerList all;
    const bool byName = Game.Settings.OrderByName();
    for (const TPlayerList* list : {&Court, &Bench})
        for (const auto& e : *list) {
            char buf[16];
            // Jersey keys get two digits so that text order matches number order up to 99: 7
            // becomes "07" and sorts before "12".
            std::snprintf(buf, sizeof buf, "%02d", e.Player.JatekosMezSzam);
            all.Add(byName ? e.Player.JatekosNev : std::string(buf), e.Player);
        }
    return all;
}

void TTeam::ClearRoster() {
    Court.Clear();
    Bench.Clear();
}

void TTeam::Substitute() {
    if (ActivePlayer < 0 || ActivePlayer >= static_cast<int32_t>(Court.size()) ||
        SubstitutionPlayer < 0 || SubstitutionPlayer >= static_cast<int32_t>(Bench.size()))
        return;
    // Copies are taken first because Delete shifts the lists and the copies are re-added under
    // their keys.
    TPlayer out = Court[static_cast<size_t>(ActivePlayer)];
    TPlayer in = Bench[static_cast<size_t>(SubstitutionPlayer)];
    Court.Delete(static_cast<size_t>(ActivePlayer));
    Bench.Delete(static_cast<size_t>(SubstitutionPlayer));
    // Before the clock first runs, the swap also moves the Starter flag, which WalkPlusMinus reads
    // as the starting five.
    if (Game.ElapsedUnits == 0) {
        in.Starter = 1;
        out.Starter = 0;
    }
    AddCourtPlayer(in);
    AddBenchPlayer(out);
    // The team WebID, the player WebIDs and the JatekosIDs travel in ProcessEvent's teamCode,
    // WebID, y, x and subKind parameters, so the logged substitution's SubKind is the incoming
    // JatekosID.
    ProcessEvent(Side, evSubstitution, Record.WebID, out.WebID, in.WebID, Record.CsapatID,
                 out.JatekosID, in.JatekosID);
    // Re-adding may move entries, so the court selection is cleared rather than left pointing at
    // another player.
    ActivePlayer = -1;
    // From unit 2 on, a slot whose last occupant is the outgoing player gets the incoming id
    // appended, so the slot's last entry names whoever holds it now.
    if (Game.ElapsedUnits > 1)
        for (auto& slot : CourtSlots)
            if (!slot.empty() && slot.back() == out.JatekosID)
                slot.push_back(in.JatekosID);
}

// Records the current period and clock text; always reports one timeout taken.
int32_t TTeam::RequestTimeout() {
    Timeouts.push_back(TTimeout{Game.CurrentPeriod, Game.GameTimeText()});
    return 1;
}

// Removes the latest timeout of that period; next(it).base() is the forward iterator to the same
// element. If the period has no timeout, the list is left alone.
void TTeam::RemoveTimeout(int32_t period) {
    for (auto it = Timeouts.rbegin(); it != Timeouts.rend(); ++it)
        if (it->Period == period) {
            Timeouts.erase(std::next(it).base());
            return;
        }
}

// Wraps both ways: with 3 modes, mode 2 steps up to 0 and mode 0 steps down to 2. Without modes,
// only the defense view is refreshed.
void TTeam::CycleDefenseMode(int32_t direction) {
    const int32_t count = static_cast<int32_t>(DefenseModes.size());
    if (count > 0) {
        if (direction > 0) {
            DefenseMode = DefenseMode + 1 >= count ? 0 : DefenseMode + 1;
        } else {
            DefenseMode = DefenseMode - 1 < 0 ? count - 1 : DefenseMode - 1;
        }
    }
    KepernyoMezokFeltolteseDefense();
}

// Cycles through 0..9, the columns that VariableColumnValue and VariableColumnCaption know.
void TTeam::NextVariableColumn() {
    VariableColumn = VariableColumn >= 9 ? 0 : VariableColumn + 1;
}

// Keys are translated under PRINT; column numbers out of range give empty text.
std::string TTeam::VariableColumnCaption(int32_t column) const {
    static const char* keys[] = {"Perc", "H", "Blk", "As", "KF", "F", "EL", "SzL", "O", "D"};
    if (column < 0 || column > 9)
        return {};
    return Game.Translate("PRINT", keys[column]);
}

// MarkChanged takes true for the fast-break mark and false for the second-chance mark, with the
// new state last.
void TTeam::ToggleFastBreak() {
    FastBreakArmed = FastBreakArmed ? 0 : 1;
    Game.Console().MarkChanged(Side, true, FastBreakArmed != 0);
}

void TTeam::ToggleSecondChance() {
    SecondChanceArmed = SecondChanceArmed ? 0 : 1;
    Game.Console().MarkChanged(Side, false, SecondChanceArmed != 0);
}

bool TTeam::IsMarked(int32_t eventId) const {
    return std::find(MarkedEvents.begin(), MarkedEvents.end(), eventId) != MarkedEvents.end();
}

void TTeam::ToggleEventMark(int32_t eventId) {
    auto it = std::find(MarkedEvents.begin(), MarkedEvents.end(), eventId);
    if (it != MarkedEvents.end())
        MarkedEvents.erase(it);
    else
        MarkedEvents.push_back(eventId);
    // The console asks for code 3000 both ways; the server toggles.
    Game.SendMarkMessage(eventId, false);
}

// Starts the slots over and fills them from the first five court entries in list order, crediting
// each one PlayedTime unit. With fewer than five on court, the remaining slots stay empty.
void TTeam::CreditPlayedTime() {
    for (auto& slot : CourtSlots)
        slot.clear();
    const size_t n = std::min<size_t>(5, Court.size());
    for (size_t i = 0; i < n; ++i) {
        CourtSlots[i].push_back(Court[i].JatekosID);
        Inc(Court[i].PlayedTime);
    }
}

// ---- team figures -----------------------------------------------------------------------------

int32_t TTeam::ClosePercent() const {
    return ShootingFigures<TTeamTotals>::Close(Record.Totals);
}
int32_t TTeam::MidRangePercent() const {
    return ShootingFigures<TTeamTotals>::MidRange(Record.Totals);
}
int32_t TTeam::ThreePercent() const {
    return ShootingFigures<TTeamTotals>::Three(Record.Totals);
}
int32_t TTeam::FreeThrowPercent() const {
    return ShootingFigures<TTeamTotals>::FreeThrow(Record.Totals);
}
int32_t TTeam::TwoPointPercent() const {
    return ShootingFigures<TTeamTotals>::TwoPoint(Record.Totals);
}
int32_t TTeam::FieldGoalPercent() const {
    return ShootingFigures<TTeamTotals>::FieldGoal(Record.Totals);
}
double TTeam::PointsPerAttempt() const {
    return ShootingFigures<TTeamTotals>::PointsPerAttempt(Record.Totals);
}
// Multiplies made by points in 64 bits, throwing CounterOverflow when the product leaves int32.
int32_t TTeam::PointsOf(int32_t made, int32_t points) {
    return ToInt32(int64_t(made) * points);
}
// Free throws are excluded; dunks are inside CloseMade and so count two points each.
int32_t TTeam::FieldGoalPoints() const {
    const auto& t = Record.Totals;
    return ToInt32(2 * int64_t(t.CloseMade) + 2 * int64_t(t.MidRangeMade) +
                   3 * int64_t(t.ThreeMade));
}

// ---- messages and captions --------------------------------------------------------------------

std::string TeamEventMessage(const TTeam& team, int32_t kind, int32_t eventId) {
    const TGame& game = team.Game;
    // The team's own WebID fills the jatekos parameter, and turnovers carry a "&tipus=0" field as
    // player turnovers do.
    return TGame::CutMessage(game.Prefix() + "kod=" + Num(TeamCode(kind)) + "&id=" + Num(eventId) +
                             "&szkod=" + EncodeValue(game.GameCode) +
                             (kind == evTurnover ? "&tipus=0" : "") +
                             "&jatekos=" + EncodeValue(team.Record.WebID) +
                             "&csapat=" + Num(team.Side) + game.TimeStampParam());
}

std::string TTeam::BuildEventMessage(int32_t kind, int32_t eventId, const std::string& webId,
                                     int32_t y, int32_t x, int32_t subKind, bool live) const {
    // Kinds without a player code produce an empty message, which RecordStatisticEvent stores as
    // is, without the score.
    const int32_t code = PlayerCode(kind);
    if (code == 0)
        return {};
    const std::string head = Game.Prefix() + "kod=" + Num(code);
    const std::string idPart = "&id=" + Num(eventId) + "&szkod=" + EncodeValue(Game.GameCode);
    const std::string player = "&jatekos=" + EncodeValue(webId);
    // In live messages, steals, turnovers and personal fouls carry "&tipus=0". SetPendingFoulType
    // later rewrites that field of a personal foul once its type is chosen.
    const std::string tipus0 = live ? "&tipus=0" : "";
    std::string m;
    switch (kind) {
    case evShotMade:
    case evShotMissed:
        m = head + idPart + "&tipus=" + Num(ShotTipus(subKind)) + player;
        // Free throws carry no position; other shots add x and y, whose parameters arrive in y, x
        // order.
        if (subKind != skFreeThrow)
            m += "&x=" + Num(x) + "&y=" + Num(y);
        break;
    case evSteal:
        m = head + idPart + tipus0 + player;
        break;
    case evTurnover:
        m = head + "&subcode=" + Num(subKind) + idPart + tipus0 + player;
        break;
    case evPersonalFoul:
        // Any nonzero sub-kind of a personal foul is sent as subcode 1.
        m = head + "&subcode=" + (subKind != 0 ? "1" : "0") + idPart + tipus0 + player;
        break;
    default:
        m = head + idPart + player;
        break;
    }
    // The timestamp goes last, and CutMessage is applied to the finished text.
    return TGame::CutMessage(m + Game.TimeStampParam());
}

std::string TTeam::BuildEventCaption(int32_t kind, int32_t subKind, const std::string& fullName,
                                     int32_t jersey, int32_t gameTime, bool fastBreak,
                                     bool secondChance) const {
    TPlayer p;
    p.JatekosMezSzam = jersey;
    std::string label;
    if (IsShot(kind)) {
        // Only made shots get markers, second chance before fast break, as in "(SC)(FB)" ahead of
        // the translated shot key.
        if (kind == evShotMade) {
            if (secondChance)
                label += Game.Translate("FORM", "(SC)");
            if (fastBreak)
                label += Game.Translate("FORM", "(FB)");
        }
        label += Game.Translate("FORM", ShotLabel(kind == evShotMade, subKind));
    } else {
        label = Game.Translate("FORM", PlayerLabel(kind));
    }
    // gameTime counts quarter-minutes, so 37 gives minute 9, as in "9.m 7 Alpha: " followed by the
    // label, cut to kCaptionLimit bytes.
    return TruncateCp1250(Num(gameTime / 4) + ".m " + p.JerseyText() + " " + DisplayName(fullName) +
                              ": " + label,
                          kCaptionLimit);
}

// The minute is followed directly by the translated key, with no ".m" and no player.
std::string TTeam::TeamEventCaption(int32_t kind, int32_t gameTime) const {
    return TruncateCp1250(Num(gameTime / 4) + Game.Translate("FORM", TeamLabel(kind)),
                          kCaptionLimit);
}

// ---- counters ---------------------------------------------------------------------------------

void TTeam::ApplyStatistic(TPlayer& record, int32_t kind, int32_t subKind, int32_t sign,
                           bool playerEvent, int32_t teamSide, bool indirectToRecord) {
    (void)teamSide;
    // teamSide plays no part here; every change lands on the team totals and on the given record
    // together.
    TTeamTotals& t = Record.Totals;
    // Adds sign * n to both; for example, reversing a made three passes sign -1 and n 3, taking 3
    // points off each.
    const auto both = [&](int32_t TTeamTotals::*total, int32_t TPlayer::*rec, int64_t n = 1) {
        CheckedAdd(t.*total, sign * n);
        CheckedAdd(record.*rec, sign * n);
    };
    switch (kind) {
    case evDefensiveRebound:
        both(&TTeamTotals::DefensiveRebounds, &TPlayer::DefensiveRebounds);
        break;
    case evSteal:
        both(&TTeamTotals::Steals, &TPlayer::Steals);
        break;
    case evDrawnFoul:
        both(&TTeamTotals::DrawnFouls, &TPlayer::DrawnFouls);
        break;
    case evAssist:
        both(&TTeamTotals::Assists, &TPlayer::Assists);
        break;
    case evError:
        both(&TTeamTotals::Errors, &TPlayer::Errors);
        break;
    case evOffensiveRebound:
        both(&TTeamTotals::OffensiveRebounds, &TPlayer::OffensiveRebounds);
        break;
    case evTurnover:
        both(&TTeamTotals::Turnovers, &TPlayer::Turnovers);
        break;
    case evPersonalFoul:
        both(&TTeamTotals::PersonalFouls, &TPlayer::PersonalFouls);
        break;
    case evBlock:
        both(&TTeamTotals::Blocks, &TPlayer::Blocks);
        break;
    // A technical foul also counts as a personal foul on both the totals and the record.
    case evTechnicalFoul:
        both(&TTeamTotals::TechnicalFouls, &TPlayer::TechnicalFouls);
        both(&TTeamTotals::PersonalFouls, &TPlayer::PersonalFouls);
        break;
    // The team total always moves; the record's INDIRECT value-store entry moves only for a player
    // event that asks for it.
    case evIndirectSteal:
        CheckedAdd(t.IndirectSteals, sign);
        if (playerEvent && indirectToRecord) {
            if (sign > 0)
                record.IncIndirect();
            else
                record.DecIndirect();
        }
        break;
    case evShotMade:
        // Shots count only for player events, so a team record never gets shot counters.
        if (!playerEvent)
            break;
        switch (subKind) {
        case skClose:
            both(&TTeamTotals::CloseMade, &TPlayer::CloseMade);
            both(&TTeamTotals::Points, &TPlayer::Points, 2);
            break;
        case skMidRange:
            both(&TTeamTotals::MidRangeMade, &TPlayer::MidRangeMade);
            both(&TTeamTotals::Points, &TPlayer::Points, 2);
            break;
        case skThree:
            both(&TTeamTotals::ThreeMade, &TPlayer::ThreeMade);
            both(&TTeamTotals::Points, &TPlayer::Points, 3);
            break;
        case skFreeThrow:
            both(&TTeamTotals::FreeThrowsMade, &TPlayer::FreeThrowsMade);
            both(&TTeamTotals::Points, &TPlayer::Points, 1);
            break;
        // Dunks count twice, as close shots and as dunks, and are worth 2 points.
        case skDunk:
            both(&TTeamTotals::CloseMade, &TPlayer::CloseMade);
            both(&TTeamTotals::DunksMade, &TPlayer::DunksMade);
            both(&TTeamTotals::Points, &TPlayer::Points, 2);
            break;
        default:
            break;
        }
        break;
    case evShotMissed:
        if (!playerEvent)
            break;
        switch (subKind) {
        case skClose:
            both(&TTeamTotals::CloseMissed, &TPlayer::CloseMissed);
            both(&TTeamTotals::PointsMissed, &TPlayer::PointsMissed, 2);
            break;
        case skMidRange:
            both(&TTeamTotals::MidRangeMissed, &TPlayer::MidRangeMissed);
            both(&TTeamTotals::PointsMissed, &TPlayer::PointsMissed, 2);
            break;
        case skThree:
            both(&TTeamTotals::ThreeMissed, &TPlayer::ThreeMissed);
            both(&TTeamTotals::PointsMissed, &TPlayer::PointsMissed, 3);
            break;
        // A missed free throw adds no PointsMissed, in line with the 2 or 3 per missed shot that
        // the counter holds.
        case skFreeThrow:
            both(&TTeamTotals::FreeThrowsMissed, &TPlayer::FreeThrowsMissed);
            break;
        case skDunk:
            both(&TTeamTotals::CloseMissed, &TPlayer::CloseMissed);
            both(&TTeamTotals::DunksMissed, &TPlayer::DunksMissed);
            both(&TTeamTotals::PointsMissed, &TPlayer::PointsMissed, 2);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TTeam::RemoveEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                                  int32_t subKind, int32_t kind) {
    // Team events are reversed on TeamPlayer. The kind range relies on the order of the event-kind
    // constants, with technical fouls added separately.
    if (side == sideHomeTeam || side == sideAwayTeam) {
        if ((kind >= evDefensiveRebound && kind <= evBlock) || kind == evTechnicalFoul) {
            ApplyStatistic(TeamPlayer, kind, subKind, -1, false, side, false);
            // Team fouls never drop below 0.
            if (kind == evPersonalFoul && TeamFouls > 0)
                Dec(TeamFouls);
        } else if (kind == evIndirectSteal) {
            Dec(Record.Totals.IndirectSteals);
        } else if (kind == evTimeout) {
            // For a timeout, the sub-kind is taken as the period whose latest timeout is removed.
            RemoveTimeout(subKind);
        }
        TeamPlayer.IBM = PlayerIndexValue(TeamPlayer);
        Record.Totals.IBM = TeamIndexValue();
        KepernyoMezokFeltoltese();
        return;
    }
    // A player no longer on court or bench leaves every counter unchanged.
    TPlayer* player = FindPlayer(playerId);
    if (!player)
        return;
    // Ticks and substitutions change no counters but still recompute IBM and refresh the view.
    if (kind != evClockTick && kind != evSubstitution) {
        ApplyStatistic(*player, kind, subKind, -1, true, side, true);
        if (kind == evShotMade) {
            const int32_t points = ShotPoints(subKind);
            // Fast-break and second-chance points come off according to the event's own flags; a
            // made three with both flags set takes 3 from each total.
            if (fastBreak)
                CheckedAdd(Record.Totals.FastBreakPoints, -points);
            if (secondChance)
                CheckedAdd(Record.Totals.SecondChancePoints, -points);
        }
        if (kind == evPersonalFoul && TeamFouls > 0)
            Dec(TeamFouls);
    }
    player->IBM = PlayerIndexValue(*player);
    Record.Totals.IBM = TeamIndexValue();
    KepernyoMezokFeltoltese();
    Game.Console().RefreshScore();
}

void TTeam::AddEventStatistics(int32_t side, int32_t playerId, bool fastBreak, bool secondChance,
                               int32_t subKind, int32_t kind) {
    (void)fastBreak;
    (void)secondChance;
    // Timeouts are not replayed here; only RequestTimeout adds them.
    if (kind == evTimeout)
        return;
    // Team events are added on TeamPlayer for any kind, and a personal foul also raises the team
    // fouls.
    if (side == sideHomeTeam || side == sideAwayTeam) {
        ApplyStatistic(TeamPlayer, kind, subKind, +1, false, side, false);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
        TeamPlayer.IBM = PlayerIndexValue(TeamPlayer);
        Record.Totals.IBM = TeamIndexValue();
        KepernyoMezokFeltoltese();
        return;
    }
    TPlayer* player = FindPlayer(playerId);
    if (!player)
        return;
    if (kind != evClockTick && kind != evSubstitution) {
        ApplyStatistic(*player, kind, subKind, +1, true, side, true);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
    }
    player->IBM = PlayerIndexValue(*player);
    Record.Totals.IBM = TeamIndexValue();
    KepernyoMezokFeltoltese();
    Game.Console().RefreshScore();
}

// ---- recording --------------------------------------------------------------------------------

void TTeam::Input(int32_t kind, int32_t subKind, int32_t x, int32_t y) {
    // Passes no team code or WebIDs; the position goes on in ProcessEvent's y, x order.
    ProcessEvent(Side, kind, "", "", "", y, x, subKind);
}

// Disarms an armed second chance for the listed kinds and for missed shots other than free throws.
// RecordStatisticEvent disarms it after a made shot and arms it on an offensive rebound.
void TTeam::SecondChanceRule(int32_t kind, int32_t subKind) {
    if (!SecondChanceArmed)
        return;
    switch (kind) {
    case evDefensiveRebound:
    case evSteal:
    case evError:
    case evTurnover:
    case evPersonalFoul:
    case evBlock:
    case evTechnicalFoul:
    case evIndirectSteal:
        ToggleSecondChance();
        break;
    case evShotMissed:
        if (subKind != skFreeThrow)
            ToggleSecondChance();
        break;
    default:
        break;
    }
}

// Maps the kind to a situation number and to the ActiveAI setting that must be on; only then does
// the console show the prompt.
void TTeam::ActiveAIPrompt(int32_t kind, int32_t subKind, bool playerEvent) {
    (void)subKind;
    int32_t situation = 0;
    int setting = 0;
    switch (kind) {
    case evShotMissed:
        situation = 1;
        setting = 1;
        break;
    case evSteal:
        situation = 21;
        setting = 2;
        break;
    case evTurnover:
        situation = 22;
        setting = 2;
        break;
    case evDrawnFoul:
        // A drawn foul prompts only when a player is the actor.
        if (playerEvent) {
            situation = 31;
            setting = 3;
        }
        break;
    case evPersonalFoul:
    case evTechnicalFoul:
        situation = 32;
        setting = 3;
        break;
    case evBlock:
        situation = 41;
        setting = 4;
        break;
    case evError:
        situation = 42;
        setting = 4;
        break;
    default:
        break;
    }
    if (situation != 0 && Game.Settings.ActiveAI(setting))
        Game.Console().ShowActiveAIPrompt(situation, Side);
}

void TTeam::RecordStatisticEvent(TGameEvent& ev, int32_t kind, int32_t subKind, int32_t x,
                                 int32_t y) {
    TConsoleOperations& console = Game.Console();
    if (TeamActor) {
        // Shots need a player: a team shot records nothing.
        if (IsShot(kind))
            return;
        // Team events are stored under Side + 2.
        ev.Side = Side + 2;
        // An offensive rebound arms the second chance; SecondChanceRule below leaves it armed
        // because that kind is not among those it disarms.
        if (kind == evOffensiveRebound && !SecondChanceArmed)
            ToggleSecondChance();
        ApplyStatistic(TeamPlayer, kind, subKind, +1, false, ev.Side, false);
        if (kind == evPersonalFoul)
            Inc(TeamFouls);
        const std::string caption = TeamEventCaption(kind, ev.GameTime);
        ev.Message = TeamEventMessage(*this, kind, ev.EventID);
        SecondChanceRule(kind, subKind);
        TeamPlayer.IBM = PlayerIndexValue(TeamPlayer);
        Record.Totals.IBM = TeamIndexValue();
        ev.Caption = caption;
        // The event goes to the history list, then the console history, then the game log, each
        // time with the finished caption and message.
        Game.HistoryList.Add(ev);
        console.AddHistoryEntry(Side, caption, ev);
        Game.AddEvent(ev);
        ActiveAIPrompt(kind, subKind, false);
        KepernyoMezokFeltoltese();
        console.RefreshScore();
        console.RefreshPassiveAI();
        return;
    }
    TPlayer* player = ActivePlayerRecord();
    if (!player)
        return;
    // Indirect steals are recorded only in the Hebrew edition; in any other edition the call does
    // nothing.
    if (kind == evIndirectSteal && Game.Settings.Edition() != TEdition::Hebrew)
        return;
    ev.PlayerID = player->JatekosID;
    ev.PlayerName = TruncateCp1250(player->JatekosNev, kPlayerNameLimit);
    // The caption is built before the flags change, so its (SC) and (FB) markers show the state at
    // the moment of the shot.
    const std::string caption =
        BuildEventCaption(kind, subKind, player->JatekosNev, player->JatekosMezSzam, ev.GameTime,
                          FastBreakArmed != 0, SecondChanceArmed != 0);
    if (kind == evOffensiveRebound && !SecondChanceArmed)
        ToggleSecondChance();
    ApplyStatistic(*player, kind, subKind, +1, true, Side, true);
    // The foul's id is kept so that a later SetPendingFoulType can fill in its type; meanwhile the
    // console offers the types.
    if (kind == evPersonalFoul) {
        Inc(TeamFouls);
        PendingFoul = ev.EventID;
        console.ShowAdditionalTypes(Side);
    }
    // Armed flags credit the shot's points to the fast-break and second-chance totals and mark the
    // event.
    if (kind == evShotMade) {
        const int32_t points = ShotPoints(subKind);
        if (FastBreakArmed) {
            ev.FastBreak = 1;
            CheckedAdd(Record.Totals.FastBreakPoints, points);
        }
        if (SecondChanceArmed) {
            ev.SecondChance = 1;
            CheckedAdd(Record.Totals.SecondChancePoints, points);
        }
        // Free throws keep the flags so that each throw of a series is credited; any other made
        // shot disarms both.
        if (subKind != skFreeThrow) {
            FastBreakArmed = 0;
            SecondChanceArmed = 0;
            console.MarkChanged(Side, true, false);
            console.MarkChanged(Side, false, false);
        }
    }
    std::string message = BuildEventMessage(kind, ev.EventID, player->WebID, y, x, subKind, true);
    SecondChanceRule(kind, subKind);
    player->IBM = PlayerIndexValue(*player);
    Record.Totals.IBM = TeamIndexValue();
    ev.Caption = caption;
    // Indirect steals stop after the history: no message, no log entry and no refresh.
    if (kind == evIndirectSteal) {
        // Shown in the history, never logged or sent.
        Game.HistoryList.Add(ev);
        console.AddHistoryEntry(Side, caption, ev);
        return;
    }
    // Only a non-empty message gets the score appended.
    if (!message.empty())
        message = Game.WithScore(message);
    ev.Message = message;
    Game.HistoryList.Add(ev);
    console.AddHistoryEntry(Side, caption, ev);
    Game.AddEvent(ev);
    ActiveAIPrompt(kind, subKind, true);
    KepernyoMezokFeltoltese();
    console.RefreshScore();
    console.RefreshPassiveAI();
}

void TTeam::ProcessEvent(int32_t side, int32_t kind, const std::string& teamCode,
                         const std::string& outWebId, const std::string& inWebId, int32_t y,
                         int32_t x, int32_t subKind) {
    // Before the clock is started the first time, only the tick gets through.
    if (!(Game.ElapsedUnits > 0 || (Game.ElapsedUnits == 0 && kind == evClockTick)))
        return;
    TConsoleOperations& console = Game.Console();
    // Every accepted call hides the foul types and drops the pending foul, so a foul type can be
    // given only right after the foul.
    console.HideAdditionalTypes(Side);
    PendingFoul = -1;

    TGameEvent ev;
    // Each accepted call takes a fresh id before dispatch.
    ev.EventID = Game.NextEventId();
    ev.Kind = kind;
    ev.SubKind = subKind;
    ev.Side = side;
    ev.PlayerID = -1;
    ev.GameTime = Game.ElapsedUnits;

    switch (kind) {
    case evHistoryUp:
    case evHistoryDown:
    case evHistoryDelete:
    case evHistoryPageUp:
    case evHistoryPageDown:
        console.HistoryCommand(Side, kind);
        break;
    case evClockTick:
    case evPeriodEnd:
    case evSubstitution:
        if (kind == evClockTick) {
            // ClockTick and PeriodEnd fill in the event; all three kinds are then logged.
            Game.ClockTick(*this, ev);
        } else if (kind == evPeriodEnd) {
            Game.PeriodEnd(ev);
        } else {
            ev.Message = TGame::CutMessage(
                Game.Prefix() + "kod=1011&id=" + Num(ev.EventID) +
                "&szkod=" + EncodeValue(Game.GameCode) + "&jatekosbe=" + EncodeValue(inWebId) +
                "&jatekoski=" + EncodeValue(outWebId) + "&csapat=" + EncodeValue(teamCode) +
                Game.TimeStampParam());
            // Substitutions show the incoming and outgoing names, joined by the translated "<>",
            // in the console history, but are not added to HistoryList.
            ev.Caption = TruncateCp1250(DisplayName(Game.PlayerNameByWebID(inWebId)) + " " +
                                            Game.Translate("FORM", "<>") + " " +
                                            DisplayName(Game.PlayerNameByWebID(outWebId)),
                                        kCaptionLimit);
            console.AddHistoryEntry(Side, ev.Caption, ev);
        }
        Game.AddEvent(ev);
        // Played times go out every 8 units, which is two minutes at four units a minute, and at
        // each period end.
        if ((kind == evClockTick && Game.ElapsedUnits % 8 == 0) || kind == evPeriodEnd)
            Game.SendPlayedTimes();
        break;
    case evTimeout:
        // The timeout list grows before the event is logged under Side + 2, the side team events
        // use.
        RequestTimeout();
        ev.Caption = TeamEventCaption(evTimeout, ev.GameTime);
        ev.Message = TGame::CutMessage(Game.Prefix() + "kod=2011&id=" + Num(ev.EventID) +
                                       "&szkod=" + EncodeValue(Game.GameCode) +
                                       "&csapat=" + Num(Side) + Game.TimeStampParam());
        ev.Side = Side + 2;
        console.AddHistoryEntry(Side, ev.Caption, ev);
        Game.AddEvent(ev);
        break;
    // Ball possession is logged with its message and shown; it gets no caption or history line.
    case evBallPossession:
        ev.Message = TGame::CutMessage(Game.Prefix() + "kod=1050&id=" + Num(ev.EventID) +
                                       "&szkod=" + EncodeValue(Game.GameCode) +
                                       "&csapat=" + Num(Side) + Game.TimeStampParam());
        Game.AddEvent(ev);
        console.ShowBallPossession(Side);
        break;
    case evDefenseMode:
        // The sub-kind is sent as tipus and the team WebID as jatekos.
        ev.Message = TGame::CutMessage(
            Game.Prefix() + "kod=9999&tipus=" + Num(subKind) + "&id=" + Num(ev.EventID) +
            "&szkod=" + EncodeValue(Game.GameCode) + "&jatekos=" + EncodeValue(Record.WebID) +
            "&csapat=" + Num(Side) + Game.TimeStampParam());
        Game.AddEvent(ev);
        break;
    default:
        // Other kinds reach RecordStatisticEvent only if they are statistics or shots; any other
        // kind is just saved.
        if (IsStatisticKind(kind) || IsShot(kind))
            RecordStatisticEvent(ev, kind, subKind, x, y);
        break;
    }
    // Saves after every call that passed the clock gate, history commands included.
    Game.Save();
}

void TTeam::SetPendingFoulType(int32_t type) {
    // There is nothing to do without a pending foul: ProcessEvent sets the value to -1, and this
    // method sets it to 0 once done.
    if (PendingFoul <= 0)
        return;
    TGameEvent* logged = Game.EventLog.Find(PendingFoul);
    if (!logged)
        return;
    TGameEvent updated;
    {
        // The log entry is edited under the game's lock when online, and the copy for the queue is
        // taken before the lock is released.
        auto lock = Game.LockIfOnline();
        std::string& message = logged->Message;
        // "&tipus=0" is 8 characters long. Its first occurrence becomes "&tipus=" plus the type,
        // so type 2 gives "&tipus=2", and the rest of the message follows unchanged.
        const size_t pos = message.find("&tipus=0");
        if (pos != std::string::npos)
            message = TGame::CutMessage(message.substr(0, pos) + "&tipus=" + Num(type) +
                                        message.substr(pos + 8));
        updated = *logged;
    }
    // The history copy of the event gets the new message too.
    if (TGameEvent* shown = Game.HistoryList.Find(PendingFoul))
        shown->Message = updated.Message;
    // The updated copy is queued, and the foul stops being pending.
    Game.QueueEvent(updated);
    PendingFoul = 0;
}

} // namespace th
