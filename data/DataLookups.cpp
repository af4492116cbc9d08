// Lookups by server identifier or key, and the schedule's rows.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "model/Player.h"

namespace th {

using namespace sql;

int TdmMain::ClubIdFromWebID(std::string_view webId) {
    auto& q = Prepared("SELECT CsapatID FROM Team WHERE WebID = ? LIMIT 1");
    // The WebID is bound through Field with the same width used when it is saved.
    q.bindValue(0, Field(webId, fieldwidth::WebID));
    Exec(q, "ClubIdFromWebID");
    return FirstValue(q).toInt();
}

PlayerLookup TdmMain::GetJatekosDateFromWebID(std::string_view webId) {
    auto& q = Prepared("SELECT WebID, JatekosRovidNev, JatekosNev, JatekosMezSzam FROM Player"
                       " WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, fieldwidth::WebID));
    Exec(q, "GetJatekosDateFromWebID");
    PlayerLookup r;
    // On a match each text is cut to its field width. With no match the given WebID is kept, cut
    // to its width, and both names become "N/A".
    if (q.next()) {
        r.WebID = TruncateCp1250(S(q.value(0)), fieldwidth::WebID);
        r.JatekosRovidNev = TruncateCp1250(S(q.value(1)), fieldwidth::JatekosRovidNev);
        r.JatekosNev = TruncateCp1250(S(q.value(2)), fieldwidth::JatekosNev);
        r.JatekosMezSzam = q.value(3).toInt();
    } else {
        r.WebID = TruncateCp1250(webId, fieldwidth::WebID);
        r.JatekosRovidNev = r.JatekosNev = "N/A";
    }
    // The result is released so the cached statement can be executed again.
    q.finish();
    return r;
}

void TdmMain::GetJatekosDateFromWebID(std::string_view webId, TPlayer& player) {
    // Only the four looked-up fields of player are overwritten; its other fields stay as they
    // were.
    PlayerLookup found = GetJatekosDateFromWebID(webId);
    player.WebID = std::move(found.WebID);
    player.JatekosRovidNev = std::move(found.JatekosRovidNev);
    player.JatekosNev = std::move(found.JatekosNev);
    player.JatekosMezSzam = found.JatekosMezSzam;
}

std::string TdmMain::PlayerOriginalName(std::string_view webId) {
    auto& q = Prepared("SELECT JatekosEredetiNev FROM Player WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, fieldwidth::WebID));
    Exec(q, "PlayerOriginalName");
    return S(FirstValue(q));
}

std::string TdmMain::ClubOriginalName(std::string_view webId) {
    auto& q = Prepared("SELECT EgyesuletEredetiNev FROM Team WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, fieldwidth::WebID));
    Exec(q, "ClubOriginalName");
    return S(FirstValue(q));
}

std::string TdmMain::LeagueWebIDFromId(int ligaId) {
    auto& q = Prepared("SELECT WebID FROM League WHERE LigaID = ? LIMIT 1");
    q.bindValue(0, ligaId);
    Exec(q, "LeagueWebIDFromId");
    return S(FirstValue(q));
}

std::vector<ScheduleRow> TdmMain::MyTeamGames(int csapatId, std::string_view todayYyyymmdd) {
    // Datum is rearranged to year, month, day by its fixed character positions (day at 1 to 2,
    // month at 4 to 5, year at 7 to 10), so the text comparison follows calendar order. Only games
    // strictly after today are returned.
    auto& q = Prepared(TH_SCHEDULE_SELECT " WHERE (g.HazaiCsapatID = ? OR g.VendegCsapatID = ?)"
                                          " AND substr(g.Datum, 7, 4) || substr(g.Datum, 4, 2) ||"
                                          " substr(g.Datum, 1, 2) > ? ORDER BY g.ID");
    q.bindValue(0, csapatId);
    q.bindValue(1, csapatId);
    q.bindValue(2, Q(todayYyyymmdd));
    Exec(q, "MyTeamGames");
    // SchedulesFrom expects this select's layout: ID at 0, game columns from 1, the note at 14 and
    // the two club names at 15 and 16.
    return SchedulesFrom(q);
}

std::vector<ScheduleRow> TdmMain::Schedule(int ligaId) {
    auto& q = Prepared(TH_SCHEDULE_SELECT " WHERE g.LigaID = ? ORDER BY g.ID");
    q.bindValue(0, ligaId);
    Exec(q, "Schedule");
    return SchedulesFrom(q);
}

} // namespace th
