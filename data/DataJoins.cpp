// Clubs joining leagues and players joining a club's roster in a league.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "model/Player.h"

namespace th {

using namespace sql;

void TdmMain::InsertLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                               std::string_view csapatWebId) {
    // Both identifiers and both WebIDs of the link are stored; BindLeagueClub fixes the positions
    // 0 to 3.
    auto& q = Prepared("INSERT INTO LeagueTeam (LigaID, CsapatID, LigaWebID, CsapatWebID)"
                       " VALUES (?, ?, ?, ?)");
    BindLeagueClub(q, ligaId, csapatId, ligaWebId, csapatWebId);
    Exec(q, "LeagueTeam");
}

void TdmMain::DeleteLeagueClub(int ligaId, int csapatId) {
    // Removing a club from a league also removes its roster entries in that league. Both deletes
    // run in one transaction, so neither is kept if the other fails.
    RunInTransaction([&] {
        for (const char* text : {"DELETE FROM LeagueTeam WHERE LigaID = ? AND CsapatID = ?",
                                 "DELETE FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?"}) {
            auto& q = Prepared(text);
            q.bindValue(0, ligaId);
            q.bindValue(1, csapatId);
            Exec(q, "LeagueTeam");
        }
    });
}

void TdmMain::InsertRosterEntry(int ligaId, int csapatId, int jatekosId, std::string_view ligaWebId,
                                std::string_view csapatWebId, std::string_view jatekosWebId) {
    auto& q = Prepared("INSERT INTO TeamPlayer (LigaID, CsapatID, JatekosID, LigaWebID,"
                       " CsapatWebID, JatekosWebID) VALUES (?, ?, ?, ?, ?, ?)");
    BindRosterEntry(q, ligaId, csapatId, jatekosId, ligaWebId, csapatWebId, jatekosWebId);
    Exec(q, "TeamPlayer");
}

void TdmMain::DeleteRosterEntry(int ligaId, int csapatId, int jatekosId) {
    auto& q =
        Prepared("DELETE FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ? AND JatekosID = ?");
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    q.bindValue(2, jatekosId);
    Exec(q, "TeamPlayer");
}

std::vector<KeyedName> TdmMain::ClubsOfLeague(int ligaId) {
    // This list and ClubsNotInLeague split all clubs by their link to the league, both in CsapatID
    // order.
    return Names("SELECT CsapatID, EgyesuletNev, WebID FROM Team WHERE CsapatID IN"
                 " (SELECT CsapatID FROM LeagueTeam WHERE LigaID = ?) ORDER BY CsapatID",
                 {ligaId});
}

std::vector<KeyedName> TdmMain::ClubsNotInLeague(int ligaId) {
    return Names("SELECT CsapatID, EgyesuletNev, WebID FROM Team WHERE CsapatID NOT IN"
                 " (SELECT CsapatID FROM LeagueTeam WHERE LigaID = ?) ORDER BY CsapatID",
                 {ligaId});
}

std::vector<KeyedName> TdmMain::PlayersOfTeam(int ligaId, int csapatId) {
    return Names("SELECT JatekosID, JatekosNev, WebID FROM Player WHERE JatekosID IN"
                 " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?)"
                 " ORDER BY JatekosID",
                 {ligaId, csapatId});
}

// A player counts as in the league when they are on any club's roster there.
std::vector<KeyedName> TdmMain::PlayersNotInLeague(int ligaId) {
    return Names("SELECT JatekosID, JatekosNev, WebID FROM Player WHERE JatekosID NOT IN"
                 " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ?) ORDER BY JatekosID",
                 {ligaId});
}

std::vector<std::pair<int, PlayerRow>> TdmMain::RosterPlayers(int ligaId, int csapatId) {
    // Column 0 is the key, so PlayerFrom reads the player fields starting at column 1.
    auto& q = Prepared("SELECT JatekosID, " TH_PLAYER_FIELDS " FROM Player WHERE JatekosID IN"
                       " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?)"
                       " ORDER BY JatekosID");
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    Exec(q, "TeamPlayer");
    std::vector<std::pair<int, PlayerRow>> out;
    while (q.next())
        out.emplace_back(q.value(0).toInt(), PlayerFrom(q, 1));
    // The key order from the query is replaced by name collation order.
    collation_.Sort(out, [](const auto& p) -> const std::string& { return p.second.JatekosNev; });
    return out;
}

// Joins a stored player row with the league and club it is rostered in. JatekosEredetiNev is not
// copied into the TPlayer.
TPlayer RosterPlayer(int jatekosId, const PlayerRow& row, int ligaId, int csapatId) {
    TPlayer p;
    p.JatekosOrszagID = row.JatekosOrszagID;
    p.LigaID = ligaId;
    p.CsapatID = csapatId;
    p.JatekosID = jatekosId;
    p.WebID = row.WebID;
    p.JatekosNev = row.JatekosNev;
    p.JatekosRovidNev = row.JatekosRovidNev;
    p.Szuletes = row.Szuletes;
    p.JatekosTestMagassag = row.JatekosTestMagassag;
    p.JatekosSuly = row.JatekosSuly;
    p.JatekosPoszt = row.JatekosPoszt;
    p.JatekosMezSzam = row.JatekosMezSzam;
    return p;
}

} // namespace th
