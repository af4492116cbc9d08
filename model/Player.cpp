/*
 * Implements TPlayer's derived figures and stored extras, plus the name helpers that captions and
 * sorted lists use. Shooting percentages hand the record to ShootingFigures, the same template
 * TTeam applies to its totals, so player and team figures are computed the same way. The INDIRECT,
 * INDEX and GAMELENGTH accessors all go through StoredInt and StoreInt. On each call these parse
 * the whole ValueStore text into a TValueStore and, when writing, save it back, so the values live
 * as decimal text between calls. CompareKeys orders list keys by UTF-8 code points after folding
 * Latin capitals to lower case.
 */
#include "model/Player.h"

#include "model/ShootingFigures.h"

#include "common/Texts.h"
#include "model/Counters.h"
#include "model/ValueStore.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace th {

std::string TPlayer::JerseyText() const {
    return JatekosMezSzam >= 100 ? std::string("00") : std::to_string(JatekosMezSzam);
}

// Leaves the identity fields, OnBench, Note and ValueStore untouched, so the INDIRECT and INDEX
// entries survive a statistics reset.
void TPlayer::ClearStatistics() {
    Points = PointsMissed = CloseMade = CloseMissed = MidRangeMade = MidRangeMissed = 0;
    ThreeMade = ThreeMissed = FreeThrowsMade = FreeThrowsMissed = 0;
    DefensiveRebounds = OffensiveRebounds = Steals = Turnovers = PersonalFouls = DrawnFouls = 0;
    Assists = Blocks = Errors = IBM = PlayedTime = UncreditedTicks = 0;
    SpareFlag = 0;
    Starter = 0;
    DunksMade = DunksMissed = TechnicalFouls = 0;
}

int32_t TPlayer::ClosePercent() const {
    return ShootingFigures<TPlayer>::Close(*this);
}
int32_t TPlayer::MidRangePercent() const {
    return ShootingFigures<TPlayer>::MidRange(*this);
}
int32_t TPlayer::ThreePercent() const {
    return ShootingFigures<TPlayer>::Three(*this);
}
int32_t TPlayer::FreeThrowPercent() const {
    return ShootingFigures<TPlayer>::FreeThrow(*this);
}
int32_t TPlayer::TwoPointPercent() const {
    return ShootingFigures<TPlayer>::TwoPoint(*this);
}
int32_t TPlayer::FieldGoalPercent() const {
    return ShootingFigures<TPlayer>::FieldGoal(*this);
}
double TPlayer::PointsPerAttempt() const {
    return ShootingFigures<TPlayer>::PointsPerAttempt(*this);
}

// PlayedTime counts 15-second units, so 6 units stand for one and a half minutes.
std::string TPlayer::PlayedTimeText() const {
    return QuarterMinutesToText(PlayedTime);
}

// Computes 400 * Points / PlayedTime, which is points per minute in hundredths because four units
// make a minute. For example, 7 points in 6 units: 2800 / 6 = 466 remainder 4, and 2 * 4 >= 6
// rounds up to 467, written "4.67".
std::string TPlayer::PointsPerMinuteText(char decimalSeparator) const {
    // points / (units / 4) in hundredths, exactly, halves away from zero as the "0.00" pattern.
    int64_t hundredths = 0;
    if (PlayedTime != 0) {
        const int64_t num = 400 * int64_t(Points);
        const int64_t den = PlayedTime;
        // Divides the magnitudes and then reapplies the sign, so a half rounds away from zero on
        // both sides instead of following integer division's truncation.
        const int64_t sign = (num < 0) != (den < 0) ? -1 : 1;
        const int64_t n = num < 0 ? -num : num;
        const int64_t d = den < 0 ? -den : den;
        hundredths = sign * (n / d + (2 * (n % d) >= d ? 1 : 0));
    }
    // The sign is written by hand and the digits come from the magnitude: 467 gives "4" +
    // separator + "67", 5 gives "0" + separator + "05", and -5 gives "-0" + separator + "05".
    const int64_t whole = hundredths < 0 ? -hundredths : hundredths;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld%c%02lld", hundredths < 0 ? "-" : "",
                  static_cast<long long>(whole / 100), decimalSeparator,
                  static_cast<long long>(whole % 100));
    return buf;
}

std::string TPlayer::VariableColumnValue(int32_t column) const {
    switch (column) {
    case 0:
        return PlayedTimeText();
    case 1:
        return std::to_string(Errors);
    case 2:
        return std::to_string(Blocks);
    case 3:
        return std::to_string(Assists);
    case 4:
        return std::to_string(DrawnFouls);
    case 5:
        return std::to_string(PersonalFouls);
    case 6:
        return std::to_string(Turnovers);
    case 7:
        return std::to_string(Steals);
    case 8:
        return std::to_string(OffensiveRebounds);
    case 9:
        return std::to_string(DefensiveRebounds);
    default:
        return {};
    }
}

// Only a text that is wholly a decimal int32 counts. An empty entry, trailing characters as in
// "12a", or a value beyond int32 (from_chars then reports out of range) all give dflt.
int32_t TPlayer::StoredInt(const char* name, int32_t dflt) const {
    const std::string text = TValueStore(ValueStore).Get(name);
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return dflt;
    return value;
}

// Rebuilds the store from the current text and saves it back, so other entries are carried along.
// Nothing here cuts the saved text to the field's 255 bytes; FitToRecord does that where it is
// called.
void TPlayer::StoreInt(const char* name, int32_t value) {
    TValueStore store(ValueStore);
    store.Set(name, std::to_string(value));
    ValueStore = store.Save();
}

int32_t TPlayer::Indirect() const {
    return StoredInt("INDIRECT", 0);
}
void TPlayer::IncIndirect() {
    // Reads through Indirect on every call, so a missing or unreadable entry counts on from 0.
    int32_t v = Indirect();
    Inc(v);
    StoreInt("INDIRECT", v);
}
void TPlayer::DecIndirect() {
    int32_t v = Indirect();
    Dec(v);
    StoreInt("INDIRECT", v);
}
int32_t TPlayer::Index() const {
    return StoredInt("INDEX", 0);
}
void TPlayer::ResetIndex() {
    StoreInt("INDEX", 0);
}
void TPlayer::AddToIndex(int32_t points) {
    int32_t v = Index();
    CheckedAdd(v, points);
    StoreInt("INDEX", v);
}
void TPlayer::SubtractFromIndex(int32_t points) {
    int32_t v = Index();
    // Negates in 64 bits so that points = INT32_MIN still has a representable opposite before
    // CheckedAdd applies it.
    CheckedAdd(v, -int64_t(points));
    StoreInt("INDEX", v);
}
int32_t TPlayer::GameLength() const {
    return StoredInt("GAMELENGTH", 10);
}
void TPlayer::SetGameLength(int32_t minutes) {
    StoreInt("GAMELENGTH", minutes);
}

// Jersey keys here are unpadded ("7", and "00" from 100 on), unlike the two-digit keys
// TTeam::AllPlayersSorted builds.
std::string TPlayer::SortKey(bool orderByName) const {
    return orderByName ? JatekosNev : JerseyText();
}

std::string DisplayName(const std::string& fullName) {
    // With no space, find returns npos and substr takes the whole name; for example, "ALPHA beta"
    // gives "Alpha". Non-ASCII letters keep their case, so a name that starts with an accented
    // capital keeps it.
    std::string word = fullName.substr(0, fullName.find(' '));
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

namespace {

// Code points of a UTF-8 text with Latin letters lowered; invalid bytes stand for themselves.
std::vector<uint32_t> Folded(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    // Two- and three-byte UTF-8 lead bytes are decoded only when enough bytes follow. Continuation
    // bits are masked, not checked, and any other byte, including a four-byte lead or a truncated
    // sequence, passes on as its own value.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        uint32_t cp = b;
        size_t len = 1;
        if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size()) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        }
        // ASCII A-Z and Latin-1 U+00C0..U+00DE except U+00D7 are lowered by adding 32. In the
        // Latin Extended-A runs listed, capitals sit at even code points (odd ones in the second
        // group) with the small letter one above; for example, U+0150 becomes U+0151.
        if (cp >= 'A' && cp <= 'Z')
            cp += 32;
        else if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
            cp += 32;
        else if (((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) && cp % 2 == 0)
            cp += 1;
        else if (((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) && cp % 2 == 1)
            cp += 1;
        out.push_back(cp);
        i += len;
    }
    return out;
}

} // namespace

// Compares code point by code point after folding, so texts that differ only in folded case return
// 0. When one text is a prefix of the other, the shorter sorts first; for example, "ab" comes
// before "Abc".
int CompareKeys(const std::string& a, const std::string& b) {
    const auto fa = Folded(a);
    const auto fb = Folded(b);
    const size_t n = std::min(fa.size(), fb.size());
    for (size_t i = 0; i < n; ++i)
        if (fa[i] != fb[i])
            return fa[i] < fb[i] ? -1 : 1;
    if (fa.size() == fb.size())
        return 0;
    return fa.size() < fb.size() ? -1 : 1;
}

} // namespace th
