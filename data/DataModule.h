#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace th {

struct TPlayer;

// A database operation failed; the message names the operation.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClubRow {
    std::string WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim, EgyesuletTel,
        EgyesuletCsarnok, EgyesuletCsarnokTelefon;
    int EgyesuletCsarnokFerohely = 0;
    std::string EgyesuletElnokNev, EgyesuletTechNev, EgyesuletEredetiNev;
    std::string EgyesuletEdzoNev;   // kept by the club form only; the update does not send it
    std::string EgyesuletGyozelmek; // read for the team record; no form or update writes it
};

struct PlayerRow {
    std::string WebID, JatekosNev, JatekosRovidNev, Szuletes;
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

// The database file of an installation: Datastore/Tallyhoop.sqlite below its data folder.
inline std::filesystem::path DatabasePathIn(const std::filesystem::path& programDir) {
    return programDir / "Datastore" / "Tallyhoop.sqlite";
}

// The master-data store: one SQLite database holding the League, Team, Player, LeagueTeam,
// TeamPlayer, Game, Staff, translate and Language tables. Server rows are matched by WebID
// (without regard to case), never by the local key. Texts are UTF-8 here and cut to their
// field's width in Windows-1250 bytes. User-interface thread only.
class TdmMain {
public:
    // Opens the database file, creating it (and its folder) with the schema, the languages and
    // the shipped translations when missing. Throws DataError.
    explicit TdmMain(const std::filesystem::path& databaseFile);
    ~TdmMain();
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    const std::filesystem::path& DatabaseFile() const { return file_; }
    // For the forms and views that read the tables directly (bound parameters only).
    QSqlDatabase Database() const;

    // Insert-or-update by server identifier; each returns the row's local key where it has one.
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

    int ClubIdFromWebID(std::string_view webId); // 0 when unknown
    // Unknown WebID: both names "N/A", jersey 0. A database failure throws a DataError whose
    // text begins with "GetJatekosDateFromWebID".
    PlayerLookup GetJatekosDateFromWebID(std::string_view webId);
    // The same into a player record: WebID, JatekosRovidNev, JatekosNev and JatekosMezSzam are
    // set, the other fields keep their values; a failure leaves the record unchanged.
    void GetJatekosDateFromWebID(std::string_view webId, TPlayer& player);
    std::string PlayerOriginalName(std::string_view webId);
    std::string ClubOriginalName(std::string_view webId);
    std::vector<std::string> StaffNames(std::string_view type); // ordered by name
    std::string LeagueWebIDFromId(int ligaId);
    std::vector<TLanguage> ListLanguages(); // in key order

    // The own club's coming games: rows where the club plays home or away and whose Datum
    // ("dd.mm.yyyy") is after `todayYyyymmdd`, in ID order.
    std::vector<ScheduleRow> MyTeamGames(int csapatId, std::string_view todayYyyymmdd);
    // The games of a league, in ID order.
    std::vector<ScheduleRow> Schedule(int ligaId);

    // Empties League, Team, LeagueTeam, Player, TeamPlayer, Game and Staff in one transaction
    // (all or nothing); translate and Language stay. The caller asks for confirmation.
    void EmptyDatabase();

    // Translate table, for the translator.
    std::optional<std::string> FindTranslation(std::string_view type, std::string_view language,
                                               std::string_view text);
    void AddTranslation(std::string_view type, std::string_view language, std::string_view text,
                        std::string_view translated);
    // (type, text) pairs known in any language that have no non-empty translation in `language`.
    std::vector<std::pair<std::string, std::string>> MissingTranslations(std::string_view language);
    // Merges the translations shipped with the program: new rows are added and empty
    // translations filled; translations already present are kept.
    void LoadShippedTranslations();

    // Hand edits of the master-data forms, by local key. Each write is one statement (or one
    // transaction), so a failure leaves the rows as they were. Save* with key 0 appends a row
    // and returns its new key. Throw DataError with the database's message.
    int SaveLeague(int ligaId, const LeagueRow& league);
    int SaveClub(int csapatId, const ClubRow& club);
    int SavePlayer(int jatekosId, const PlayerRow& player);
    int SaveGame(int id, const GameRow& game);
    std::optional<LeagueRow> LoadLeague(int ligaId);
    std::optional<ClubRow> LoadClub(int csapatId);
    std::optional<PlayerRow> LoadPlayer(int jatekosId);
    std::optional<GameRow> LoadGame(int id);

    // Joining: plain inserts (an existing row is a key violation) and deletes. Removing a club
    // from a league removes its roster rows of that league as well.
    void InsertLeagueClub(int ligaId, int csapatId, std::string_view ligaWebId,
                          std::string_view csapatWebId);
    void DeleteLeagueClub(int ligaId, int csapatId);
    void InsertRosterEntry(int ligaId, int csapatId, int jatekosId, std::string_view ligaWebId,
                           std::string_view csapatWebId, std::string_view jatekosWebId);
    void DeleteRosterEntry(int ligaId, int csapatId, int jatekosId);

    // Pick lists, sorted by name.
    std::vector<KeyedName> Leagues();
    std::vector<KeyedName> ClubsOfLeague(int ligaId);
    std::vector<KeyedName> ClubsNotInLeague(int ligaId);
    std::vector<KeyedName> PlayersOfTeam(int ligaId, int csapatId);
    // Players on no club's roster of the league: a player belongs to one club per league.
    std::vector<KeyedName> PlayersNotInLeague(int ligaId);
    // The roster of a club in a league, with every player field and JatekosID.
    std::vector<std::pair<int, PlayerRow>> RosterPlayers(int ligaId, int csapatId);

    TableCounts Counts();

    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

private:
    QSqlQuery& Prepared(const char* sql);
    // Runs `find` (bound by the caller; its first column is the key): a found row is updated
    // with the key bound at `keyIndex`, else the row is inserted. The found or new key.
    int Upsert(QSqlQuery& find, const char* updateSql, const char* insertSql, int keyIndex,
               const std::function<void(QSqlQuery&)>& bind, const char* operation);
    // A hand-edited row: updated by its key (bound at `keyIndex`) when it has one, else
    // appended. The row's key.
    int SaveRow(int key, const char* updateSql, const char* insertSql, int keyIndex,
                const std::function<void(QSqlQuery&)>& bind, const char* operation);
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
};

// A roster player of a club in a league from its master-data row, statistics zero.
TPlayer RosterPlayer(int jatekosId, const PlayerRow& row, int ligaId, int csapatId);

} // namespace th
