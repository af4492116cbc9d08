// The tables, their first rows (the languages) and the operations on whole tables.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"

#include <QSqlError>

namespace th {

using namespace sql;

namespace {

// Every statement uses IF NOT EXISTS, so running the whole list on an existing file adds only the
// missing tables and indexes and keeps all rows. WebID columns are COLLATE NOCASE, so "="
// comparisons and lookups on them ignore letter case. Text columns are NOT NULL DEFAULT '', so a
// field left out of an insert reads back as an empty text rather than null. The AUTOINCREMENT keys
// are tracked in SQLite's sqlite_sequence table, which EmptyDatabase resets.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS League ("
    " LigaID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " WebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " LigaNev TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " MusorLetezik TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS LigaNev_IDX ON League (LigaNev)",
    "CREATE INDEX IF NOT EXISTS League_WebIDIDX ON League (WebID)",

    "CREATE TABLE IF NOT EXISTS Team ("
    " CsapatID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " WebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " EgyesuletNev TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " EgyesuletRovidNev TEXT NOT NULL DEFAULT '',"
    " EgyesuletSzin TEXT NOT NULL DEFAULT '',"
    " EgyesuletCim TEXT NOT NULL DEFAULT '',"
    " EgyesuletTel TEXT NOT NULL DEFAULT '',"
    " EgyesuletCsarnok TEXT NOT NULL DEFAULT '',"
    " EgyesuletCsarnokTelefon TEXT NOT NULL DEFAULT '',"
    " EgyesuletCsarnokFerohely INTEGER NOT NULL DEFAULT 0,"
    " EgyesuletElnokNev TEXT NOT NULL DEFAULT '',"
    " EgyesuletTechNev TEXT NOT NULL DEFAULT '',"
    " EgyesuletEdzoNev TEXT NOT NULL DEFAULT '',"
    " EgyesuletGyozelmek TEXT NOT NULL DEFAULT '',"
    " EgyesuletEredetiNev TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS EgyesuletNev_IDX ON Team (EgyesuletNev)",
    "CREATE INDEX IF NOT EXISTS Team_WebIDIDX ON Team (WebID)",

    "CREATE TABLE IF NOT EXISTS Player ("
    " JatekosID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " WebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " JatekosNev TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " JatekosRovidNev TEXT NOT NULL DEFAULT '',"
    " Szuletes TEXT NOT NULL DEFAULT '',"
    " JatekosTestMagassag INTEGER NOT NULL DEFAULT 0,"
    " JatekosSuly INTEGER NOT NULL DEFAULT 0,"
    " JatekosPoszt TEXT NOT NULL DEFAULT '',"
    " JatekosMezSzam INTEGER NOT NULL DEFAULT 0,"
    " JatekosOrszagID TEXT NOT NULL DEFAULT '',"
    " JatekosEredetiNev TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS JatekosNev_IDX ON Player (JatekosNev)",
    "CREATE INDEX IF NOT EXISTS Player_WebIDIDX ON Player (WebID)",

    "CREATE TABLE IF NOT EXISTS LeagueTeam ("
    " LigaID INTEGER NOT NULL, CsapatID INTEGER NOT NULL,"
    " LigaWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " CsapatWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " PRIMARY KEY (LigaID, CsapatID))",
    "CREATE INDEX IF NOT EXISTS LeagueTeam_WebIDIDX ON LeagueTeam (LigaWebID, CsapatWebID)",

    "CREATE TABLE IF NOT EXISTS TeamPlayer ("
    " LigaID INTEGER NOT NULL, CsapatID INTEGER NOT NULL, JatekosID INTEGER NOT NULL,"
    " LigaWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " CsapatWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " JatekosWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " PRIMARY KEY (LigaID, CsapatID, JatekosID))",
    "CREATE INDEX IF NOT EXISTS TeamPlayer_WebIDIDX"
    " ON TeamPlayer (LigaWebID, CsapatWebID, JatekosWebID)",

    "CREATE TABLE IF NOT EXISTS Game ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " LigaID INTEGER NOT NULL DEFAULT 0,"
    " HazaiCsapatID INTEGER NOT NULL DEFAULT 0,"
    " VendegCsapatID INTEGER NOT NULL DEFAULT 0,"
    " LigaWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " HazaiCsapatWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " VendegCsapatWebID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,"
    " Datum TEXT NOT NULL DEFAULT '',"
    " Nap TEXT NOT NULL DEFAULT '',"
    " Ora TEXT NOT NULL DEFAULT '',"
    " MerkozesKod TEXT NOT NULL DEFAULT '',"
    " Note TEXT NOT NULL DEFAULT '',"
    " Biro1 TEXT NOT NULL DEFAULT '',"
    " Biro2 TEXT NOT NULL DEFAULT '',"
    " Biro3 TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS Game_WebIDIDX"
    " ON Game (LigaWebID, HazaiCsapatWebID, VendegCsapatWebID)",
    "CREATE INDEX IF NOT EXISTS MerkozesKodIDX ON Game (MerkozesKod)",
    "CREATE INDEX IF NOT EXISTS DatumOra_IDX ON Game (Datum, Ora)",

    "CREATE TABLE IF NOT EXISTS Staff ("
    " Name TEXT NOT NULL, Type TEXT NOT NULL, PRIMARY KEY (Name, Type))",

    "CREATE TABLE IF NOT EXISTS translate ("
    " StringType TEXT NOT NULL, Language TEXT NOT NULL, NonTranslatedString TEXT NOT NULL,"
    " TranslatedString TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (StringType, Language, NonTranslatedString))",

    "CREATE TABLE IF NOT EXISTS Language ("
    " Language TEXT NOT NULL PRIMARY KEY, Description TEXT NOT NULL DEFAULT '')",
};

// The tables EmptyDatabase clears. translate and Language are left out so that translations and
// language codes survive. No foreign keys are declared, so the order of the names does not matter
// to the deletes.
const char* const kMasterTables[] = {"League",     "Team", "LeagueTeam", "Player",
                                     "TeamPlayer", "Game", "Staff"};

} // namespace

// Statements run in array order, and each index follows its table in the array, so every CREATE
// INDEX finds its table already made.
void TdmMain::CreateSchema() {
    for (const char* text : kSchema)
        ExecText(QString::fromUtf8(text), "Cannot create the tables");
}

// INSERT OR IGNORE keys on the Language primary key: a code that is already present keeps its row
// and its Description unchanged. Running this again on the same file therefore adds nothing. The
// one prepared statement is rebound for each of the five pairs.
void TdmMain::EnsureLanguages() {
    static const std::pair<const char*, const char*> kLanguages[] = {{"ENG", "English"},
                                                                     {"FRA", "Français"},
                                                                     {"HEB", "עברית"},
                                                                     {"HUN", "Magyar"},
                                                                     {"ITA", "Italiano"}};
    auto& q = Prepared("INSERT OR IGNORE INTO Language (Language, Description) VALUES (?, ?)");
    for (auto [code, description] : kLanguages) {
        q.bindValue(0, QString::fromUtf8(code));
        q.bindValue(1, QString::fromUtf8(description));
        Exec(q, "Language");
    }
}

// All deletes and key resets run inside one RunInTransaction. A failure on any table therefore
// leaves every table as it was, and none is half emptied.
void TdmMain::EmptyDatabase() {
    RunInTransaction([&] {
        // The table names come only from kMasterTables, so the text built into the SQL is the
        // schema's own words. The operation string is a temporary, and its c_str() pointer lives
        // only until ExecText returns.
        for (const char* table : kMasterTables)
            ExecText(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)),
                     (std::string("EmptyDatabase: ") + table).c_str());
        // Keys start again from 1, as in fresh tables.
        auto& seq = Prepared("DELETE FROM sqlite_sequence WHERE name = ?");
        // LeagueTeam, TeamPlayer and Staff have no AUTOINCREMENT key and so no sqlite_sequence
        // row; their deletes match nothing.
        for (const char* table : kMasterTables) {
            seq.bindValue(0, QString::fromLatin1(table));
            Exec(seq, "EmptyDatabase");
        }
    });
}

// Nine separate COUNT(*) reads on one unprepared query, outside any transaction. A failed exec, or
// a missing result row, throws DataError with the text "Counts: <table>: <database message>". On a
// file just created with its languages and no shipped translations, every count is 0 except
// languages, which is 5.
TableCounts TdmMain::Counts() {
    QSqlQuery q(Connection());
    // The lambda reuses q, so each exec replaces the previous table's result before its value is
    // read.
    auto count = [&](const char* table) {
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))) ||
            !q.next())
            throw DataError(std::string("Counts: ") + table + ": " +
                            q.lastError().text().toStdString());
        return q.value(0).toInt();
    };
    // translations and languages are counted too, though EmptyDatabase leaves those two tables as
    // they are.
    TableCounts c;
    c.leagues = count("League");
    c.clubs = count("Team");
    c.players = count("Player");
    c.leagueClubs = count("LeagueTeam");
    c.rosterRows = count("TeamPlayer");
    c.games = count("Game");
    c.staff = count("Staff");
    c.translations = count("translate");
    c.languages = count("Language");
    return c;
}

} // namespace th
