/*
 * Keeps three parallel vectors (keys, records, team names) aligned by index and sorted by the key
 * order. Add inserts a new key at the same position in all three vectors. For a key already
 * present, it adds the counters into the existing record.
 */
#include "model/stats/SummedPlayers.h"

#include "model/Counters.h"
#include "model/Game.h"
#include "model/PlayerCounters.h"

#include <algorithm>

namespace th {

std::string TSummedPlayers::KeyOf(const TPlayer& r) {
    return r.JatekosNev + "-" + std::to_string(r.LigaID) + "-" + std::to_string(r.CsapatID) + "-" +
           std::to_string(r.JatekosID);
}

void TSummedPlayers::Add(const TPlayer& record, const std::string& team) {
    const std::string key = KeyOf(record);
    // Orders by CompareKeys and breaks its ties by plain string order, so keys that CompareKeys
    // deems equal stay separate. This lets lower_bound plus the equality check find exact matches
    // only.
    const auto less = [](const std::string& a, const std::string& b) {
        const int c = CompareKeys(a, b);
        return c != 0 ? c < 0 : a < b;
    };
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, less);
    const auto at = static_cast<size_t>(it - keys_.begin());
    if (it == keys_.end() || *it != key) {
        keys_.insert(it, key);
        players_.insert(players_.begin() + static_cast<std::ptrdiff_t>(at), record);
        teams_.insert(teams_.begin() + static_cast<std::ptrdiff_t>(at), team);
        return;
    }
    TPlayer& sum = players_[at];
    // Only the first kSummedPlayerCounters entries of kPlayerRecordCounters are summed, each
    // overflow-checked; every other field keeps its value from the first record.
    for (size_t i = 0; i < kSummedPlayerCounters; ++i) {
        const auto field = kPlayerRecordCounters[i];
        CheckedAdd(sum.*field, record.*field);
    }
}

void TSummedPlayers::AddGame(const TGame& game) {
    for (const TTeam* team :
         {static_cast<const TTeam*>(&game.Home()), static_cast<const TTeam*>(&game.Away())}) {
        for (const auto& e : team->Court)
            Add(e.Player, team->Record.EgyesuletNev);
        for (const auto& e : team->Bench)
            Add(e.Player, team->Record.EgyesuletNev);
    }
}

} // namespace th
