// The store's connection, its prepared statements and transactions, and the row binders the
// other data files share.

#include "data/DataModule.h"

#include "data/DataModuleSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>

namespace th {

using namespace sql;

namespace sql {

// Positions 0 to 11 serve both the update and the insert of a club; SaveClub adds the coach at 12.
void BindClub(QSqlQuery& q, const ClubRow& c) {
    namespace w = fieldwidth;
    q.bindValue(0, Field(c.WebID, w::WebID));
    q.bindValue(1, Field(c.EgyesuletNev, w::EgyesuletNev));
    q.bindValue(2, Field(c.EgyesuletRovidNev, w::EgyesuletRovidNev));
    q.bindValue(3, Field(c.EgyesuletSzin, w::EgyesuletSzin));
    q.bindValue(4, Field(c.EgyesuletCim, w::EgyesuletCim));
    q.bindValue(5, Field(c.EgyesuletTel, w::EgyesuletTel));
    q.bindValue(6, Field(c.EgyesuletCsarnok, w::EgyesuletCsarnok));
    q.bindValue(7, Field(c.EgyesuletCsarnokTelefon, w::EgyesuletCsarnokTelefon));
    q.bindValue(8, c.EgyesuletCsarnokFerohely);
    q.bindValue(9, Field(c.EgyesuletElnokNev, w::EgyesuletElnokNev));
    q.bindValue(10, Field(c.EgyesuletTechNev, w::EgyesuletTechNev));
    q.bindValue(11, Field(c.EgyesuletEredetiNev, w::EgyesuletEredetiNev));
}

// Positions 0 to 9, in the same order that PlayerFrom reads them back.
void BindPlayer(QSqlQuery& q, const PlayerRow& p) {
    namespace w = fieldwidth;
    q.bindValue(0, Field(p.WebID, w::WebID));
    q.bindValue(1, Field(p.JatekosNev, w::JatekosNev));
    q.bindValue(2, Field(p.JatekosRovidNev, w::JatekosRovidNev));
    q.bindValue(3, Field(p.Szuletes, w::Szuletes));
    q.bindValue(4, p.JatekosTestMagassag);
    q.bindValue(5, p.JatekosSuly);
    q.bindValue(6, Field(p.JatekosPoszt, w::JatekosPoszt));
    q.bindValue(7, p.JatekosMezSzam);
    q.bindValue(8, Field(p.JatekosOrszagID, w::JatekosOrszagID));
    q.bindValue(9, Field(p.JatekosEredetiNev, w::JatekosEredetiNev));
}

// Positions 0 to 12, in the same order that GameFrom reads them back.
void BindGame(QSqlQuery& q, const GameRow& g) {
    namespace w = fieldwidth;
    q.bindValue(0, g.LigaID);
    q.bindValue(1, Field(g.LigaWebID, w::WebID));
    q.bindValue(2, g.HazaiCsapatID);
    q.bindValue(3, Field(g.HazaiCsapatWebID, w::WebID));
    q.bindValue(4, g.VendegCsapatID);
    q.bindValue(5, Field(g.VendegCsapatWebID, w::WebID));
    q.bindValue(6, Field(g.Datum, w::Datum));
    q.bindValue(7, Field(g.Nap, w::Nap));
    q.bindValue(8, Field(g.Ora, w::Ora));
    q.bindValue(9, Field(g.MerkozesKod, w::MerkozesKod));
    q.bindValue(10, Field(g.Biro1, w::Biro));
    q.bindValue(11, Field(g.Biro2, w::Biro));
    q.bindValue(12, Field(g.Biro3, w::Biro));
}

void BindLeagueClub(QSqlQuery& q, int ligaId, int csapatId, std::string_view ligaWebId,
                    std::string_view csapatWebId) {
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    q.bindValue(2, Field(ligaWebId, fieldwidth::WebID));
    q.bindValue(3, Field(csapatWebId, fieldwidth::WebID));
}

void BindRosterEntry(QSqlQuery& q, int ligaId, int csapatId, int jatekosId,
                     std::string_view ligaWebId, std::string_view csapatWebId,
                     std::string_view jatekosWebId) {
    q.bindValue(0, ligaId);
    q.bindValue(1, csapatId);
    q.bindValue(2, jatekosId);
    q.bindValue(3, Field(ligaWebId, fieldwidth::WebID));
    q.bindValue(4, Field(csapatWebId, fieldwidth::WebID));
    q.bindValue(5, Field(jatekosWebId, fieldwidth::WebID));
}

// first is the column of WebID, so the same reader serves queries with or without a leading key
// column.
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

std::vector<ScheduleRow> SchedulesFrom(QSqlQuery& q) {
    std::vector<ScheduleRow> out;
    while (q.next()) {
        ScheduleRow r;
        // The GameRow part is filled from columns 1 to 13 before the fields that only a schedule
        // row has.
        static_cast<GameRow&>(r) = GameFrom(q, 1);
        r.ID = q.value(0).toInt();
        r.Note = S(q.value(14));
        r.HazaiCsapatNev = S(q.value(15));
        r.VendegCsapatNev = S(q.value(16));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace sql

namespace {

QString NewConnectionName() {
    // The atomic counter gives each instance a connection name of its own, because Qt's named
    // connections are process-wide.
    static std::atomic<int> counter{0};
    return QStringLiteral("tallyhoop_data_%1").arg(++counter);
}

} // namespace

TdmMain::TdmMain(const std::filesystem::path& databaseFile) : file_(databaseFile) {
    std::error_code ec;
    // A failure to create the directory is kept in ec and not thrown; opening the file then fails
    // and reports it.
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    connection_ = NewConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(QString::fromStdString(file_.string()));
    if (!db.open()) {
        std::string why = db.lastError().text().toStdString();
        // The local handle is released before removeDatabase, which expects no handle to the
        // connection to remain in use.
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
        // Cached queries are dropped before the connection is closed and removed, and the
        // exception is then rethrown.
        prepared_.clear();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

TdmMain::~TdmMain() {
    // A transaction still open at destruction is rolled back, not committed.
    if (inTransaction_)
        Connection().rollback();
    prepared_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase TdmMain::Connection() const {
    return QSqlDatabase::database(connection_, false);
}

void TdmMain::SetNameLanguage(std::string_view language) {
    if (language != collation_.Language())
        collation_ = NameCollation(language);
}

QSqlQuery& TdmMain::Prepared(const char* sql) {
    // The statement is cached under its text and shared by every later caller. A failed prepare
    // removes the empty slot, so the next call tries again.
    auto& slot = prepared_[sql];
    if (!slot) {
        slot = std::make_unique<QSqlQuery>(Connection());
        // Forward-only suits the readers here, which walk each result once with next().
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
    // The message names the operation and the database file.
    if (!q.exec())
        throw DataError(std::string(operation) + ": " + q.lastError().text().toStdString() + " (" +
                        file_.string() + ")");
}

void TdmMain::ExecText(const QString& text, const char* operation) {
    QSqlQuery q(Connection());
    if (!q.exec(text))
        throw DataError(std::string(operation) + ": " + q.lastError().text().toStdString() + " (" +
                        file_.string() + ")");
}

void TdmMain::BeginTransaction() {
    // A second begin does nothing, and there is no nesting count, so the first Commit or Rollback
    // ends the whole transaction.
    if (inTransaction_)
        return;
    if (!Connection().transaction())
        throw DataError("Cannot begin a transaction: " +
                        Connection().lastError().text().toStdString());
    inTransaction_ = true;
}

void TdmMain::Commit() {
    if (!inTransaction_)
        return;
    // The flag is cleared before the commit, so after a failed commit the object no longer counts
    // as inside a transaction.
    inTransaction_ = false;
    if (!Connection().commit())
        throw DataError("Cannot commit: " + Connection().lastError().text().toStdString());
}

void TdmMain::Rollback() {
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    Connection().rollback();
}

void TdmMain::RunInTransaction(const std::function<void()>& work) {
    // Only the call that opened the transaction commits or rolls it back. A nested call's work
    // joins the outer transaction, and its exception passes up for the outer call to roll back.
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

} // namespace th
