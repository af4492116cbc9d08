#include "data/DataModule.h"

#include "common/Cp1250.h"
#include "data/ShippedTranslations.h"
#include "model/Player.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>

namespace th {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A text cut to its field's width, counted in Windows-1250 bytes as the records count it.
QString Field(std::string_view s, size_t width) {
    return Q(TruncateCp1250(s, width));
}

std::string S(const QVariant& v) {
    return v.toString().toStdString();
}

// The field binders: the master-data update and the hand edits write a row alike.
void BindClub(QSqlQuery& q, const ClubRow& c) {
    q.bindValue(0, Field(c.WebID, 12));
    q.bindValue(1, Field(c.EgyesuletNev, 60));
    q.bindValue(2, Field(c.EgyesuletRovidNev, 3));
    q.bindValue(3, Field(c.EgyesuletSzin, 30));
    q.bindValue(4, Field(c.EgyesuletCim, 200));
    q.bindValue(5, Field(c.EgyesuletTel, 20));
    q.bindValue(6, Field(c.EgyesuletCsarnok, 200));
    q.bindValue(7, Field(c.EgyesuletCsarnokTelefon, 20));
    q.bindValue(8, c.EgyesuletCsarnokFerohely);
    q.bindValue(9, Field(c.EgyesuletElnokNev, 60));
    q.bindValue(10, Field(c.EgyesuletTechNev, 60));
    q.bindValue(11, Field(c.EgyesuletEredetiNev, 60));
}

void BindPlayer(QSqlQuery& q, const PlayerRow& p) {
    q.bindValue(0, Field(p.WebID, 12));
    q.bindValue(1, Field(p.JatekosNev, 60));
    q.bindValue(2, Field(p.JatekosRovidNev, 60));
    q.bindValue(3, Field(p.Szuletes, 20));
    q.bindValue(4, p.JatekosTestMagassag);
    q.bindValue(5, p.JatekosSuly);
    q.bindValue(6, Field(p.JatekosPoszt, 5));
    q.bindValue(7, p.JatekosMezSzam);
    q.bindValue(8, Field(p.JatekosOrszagID, 20));
    q.bindValue(9, Field(p.JatekosEredetiNev, 255));
}

void BindGame(QSqlQuery& q, const GameRow& g) {
    q.bindValue(0, g.LigaID);
    q.bindValue(1, Field(g.LigaWebID, 12));
    q.bindValue(2, g.HazaiCsapatID);
    q.bindValue(3, Field(g.HazaiCsapatWebID, 12));
    q.bindValue(4, g.VendegCsapatID);
    q.bindValue(5, Field(g.VendegCsapatWebID, 12));
    q.bindValue(6, Field(g.Datum, 15));
    q.bindValue(7, Field(g.Nap, 10));
    q.bindValue(8, Field(g.Ora, 6));
    q.bindValue(9, Field(g.MerkozesKod, 50));
    q.bindValue(10, Field(g.Biro1, 100));
    q.bindValue(11, Field(g.Biro2, 100));
    q.bindValue(12, Field(g.Biro3, 100));
}

void BindLeagueClub(QSqlQuery& q, int ligaId, int csapatId, std::string_view ligaWebId,
                    std::string_view csapatWebId) {
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    q.bindValue(2, Field(ligaWebId, 12));
    q.bindValue(3, Field(csapatWebId, 12));
}

void BindRosterEntry(QSqlQuery& q, int ligaId, int csapatId, int jatekosId,
                     std::string_view ligaWebId, std::string_view csapatWebId,
                     std::string_view jatekosWebId) {
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    q.bindValue(2, jatekosId);
    q.bindValue(3, Field(ligaWebId, 12));
    q.bindValue(4, Field(csapatWebId, 12));
    q.bindValue(5, Field(jatekosWebId, 12));
}

// The game fields in the order BindGame writes them, read from column `first` on.
GameRow GameFrom(const QSqlQuery& q, int first) {
    GameRow g;
    g.LigaID = q.value(first).toInt();
    g.LigaWebID = S(q.value(first + 1));
    g.HazaiCsapatID = q.value(first + 2).toInt();
    g.HazaiCsapatWebID = S(q.value(first + 3));
    g.VendegCsapatID = q.value(first + 4).toInt();
    g.VendegCsapatWebID = S(q.value(first + 5));
    g.Datum = S(q.value(first + 6));
    g.Nap = S(q.value(first + 7));
    g.Ora = S(q.value(first + 8));
    g.MerkozesKod = S(q.value(first + 9));
    g.Biro1 = S(q.value(first + 10));
    g.Biro2 = S(q.value(first + 11));
    g.Biro3 = S(q.value(first + 12));
    return g;
}

#define TH_GAME_FIELDS                                                                             \
    "LigaID, LigaWebID, HazaiCsapatID, HazaiCsapatWebID, VendegCsapatID, VendegCsapatWebID,"       \
    " Datum, Nap, Ora, MerkozesKod, Biro1, Biro2, Biro3"

#define TH_PLAYER_FIELDS                                                                           \
    "WebID, JatekosNev, JatekosRovidNev, Szuletes, JatekosTestMagassag, JatekosSuly,"              \
    " JatekosPoszt, JatekosMezSzam, JatekosOrszagID, JatekosEredetiNev"
#define TH_PLAYER_UPDATE                                                                           \
    "UPDATE Player SET WebID = ?, JatekosNev = ?, JatekosRovidNev = ?, Szuletes = ?,"              \
    " JatekosTestMagassag = ?, JatekosSuly = ?, JatekosPoszt = ?, JatekosMezSzam = ?,"             \
    " JatekosOrszagID = ?, JatekosEredetiNev = ? WHERE JatekosID = ?"

#define TH_GAME_UPDATE                                                                             \
    "UPDATE Game SET LigaID = ?, LigaWebID = ?, HazaiCsapatID = ?, HazaiCsapatWebID = ?,"          \
    " VendegCsapatID = ?, VendegCsapatWebID = ?, Datum = ?, Nap = ?, Ora = ?, MerkozesKod = ?,"    \
    " Biro1 = ?, Biro2 = ?, Biro3 = ? WHERE ID = ?"

// A schedule row: the key, the game fields, the note and both club names.
#define TH_SCHEDULE_SELECT                                                                         \
    "SELECT g.ID, g.LigaID, g.LigaWebID, g.HazaiCsapatID, g.HazaiCsapatWebID,"                     \
    " g.VendegCsapatID, g.VendegCsapatWebID, g.Datum, g.Nap, g.Ora, g.MerkozesKod, g.Biro1,"       \
    " g.Biro2, g.Biro3, g.Note,"                                                                   \
    " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.HazaiCsapatID),"                           \
    " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.VendegCsapatID) FROM Game g"

// The first column of an executed query's first row (invalid when there is none); the query is
// done after.
QVariant FirstValue(QSqlQuery& q) {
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

std::vector<ScheduleRow> SchedulesFrom(QSqlQuery& q) {
    std::vector<ScheduleRow> out;
    while (q.next()) {
        ScheduleRow r;
        static_cast<GameRow&>(r) = GameFrom(q, 1);
        r.ID = q.value(0).toInt();
        r.Note = S(q.value(14));
        r.HazaiCsapatNev = S(q.value(15));
        r.VendegCsapatNev = S(q.value(16));
        out.push_back(std::move(r));
    }
    return out;
}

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

const char* const kMasterTables[] = {"League",     "Team", "LeagueTeam", "Player",
                                     "TeamPlayer", "Game", "Staff"};

QString NewConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("tallyhoop_data_%1").arg(++counter);
}

} // namespace

TdmMain::TdmMain(const std::filesystem::path& databaseFile) : file_(databaseFile) {
    std::error_code ec;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    connection_ = NewConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(QString::fromStdString(file_.string()));
    if (!db.open()) {
        std::string why = db.lastError().text().toStdString();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw DataError("Cannot open the database " + file_.string() + ": " + why);
    }
    try {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        CreateSchema();
        EnsureLanguages();
        LoadShippedTranslations();
    } catch (...) {
        prepared_.clear();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

TdmMain::~TdmMain() {
    if (inTransaction_)
        Database().rollback();
    prepared_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase TdmMain::Database() const {
    return QSqlDatabase::database(connection_, false);
}

QSqlQuery& TdmMain::Prepared(const char* sql) {
    auto& slot = prepared_[sql];
    if (!slot) {
        slot = std::make_unique<QSqlQuery>(Database());
        slot->setForwardOnly(true);
        if (!slot->prepare(QString::fromUtf8(sql))) {
            std::string why = slot->lastError().text().toStdString();
            prepared_.erase(sql);
            throw DataError(std::string("Cannot prepare \"") + sql + "\": " + why);
        }
    }
    return *slot;
}

void TdmMain::Exec(QSqlQuery& q, const char* operation) {
    if (!q.exec())
        throw DataError(std::string(operation) + ": " + q.lastError().text().toStdString() + " (" +
                        file_.string() + ")");
}

void TdmMain::CreateSchema() {
    QSqlQuery q(Database());
    for (const char* sql : kSchema)
        if (!q.exec(QString::fromUtf8(sql)))
            throw DataError("Cannot create the tables of " + file_.string() + ": " +
                            q.lastError().text().toStdString());
}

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

void TdmMain::BeginTransaction() {
    if (inTransaction_)
        return;
    if (!Database().transaction())
        throw DataError("Cannot begin a transaction: " +
                        Database().lastError().text().toStdString());
    inTransaction_ = true;
}

void TdmMain::Commit() {
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    if (!Database().commit())
        throw DataError("Cannot commit: " + Database().lastError().text().toStdString());
}

void TdmMain::Rollback() {
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    Database().rollback();
}

int TdmMain::Upsert(QSqlQuery& find, const char* updateSql, const char* insertSql, int keyIndex,
                    const std::function<void(QSqlQuery&)>& bind, const char* operation) {
    Exec(find, operation);
    QSqlQuery* q;
    const bool found = find.next();
    const QVariant key = found ? find.value(0) : QVariant();
    find.finish();
    if (found) {
        q = &Prepared(updateSql);
        q->bindValue(keyIndex, key);
    } else {
        q = &Prepared(insertSql);
    }
    bind(*q);
    Exec(*q, operation);
    return found ? key.toInt() : q->lastInsertId().toInt();
}

int TdmMain::StoreLeague(std::string_view webId, std::string_view name) {
    auto& find = Prepared("SELECT LigaID FROM League WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(webId, 12));
    return Upsert(
        find, "UPDATE League SET WebID = ?, LigaNev = ? WHERE LigaID = ?",
        "INSERT INTO League (WebID, LigaNev) VALUES (?, ?)", 2,
        [&](QSqlQuery& q) {
            q.bindValue(0, Field(webId, 12));
            q.bindValue(1, Field(name, 60));
        },
        "StoreLeague");
}

int TdmMain::StoreClub(const ClubRow& c) {
    auto& find = Prepared("SELECT CsapatID FROM Team WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(c.WebID, 12));
    return Upsert(
        find,
        "UPDATE Team SET WebID = ?, EgyesuletNev = ?, EgyesuletRovidNev = ?,"
        " EgyesuletSzin = ?, EgyesuletCim = ?, EgyesuletTel = ?, EgyesuletCsarnok = ?,"
        " EgyesuletCsarnokTelefon = ?, EgyesuletCsarnokFerohely = ?, EgyesuletElnokNev = ?,"
        " EgyesuletTechNev = ?, EgyesuletEredetiNev = ? WHERE CsapatID = ?",
        "INSERT INTO Team (WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim,"
        " EgyesuletTel, EgyesuletCsarnok, EgyesuletCsarnokTelefon, EgyesuletCsarnokFerohely,"
        " EgyesuletElnokNev, EgyesuletTechNev, EgyesuletEredetiNev)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        12, [&](QSqlQuery& q) { BindClub(q, c); }, "StoreClub");
}

int TdmMain::StorePlayer(const PlayerRow& p) {
    auto& find = Prepared("SELECT JatekosID FROM Player WHERE WebID = ? LIMIT 1");
    find.bindValue(0, Field(p.WebID, 12));
    return Upsert(
        find, TH_PLAYER_UPDATE,
        "INSERT INTO Player (" TH_PLAYER_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 10,
        [&](QSqlQuery& q) { BindPlayer(q, p); }, "StorePlayer");
}

// Rows of hand-made clubs or players have no WebID; keying those by the empty identifier
// would make each new one overwrite the previous, so they are found by their local keys.
void TdmMain::StoreLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                              std::string_view csapatWebId) {
    const bool byWebId = !ligaWebId.empty() && !csapatWebId.empty();
    QSqlQuery* find;
    if (byWebId) {
        find = &Prepared("SELECT rowid FROM LeagueTeam WHERE LigaWebID = ? AND CsapatWebID = ?"
                         " LIMIT 1");
        find->bindValue(0, Field(ligaWebId, 12));
        find->bindValue(1, Field(csapatWebId, 12));
    } else {
        find = &Prepared("SELECT rowid FROM LeagueTeam WHERE LigaID = ? AND CsapatID = ? LIMIT 1");
        find->bindValue(0, ligaId);
        find->bindValue(1, csapatId);
    }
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
    const bool byWebId = !ligaWebId.empty() && !csapatWebId.empty() && !jatekosWebId.empty();
    QSqlQuery* find;
    if (byWebId) {
        find = &Prepared("SELECT rowid FROM TeamPlayer WHERE LigaWebID = ? AND CsapatWebID = ?"
                         " AND JatekosWebID = ? LIMIT 1");
        find->bindValue(0, Field(ligaWebId, 12));
        find->bindValue(1, Field(csapatWebId, 12));
        find->bindValue(2, Field(jatekosWebId, 12));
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
    StoreStaff(g.Biro1, "B");
    StoreStaff(g.Biro2, "B");
    StoreStaff(g.Biro3, "B");
    auto& find = Prepared("SELECT ID FROM Game WHERE MerkozesKod = ? LIMIT 1");
    find.bindValue(0, Field(g.MerkozesKod, 50));
    Upsert(
        find, TH_GAME_UPDATE,
        "INSERT INTO Game (" TH_GAME_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 13,
        [&](QSqlQuery& q) { BindGame(q, g); }, "StoreGame");
}

void TdmMain::StoreStaff(std::string_view name, std::string_view type) {
    // Both fields are the key: finding the row means there is nothing to change.
    auto& q = Prepared("INSERT OR IGNORE INTO Staff (Name, Type) VALUES (?, ?)");
    q.bindValue(0, Field(name, 128));
    q.bindValue(1, Field(type, 1));
    Exec(q, "StoreStaff");
}

int TdmMain::ClubIdFromWebID(std::string_view webId) {
    auto& q = Prepared("SELECT CsapatID FROM Team WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, 12));
    Exec(q, "ClubIdFromWebID");
    return FirstValue(q).toInt();
}

PlayerLookup TdmMain::GetJatekosDateFromWebID(std::string_view webId) {
    auto& q = Prepared("SELECT WebID, JatekosRovidNev, JatekosNev, JatekosMezSzam FROM Player"
                       " WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, 12));
    Exec(q, "GetJatekosDateFromWebID");
    PlayerLookup r;
    if (q.next()) {
        r.WebID = TruncateCp1250(S(q.value(0)), 12);
        r.JatekosRovidNev = TruncateCp1250(S(q.value(1)), 60);
        r.JatekosNev = TruncateCp1250(S(q.value(2)), 60);
        r.JatekosMezSzam = q.value(3).toInt();
    } else {
        r.WebID = TruncateCp1250(webId, 12);
        r.JatekosRovidNev = r.JatekosNev = "N/A";
    }
    q.finish();
    return r;
}

void TdmMain::GetJatekosDateFromWebID(std::string_view webId, TPlayer& player) {
    PlayerLookup found = GetJatekosDateFromWebID(webId);
    player.WebID = std::move(found.WebID);
    player.JatekosRovidNev = std::move(found.JatekosRovidNev);
    player.JatekosNev = std::move(found.JatekosNev);
    player.JatekosMezSzam = found.JatekosMezSzam;
}

std::string TdmMain::PlayerOriginalName(std::string_view webId) {
    auto& q = Prepared("SELECT JatekosEredetiNev FROM Player WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, 12));
    Exec(q, "PlayerOriginalName");
    return S(FirstValue(q));
}

std::string TdmMain::ClubOriginalName(std::string_view webId) {
    auto& q = Prepared("SELECT EgyesuletEredetiNev FROM Team WHERE WebID = ? LIMIT 1");
    q.bindValue(0, Field(webId, 12));
    Exec(q, "ClubOriginalName");
    return S(FirstValue(q));
}

std::vector<std::string> TdmMain::StaffNames(std::string_view type) {
    auto& q = Prepared("SELECT Name FROM Staff WHERE Type = ? ORDER BY Name");
    q.bindValue(0, Field(type, 1));
    Exec(q, "StaffNames");
    std::vector<std::string> names;
    while (q.next())
        names.push_back(S(q.value(0)));
    return names;
}

std::string TdmMain::LeagueWebIDFromId(int ligaId) {
    auto& q = Prepared("SELECT WebID FROM League WHERE LigaID = ? LIMIT 1");
    q.bindValue(0, ligaId);
    Exec(q, "LeagueWebIDFromId");
    return S(FirstValue(q));
}

std::vector<TLanguage> TdmMain::ListLanguages() {
    auto& q = Prepared("SELECT Language, Description FROM Language ORDER BY Language");
    Exec(q, "ListLanguages");
    std::vector<TLanguage> out;
    while (q.next())
        out.push_back({S(q.value(0)), S(q.value(1))});
    return out;
}

std::vector<ScheduleRow> TdmMain::MyTeamGames(int csapatId, std::string_view todayYyyymmdd) {
    auto& q = Prepared(TH_SCHEDULE_SELECT " WHERE (g.HazaiCsapatID = ? OR g.VendegCsapatID = ?)"
                                          " AND substr(g.Datum, 7, 4) || substr(g.Datum, 4, 2) ||"
                                          " substr(g.Datum, 1, 2) > ? ORDER BY g.ID");
    q.bindValue(0, csapatId);
    q.bindValue(1, csapatId);
    q.bindValue(2, Q(todayYyyymmdd));
    Exec(q, "MyTeamGames");
    return SchedulesFrom(q);
}

std::vector<ScheduleRow> TdmMain::Schedule(int ligaId) {
    auto& q = Prepared(TH_SCHEDULE_SELECT " WHERE g.LigaID = ? ORDER BY g.ID");
    q.bindValue(0, ligaId);
    Exec(q, "Schedule");
    return SchedulesFrom(q);
}

void TdmMain::RunInTransaction(const std::function<void()>& work) {
    const bool own = !inTransaction_;
    BeginTransaction();
    try {
        work();
        if (own)
            Commit();
    } catch (...) {
        if (own)
            Rollback();
        throw;
    }
}

void TdmMain::EmptyDatabase() {
    RunInTransaction([&] {
        QSqlQuery q(Database());
        for (const char* table : kMasterTables) {
            if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table))))
                throw DataError(std::string("EmptyDatabase: ") + table + ": " +
                                q.lastError().text().toStdString());
        }
        // Keys start again from 1, as in fresh tables.
        auto& seq = Prepared("DELETE FROM sqlite_sequence WHERE name = ?");
        for (const char* table : kMasterTables) {
            seq.bindValue(0, QString::fromLatin1(table));
            Exec(seq, "EmptyDatabase");
        }
    });
}

std::optional<std::string>
TdmMain::FindTranslation(std::string_view type, std::string_view language, std::string_view text) {
    auto& q = Prepared("SELECT TranslatedString FROM translate WHERE StringType = ?"
                       " AND Language = ? AND NonTranslatedString = ? LIMIT 1");
    q.bindValue(0, Field(type, 8));
    q.bindValue(1, Field(language, 3));
    q.bindValue(2, Field(text, 255));
    Exec(q, "Translate");
    return FirstRow(q, [](const QSqlQuery& q) { return S(q.value(0)); });
}

void TdmMain::AddTranslation(std::string_view type, std::string_view language,
                             std::string_view text, std::string_view translated) {
    auto& q = Prepared("INSERT OR IGNORE INTO translate (StringType, Language,"
                       " NonTranslatedString, TranslatedString) VALUES (?, ?, ?, ?)");
    q.bindValue(0, Field(type, 8));
    q.bindValue(1, Field(language, 3));
    q.bindValue(2, Field(text, 255));
    q.bindValue(3, Field(translated, 255));
    Exec(q, "Translate");
}

std::vector<std::pair<std::string, std::string>>
TdmMain::MissingTranslations(std::string_view language) {
    auto& q = Prepared("SELECT DISTINCT StringType, NonTranslatedString FROM translate t"
                       " WHERE NOT EXISTS (SELECT 1 FROM translate u WHERE"
                       " u.StringType = t.StringType AND u.NonTranslatedString ="
                       " t.NonTranslatedString AND u.Language = ? AND u.TranslatedString <> '')"
                       " ORDER BY StringType, NonTranslatedString");
    q.bindValue(0, Field(language, 3));
    Exec(q, "MissingTranslations");
    std::vector<std::pair<std::string, std::string>> out;
    while (q.next())
        out.emplace_back(S(q.value(0)), S(q.value(1)));
    return out;
}

void TdmMain::LoadShippedTranslations() {
    const auto& rows = ShippedTranslations();
    // The database remembers which shipped table it holds, so a start does not redo the merge.
    qlonglong stamp = static_cast<qlonglong>(ShippedTranslationsStamp() & 0x7fffffff);
    if (stamp == 0)
        stamp = 1;
    QSqlQuery version(Database());
    if (version.exec(QStringLiteral("PRAGMA user_version")) && version.next() &&
        version.value(0).toLongLong() == stamp)
        return;
    RunInTransaction([&] {
        auto& q = Prepared("INSERT INTO translate (StringType, Language, NonTranslatedString,"
                           " TranslatedString) VALUES (?, ?, ?, ?)"
                           " ON CONFLICT (StringType, Language, NonTranslatedString) DO UPDATE"
                           " SET TranslatedString = excluded.TranslatedString"
                           " WHERE translate.TranslatedString = ''");
        for (const auto& row : rows) {
            q.bindValue(0, Field(row.type, 8));
            q.bindValue(1, Field(row.language, 3));
            q.bindValue(2, Field(row.text, 255));
            q.bindValue(3, Field(row.translated, 255));
            Exec(q, "LoadShippedTranslations");
        }
        QSqlQuery set(Database());
        if (!set.exec(QStringLiteral("PRAGMA user_version = %1").arg(stamp)))
            throw DataError("LoadShippedTranslations: " + set.lastError().text().toStdString());
    });
}

namespace {

PlayerRow PlayerFrom(const QSqlQuery& q, int first) {
    PlayerRow p;
    p.WebID = S(q.value(first));
    p.JatekosNev = S(q.value(first + 1));
    p.JatekosRovidNev = S(q.value(first + 2));
    p.Szuletes = S(q.value(first + 3));
    p.JatekosTestMagassag = q.value(first + 4).toInt();
    p.JatekosSuly = q.value(first + 5).toInt();
    p.JatekosPoszt = S(q.value(first + 6));
    p.JatekosMezSzam = q.value(first + 7).toInt();
    p.JatekosOrszagID = S(q.value(first + 8));
    p.JatekosEredetiNev = S(q.value(first + 9));
    return p;
}

} // namespace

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
            q.bindValue(0, Field(l.WebID, 12));
            q.bindValue(1, Field(l.LigaNev, 60));
            q.bindValue(2, QString::fromLatin1(l.Online ? "I" : "N"));
        },
        "League");
}

int TdmMain::SaveClub(int csapatId, const ClubRow& c) {
    return SaveRow(
        csapatId,
        "UPDATE Team SET WebID = ?, EgyesuletNev = ?, EgyesuletRovidNev = ?, EgyesuletSzin = ?,"
        " EgyesuletCim = ?, EgyesuletTel = ?, EgyesuletCsarnok = ?, EgyesuletCsarnokTelefon = ?,"
        " EgyesuletCsarnokFerohely = ?, EgyesuletElnokNev = ?, EgyesuletTechNev = ?,"
        " EgyesuletEredetiNev = ?, EgyesuletEdzoNev = ? WHERE CsapatID = ?",
        "INSERT INTO Team (WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim,"
        " EgyesuletTel, EgyesuletCsarnok, EgyesuletCsarnokTelefon, EgyesuletCsarnokFerohely,"
        " EgyesuletElnokNev, EgyesuletTechNev, EgyesuletEredetiNev, EgyesuletEdzoNev)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        13,
        [&](QSqlQuery& q) {
            BindClub(q, c);
            q.bindValue(12, Field(c.EgyesuletEdzoNev, 60));
        },
        "Team");
}

int TdmMain::SavePlayer(int jatekosId, const PlayerRow& p) {
    return SaveRow(
        jatekosId, TH_PLAYER_UPDATE,
        "INSERT INTO Player (" TH_PLAYER_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 10,
        [&](QSqlQuery& q) { BindPlayer(q, p); }, "Player");
}

int TdmMain::SaveGame(int id, const GameRow& g) {
    return SaveRow(
        id, TH_GAME_UPDATE,
        "INSERT INTO Game (" TH_GAME_FIELDS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 13,
        [&](QSqlQuery& q) { BindGame(q, g); }, "Game");
}

std::optional<LeagueRow> TdmMain::LoadLeague(int ligaId) {
    auto& q = Prepared("SELECT LigaID, WebID, LigaNev, MusorLetezik FROM League WHERE LigaID = ?");
    q.bindValue(0, ligaId);
    Exec(q, "League");
    return FirstRow(q, [](const QSqlQuery& q) {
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

void TdmMain::InsertLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                               std::string_view csapatWebId) {
    auto& q = Prepared("INSERT INTO LeagueTeam (LigaID, CsapatID, LigaWebID, CsapatWebID)"
                       " VALUES (?, ?, ?, ?)");
    BindLeagueClub(q, ligaId, csapatId, ligaWebId, csapatWebId);
    Exec(q, "LeagueTeam");
}

void TdmMain::DeleteLeagueClub(int ligaId, int csapatId) {
    RunInTransaction([&] {
        for (const char* sql : {"DELETE FROM LeagueTeam WHERE LigaID = ? AND CsapatID = ?",
                                "DELETE FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?"}) {
            auto& q = Prepared(sql);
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

std::vector<KeyedName> TdmMain::Names(const char* sql, std::initializer_list<int> keys) {
    auto& q = Prepared(sql);
    int i = 0;
    for (int key : keys)
        q.bindValue(i++, key);
    Exec(q, "Lists");
    std::vector<KeyedName> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), S(q.value(1)), S(q.value(2))});
    return out;
}

std::vector<KeyedName> TdmMain::Leagues() {
    return Names("SELECT LigaID, LigaNev, WebID FROM League ORDER BY LigaNev, LigaID", {});
}

std::vector<KeyedName> TdmMain::ClubsOfLeague(int ligaId) {
    return Names("SELECT CsapatID, EgyesuletNev, WebID FROM Team WHERE CsapatID IN"
                 " (SELECT CsapatID FROM LeagueTeam WHERE LigaID = ?)"
                 " ORDER BY EgyesuletNev, CsapatID",
                 {ligaId});
}

std::vector<KeyedName> TdmMain::ClubsNotInLeague(int ligaId) {
    return Names("SELECT CsapatID, EgyesuletNev, WebID FROM Team WHERE CsapatID NOT IN"
                 " (SELECT CsapatID FROM LeagueTeam WHERE LigaID = ?)"
                 " ORDER BY EgyesuletNev, CsapatID",
                 {ligaId});
}

std::vector<KeyedName> TdmMain::PlayersOfTeam(int ligaId, int csapatId) {
    return Names("SELECT JatekosID, JatekosNev, WebID FROM Player WHERE JatekosID IN"
                 " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?)"
                 " ORDER BY JatekosNev, JatekosID",
                 {ligaId, csapatId});
}

std::vector<KeyedName> TdmMain::PlayersNotInLeague(int ligaId) {
    return Names("SELECT JatekosID, JatekosNev, WebID FROM Player WHERE JatekosID NOT IN"
                 " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ?)"
                 " ORDER BY JatekosNev, JatekosID",
                 {ligaId});
}

std::vector<std::pair<int, PlayerRow>> TdmMain::RosterPlayers(int ligaId, int csapatId) {
    auto& q = Prepared("SELECT JatekosID, " TH_PLAYER_FIELDS " FROM Player WHERE JatekosID IN"
                       " (SELECT JatekosID FROM TeamPlayer WHERE LigaID = ? AND CsapatID = ?)"
                       " ORDER BY JatekosNev, JatekosID");
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    Exec(q, "TeamPlayer");
    std::vector<std::pair<int, PlayerRow>> out;
    while (q.next())
        out.emplace_back(q.value(0).toInt(), PlayerFrom(q, 1));
    return out;
}

#undef TH_PLAYER_FIELDS
#undef TH_GAME_FIELDS
#undef TH_GAME_UPDATE
#undef TH_PLAYER_UPDATE
#undef TH_SCHEDULE_SELECT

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

TableCounts TdmMain::Counts() {
    QSqlQuery q(Database());
    auto count = [&](const char* table) {
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))) ||
            !q.next())
            throw DataError(std::string("Counts: ") + table + ": " +
                            q.lastError().text().toStdString());
        return q.value(0).toInt();
    };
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
