/*
 * Checks the record codec against blocks built by hand: each test fills a zero-initialised Block
 * at fixed offsets with little-endian integers and length-prefixed Windows-1250 strings, then
 * expects the matching Append function to produce exactly those bytes and the matching Decode
 * function to rebuild an equal value. Strings in memory are UTF-8, so a fixture and its value
 * differ only in how accented letters are encoded. Further tests cover cutting texts to their
 * field capacity, clamping a stored length on read, and rejecting blocks of the wrong size.
 */
#include "gamefiles/core/RecordCodec.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace th::records {
namespace {

// Fixtures are laid out byte by byte from the offset tables, independently of the codec.
struct Block {
    // Bytes never written stay zero, which is what the codec must write into unused tails and
    // padding.
    std::string bytes;
    explicit Block(size_t n) : bytes(n, '\0') {}
    // Little-endian: 1012 is stored as F4 03 00 00, low byte first.
    void I32(size_t off, int32_t v) {
        auto u = static_cast<uint32_t>(v);
        bytes[off] = static_cast<char>(u & 0xFF);
        bytes[off + 1] = static_cast<char>((u >> 8) & 0xFF);
        bytes[off + 2] = static_cast<char>((u >> 16) & 0xFF);
        bytes[off + 3] = static_cast<char>(u >> 24);
    }
    void U8(size_t off, uint8_t v) { bytes[off] = static_cast<char>(v); }
    // `raw` is already Windows-1250.
    void Str(size_t off, std::string_view raw) {
        // One length byte, then the text; the rest of the field keeps the zeros from construction.
        bytes[off] = static_cast<char>(raw.size());
        std::copy(raw.begin(), raw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(off + 1));
    }
};

// "Kovács Ödön" in UTF-8 and in Windows-1250 (á = E1, Ö = D6, ö = F6).
const std::string kNameUtf8 = "Kov\xC3\xA1"
                              "cs \xC3\x96"
                              "d\xC3\xB6n";
// Same name, one byte per accented letter, so 11 bytes against the 14 of the UTF-8 form.
const std::string kNameCp = "Kov\xE1"
                            "cs \xD6"
                            "d\xF6n";

TEST(RecordCodec, EventRecordMatchesHandLayoutBothWays) {
    // 604 bytes: the text at 4 fills a 256-byte slot up to the integers at 260, the name at 536
    // ends before the two flag bytes at 597 and 598, byte 599 stays zero, and the sub-event sits
    // at 600.
    Block b(604);
    b.I32(0, 42);
    b.Str(4, "http://x/income/index.phtml?kod=1002&id=42");
    b.I32(260, -1);
    b.I32(264, 1012);
    b.I32(268, 1103);
    b.I32(272, 1);
    b.I32(276, 77);
    // The caption is stored in Windows-1250 here and given in UTF-8 below, so the conversion is
    // checked in both directions.
    b.Str(280, "19.m 7 Kov\xE1"
               "cs: sikeres t\xE1voli");
    b.Str(536, kNameCp);
    b.U8(597, 1);
    b.U8(598, 1);
    b.I32(600, 5);

    TGameEvent r;
    r.EventID = 42;
    r.Message = "http://x/income/index.phtml?kod=1002&id=42";
    r.PlayerID = -1;
    r.Kind = 1012;
    r.SubKind = 1103;
    r.Side = 1;
    r.GameTime = 77;
    r.Caption = "19.m 7 Kov\xC3\xA1"
                "cs: sikeres t\xC3\xA1voli";
    r.PlayerName = kNameUtf8;
    r.FastBreak = 1;
    r.SecondChance = 1;
    r.SubEvent = 5;

    std::string out;
    AppendEvent(out, r);
    EXPECT_EQ(out, b.bytes);
    // Encoding must equal the fixture exactly, and decoding the fixture must give back every
    // field.
    EXPECT_EQ(DecodeEvent(b.bytes), r);

    // The older 600-byte form is the same record without its sub-event.
    TGameEvent old = DecodeEvent(std::string_view(b.bytes).substr(0, 600));
    // Only the first 600 bytes are given, so the sub-event defaults to zero.
    EXPECT_EQ(old.SubEvent, 0);
    old.SubEvent = 5;
    EXPECT_EQ(old, r);
}

TEST(RecordCodec, PlayerRecordMatchesHandLayoutBothWays) {
    // The 22 counters take 88 bytes from 212 up to the three flag bytes at 300 to 302.
    Block b(1084);
    b.Str(0, "HUN");
    b.I32(24, 11);
    b.I32(28, 22);
    b.I32(32, 3301);
    b.Str(36, "P3301");
    b.Str(49, kNameCp);
    b.Str(110, "Kov\xE1"
               "cs");
    b.Str(171, "1999.01.02");
    b.I32(192, 201);
    b.I32(196, 95);
    b.Str(200, "C");
    b.I32(208, 100);
    for (int i = 0; i < 22; ++i) // points .. uncredited ticks
        b.I32(212 + 4 * i, 1000 + i);
    b.U8(300, 1);
    b.U8(301, 1);
    b.U8(302, 1);
    b.I32(304, 7);
    b.I32(308, 8);
    b.I32(312, 9);
    b.Str(316, "note");
    b.Str(572, "INDEX=3#INDIRECT=1#");

    TPlayer r;
    r.JatekosOrszagID = "HUN";
    r.LigaID = 11;
    r.CsapatID = 22;
    r.JatekosID = 3301;
    r.WebID = "P3301";
    r.JatekosNev = kNameUtf8;
    r.JatekosRovidNev = "Kov\xC3\xA1"
                        "cs";
    r.Szuletes = "1999.01.02";
    r.JatekosTestMagassag = 201;
    r.JatekosSuly = 95;
    r.JatekosPoszt = "C";
    r.JatekosMezSzam = 100;
    // This order must match the order of offsets 212, 216, and so on; each counter gets a distinct
    // value, so two counters swapped in the codec would show up as a mismatch.
    int32_t* counters[] = {&r.Points,
                           &r.PointsMissed,
                           &r.CloseMade,
                           &r.CloseMissed,
                           &r.MidRangeMade,
                           &r.MidRangeMissed,
                           &r.ThreeMade,
                           &r.ThreeMissed,
                           &r.FreeThrowsMade,
                           &r.FreeThrowsMissed,
                           &r.DefensiveRebounds,
                           &r.OffensiveRebounds,
                           &r.Steals,
                           &r.Turnovers,
                           &r.PersonalFouls,
                           &r.DrawnFouls,
                           &r.Assists,
                           &r.Blocks,
                           &r.Errors,
                           &r.IBM,
                           &r.PlayedTime,
                           &r.UncreditedTicks};
    for (int i = 0; i < 22; ++i)
        *counters[i] = 1000 + i;
    r.SpareFlag = 1;
    r.OnBench = 1;
    r.Starter = 1;
    r.DunksMade = 7;
    r.DunksMissed = 8;
    r.TechnicalFouls = 9;
    r.Note = "note";
    r.ValueStore = "INDEX=3#INDIRECT=1#";

    std::string out;
    AppendPlayer(out, r);
    EXPECT_EQ(out, b.bytes);
    EXPECT_EQ(DecodePlayer(b.bytes), r);
}

// 26 totals of four bytes run from 952 to the end at 1056.
Block TeamFixture() {
    Block b(1056);
    b.I32(0, 5);
    b.I32(4, 77);
    b.Str(8, "T77");
    b.Str(21, "Kiss & Co \xC1"
              "rp\xE1"
              "d");
    b.Str(82, "KCO");
    b.Str(86, "red");
    b.Str(117, "Main street 1");
    b.Str(318, "+36 1 234");
    b.Str(540, "+36 1 999");
    b.I32(564, 2500);
    b.Str(568, "Coach");
    b.Str(629, "President");
    b.Str(690, "Tech");
    b.Str(751, "Cup 1999");
    for (int i = 0; i < 26; ++i)
        b.I32(952 + 4 * i, i * 3 - 5);
    return b;
}

TTeamRecord TeamValue() {
    TTeamRecord r;
    r.LigaID = 5;
    r.CsapatID = 77;
    r.WebID = "T77";
    r.EgyesuletNev = "Kiss & Co \xC3\x81rp\xC3\xA1"
                     "d";
    r.EgyesuletRovidNev = "KCO";
    r.EgyesuletSzin = "red";
    r.EgyesuletCim = "Main street 1";
    r.EgyesuletTel = "+36 1 234";
    r.EgyesuletCsarnokTelefon = "+36 1 999";
    r.EgyesuletCsarnokFerohely = 2500;
    r.EgyesuletEdzoNev = "Coach";
    r.EgyesuletElnokNev = "President";
    r.EgyesuletTechNev = "Tech";
    r.EgyesuletGyozelmek = "Cup 1999";
    // Record order of the totals, matched to the offsets filled in TeamFixture.
    int32_t* totals[] = {&r.Totals.Points,
                         &r.Totals.PointsMissed,
                         &r.Totals.CloseMade,
                         &r.Totals.CloseMissed,
                         &r.Totals.MidRangeMade,
                         &r.Totals.MidRangeMissed,
                         &r.Totals.ThreeMade,
                         &r.Totals.ThreeMissed,
                         &r.Totals.FreeThrowsMade,
                         &r.Totals.FreeThrowsMissed,
                         &r.Totals.DefensiveRebounds,
                         &r.Totals.OffensiveRebounds,
                         &r.Totals.Steals,
                         &r.Totals.Turnovers,
                         &r.Totals.PersonalFouls,
                         &r.Totals.DrawnFouls,
                         &r.Totals.Assists,
                         &r.Totals.Blocks,
                         &r.Totals.Errors,
                         &r.Totals.IBM,
                         &r.Totals.IndirectSteals,
                         &r.Totals.DunksMade,
                         &r.Totals.DunksMissed,
                         &r.Totals.TechnicalFouls,
                         &r.Totals.FastBreakPoints,
                         &r.Totals.SecondChancePoints};
    for (int i = 0; i < 26; ++i)
        *totals[i] = i * 3 - 5;
    return r;
}

TEST(RecordCodec, TeamAndGeneralRecordsMatchHandLayoutBothWays) {
    Block t = TeamFixture();
    std::string out;
    AppendTeam(out, TeamValue());
    EXPECT_EQ(out, t.bytes);
    EXPECT_EQ(DecodeTeam(t.bytes), TeamValue());
    // Totals in record order: the score first, second-chance points last.
    EXPECT_EQ(DecodeTeam(t.bytes).Totals.Points, -5);
    // Index 25 gives 25 * 3 - 5 = 70, so this is the last slot.
    EXPECT_EQ(DecodeTeam(t.bytes).Totals.SecondChancePoints, 70);

    // 3700 bytes: the home team takes 1572 to 2628, the away team 2628 to 3684, then four
    // integers.
    Block g(3700);
    g.I32(0, 1234);
    g.Str(4, "Ref One");
    g.Str(260, "Ref Two");
    g.Str(516, "Ref Three");
    g.Str(772, "Home Coach");
    g.Str(1028, "Away Coach");
    g.Str(1284, "Sportcsarnok");
    g.Str(1540, "2026.12.13");
    g.Str(1556, "19:00");
    // The team block is embedded whole, so the general record reuses the team layout with no extra
    // framing.
    g.bytes.replace(1572, 1056, t.bytes);
    TTeamRecord away = TeamValue();
    away.WebID = "T88";
    away.Totals.Points = 61;
    // The away team differs in its id and first total, so swapping home and away would fail.
    Block a = TeamFixture();
    a.Str(8, "T88");
    a.I32(952, 61);
    g.bytes.replace(2628, 1056, a.bytes);
    g.I32(3684, 161);
    g.I32(3688, 5);
    g.I32(3692, 4);
    g.I32(3696, 99000);

    GeneralRecord r;
    r.crowd = 1234;
    r.referees = {"Ref One", "Ref Two", "Ref Three"};
    r.homeCoach = "Home Coach";
    r.awayCoach = "Away Coach";
    r.stadium = "Sportcsarnok";
    r.date = "2026.12.13";
    r.time = "19:00";
    r.home = TeamValue();
    r.away = away;
    r.elapsed = 161;
    r.period = 5;
    r.periodsEnded = 4;
    r.income = 99000;

    out.clear();
    AppendGeneral(out, r);
    EXPECT_EQ(out, g.bytes);
    EXPECT_EQ(DecodeGeneral(g.bytes), r);
}

TEST(RecordCodec, TimeoutRecordMatchesHandLayoutBothWays) {
    Block b(56);
    b.I32(0, 3);
    b.Str(4, "27:45");
    std::string out;
    AppendTimeout(out, TTimeout{3, "27:45"});
    EXPECT_EQ(out, b.bytes);
    EXPECT_EQ(DecodeTimeout(b.bytes), (TTimeout{3, "27:45"}));
}

TEST(RecordCodec, TextsAreCutToCapacityAndTailsWrittenAsZeros) {
    GeneralRecord r;
    r.homeCoach = std::string(300, 'c');
    // A date slot holds 15 characters between its length byte at 1540 and the time at 1556.
    r.date = "2026.12.13 19:00:00";             // 19 characters into 15
    r.referees[0] = "\xE2\x82\xAC\xE4\xB8\xAD"; // euro sign (0x80), then a character 1250 lacks
    std::string out;
    AppendGeneral(out, r);
    // 300 characters are cut to 255, the most a single length byte can state.
    EXPECT_EQ(static_cast<uint8_t>(out[772]), 255);
    EXPECT_EQ(out.substr(773, 255), std::string(255, 'c'));
    EXPECT_EQ(static_cast<uint8_t>(out[1540]), 15);
    EXPECT_EQ(out.substr(1541, 15), "2026.12.13 19:0");
    // Two characters in, so the length byte is 2: the euro sign converts to 0x80 and the
    // unmappable one becomes a question mark.
    EXPECT_EQ(out.substr(4, 3), std::string("\x02\x80?", 3));
    // The rest of the 256-byte referee slot up to 260 must be zeros.
    EXPECT_EQ(out.substr(7, 253), std::string(253, '\0'));
    const GeneralRecord back = DecodeGeneral(out);
    EXPECT_EQ(back.homeCoach, std::string(255, 'c'));
    EXPECT_EQ(back.date, "2026.12.13 19:0");
}

TEST(RecordCodec, ReadingTakesLengthBytesClampsLengthAndIgnoresTail) {
    Block b(56);
    b.I32(0, 1);
    // 51 'x' bytes follow, but reading stops at the capacity of 50.
    b.bytes[4] = static_cast<char>(200); // length above the capacity of 50
    for (size_t i = 5; i < 56; ++i)
        b.bytes[i] = 'x';
    EXPECT_EQ(DecodeTimeout(b.bytes).TimeText, std::string(50, 'x'));

    // Only the stored length counts, so leftover bytes after it are not read into the text.
    b.bytes[4] = 2; // garbage after the text is of no meaning
    EXPECT_EQ(DecodeTimeout(b.bytes).TimeText, "xx");
}

TEST(RecordCodec, WrongBlockSizesAreRejected) {
    // Each size is one byte off its record's size; a 600-byte event block is still accepted.
    EXPECT_THROW(DecodeEvent(std::string(603, '\0')), RecordError);
    EXPECT_THROW(DecodePlayer(std::string(1083, '\0')), RecordError);
    EXPECT_THROW(DecodeTeam(std::string(1057, '\0')), RecordError);
    EXPECT_THROW(DecodeGeneral(std::string(3699, '\0')), RecordError);
    EXPECT_THROW(DecodeTimeout(std::string(55, '\0')), RecordError);
}

} // namespace
} // namespace th::records
