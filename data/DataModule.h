#pragma once

#include "data/DataRows.h"
#include "data/NameCollation.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace th {

struct TPlayer;

// A database operation failed; the message names the operation.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database file of an installation: Datastore/Tallyhoop.sqlite below its data folder.
inline std::filesystem::path DatabasePathIn(const std::filesystem::path& programDir) {
    return programDir / "Datastore" / "Tallyhoop.sqlite";
}

// The master-data store: one SQLite database holding the League, Team, Player, LeagueTeam,
// TeamPlayer, Game, Staff, translate and Language tables. Server rows are matched by WebID
// (without regard to case), never by the local key. Texts are UTF-8 here and cut to their
// field's width in Windows-1250 bytes. Every query of the program is one of the operations
// below, with bound parameters. User-interface thread only (a worker thread opens a store of
// its own on the same file).
//
// The operations live in one file per concern: DataModule.cpp (connection, transactions),
// DataSchema.cpp, DataUpserts.cpp (the update's insert-or-update), DataLookups.cpp,
// DataEditing.cpp (the forms' rows and lists), DataJoins.cpp, DataPickLists.cpp and
// DataTranslations.cpp.
class TdmMain {
public:
    // Opens the database file, creating it (and its folder) with the schema, the languages and
    // the shipped translations when missing. Throws DataError.
    explicit TdmMain(const std::filesystem::path& databaseFile);
    ~TdmMain();
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    const std::filesystem::path& DatabaseFile() const { return file_; }

    // Names in lists are sorted as this interface language sorts them (Hungarian at first).
    void SetNameLanguage(std::string_view language);

    // --- Insert-or-update by server identifier (the master-data update) ---
    // Each returns the row's local key where it has one.
    int StoreLeague(std::string_view webId, std::string_view name);
    int StoreClub(const ClubRow& club);
    int StorePlayer(const PlayerRow& player);
    void StoreLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                         std::string_view csapatWebId);
    void StoreRosterEntry(int ligaId, int csapatId, int jatekosId, std::string_view ligaWebId,
                          std::string_view csapatWebId, std::string_view jatekosWebId);
    // Also stores the three referees as officials of type "B".
    void StoreGame(const GameRow& game);
    void StoreStaff(std::string_view name, std::string_view type);

    // --- Lookups ---
    int ClubIdFromWebID(std::string_view webId); // 0 when unknown
    // Unknown WebID: both names "N/A", jersey 0. A database failure throws a DataError whose
    // text begins with "GetJatekosDateFromWebID".
    PlayerLookup GetJatekosDateFromWebID(std::string_view webId);
    // The same into a player record: WebID, JatekosRovidNev, JatekosNev and JatekosMezSzam are
    // set, the other fields keep their values; a failure leaves the record unchanged.
    void GetJatekosDateFromWebID(std::string_view webId, TPlayer& player);
    std::string PlayerOriginalName(std::string_view webId);
    std::string ClubOriginalName(std::string_view webId);
    std::string LeagueWebIDFromId(int ligaId);
    // The own club's coming games: rows where the club plays home or away and whose Datum
    // ("dd.mm.yyyy") is after `todayYyyymmdd`, in ID order.
    std::vector<ScheduleRow> MyTeamGames(int csapatId, std::string_view todayYyyymmdd);
    // The games of a league, in ID order.
    std::vector<ScheduleRow> Schedule(int ligaId);

    // --- Schema ---
    // Empties League, Team, LeagueTeam, Player, TeamPlayer, Game and Staff in one transaction
    // (all or nothing); translate and Language stay. The caller asks for confirmation.
    void EmptyDatabase();
    TableCounts Counts();

    // --- Translate table, for the translator ---
    std::optional<std::string> FindTranslation(std::string_view type, std::string_view language,
                                               std::string_view text);
    void AddTranslation(std::string_view type, std::string_view language, std::string_view text,
                        std::string_view translated);
    // (type, text) pairs known in any language that have no non-empty translation in `language`.
    std::vector<std::pair<std::string, std::string>> MissingTranslations(std::string_view language);
    // Merges the translations shipped with the program: new rows are added and empty
    // translations filled; translations already present are kept.
    void LoadShippedTranslations();

    // --- Hand edits of the master-data forms, by local key ---
    // Each write is one statement (or one transaction), so a failure leaves the rows as they
    // were. Save* with key 0 appends a row and returns its new key. Throw DataError with the
    // database's message. A club's coach is also kept as an official of type "E", so the game
    // data offer it.
    int SaveLeague(int ligaId, const LeagueRow& league);
    int SaveClub(int csapatId, const ClubRow& club);
    int SavePlayer(int jatekosId, const PlayerRow& player);
    int SaveGame(int id, const GameRow& game);
    std::optional<LeagueRow> LoadLeague(int ligaId);
    std::optional<ClubRow> LoadClub(int csapatId);
    std::optional<PlayerRow> LoadPlayer(int jatekosId);
    std::optional<GameRow> LoadGame(int id);

    // The list dialogs: the fields shown, in column order (each names its display label; the
    // player list's "JatekosEgyesulet" holds the player's clubs), and every row ordered by the
    // column `sortColumn` (texts by the name collation, numbers by value, then by key). With
    // -1 a list keeps its own order: players and clubs by name, leagues by key, games by code.
    static const std::vector<std::string>& ListFields(TListKind kind);
    std::vector<TListRow> ListRows(TListKind kind, int sortColumn = -1, bool ascending = true);

    // --- Joining: plain inserts (an existing row is a key violation) and deletes ---
    // Removing a club from a league removes its roster rows of that league as well.
    void InsertLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                          std::string_view csapatWebId);
    void DeleteLeagueClub(int ligaId, int csapatId);
    void InsertRosterEntry(int ligaId, int csapatId, int jatekosId, std::string_view ligaWebId,
                           std::string_view csapatWebId, std::string_view jatekosWebId);
    void DeleteRosterEntry(int ligaId, int csapatId, int jatekosId);
    std::vector<KeyedName> ClubsOfLeague(int ligaId);
    std::vector<KeyedName> ClubsNotInLeague(int ligaId);
    std::vector<KeyedName> PlayersOfTeam(int ligaId, int csapatId);
    // Players on no club's roster of the league: a player belongs to one club per league.
    std::vector<KeyedName> PlayersNotInLeague(int ligaId);
    // The roster of a club in a league, with every player field and JatekosID.
    std::vector<std::pair<int, PlayerRow>> RosterPlayers(int ligaId, int csapatId);

    // --- Pick lists, sorted by name ---
    std::vector<KeyedName> Leagues();
    std::vector<KeyedName> Clubs();
    std::vector<std::string> StaffNames(std::string_view type);
    std::vector<TLanguage> ListLanguages(); // in key order

    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

private:
    QSqlDatabase Connection() const;
    QSqlQuery& Prepared(const char* sql);
    // Runs a statement made of the program's own words only (table names of the schema).
    void ExecText(const QString& sql, const char* operation);
    // Runs `find` (bound by the caller; its first column is the key): a found row is updated
    // with the key bound at `keyIndex`, else the row is inserted. The found or new key.
    int Upsert(QSqlQuery& find, const char* updateSql, const char* insertSql, int keyIndex,
               const std::function<void(QSqlQuery&)>& bind, const char* operation);
    // A hand-edited row: updated by its key (bound at `keyIndex`) when it has one, else
    // appended. The row's key.
    int SaveRow(int key, const char* updateSql, const char* insertSql, int keyIndex,
                const std::function<void(QSqlQuery&)>& bind, const char* operation);
    // (key, name, WebID) rows of `sql` with `keys` bound, sorted by name.
    std::vector<KeyedName> Names(const char* sql, std::initializer_list<int> keys);
    void Exec(QSqlQuery& q, const char* operation);
    // Runs `work` in a transaction of its own (all or nothing), or in the caller's open one.
    void RunInTransaction(const std::function<void()>& work);
    void CreateSchema();
    void EnsureLanguages();

    std::filesystem::path file_;
    QString connection_;
    std::map<const char*, std::unique_ptr<QSqlQuery>> prepared_;
    bool inTransaction_ = false;
    NameCollation collation_;
};

// A roster player of a club in a league from its master-data row, statistics zero.
TPlayer RosterPlayer(int jatekosId, const PlayerRow& row, int ligaId, int csapatId);

} // namespace th
