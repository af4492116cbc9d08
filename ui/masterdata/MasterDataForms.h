#pragma once

// The rules of the master-data forms: what each edit dialog checks, the identifier a hand-made
// player gets, the birth date's forms and the list dialogs' filter. Plain C++.

#include "data/DataRows.h"

#include <QString>
#include <ctime>
#include <string>
#include <vector>

namespace th::ui {

// "dhnnss": day of the month and hour without leading zeros, minutes and seconds with two digits.
std::string PlayerWebIdFromTime(const std::tm& now);
// The local time now.
std::tm LocalNow();

// The failed check's catalogue message, or nullptr when the record may be saved.
const std::string* ValidatePlayer(const PlayerRow& player);
const std::string* ValidateClub(const ClubRow& club);
const std::string* ValidateLeague(const LeagueRow& league);
const std::string* ValidateGame(const GameRow& game); // league, then home, then away

// The digits of a text ("2001. 02. 03." gives "20010203").
std::string DigitsOnly(const std::string& text);
// A birth date as the player form's mask "9999. 99. 99." shows it, from the stored
// "yyyy.mm.dd" (or the digits alone, as earlier versions stored hand-made players); empty
// when there is none.
std::string BirthDateForField(const std::string& stored);
// What the form's field holds, stored as the master-data update stores it: "yyyy.mm.dd".
// A date of fewer than eight digits is no date (empty).
std::string StoredBirthDate(const std::string& field);
// A stored birth date as the player list shows it: "yyyy.mm.dd".
std::string BirthDateText(const std::string& stored);

// The filter box: a row is shown when one of its searched texts holds the typed text anywhere,
// without regard to case (accented letters included, which SQLite's LIKE does not fold).
bool FilterMatches(const std::vector<QString>& texts, const QString& typed);

} // namespace th::ui
