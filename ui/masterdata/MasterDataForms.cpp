#include "ui/masterdata/MasterDataForms.h"

#include "data/Messages.h"

#include <cctype>
#include <cstdio>

namespace th::ui {

namespace {

bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c))
            return false;
    return true;
}

} // namespace

TPlayerFormData NewPlayerData(const std::tm& today) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d", today.tm_year + 1900, today.tm_mon + 1,
                  today.tm_mday);
    TPlayerFormData data;
    data.row.Szuletes = text;
    return data;
}

std::string PlayerWebIdFromTime(const std::tm& now) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%d%02d%02d", now.tm_mday, now.tm_hour, now.tm_min,
                  now.tm_sec);
    return text;
}

std::string DigitsOnly(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isdigit(c))
            out += char(c);
    return out;
}

const std::string* ValidatePlayer(const PlayerRow& p) {
    if (Blank(p.JatekosNev))
        return &msgPlayerNameRequired;
    if (p.Szuletes.empty())
        return &msgPlayerBirthRequired;
    return nullptr;
}

const std::string* ValidateClub(const ClubRow& c) {
    return Blank(c.EgyesuletNev) ? &msgClubNameRequired : nullptr;
}

const std::string* ValidateLeague(const LeagueRow& l) {
    return Blank(l.LigaNev) ? &msgLeagueNameRequired : nullptr;
}

const std::string* ValidateGame(const GameRow& g) {
    if (g.LigaID <= 0)
        return &msgLeagueRequired;
    if (g.HazaiCsapatID <= 0)
        return &msgHomeTeamRequired;
    if (g.VendegCsapatID <= 0)
        return &msgAwayTeamRequired;
    return nullptr;
}

const std::string* SavePlayerForm(TdmMain& store, TPlayerFormData& data, const std::tm& now) {
    if (const std::string* failed = ValidatePlayer(data.row))
        return failed;
    PlayerRow row = data.row;
    if (row.WebID.empty())
        row.WebID = PlayerWebIdFromTime(now);
    data.JatekosID = store.SavePlayer(data.JatekosID, row);
    data.row = std::move(row);
    return nullptr;
}

const TListSpec& ListSpec(TListKind kind) {
    static const TListSpec players{"frmNewPlayer",
                                   "Játékos",
                                   "JatekosID",
                                   "Player",
                                   {{"JatekosNev", "JatekosNev"},
                                    {"JatekosRovidNev", "JatekosRovidNev"},
                                    {"Szuletes", "Szuletes"},
                                    {"JatekosTestMagassag", "JatekosTestMagassag"},
                                    {"JatekosSuly", "JatekosSuly"},
                                    {"JatekosPoszt", "JatekosPoszt"},
                                    {"JatekosMezSzam", "JatekosMezSzam"}},
                                   0,
                                   "JatekosNev"};
    static const TListSpec clubs{"frmNewTeam",
                                 "Egyesület",
                                 "CsapatID",
                                 "Team",
                                 {{"EgyesuletNev", "EgyesuletNev"},
                                  {"EgyesuletSzin", "EgyesuletSzin"},
                                  {"EgyesuletEdzoNev", "EgyesuletEdzoNev"},
                                  {"EgyesuletRovidNev", "EgyesuletRovidNev"},
                                  {"EgyesuletCsarnok", "EgyesuletCsarnok"},
                                  {"EgyesuletCsarnokTelefon", "EgyesuletCsarnokTelefon"},
                                  {"EgyesuletCsarnokFerohely", "EgyesuletCsarnokFerohely"}},
                                 0,
                                 "EgyesuletNev"};
    static const TListSpec leagues{
        "frmNewLiga",
        "Liga",
        "LigaID",
        "League",
        {{"LigaNev", "LigaNev"}, {"MusorLetezik", "MusorLetezik", false}},
        -1,
        "LigaID"};
    static const TListSpec games{"frmGameList",
                                 "Musor",
                                 "g.ID",
                                 "Game g LEFT JOIN League l ON l.LigaID = g.LigaID"
                                 " LEFT JOIN Team h ON h.CsapatID = g.HazaiCsapatID"
                                 " LEFT JOIN Team v ON v.CsapatID = g.VendegCsapatID",
                                 {{"g.Datum", "Datum"},
                                  {"g.Nap", "Nap"},
                                  {"g.Ora", "Ora"},
                                  {"g.MerkozesKod", "MerkozesKod"},
                                  {"l.LigaNev", "MerkozesLigaNev"},
                                  {"h.EgyesuletNev", "MerkozesHazaiCsapatNev"},
                                  {"v.EgyesuletNev", "MerkozesVendegCsapatNev"}},
                                 -1,
                                 "g.MerkozesKod"};
    switch (kind) {
    case TListKind::Players:
        return players;
    case TListKind::Clubs:
        return clubs;
    case TListKind::Leagues:
        return leagues;
    case TListKind::Games:
        break;
    }
    return games;
}

std::string BuildListQuery(const TListSpec& spec, int sortColumn, bool ascending) {
    std::string sql = std::string("SELECT ") + spec.key;
    for (const TListColumn& c : spec.columns)
        sql += std::string(", ") + c.expr + " AS " + c.name;
    sql += std::string(" FROM ") + spec.from;
    const bool byColumn = sortColumn >= 0 && sortColumn < int(spec.columns.size());
    sql += std::string(" ORDER BY ") +
           (byColumn ? spec.columns[size_t(sortColumn)].expr : spec.defaultOrder) +
           (byColumn && !ascending ? " DESC" : "") + ", " + spec.key;
    return sql;
}

bool FilterMatches(const std::vector<QString>& texts, const QString& typed) {
    const QString wanted = typed.trimmed().toCaseFolded();
    if (wanted.isEmpty())
        return true;
    for (const QString& t : texts)
        if (t.toCaseFolded().contains(wanted))
            return true;
    return false;
}

} // namespace th::ui
