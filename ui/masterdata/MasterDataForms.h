#pragma once

// The rules of the master-data forms: what each edit dialog checks, the identifier a hand-made
// player gets, and the queries behind the list dialogs. Plain C++; the windows only draw.

#include "data/DataModule.h"

#include <QString>
#include <ctime>
#include <string>
#include <vector>

namespace th::ui {

// A player as the player form edits it; JatekosID 0 is a new row.
struct TPlayerFormData {
    int JatekosID = 0;
    PlayerRow row;
};

// A new player: the birth date preset to `today` as "yyyymmdd".
TPlayerFormData NewPlayerData(const std::tm& today);
// "dhnnss": day of the month and hour without leading zeros, minutes and seconds with two digits.
std::string PlayerWebIdFromTime(const std::tm& now);

// The failed check's catalogue message, or nullptr when the record may be saved.
const std::string* ValidatePlayer(const PlayerRow& player);
const std::string* ValidateClub(const ClubRow& club);
const std::string* ValidateLeague(const LeagueRow& league);
const std::string* ValidateGame(const GameRow& game); // league, then home, then away

// Validates and writes the player; a player without WebID gets one made from `now` first.
// Returns the failed check's message (nothing written) or nullptr; DataError reaches the caller.
const std::string* SavePlayerForm(TdmMain& store, TPlayerFormData& data, const std::tm& now);

// The birth date as stored ("yyyymmdd", the mask's literals left out) from what the field shows.
std::string DigitsOnly(const std::string& text);

// One column of a list dialog: the SQL expression and its name in the result, which is also
// the field whose display label heads the column.
struct TListColumn {
    const char* expr;
    const char* name;
    bool searched = true; // false for a check box column ("I"/"N" is no text to find)
};

// A list dialog's table: the key is the first column of the query and is not shown.
struct TListSpec {
    const char* objectName; // the dialog's name
    const char* caption;
    const char* key;  // expression of the local key
    const char* from; // FROM and JOIN clauses
    std::vector<TListColumn> columns;
    int defaultSort;          // column index
    const char* defaultOrder; // expression used when the list is not sorted by a column
};

enum class TListKind { Players, Clubs, Leagues, Games };
const TListSpec& ListSpec(TListKind kind);

// The list's query (no outside text in it); `sortColumn` -1 keeps the list's own order.
std::string BuildListQuery(const TListSpec& spec, int sortColumn, bool ascending);

// The filter box: a row is shown when one of its searched texts holds the typed text anywhere,
// without regard to case (accented letters included, which SQLite's LIKE does not fold).
bool FilterMatches(const std::vector<QString>& texts, const QString& typed);

} // namespace th::ui
