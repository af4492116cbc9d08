/*
 * Tracks which players of a side are on court while events are replayed. TRosterIndex holds
 * pointers into the game's court and bench lists, so the game must outlive it and those lists must
 * stay unchanged. Starters seeds a five, and ApplySubstitution then swaps one member at a time.
 */
#include "model/stats/CourtFive.h"

#include "model/Game.h"
#include "model/stats/StatsText.h"

namespace th {

namespace {
// Any side other than the two away codes, including an invalid one, yields the home team.
const TTeam& TeamOf(const TGame& game, int32_t side) {
    if (side == sideAway || side == sideAwayTeam)
        return game.Away();
    return game.Home();
}
} // namespace

TRosterIndex::TRosterIndex(const TGame& game) : Game(game) {
    for (const TTeam* team :
         {static_cast<const TTeam*>(&game.Home()), static_cast<const TTeam*>(&game.Away())})
        for (const TPlayerList* list : {&team->Court, &team->Bench})
            for (const auto& entry : *list)
                WebIds.emplace(entry.Player.WebID, &entry.Player);
}

const TPlayer* TRosterIndex::ByWebID(const std::string& webId) const {
    const auto it = WebIds.find(webId);
    return it == WebIds.end() ? nullptr : it->second;
}

const TPlayer* TRosterIndex::ById(int32_t side, int32_t jatekosId) const {
    const TTeam& team = TeamOf(Game, side);
    for (const TPlayerList* list : {&team.Court, &team.Bench})
        for (const auto& entry : *list)
            if (entry.Player.JatekosID == jatekosId)
                return &entry.Player;
    return nullptr;
}

std::vector<const TPlayer*> TRosterIndex::Starters(int32_t side) const {
    const TTeam& team = TeamOf(Game, side);
    std::vector<const TPlayer*> five;
    for (const TPlayerList* list : {&team.Court, &team.Bench})
        for (const auto& entry : *list)
            if (entry.Player.Starter != 0 && five.size() < 5)
                five.push_back(&entry.Player);
    return five;
}

std::string ApplySubstitution(std::vector<const TPlayer*>& five, const TGameEvent& event,
                              const TRosterIndex& roster) {
    const std::string outId = QueryValue(event.Message, "jatekoski");
    const std::string inId = QueryValue(event.Message, "jatekosbe");
    const TPlayer* incoming = roster.ByWebID(inId);
    if (incoming == nullptr)
        return "substitution " + std::to_string(event.EventID) + ": no player with WebID \"" +
               inId + "\" comes in";
    // The first match is replaced in place, so the order of the five is kept. An unknown incoming
    // player has already returned before the five is touched.
    for (const TPlayer*& p : five)
        if (p->WebID == outId) {
            p = incoming;
            return {};
        }
    return "substitution " + std::to_string(event.EventID) + ": player \"" + outId +
           "\" is not on court";
}

} // namespace th
