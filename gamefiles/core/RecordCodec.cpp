/*
 * Encodes and decodes the fixed-size records field by field at fixed byte offsets. Grow appends a
 * zeroed block, Writer fills it, Reader reads the same offsets back, and CheckSize guards every
 * decoder before it reads. Team fields are written and read by WriteTeam and ReadTeam at offsets
 * relative to the block they get, so the team record and both halves of the general record share
 * one layout. Counter arrays are walked through member pointers, so writing and reading use one
 * order, and the static_asserts tie each array's length to the offset where the next field starts.
 */
#include "gamefiles/core/RecordCodec.h"

#include "common/Cp1250.h"
#include "model/PlayerCounters.h"

#include <algorithm>
#include <cstring>

namespace th::records {

namespace {

// Writes fields into a zero-filled block of one record.
class Writer {
public:
    explicit Writer(char* block) : p_(block) {}

    // Little-endian whatever the host: byte i holds bits 8i to 8i+7, so 258 (0x102) is stored as
    // 02 01 00 00, and -1 as four 0xFF bytes.
    void Int(size_t offset, int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            p_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void Byte(size_t offset, uint8_t v) { p_[offset] = static_cast<char>(v); }
    void Text(size_t offset, size_t capacity, const std::string& utf8) {
        // Plain ASCII (most texts) is the same in both encodings.
        const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                       [](char c) { return static_cast<uint8_t>(c) < 0x80; });
        std::string converted;
        std::string_view bytes = utf8;
        if (!ascii) {
            converted = Utf8ToCp1250(utf8);
            bytes = converted;
        }
        // The cut counts Windows-1250 bytes, one per character, after conversion: a 70-character
        // name in a 60-byte field keeps its first 60 characters.
        bytes = bytes.substr(0, capacity);
        // A field of capacity n spans n+1 bytes, the length byte then the text; WebID at 8 with
        // capacity 12 ends at 20, so the next field starts at 21. Every capacity passed here is at
        // most 255, so the length fits the byte.
        p_[offset] = static_cast<char>(static_cast<uint8_t>(bytes.size()));
        std::memcpy(p_ + offset + 1, bytes.data(), bytes.size());
    }

private:
    char* p_;
};

class Reader {
public:
    explicit Reader(const char* block) : p_(block) {}

    int32_t Int(size_t offset) const {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(p_[offset + i])) << (8 * i);
        return static_cast<int32_t>(u);
    }
    uint8_t Byte(size_t offset) const { return static_cast<uint8_t>(p_[offset]); }
    std::string Text(size_t offset, size_t capacity) const {
        size_t len = static_cast<uint8_t>(p_[offset]);
        // A length byte above the capacity is clamped, so a damaged byte never makes the read run
        // into the next field.
        if (len > capacity)
            len = capacity;
        return Cp1250ToUtf8(std::string_view(p_ + offset + 1, len));
    }

private:
    const char* p_;
};

// Returns a pointer into out at the new zeroed block; a later resize of out may move the string,
// so each Append fills its block before anything else grows out.
char* Grow(std::string& out, size_t size) {
    const size_t at = out.size();
    out.resize(at + size, '\0');
    return out.data() + at;
}

// Every decoder reads at fixed offsets without further bounds checks, so the exact size is checked
// first.
void CheckSize(std::string_view bytes, size_t size, const char* what) {
    if (bytes.size() != size)
        throw RecordError(std::string(what) + " record must be " + std::to_string(size) +
                          " bytes, got " + std::to_string(bytes.size()));
}

// Team totals from offset 952, in record order.
constexpr int32_t TTeamTotals::*kTeamTotals[] = {
    &TTeamTotals::Points,
    &TTeamTotals::PointsMissed,
    &TTeamTotals::CloseMade,
    &TTeamTotals::CloseMissed,
    &TTeamTotals::MidRangeMade,
    &TTeamTotals::MidRangeMissed,
    &TTeamTotals::ThreeMade,
    &TTeamTotals::ThreeMissed,
    &TTeamTotals::FreeThrowsMade,
    &TTeamTotals::FreeThrowsMissed,
    &TTeamTotals::DefensiveRebounds,
    &TTeamTotals::OffensiveRebounds,
    &TTeamTotals::Steals,
    &TTeamTotals::Turnovers,
    &TTeamTotals::PersonalFouls,
    &TTeamTotals::DrawnFouls,
    &TTeamTotals::Assists,
    &TTeamTotals::Blocks,
    &TTeamTotals::Errors,
    &TTeamTotals::IBM,
    &TTeamTotals::IndirectSteals,
    &TTeamTotals::DunksMade,
    &TTeamTotals::DunksMissed,
    &TTeamTotals::TechnicalFouls,
    &TTeamTotals::FastBreakPoints,
    &TTeamTotals::SecondChancePoints,
};
// 26 counters of 4 bytes from offset 952 end exactly at 1056, the team record size; adding a
// counter fails this check until the layout is changed.
static_assert(952 + 4 * std::size(kTeamTotals) == 1056);

// Team record fields at a base offset, so the general record can hold two of them.
void WriteTeam(char* block, const TTeamRecord& r) {
    // Gaps between fields, such as 561 to 563 before the capacity at 564, are never written and
    // keep Grow's zeros.
    Writer w(block);
    w.Int(0, r.LigaID);
    w.Int(4, r.CsapatID);
    w.Text(8, 12, r.WebID);
    w.Text(21, 60, r.EgyesuletNev);
    w.Text(82, 3, r.EgyesuletRovidNev);
    w.Text(86, 30, r.EgyesuletSzin);
    w.Text(117, 200, r.EgyesuletCim);
    w.Text(318, 20, r.EgyesuletTel);
    w.Text(339, 200, r.Reserved);
    w.Text(540, 20, r.EgyesuletCsarnokTelefon);
    w.Int(564, r.EgyesuletCsarnokFerohely);
    w.Text(568, 60, r.EgyesuletEdzoNev);
    w.Text(629, 60, r.EgyesuletElnokNev);
    w.Text(690, 60, r.EgyesuletTechNev);
    w.Text(751, 200, r.EgyesuletGyozelmek);
    for (size_t i = 0; i < std::size(kTeamTotals); ++i)
        w.Int(952 + 4 * i, r.Totals.*kTeamTotals[i]);
}

TTeamRecord ReadTeam(const char* block) {
    Reader rd(block);
    TTeamRecord r;
    r.LigaID = rd.Int(0);
    r.CsapatID = rd.Int(4);
    r.WebID = rd.Text(8, 12);
    r.EgyesuletNev = rd.Text(21, 60);
    r.EgyesuletRovidNev = rd.Text(82, 3);
    r.EgyesuletSzin = rd.Text(86, 30);
    r.EgyesuletCim = rd.Text(117, 200);
    r.EgyesuletTel = rd.Text(318, 20);
    r.Reserved = rd.Text(339, 200);
    r.EgyesuletCsarnokTelefon = rd.Text(540, 20);
    r.EgyesuletCsarnokFerohely = rd.Int(564);
    r.EgyesuletEdzoNev = rd.Text(568, 60);
    r.EgyesuletElnokNev = rd.Text(629, 60);
    r.EgyesuletTechNev = rd.Text(690, 60);
    r.EgyesuletGyozelmek = rd.Text(751, 200);
    for (size_t i = 0; i < std::size(kTeamTotals); ++i)
        r.Totals.*kTeamTotals[i] = rd.Int(952 + 4 * i);
    return r;
}

// The player counters must end where the flag bytes begin: (300 - 212) / 4 gives 22 entries.
static_assert(212 + 4 * std::size(kPlayerRecordCounters) == 300);

} // namespace

void AppendEvent(std::string& out, const TGameEvent& r) {
    // Bytes no field covers, such as 599 between SecondChance and SubEvent and the tails of short
    // texts, stay zero as Grow left them.
    Writer w(Grow(out, kEventRecordSize));
    w.Int(0, r.EventID);
    w.Text(4, 255, r.Message);
    w.Int(260, r.PlayerID);
    w.Int(264, r.Kind);
    w.Int(268, r.SubKind);
    w.Int(272, r.Side);
    w.Int(276, r.GameTime);
    w.Text(280, 255, r.Caption);
    w.Text(536, 60, r.PlayerName);
    w.Byte(597, r.FastBreak);
    w.Byte(598, r.SecondChance);
    w.Int(600, r.SubEvent);
}

TGameEvent DecodeEvent(std::string_view bytes) {
    // Only two sizes pass: 600 skips the check, anything else but 604 throws RecordError.
    if (bytes.size() != kOldEventRecordSize)
        CheckSize(bytes, kEventRecordSize, "event");
    Reader rd(bytes.data());
    TGameEvent r;
    r.EventID = rd.Int(0);
    r.Message = rd.Text(4, 255);
    r.PlayerID = rd.Int(260);
    r.Kind = rd.Int(264);
    r.SubKind = rd.Int(268);
    r.Side = rd.Int(272);
    r.GameTime = rd.Int(276);
    r.Caption = rd.Text(280, 255);
    r.PlayerName = rd.Text(536, 60);
    r.FastBreak = rd.Byte(597);
    r.SecondChance = rd.Byte(598);
    // The sub-event lies at 600 to 603, past the end of a 600-byte block, so the older form gets 0
    // without reading there.
    r.SubEvent = bytes.size() == kEventRecordSize ? rd.Int(600) : 0;
    return r;
}

void AppendPlayer(std::string& out, const TPlayer& r) {
    Writer w(Grow(out, kPlayerRecordSize));
    w.Text(0, 20, r.JatekosOrszagID);
    w.Int(24, r.LigaID);
    w.Int(28, r.CsapatID);
    w.Int(32, r.JatekosID);
    w.Text(36, 12, r.WebID);
    w.Text(49, 60, r.JatekosNev);
    w.Text(110, 60, r.JatekosRovidNev);
    w.Text(171, 20, r.Szuletes);
    w.Int(192, r.JatekosTestMagassag);
    w.Int(196, r.JatekosSuly);
    w.Text(200, 5, r.JatekosPoszt);
    w.Int(208, r.JatekosMezSzam);
    for (size_t i = 0; i < std::size(kPlayerRecordCounters); ++i)
        w.Int(212 + 4 * i, r.*kPlayerRecordCounters[i]);
    w.Byte(300, r.SpareFlag);
    w.Byte(301, r.OnBench);
    w.Byte(302, r.Starter);
    w.Int(304, r.DunksMade);
    w.Int(308, r.DunksMissed);
    w.Int(312, r.TechnicalFouls);
    // Note at 316 spans 316 to 571, ValueStore 572 to 827, Reserved 828 to 1083, the last byte of
    // the 1084-byte record.
    w.Text(316, 255, r.Note);
    w.Text(572, 255, r.ValueStore);
    w.Text(828, 255, r.Reserved);
}

TPlayer DecodePlayer(std::string_view bytes) {
    CheckSize(bytes, kPlayerRecordSize, "player");
    Reader rd(bytes.data());
    TPlayer r;
    r.JatekosOrszagID = rd.Text(0, 20);
    r.LigaID = rd.Int(24);
    r.CsapatID = rd.Int(28);
    r.JatekosID = rd.Int(32);
    r.WebID = rd.Text(36, 12);
    r.JatekosNev = rd.Text(49, 60);
    r.JatekosRovidNev = rd.Text(110, 60);
    r.Szuletes = rd.Text(171, 20);
    r.JatekosTestMagassag = rd.Int(192);
    r.JatekosSuly = rd.Int(196);
    r.JatekosPoszt = rd.Text(200, 5);
    r.JatekosMezSzam = rd.Int(208);
    for (size_t i = 0; i < std::size(kPlayerRecordCounters); ++i)
        r.*kPlayerRecordCounters[i] = rd.Int(212 + 4 * i);
    r.SpareFlag = rd.Byte(300);
    r.OnBench = rd.Byte(301);
    r.Starter = rd.Byte(302);
    r.DunksMade = rd.Int(304);
    r.DunksMissed = rd.Int(308);
    r.TechnicalFouls = rd.Int(312);
    r.Note = rd.Text(316, 255);
    r.ValueStore = rd.Text(572, 255);
    r.Reserved = rd.Text(828, 255);
    return r;
}

void AppendTeam(std::string& out, const TTeamRecord& r) {
    WriteTeam(Grow(out, kTeamRecordSize), r);
}

TTeamRecord DecodeTeam(std::string_view bytes) {
    CheckSize(bytes, kTeamRecordSize, "team");
    return ReadTeam(bytes.data());
}

void AppendGeneral(std::string& out, const GeneralRecord& r) {
    // The home and away teams go at 1572 and 2628, 1056 bytes apart, each with the team layout's
    // offsets taken from its own start; the clock fields begin at 3684, where the away team ends.
    char* block = Grow(out, kGeneralRecordSize);
    Writer w(block);
    w.Int(0, r.crowd);
    // Referees take 256-byte slots at 4, 260 and 516; the third ends at 771, so homeCoach starts
    // at 772.
    for (size_t i = 0; i < 3; ++i)
        w.Text(4 + 256 * i, 255, r.referees[i]);
    w.Text(772, 255, r.homeCoach);
    w.Text(1028, 255, r.awayCoach);
    w.Text(1284, 255, r.stadium);
    w.Text(1540, 15, r.date);
    w.Text(1556, 15, r.time);
    WriteTeam(block + 1572, r.home);
    WriteTeam(block + 2628, r.away);
    w.Int(3684, r.elapsed);
    w.Int(3688, r.period);
    w.Int(3692, r.periodsEnded);
    w.Int(3696, r.income);
}

GeneralRecord DecodeGeneral(std::string_view bytes) {
    CheckSize(bytes, kGeneralRecordSize, "general");
    Reader rd(bytes.data());
    GeneralRecord r;
    r.crowd = rd.Int(0);
    for (size_t i = 0; i < 3; ++i)
        r.referees[i] = rd.Text(4 + 256 * i, 255);
    r.homeCoach = rd.Text(772, 255);
    r.awayCoach = rd.Text(1028, 255);
    r.stadium = rd.Text(1284, 255);
    r.date = rd.Text(1540, 15);
    r.time = rd.Text(1556, 15);
    r.home = ReadTeam(bytes.data() + 1572);
    r.away = ReadTeam(bytes.data() + 2628);
    r.elapsed = rd.Int(3684);
    r.period = rd.Int(3688);
    r.periodsEnded = rd.Int(3692);
    r.income = rd.Int(3696);
    return r;
}

void AppendTimeout(std::string& out, const TTimeout& r) {
    Writer w(Grow(out, kTimeoutRecordSize));
    w.Int(0, r.Period);
    // TimeText spans 4 to 54 of the 56-byte record; byte 55 stays zero.
    w.Text(4, 50, r.TimeText);
}

TTimeout DecodeTimeout(std::string_view bytes) {
    CheckSize(bytes, kTimeoutRecordSize, "time-out");
    Reader rd(bytes.data());
    return {rd.Int(0), rd.Text(4, 50)};
}

} // namespace th::records
