// The master-data forms' rows by local key, and the rows of the list dialogs.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace th {

using namespace sql;

// A nonzero key updates that row and a zero key inserts a new one. bind fills the positions shared
// by both statements, and the key goes at keyIndex only for the update. The result is the given
// key, or the new row's id after an insert.
int TdmMain::SaveRow(int key, const char* updateSql, const char* insertSql, int keyIndex,
                     const std::function<void(QSqlQuery&)>& bind, const char* operation) {
    QSqlQuery& q = key ? Prepared(updateSql) : Prepared(insertSql);
    bind(q);
    if (key)
        q.bindValue(keyIndex, key);
    Exec(q, operation);
    return key ? key : q.lastInsertId().toInt();
}

int TdmMain::SaveLeague(int ligaId, const LeagueRow& l) {
    return SaveRow(
        ligaId, "UPDATE League SET WebID = ?, LigaNev = ?, MusorLetezik = ? WHERE LigaID = ?",
        "INSERT INTO League (WebID, LigaNev, MusorLetezik) VALUES (?, ?, ?)", 3,
        [&](QSqlQuery& q) {
            q.bindValue(0, Field(l.WebID, fieldwidth::WebID));
            q.bindValue(1, Field(l.LigaNev, fieldwidth::LigaNev));
            // Online is stored as "I" or "N"; LoadLeague reads "I" back as true and any other text
            // as false.
            q.bindValue(2, QString::fromLatin1(l.Online ? "I" : "N"));
        },
        "League");
}

int TdmMain::SaveClub(int csapatId, const ClubRow& c) {
    int key = 0;
    // The club row and its coach entry are written together: a failure in StoreStaff also undoes
    // the club row. Inside an outer transaction both join it instead.
    RunInTransaction([&] {
        key = SaveRow(
            csapatId, "UPDATE Team SET " TH_CLUB_SET ", EgyesuletEdzoNev = ? WHERE CsapatID = ?",
            "INSERT INTO Team (" TH_CLUB_FIELDS ", EgyesuletEdzoNev)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            13,
            [&](QSqlQuery& q) {
                BindClub(q, c);
                q.bindValue(12, Field(c.EgyesuletEdzoNev, fieldwidth::EgyesuletEdzoNev));
            },
            "Team");
        // An empty coach name, or one made only of spaces and tabs, is saved on the club but not
        // passed to StoreStaff.
        if (c.EgyesuletEdzoNev.find_first_not_of(" \t") != std::string::npos)
            StoreStaff(TruncateCp1250(c.EgyesuletEdzoNev, fieldwidth::EgyesuletEdzoNev), "E");
    });
    return key;
}

int TdmMain::SavePlayer(int jatekosId, const PlayerRow& p) {
    return SaveRow(
        jatekosId, TH_PLAYER_UPDATE, TH_PLAYER_INSERT, 10, [&](QSqlQuery& q) { BindPlayer(q, p); },
        "Player");
}

int TdmMain::SaveGame(int id, const GameRow& g) {
    // BindGame fills positions 0 to 12, so the update's key sits at 13.
    return SaveRow(
        id, TH_GAME_UPDATE, TH_GAME_INSERT, 13, [&](QSqlQuery& q) { BindGame(q, g); }, "Game");
}

std::optional<LeagueRow> TdmMain::LoadLeague(int ligaId) {
    auto& q = Prepared("SELECT LigaID, WebID, LigaNev, MusorLetezik FROM League WHERE LigaID = ?");
    q.bindValue(0, ligaId);
    Exec(q, "League");
    return FirstRow(q, [](const QSqlQuery& q) {
        // Columns are read by position, so this order must match the SELECT list above.
        return LeagueRow{q.value(0).toInt(), S(q.value(1)), S(q.value(2)), S(q.value(3)) == "I"};
    });
}

std::optional<ClubRow> TdmMain::LoadClub(int csapatId) {
    auto& q = Prepared("SELECT WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin,"
                       " EgyesuletCim, EgyesuletTel, EgyesuletCsarnok, EgyesuletCsarnokTelefon,"
                       " EgyesuletCsarnokFerohely, EgyesuletElnokNev, EgyesuletTechNev,"
                       " EgyesuletEredetiNev, EgyesuletEdzoNev, EgyesuletGyozelmek FROM Team"
                       " WHERE CsapatID = ?");
    q.bindValue(0, csapatId);
    Exec(q, "Team");
    return FirstRow(q, [](const QSqlQuery& q) {
        ClubRow c;
        c.WebID = S(q.value(0));
        c.EgyesuletNev = S(q.value(1));
        c.EgyesuletRovidNev = S(q.value(2));
        c.EgyesuletSzin = S(q.value(3));
        c.EgyesuletCim = S(q.value(4));
        c.EgyesuletTel = S(q.value(5));
        c.EgyesuletCsarnok = S(q.value(6));
        c.EgyesuletCsarnokTelefon = S(q.value(7));
        // The hall capacity is the one numeric column; every other column is read as text.
        c.EgyesuletCsarnokFerohely = q.value(8).toInt();
        c.EgyesuletElnokNev = S(q.value(9));
        c.EgyesuletTechNev = S(q.value(10));
        c.EgyesuletEredetiNev = S(q.value(11));
        c.EgyesuletEdzoNev = S(q.value(12));
        c.EgyesuletGyozelmek = S(q.value(13));
        return c;
    });
}

std::optional<PlayerRow> TdmMain::LoadPlayer(int jatekosId) {
    auto& q = Prepared("SELECT " TH_PLAYER_FIELDS " FROM Player WHERE JatekosID = ?");
    q.bindValue(0, jatekosId);
    Exec(q, "Player");
    return FirstRow(q, [](const QSqlQuery& q) { return PlayerFrom(q, 0); });
}

std::optional<GameRow> TdmMain::LoadGame(int id) {
    auto& q = Prepared("SELECT " TH_GAME_FIELDS " FROM Game WHERE ID = ?");
    q.bindValue(0, id);
    Exec(q, "Game");
    return FirstRow(q, [](const QSqlQuery& q) { return GameFrom(q, 0); });
}

namespace {

// A list dialog's table: its query (the key first, then one value per column, in key order)
// and its columns.
struct ListColumn {
    const char* field;
    // A number column sorts by its integer value instead of by the name collation.
    bool number;
};

struct ListTable {
    const char* select;
    std::vector<ListColumn> columns;
    // -1 leaves the rows in the key order the query returns.
    int ownOrder; // the column the list is sorted by at first; -1: key order
};

const ListTable& TableOf(TListKind kind) {
    // The player's clubs are not a column of the query: they are filled in after it.
    static const ListTable players{
        "SELECT JatekosID, JatekosNev, '', JatekosRovidNev, Szuletes, JatekosTestMagassag,"
        " JatekosSuly, JatekosPoszt, JatekosMezSzam FROM Player ORDER BY JatekosID",
        {{"JatekosNev", false},
         {"JatekosEgyesulet", false},
         {"JatekosRovidNev", false},
         {"Szuletes", false},
         {"JatekosTestMagassag", true},
         {"JatekosSuly", true},
         {"JatekosPoszt", false},
         {"JatekosMezSzam", true}},
        0};
    static const ListTable clubs{
        "SELECT CsapatID, EgyesuletNev, EgyesuletSzin, EgyesuletEdzoNev, EgyesuletRovidNev,"
        " EgyesuletCsarnok, EgyesuletCsarnokTelefon, EgyesuletCsarnokFerohely FROM Team"
        " ORDER BY CsapatID",
        {{"EgyesuletNev", false},
         {"EgyesuletSzin", false},
         {"EgyesuletEdzoNev", false},
         {"EgyesuletRovidNev", false},
         {"EgyesuletCsarnok", false},
         {"EgyesuletCsarnokTelefon", false},
         {"EgyesuletCsarnokFerohely", true}},
        0};
    static const ListTable leagues{"SELECT LigaID, LigaNev, MusorLetezik FROM League"
                                   " ORDER BY LigaID",
                                   {{"LigaNev", false}, {"MusorLetezik", false}},
                                   -1};
    static const ListTable games{
        "SELECT g.ID, g.Datum, g.Nap, g.Ora, g.MerkozesKod, l.LigaNev, h.EgyesuletNev,"
        " v.EgyesuletNev FROM Game g LEFT JOIN League l ON l.LigaID = g.LigaID"
        " LEFT JOIN Team h ON h.CsapatID = g.HazaiCsapatID"
        " LEFT JOIN Team v ON v.CsapatID = g.VendegCsapatID ORDER BY g.ID",
        {{"Datum", false},
         {"Nap", false},
         {"Ora", false},
         {"MerkozesKod", false},
         {"MerkozesLigaNev", false},
         {"MerkozesHazaiCsapatNev", false},
         {"MerkozesVendegCsapatNev", false}},
        3};
    // Games is also the result for any value outside the three cases above.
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

long long NumberOf(const std::string& text) {
    long long n = 0;
    // from_chars leaves n at 0 when no number starts the text, including text with a leading
    // space, so such cells sort as 0; "180cm" reads as 180.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

} // namespace

const std::vector<std::string>& TdmMain::ListFields(TListKind kind) {
    static const auto fieldsOf = [](TListKind k) {
        std::vector<std::string> out;
        for (const ListColumn& c : TableOf(k).columns)
            out.emplace_back(c.field);
        return out;
    };
    // The array is indexed by the enum's numeric value, so its entries must stay in the order
    // Players, Clubs, Leagues, Games.
    static const std::vector<std::string> fields[] = {
        fieldsOf(TListKind::Players), fieldsOf(TListKind::Clubs), fieldsOf(TListKind::Leagues),
        fieldsOf(TListKind::Games)};
    return fields[static_cast<int>(kind)];
}

std::vector<TListRow> TdmMain::ListRows(TListKind kind, int sortColumn, bool ascending) {
    const ListTable& table = TableOf(kind);
    auto& q = Prepared(table.select);
    Exec(q, "Lists");
    std::vector<TListRow> rows;
    while (q.next()) {
        TListRow r;
        // Column 0 of every list query is the key; the cells are columns 1 to n.
        r.key = q.value(0).toInt();
        for (size_t c = 0; c < table.columns.size(); ++c)
            r.cells.push_back(S(q.value(int(c) + 1)));
        rows.push_back(std::move(r));
    }
    // The result set is released so the cached statement can be executed again on the next call.
    q.finish();

    if (kind == TListKind::Players) {
        // A player is on one club's roster per league: the clubs tell players of one name apart.
        auto& clubs = Prepared("SELECT DISTINCT r.JatekosID, t.EgyesuletNev FROM TeamPlayer r"
                               " JOIN Team t ON t.CsapatID = r.CsapatID");
        Exec(clubs, "Lists");
        // Club names are grouped by JatekosID, sorted by the collation, and joined with ", " into
        // cell 1. A player with no roster entry keeps the empty cell.
        std::map<int, std::vector<std::string>> byPlayer;
        while (clubs.next())
            byPlayer[clubs.value(0).toInt()].push_back(S(clubs.value(1)));
        for (auto& [id, names] : byPlayer)
            collation_.Sort(names, [](const std::string& n) -> const std::string& { return n; });
        for (TListRow& r : rows)
            if (auto it = byPlayer.find(r.key); it != byPlayer.end())
                for (const std::string& name : it->second)
                    r.cells[1] += (r.cells[1].empty() ? "" : ", ") + name;
    }

    // A sort column outside the table falls back to the table's own order column.
    const int column =
        sortColumn >= 0 && sortColumn < int(table.columns.size()) ? sortColumn : table.ownOrder;
    if (column < 0)
        return rows;
    // The table's own order is always ascending, whatever was passed.
    if (sortColumn < 0)
        ascending = true;
    // Rows are in key order, and a stable sort keeps it among equal values.
    std::vector<size_t> order(rows.size());
    // Sorting a vector of indexes lets each value or key be computed once per row rather than once
    // per comparison.
    std::iota(order.begin(), order.end(), size_t{0});
    const size_t c = size_t(column);
    if (table.columns[c].number) {
        std::vector<long long> values;
        for (const TListRow& r : rows)
            values.push_back(NumberOf(r.cells[c]));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? values[a] < values[b] : values[b] < values[a];
        });
    } else {
        // Collator sort keys are built once per row, so each comparison is a plain key comparison.
        std::vector<QCollatorSortKey> keys;
        for (const TListRow& r : rows)
            keys.push_back(collation_.Key(r.cells[c]));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? keys[a].compare(keys[b]) < 0 : keys[b].compare(keys[a]) < 0;
        });
    }
    std::vector<TListRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved into their sorted positions, and the originals are left moved-from.
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

} // namespace th
