#pragma once

// The rows the data module reads and writes, and the widths of their text fields.

#include <string>
#include <vector>

namespace th {

// The width of each text field in Windows-1250 bytes: a longer text is cut to it when stored,
// and the edit forms take no more characters than this.
namespace fieldwidth {
inline constexpr int WebID = 12;
inline constexpr int LigaNev = 60;
inline constexpr int EgyesuletNev = 60, EgyesuletRovidNev = 3, EgyesuletSzin = 30,
                     EgyesuletCim = 200, EgyesuletTel = 20, EgyesuletCsarnok = 200,
                     EgyesuletCsarnokTelefon = 20, EgyesuletElnokNev = 60, EgyesuletTechNev = 60,
                     EgyesuletEdzoNev = 60, EgyesuletEredetiNev = 60;
inline constexpr int JatekosNev = 60, JatekosRovidNev = 60, Szuletes = 20, JatekosPoszt = 5,
                     JatekosOrszagID = 20, JatekosEredetiNev = 255;
inline constexpr int Datum = 15, Nap = 10, Ora = 6, MerkozesKod = 50, Biro = 100;
inline constexpr int StaffName = 128, StaffType = 1;
inline constexpr int StringType = 8, Language = 3, TranslateText = 255;
} // namespace fieldwidth

struct ClubRow {
    std::string WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim, EgyesuletTel,
        EgyesuletCsarnok, EgyesuletCsarnokTelefon;
    int EgyesuletCsarnokFerohely = 0;
    std::string EgyesuletElnokNev, EgyesuletTechNev, EgyesuletEredetiNev;
    std::string EgyesuletEdzoNev;   // kept by the club form only; the update does not send it
    std::string EgyesuletGyozelmek; // read for the team record; no form or update writes it
};

struct PlayerRow {
    std::string WebID, JatekosNev, JatekosRovidNev;
    std::string Szuletes; // birth date as the update sends it: "yyyy.mm.dd"
    int JatekosTestMagassag = 0, JatekosSuly = 0;
    std::string JatekosPoszt;
    int JatekosMezSzam = 0;
    std::string JatekosOrszagID, JatekosEredetiNev;
};

struct GameRow {
    int LigaID = 0;
    std::string LigaWebID;
    int HazaiCsapatID = 0;
    std::string HazaiCsapatWebID;
    int VendegCsapatID = 0;
    std::string VendegCsapatWebID;
    std::string Datum, Nap, Ora, MerkozesKod, Biro1, Biro2, Biro3;
};

// A schedule row with its key, note and the club names of the lookup fields.
struct ScheduleRow : GameRow {
    int ID = 0;
    std::string Note, HazaiCsapatNev, VendegCsapatNev;
};

// What GetJatekosDateFromWebID gives: the four player fields its callers read.
struct PlayerLookup {
    std::string WebID, JatekosRovidNev, JatekosNev;
    int JatekosMezSzam = 0;
};

struct LeagueRow {
    int LigaID = 0;
    std::string WebID, LigaNev;
    bool Online = false; // MusorLetezik "I"
};

// A name of a pick list with the row's local key and server identifier.
struct KeyedName {
    int id = 0;
    std::string name, webId;
    bool operator==(const KeyedName&) const = default;
};

struct TLanguage {
    std::string Language, Description;
};

// Row counts of the master-data tables.
struct TableCounts {
    int leagues = 0, clubs = 0, players = 0, leagueClubs = 0, rosterRows = 0, games = 0, staff = 0,
        translations = 0, languages = 0;
    bool operator==(const TableCounts&) const = default;
};

// The tables of the master-data list dialogs.
enum class TListKind { Players, Clubs, Leagues, Games };

// One row of a list dialog: the row's local key and a text per column.
struct TListRow {
    int key = 0;
    std::vector<std::string> cells;
};

} // namespace th
