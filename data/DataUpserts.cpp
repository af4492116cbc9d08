// The master-data update's insert-or-update by server identifier.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"

namespace th {

using namespace sql;

// bind fills placeholders from 0 in both statements, so updateSql and insertSql must list the same
// columns in the same order. keyIndex is the update's WHERE placeholder, which bind leaves to this
// method.
int TdmMain::Upsert(QSqlQuery& find, const char* updateSql, const char* insertSql, int keyIndex,
                    const std::function<void(QSqlQuery&)>& bind, const char* operation) {
    Exec(find, operation);
    QSqlQuery* q;
    const bool found = find.next();
    const QVariant key = found ? find.value(0) : QVariant();
    // Ends the lookup's active result before the update or insert runs.
    find.finish();
    if (found) {
        q = &Prepared(updateSql);
        q->bindValue(keyIndex, key);
    } else {
        q = &Prepared(insertSql);
    }
    bind(*q);
    Exec(*q, operation);
    // Returns the found key, or the new row's id after an insert. Store methods use it as the
    // local id of the stored row.
    return found ? key.toInt() : q->lastInsertId().toInt();
}

int TdmMain::StoreLeague(std::string_view webId, std::string_view name) {
    auto& find = Prepared("SELECT LigaID FROM League WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(webId, fieldwidth::WebID));
    // Placeholders 0 and 1 are shared by both statements; 2 is the LigaID of the found row.
    return Upsert(
        find, "UPDATE League SET WebID = ?, LigaNev = ? WHERE LigaID = ?",
        "INSERT INTO League (WebID, LigaNev) VALUES (?, ?)", 2,
        [&](QSqlQuery& q) {
            q.bindValue(0, Field(webId, fieldwidth::WebID));
            q.bindValue(1, Field(name, fieldwidth::LigaNev));
        },
        "StoreLeague");
}

int TdmMain::StoreClub(const ClubRow& c) {
    auto& find = Prepared("SELECT CsapatID FROM Team WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(c.WebID, fieldwidth::WebID));
    // The insert takes twelve values, so the update's key placeholder is index 12.
    return Upsert(
        find, "UPDATE Team SET " TH_CLUB_SET " WHERE CsapatID = ?",
        "INSERT INTO Team (" TH_CLUB_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 12,
        [&](QSqlQuery& q) { BindClub(q, c); }, "StoreClub");
}

int TdmMain::StorePlayer(const PlayerRow& p) {
    auto& find = Prepared("SELECT JatekosID FROM Player WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(p.WebID, fieldwidth::WebID));
    return Upsert(
        find, TH_PLAYER_UPDATE, TH_PLAYER_INSERT, 10, [&](QSqlQuery& q) { BindPlayer(q, p); },
        "StorePlayer");
}

// Rows of hand-made clubs or players have no WebID; keying those by the empty identifier
// would make each new one overwrite the previous, so they are found by their local keys.
void TdmMain::StoreLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                              std::string_view csapatWebId) {
    // Both WebIDs must be present to match by WebID; otherwise the local ids are used.
    const bool byWebId = !ligaWebId.empty() && !csapatWebId.empty();
    QSqlQuery* find;
    if (byWebId) {
        find = &Prepared("SELECT rowid FROM LeagueTeam WHERE LigaWebID = ? AND CsapatWebID = ?"
                         " LIMIT 1");
        find->bindValue(0, Field(ligaWebId, fieldwidth::WebID));
        find->bindValue(1, Field(csapatWebId, fieldwidth::WebID));
    } else {
        find = &Prepared("SELECT rowid FROM LeagueTeam WHERE LigaID = ? AND CsapatID = ? LIMIT 1");
        find->bindValue(0, ligaId);
        find->bindValue(1, csapatId);
    }
    // The rowid found is the update key at index 4. The returned id is not needed here.
    Upsert(
        *find,
        "UPDATE LeagueTeam SET LigaID = ?, CsapatID = ?, LigaWebID = ?, CsapatWebID = ?"
        " WHERE rowid = ?",
        "INSERT INTO LeagueTeam (LigaID, CsapatID, LigaWebID, CsapatWebID) VALUES (?, ?, ?, ?)", 4,
        [&](QSqlQuery& q) { BindLeagueClub(q, ligaId, csapatId, ligaWebId, csapatWebId); },
        "StoreLeagueClub");
}

void TdmMain::StoreRosterEntry(int ligaId, int csapatId, int jatekosId, std::string_view ligaWebId,
                               std::string_view csapatWebId, std::string_view jatekosWebId) {
    // All three WebIDs are needed to match by WebID; a single empty one switches to the local ids.
    const bool byWebId = !ligaWebId.empty() && !csapatWebId.empty() && !jatekosWebId.empty();
    QSqlQuery* find;
    if (byWebId) {
        find = &Prepared("SELECT rowid FROM TeamPlayer WHERE LigaWebID = ? AND CsapatWebID = ?"
                         " AND JatekosWebID = ? LIMIT 1");
        find->bindValue(0, Field(ligaWebId, fieldwidth::WebID));
        find->bindValue(1, Field(csapatWebId, fieldwidth::WebID));
        find->bindValue(2, Field(jatekosWebId, fieldwidth::WebID));
    } else {
        find = &Prepared("SELECT rowid FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?"
                         " AND JatekosID = ? LIMIT 1");
        find->bindValue(0, ligaId);
        find->bindValue(1, csapatId);
        find->bindValue(2, jatekosId);
    }
    Upsert(
        *find,
        "UPDATE TeamPlayer SET LigaID = ?, CsapatID = ?, JatekosID = ?, LigaWebID = ?,"
        " CsapatWebID = ?, JatekosWebID = ? WHERE rowid = ?",
        "INSERT INTO TeamPlayer (LigaID, CsapatID, JatekosID, LigaWebID, CsapatWebID,"
        " JatekosWebID) VALUES (?, ?, ?, ?, ?, ?)",
        6,
        [&](QSqlQuery& q) {
            BindRosterEntry(q, ligaId, csapatId, jatekosId, ligaWebId, csapatWebId, jatekosWebId);
        },
        "StoreRosterEntry");
}

void TdmMain::StoreGame(const GameRow& g) {
    // The three referees are registered as staff of type "B" before the game row is written.
    StoreStaff(g.Biro1, "B");
    StoreStaff(g.Biro2, "B");
    StoreStaff(g.Biro3, "B");
    // Games are matched by their game code, not by a WebID.
    auto& find = Prepared("SELECT ID FROM Game WHERE MerkozesKod = ? LIMIT 1");
    find.bindValue(0, Field(g.MerkozesKod, fieldwidth::MerkozesKod));
    Upsert(
        find, TH_GAME_UPDATE, TH_GAME_INSERT, 13, [&](QSqlQuery& q) { BindGame(q, g); },
        "StoreGame");
}

void TdmMain::StoreStaff(std::string_view name, std::string_view type) {
    // Both fields are the key: finding the row means there is nothing to change.
    auto& q = Prepared("INSERT OR IGNORE INTO Staff (Name, Type) VALUES (?, ?)");
    q.bindValue(0, Field(name, fieldwidth::StaffName));
    q.bindValue(1, Field(type, fieldwidth::StaffType));
    Exec(q, "StoreStaff");
}

} // namespace th
