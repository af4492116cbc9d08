#pragma once

// What the data module's files share: text conversions, the field binders and the column
// lists of the statements. Used inside data/ only.

#include "common/Cp1250.h"
#include "data/DataModule.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace th::sql {

inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A text cut to its field's width, counted in Windows-1250 bytes as the records count it.
inline QString Field(std::string_view s, int width) {
    return Q(TruncateCp1250(s, static_cast<size_t>(width)));
}

inline std::string S(const QVariant& v) {
    return v.toString().toStdString();
}

// The first column of an executed query's first row (invalid when there is none); the query is
// done after.
inline QVariant FirstValue(QSqlQuery& q) {
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

// The first row of an executed query as `read` reads it, or nothing; the query is done after.
template <class Read> auto FirstRow(QSqlQuery& q, Read read) {
    std::optional<decltype(read(q))> r;
    if (q.next())
        r = read(q);
    q.finish();
    return r;
}

// The field binders: the master-data update and the hand edits write a row alike.
void BindClub(QSqlQuery& q, const ClubRow& c);
void BindPlayer(QSqlQuery& q, const PlayerRow& p);
void BindGame(QSqlQuery& q, const GameRow& g);
void BindLeagueClub(QSqlQuery& q, int ligaId, int csapatId, std::string_view ligaWebId,
                    std::string_view csapatWebId);
void BindRosterEntry(QSqlQuery& q, int ligaId, int csapatId, int jatekosId,
                     std::string_view ligaWebId, std::string_view csapatWebId,
                     std::string_view jatekosWebId);

// Readers of the same fields in the binders' order, from column `first` on.
PlayerRow PlayerFrom(const QSqlQuery& q, int first);
GameRow GameFrom(const QSqlQuery& q, int first);
// Rows of kScheduleSelect.
std::vector<ScheduleRow> SchedulesFrom(QSqlQuery& q);

// Column lists in the binders' order.
#define TH_PLAYER_FIELDS                                                                           \
    "WebID, JatekosNev, JatekosRovidNev, Szuletes, JatekosTestMagassag, JatekosSuly,"              \
    " JatekosPoszt, JatekosMezSzam, JatekosOrszagID, JatekosEredetiNev"
#define TH_PLAYER_INSERT                                                                           \
    "INSERT INTO Player (" TH_PLAYER_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
#define TH_PLAYER_UPDATE                                                                           \
    "UPDATE Player SET WebID = ?, JatekosNev = ?, JatekosRovidNev = ?, Szuletes = ?,"              \
    " JatekosTestMagassag = ?, JatekosSuly = ?, JatekosPoszt = ?, JatekosMezSzam = ?,"             \
    " JatekosOrszagID = ?, JatekosEredetiNev = ? WHERE JatekosID = ?"

#define TH_GAME_FIELDS                                                                             \
    "LigaID, LigaWebID, HazaiCsapatID, HazaiCsapatWebID, VendegCsapatID, VendegCsapatWebID,"       \
    " Datum, Nap, Ora, MerkozesKod, Biro1, Biro2, Biro3"
#define TH_GAME_INSERT                                                                             \
    "INSERT INTO Game (" TH_GAME_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
#define TH_GAME_UPDATE                                                                             \
    "UPDATE Game SET LigaID = ?, LigaWebID = ?, HazaiCsapatID = ?, HazaiCsapatWebID = ?,"          \
    " VendegCsapatID = ?, VendegCsapatWebID = ?, Datum = ?, Nap = ?, Ora = ?, MerkozesKod = ?,"    \
    " Biro1 = ?, Biro2 = ?, Biro3 = ? WHERE ID = ?"

#define TH_CLUB_FIELDS                                                                             \
    "WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim, EgyesuletTel,"           \
    " EgyesuletCsarnok, EgyesuletCsarnokTelefon, EgyesuletCsarnokFerohely, EgyesuletElnokNev,"     \
    " EgyesuletTechNev, EgyesuletEredetiNev"
#define TH_CLUB_SET                                                                                \
    "WebID = ?, EgyesuletNev = ?, EgyesuletRovidNev = ?, EgyesuletSzin = ?, EgyesuletCim = ?,"     \
    " EgyesuletTel = ?, EgyesuletCsarnok = ?, EgyesuletCsarnokTelefon = ?,"                        \
    " EgyesuletCsarnokFerohely = ?, EgyesuletElnokNev = ?, EgyesuletTechNev = ?,"                  \
    " EgyesuletEredetiNev = ?"

// A schedule row: the key, the game fields, the note and both club names.
#define TH_SCHEDULE_SELECT                                                                         \
    "SELECT g.ID, g.LigaID, g.LigaWebID, g.HazaiCsapatID, g.HazaiCsapatWebID,"                     \
    " g.VendegCsapatID, g.VendegCsapatWebID, g.Datum, g.Nap, g.Ora, g.MerkozesKod, g.Biro1,"       \
    " g.Biro2, g.Biro3, g.Note,"                                                                   \
    " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.HazaiCsapatID),"                           \
    " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.VendegCsapatID) FROM Game g"

} // namespace th::sql
