/*
 * Plain checks and text conversions for the master-data dialogs. Validators return the first
 * failed rule's catalogue message or nullptr. Birth dates move between three forms: what is
 * stored, the form's mask, and the list's text. All conversions go through the digits alone.
 */
#include "ui/masterdata/MasterDataForms.h"

#include "data/Messages.h"

#include <cctype>
#include <cstdio>

namespace th::ui {

namespace {

// True for the empty string as well, so an empty name fails like one of spaces.
bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c))
            return false;
    return true;
}

} // namespace

// Day 5 at 09:07:03 gives "590703"; day 25 at 14:07:03 gives "25140703", so the length varies.
std::string PlayerWebIdFromTime(const std::tm& now) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%d%02d%02d", now.tm_mday, now.tm_hour, now.tm_min,
                  now.tm_sec);
    return text;
}

std::tm LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm now{};
    // localtime_r fills the caller's struct instead of a shared static one.
    localtime_r(&t, &now);
    return now;
}

std::string DigitsOnly(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isdigit(c))
            out += char(c);
    return out;
}

std::string BirthDateForField(const std::string& stored) {
    const std::string d = DigitsOnly(stored);
    if (d.empty())
        return {};
    // Short dates are padded with spaces, and digits past eight are cut off. For example, "2001"
    // gives "2001.   .   ." and "20010203" gives "2001. 02. 03.".
    const std::string padded = (d + std::string(8, ' ')).substr(0, 8);
    return padded.substr(0, 4) + ". " + padded.substr(4, 2) + ". " + padded.substr(6, 2) + ".";
}

std::string StoredBirthDate(const std::string& field) {
    const std::string d = DigitsOnly(field);
    // "2001. 02. 03." has the digits "20010203" and becomes "2001.02.03". "2001. 02" has six
    // digits and gives empty.
    if (d.size() != 8)
        return {};
    return d.substr(0, 4) + "." + d.substr(4, 2) + "." + d.substr(6, 2);
}

std::string BirthDateText(const std::string& stored) {
    // Only the bare digits of earlier hand-made players differ from the update's form.
    if (stored.size() == 8 && DigitsOnly(stored) == stored)
        return StoredBirthDate(stored);
    return stored;
}

const std::string* ValidatePlayer(const PlayerRow& p) {
    if (Blank(p.JatekosNev))
        return &msgPlayerNameRequired;
    // Only emptiness is checked, not the date's form.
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

bool FilterMatches(const std::vector<QString>& texts, const QString& typed) {
    // Leading and trailing spaces are ignored. An empty or all-blank filter therefore shows every
    // row.
    const QString wanted = typed.trimmed().toCaseFolded();
    if (wanted.isEmpty())
        return true;
    for (const QString& t : texts)
        if (t.toCaseFolded().contains(wanted))
            return true;
    return false;
}

} // namespace th::ui
