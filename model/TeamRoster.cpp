// TTeam: construction, roster and selection, substitution, time-outs, defence modes, marks.

#include "common/Cp1250.h"
#include "model/Counters.h"
#include "model/EventDeletion.h"
#include "model/Game.h"
#include "model/Team.h"

#include <algorithm>
#include <cstdio>

namespace th {

// ---- TPlayerList ------------------------------------------------------------------------------

size_t TPlayerList::Add(const std::string& key, const TPlayer& player) {
    // Before the entries with an equal key, as the original sorted list inserted.
    auto it =
        std::lower_bound(Items.begin(), Items.end(), key, [](const Entry& e, const std::string& k) {
            // Inserts at the lower bound, before any entries with an equal key, so Items stays
            // sorted. The new position is returned.
            return CompareKeys(e.Key, k) < 0;
        });
    it = Items.insert(it, Entry{key, player});
    return static_cast<size_t>(it - Items.begin());
}

// Binary search. It returns the first entry with an exactly equal key, or −1.
int32_t TPlayerList::IndexOf(const std::string& key) const {
    auto it =
        std::lower_bound(Items.begin(), Items.end(), key, [](const Entry& e, const std::string& k) {
            return CompareKeys(e.Key, k) < 0;
        });
    if (it == Items.end() || CompareKeys(it->Key, key) != 0)
        return -1;
    return static_cast<int32_t>(it - Items.begin());
}

// Linear scan. It returns the first entry with that id, or −1.
int32_t TPlayerList::IndexOfId(int32_t jatekosId) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Player.JatekosID == jatekosId)
            return static_cast<int32_t>(i);
    return -1;
}

// An out-of-range index is ignored.
void TPlayerList::Delete(size_t index) {
    if (index < Items.size())
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- TTeam ------------------------------------------------------------------------------------

TTeam::TTeam(TGame& game, int32_t side) : Game(game), Side(side) {
    // TeamPlayer is the record that team-credited statistics go to. Its name is the translated
    // label cut to 60.
    TeamPlayer.JatekosNev = TruncateCp1250(game.Translate("FORM", "Csapat"), 60);
}

std::string TTeam::KeyOf(const TPlayer& player) const {
    return player.SortKey(Game.Settings.OrderByName());
}

void TTeam::AddCourtPlayer(const TPlayer& player) {
    Court.Add(KeyOf(player), player);
}
void TTeam::AddBenchPlayer(const TPlayer& player) {
    Bench.Add(KeyOf(player), player);
}

// row is 1-based, so row 3 is Court[2]. The index is looked up again through the key, so among
// equal keys the first one wins. Choosing a player clears TeamActor.
void TTeam::SetActivePlayer(int32_t row) {
    TeamActor = 0;
    if (row >= 1 && row <= static_cast<int32_t>(Court.size()))
        ActivePlayer = Court.IndexOf(KeyOf(Court[static_cast<size_t>(row - 1)]));
    else
        ActivePlayer = -1;
}

// Bench rows start at 6, so row 6 is Bench[0] and any row below 6 gives −1.
void TTeam::SetSubstitutionPlayer(int32_t row) {
    const int32_t index = row - 6;
    if (row >= 6 && index < static_cast<int32_t>(Bench.size()))
        SubstitutionPlayer = Bench.IndexOf(KeyOf(Bench[static_cast<size_t>(index)]));
    else
        SubstitutionPlayer = -1;
}

void TTeam::SetActivePlayerByText(const std::string& text) {
    TeamActor = 0;
    ActivePlayer = Court.IndexOf(text);
}

void TTeam::SetSubstitutionPlayerByText(const std::string& text) {
    SubstitutionPlayer = Bench.IndexOf(text);
}

void TTeam::ChooseTeamAsActor() {
    ActivePlayer = -1;
    TeamActor = 1;
}

void TTeam::ClearSelection() {
    ActivePlayer = -1;
    SubstitutionPlayer = -1;
}

// Selects the first court player with that jersey by turning its index into a 1-based row.
bool TTeam::SelectJersey(int32_t jersey) {
    for (size_t i = 0; i < Court.size(); ++i)
        if (Court[i].JatekosMezSzam == jersey) {
            SetActivePlayer(static_cast<int32_t>(i) + 1);
            return true;
        }
    return false;
}

// Turns the bench index into a row number by adding 6.
bool TTeam::SelectBenchJersey(int32_t jersey) {
    for (size_t i = 0; i < Bench.size(); ++i)
        if (Bench[i].JatekosMezSzam == jersey) {
            SetSubstitutionPlayer(static_cast<int32_t>(i) + 6);
            return true;
        }
    return false;
}

// Returns null when nothing is selected, when the team is the actor, or when the index is stale.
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
// With a TNullConsole, the game's own lists are changed directly.
void TTeam::DeleteLastEvent() {
    // The console keeps the histories; without one the game's own lists stand in for them.
    if (dynamic_cast<TNullConsole*>(&Game.Console()))
        DeleteNewestTeamEvent(Game, *this);
    else
        Game.Console().DeleteLastEvent(Side);
}

// Both lists are searched, and a bench match overrides a court match with the same id.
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

TPlayer* TTeam::FindPlayerByWebID(const std::string& webId) {
    for (auto& e : Court)
        if (e.Player.WebID == webId)
            return &e.Player;
    for (auto& e : Bench)
        if (e.Player.WebID == webId)
            return &e.Player;
    return nullptr;
}

// The key is the name or the jersey padded to two digits, so 7 becomes "07". Each player goes
// through Add, so the result stays sorted.
TPlayerList TTeam::AllPlayersSorted() const {
    TPlayerList all;
    const bool byName = Game.Settings.OrderByName();
    for (const TPlayerList* list : {&Court, &Bench})
        for (const auto& e : *list) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d", e.Player.JatekosMezSzam);
            all.Add(byName ? e.Player.JatekosNev : std::string(buf), e.Player);
        }
    return all;
}

void TTeam::ClearRoster() {
    Court.Clear();
    Bench.Clear();
}

// Needs valid selections in both lists. Copies are taken before the deletions.
void TTeam::Substitute() {
    if (ActivePlayer < 0 || ActivePlayer >= static_cast<int32_t>(Court.size()) ||
        SubstitutionPlayer < 0 || SubstitutionPlayer >= static_cast<int32_t>(Bench.size()))
        return;
    TPlayer out = Court[static_cast<size_t>(ActivePlayer)];
    TPlayer in = Bench[static_cast<size_t>(SubstitutionPlayer)];
    Court.Delete(static_cast<size_t>(ActivePlayer));
    Bench.Delete(static_cast<size_t>(SubstitutionPlayer));
    // Before the clock starts, the starter flags swap along with the players.
    if (Game.ElapsedUnits == 0) {
        in.Starter = 1;
        out.Starter = 0;
    }
    AddCourtPlayer(in);
    AddBenchPlayer(out);
    // The substitution reuses the integer slots: y carries CsapatID, x the outgoing id and subKind
    // the incoming id.
    ProcessEvent(Side, evSubstitution, Record.WebID, out.WebID, in.WebID, Record.CsapatID,
                 out.JatekosID, in.JatekosID);
    ActivePlayer = -1;
    // After ElapsedUnits 1, a slot whose last id is the outgoing player gets the incoming id. Each
    // slot then lists everyone who filled it since CreditPlayedTime reset it.
    if (Game.ElapsedUnits > 1)
        for (auto& slot : CourtSlots)
            if (!slot.empty() && slot.back() == out.JatekosID)
                slot.push_back(in.JatekosID);
}

// Stores the current period and clock text. The result is always 1.
int32_t TTeam::RequestTimeout() {
    Timeouts.push_back(TTimeout{Game.CurrentPeriod, Game.GameTimeText()});
    return 1;
}

// Removes only the latest time-out of that period. std::next(it).base() is the forward iterator to
// the same element.
void TTeam::RemoveTimeout(int32_t period) {
    for (auto it = Timeouts.rbegin(); it != Timeouts.rend(); ++it)
        if (it->Period == period) {
            Timeouts.erase(std::next(it).base());
            return;
        }
}

// Wraps both ways: with 3 modes, 2 +1 gives 0 and 0 −1 gives 2. With no modes, the value stays the
// same but the defence display still refreshes.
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

void TTeam::NextVariableColumn() {
    // Cycles through 0..9, one value for each caption key below.
    VariableColumn = VariableColumn >= 9 ? 0 : VariableColumn + 1;
}

std::string TTeam::VariableColumnCaption(int32_t column) const {
    static const char* keys[] = {"Perc", "H", "Blk", "As", "KF", "F", "EL", "SzL", "O", "D"};
    if (column < 0 || column > 9)
        return {};
    return Game.Translate("PRINT", keys[column]);
}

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

// Toggles the local mark list but always sends the same message.
void TTeam::ToggleEventMark(int32_t eventId) {
    auto it = std::find(MarkedEvents.begin(), MarkedEvents.end(), eventId);
    if (it != MarkedEvents.end())
        MarkedEvents.erase(it);
    else
        MarkedEvents.push_back(eventId);
    // The console asks for code 3000 both ways; the server toggles.
    Game.SendMarkMessage(eventId, false);
}

// All slots are emptied first. Then the first up to five court entries, in sorted order, each
// start a slot and get one PlayedTime unit.
void TTeam::CreditPlayedTime() {
    for (auto& slot : CourtSlots)
        slot.clear();
    const size_t n = std::min<size_t>(5, Court.size());
    for (size_t i = 0; i < n; ++i) {
        CourtSlots[i].push_back(Court[i].JatekosID);
        Inc(Court[i].PlayedTime);
    }
}

} // namespace th
