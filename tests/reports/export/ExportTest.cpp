// The spreadsheet exports, read back by a second reader (openpyxl) and compared with figures
// worked out by hand for a small hand-built game.

#include "common/Texts.h"
#include "model/Game.h"
#include "model/stats/SummedPlayers.h"
#include "reports/export/ExportButtons.h"
#include "reports/export/SpreadsheetExport.h"
#include "reports/export/XlsxWorkbook.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace th {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// TH_TEMPLATE_DIR comes from the build; each export kind below has its own template there.
const fs::path kTemplates = TH_TEMPLATE_DIR;
const fs::path kBoxScoreTemplate = kTemplates / "tallyhoop.xltx";
const fs::path kLeagueTemplate = kTemplates / "fiba.xltx";
const fs::path kPlayerTemplate = kTemplates / "tallyhoop_player_report.xltx";
constexpr const char* kSheetType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

// Each instance names its folder from the process id and a counter, so parallel test processes and
// several folders in one test do not share one; a left-over folder of that name is cleared first,
// and the destructor removes it with everything inside.
struct TempDir {
    fs::path path;
    TempDir() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("th_export_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Lists only the names directly in the folder; the failure tests count them to show nothing
    // was written.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path))
            out.push_back(e.path().filename().string());
        return out;
    }
};

// The workbook as openpyxl sees it.
struct Sheet {
    // The JSON printed by the read-back script: "cells" keyed by references such as "B9", each
    // with "v" and font details, beside the sheet name, type and problem list. V gives a null json
    // for an absent cell, so comparing it with a value fails rather than throws.
    json j;
    const json& cells() const { return j["cells"]; }
    bool Has(const std::string& ref) const { return cells().contains(ref); }
    json V(const std::string& ref) const { return Has(ref) ? cells()[ref]["v"] : json(); }
    bool Bold(const std::string& ref) const { return Has(ref) && cells()[ref]["bold"].get<bool>(); }
};

// Runs the TH_READ_CELLS script under python3, collects all it prints, and expects exit status 0,
// the workbook type and an empty problem list before returning the parsed JSON.
Sheet ReadBack(const fs::path& file) {
    const std::string cmd =
        std::string("/usr/bin/python3 ") + TH_READ_CELLS + " '" + file.string() + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    // Reads until fread returns 0; a null pipe skips the loop and pclose.
    for (size_t n; pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    const int rc = pipe ? ::pclose(pipe) : -1;
    EXPECT_EQ(rc, 0) << "openpyxl could not read " << file;
    Sheet s{json::parse(out)};
    EXPECT_EQ(s.j["workbookType"], kSheetType);
    EXPECT_EQ(s.j["problems"], json::array());
    return s;
}

// Expected numbers of one row, from its first column on; nullptr marks a cell the export
// steps over (the template's own content stays there).
void ExpectRow(const Sheet& s, int row, int firstColumn, const std::vector<json>& values) {
    // Columns are 1-based letters in base 26 without a zero digit: 36 gives 35 % 26 = 9, "J", then
    // 35 / 26 = 1, "A", so "AJ"; 27 gives "AA".
    auto ref = [row](int col) {
        std::string letters;
        for (int c = col; c > 0; c = (c - 1) / 26)
            letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
        return letters + std::to_string(row);
    };
    int col = firstColumn;
    for (const json& v : values) {
        // A null value still moves one column on, so later values line up with their cells.
        if (!v.is_null()) {
            EXPECT_EQ(s.V(ref(col)), v) << ref(col);
        }
        ++col;
    }
}

// CsapatID is id / 100, so ids 101 to 104 share team 1 and 201 is team 2.
TPlayer Player(int32_t id, const std::string& name, int32_t jersey, bool starter) {
    TPlayer p;
    p.LigaID = 3;
    p.CsapatID = id / 100;
    p.JatekosID = id;
    p.JatekosNev = name;
    p.JatekosMezSzam = jersey;
    p.Starter = starter ? 1 : 0;
    return p;
}

// Home "Alpha SE": Nagy Péter #7 on court (starter, every counter set), on the bench Albert
// Ábel #12, a second "Nagy Péter" #4 and "nagy péter" #7. Away "Beta KC": Kiss Zoltán #100.
struct ExportGame {
    TGame game;

    // The edition is a parameter because the valuation cells differ: computed in the English
    // edition, stored in the Hungarian one.
    explicit ExportGame(std::string_view version) {
        game.Settings.VERSION = version;
        // With this setting the box-score test expects players in name order.
        game.Settings.RENDEZES = "RENDEZES_NEV";
        // 40 units make a 10-minute period, so one unit is 15 s: 163 × 15 = 2445 s = 40:45.
        game.ElapsedUnits = 163; // 40:45
        TTeam& home = game.Home();
        home.Record.EgyesuletNev = "Alpha SE";
        // The first figure, 40, is the home score in A1; the 50 is what the Hungarian edition
        // expects in AJ7 as the stored valuation.
        home.Record.Totals = {40, 0,  10, 5,  4, 6, 3,  7, 7, 3, 20, 8, 6,
                              9,  15, 12, 11, 2, 4, 50, 0, 1, 0, 0,  0, 0};
        TPlayer nagy = Player(101, "Nagy Péter", 7, true);
        nagy.Points = 18;
        nagy.CloseMade = 3, nagy.CloseMissed = 2, nagy.MidRangeMade = 1, nagy.MidRangeMissed = 1;
        nagy.ThreeMade = 2, nagy.ThreeMissed = 3, nagy.FreeThrowsMade = 4,
        nagy.FreeThrowsMissed = 1;
        nagy.DefensiveRebounds = 5, nagy.OffensiveRebounds = 2, nagy.Steals = 1;
        nagy.Turnovers = 2, nagy.PersonalFouls = 3, nagy.DrawnFouls = 4, nagy.Assists = 6;
        // PlayedTime 123 × 15 s = 1845 s, shown as "30:45"; the Hungarian edition writes IBM 99 in
        // AJ9 where the English one puts the computed 27.
        nagy.Blocks = 1, nagy.Errors = 1, nagy.IBM = 99, nagy.PlayedTime = 123;
        nagy.TechnicalFouls = 1, nagy.DunksMade = 1;
        home.AddCourtPlayer(nagy);
        TPlayer albert = Player(102, "Albert Ábel", 12, false);
        // 8 units × 15 s = 120 s, the "02:00" expected in D8.
        albert.MidRangeMade = 1, albert.Points = 2, albert.PlayedTime = 8, albert.IBM = 2;
        home.AddBenchPlayer(albert);
        // The starter's exact name on another jersey: the box score drops it. The lower-case one
        // keeps its box-score row but repeats jersey 7, so the league export drops that one.
        home.AddBenchPlayer(Player(103, "Nagy Péter", 4, false));
        home.AddBenchPlayer(Player(104, "nagy péter", 7, false));

        TTeam& away = game.Away();
        away.Record.EgyesuletNev = "Beta KC";
        away.Record.Totals.Points = 31;
        // A three-digit jersey, read back as the number 100 in A27.
        TPlayer kiss = Player(201, "Kiss Zoltán", 100, true);
        kiss.ThreeMade = 1, kiss.Points = 3, kiss.IBM = 3;
        away.AddCourtPlayer(kiss);

        // Period scores (10-minute quarters, 40 units each): a shot at a boundary belongs to
        // the earlier period; the overtime shot is in no row of the table.
        int id = 0;
        // At 40 units a period, period 1 holds times 5 and 40 (home close 2 + three 3 = 5), period
        // 2 holds 41 (away free throw 1), period 3 holds 100 (home dunk 2), period 4 holds 150
        // (away three 3); 170 lies past 160. Side 1 is home.
        for (auto [kind, side, time] : {std::tuple{skClose, 1, 5},
                                        {skThree, 1, 40},
                                        {skFreeThrow, 2, 41},
                                        {skDunk, 1, 100},
                                        {skThree, 2, 150},
                                        {skMidRange, 1, 170}}) {
            TGameEvent ev;
            ev.EventID = ++id;
            ev.Kind = evShotMade;
            ev.SubKind = kind;
            ev.Side = side;
            ev.GameTime = time;
            game.EventLog.Add(ev);
        }
    }
};

// std::less<> lets find take the string_view without building a string; text not in the map, such
// as "Val", comes back unchanged.
std::string Translate(std::string_view text) {
    static const std::map<std::string, std::string, std::less<>> t = {
        {"Mérközés statisztikája", "Game statistics"}, {"Home", "Hosts"}, {"Away", "Guests"}};
    const auto it = t.find(text);
    return it == t.end() ? std::string(text) : it->second;
}

TEST(BoxScoreExport, WritesTheGameIntoTheCellsOfTheLayout) {
    ExportGame g(kVersionEnglish);
    TempDir dir;
    const fs::path out = dir.path / "box.xlsx";
    const TExportResult r = ExportBoxScore(g.game, Translate, kBoxScoreTemplate, out);
    ASSERT_TRUE(r.Ok) << r.Error;
    const Sheet s = ReadBack(out);

    EXPECT_EQ(s.j["sheet"], "Game statistics");
    // A1 joins the club names, the clock text and both scores: home Totals 40, away Totals.Points
    // 31.
    EXPECT_EQ(s.V("A1"), "Alpha SE - Beta KC   (40:45) 40-31");
    EXPECT_EQ(s.V("A3"), "Alpha SE");
    EXPECT_EQ(s.V("A22"), "Beta KC");

    // Team totals from E7 in the players' columns: technical fouls 0 and one dunk, then the
    // valuation, computed outside the Hungarian edition:
    // 40 + 20 + 8 + 11 + 6 + 2 + 12 - 5 - 6 - 7 - 3 - 9 - 4 = 65.
    ExpectRow(s, 7, 5,
              {10,      15,      nullptr, nullptr, 4,  10, nullptr, nullptr, 3,  10, nullptr,
               nullptr, nullptr, nullptr, nullptr, 7,  10, nullptr, nullptr, 20, 8,  28,
               6,       9,       15,      12,      11, 2,  4,       0,       1,  65});
    EXPECT_EQ(s.V("AJ6"), "Val"); // the heading above the team's valuation

    // Players by name; the bench's second "Nagy Péter" is left out, "nagy péter" is not.
    EXPECT_EQ(s.V("B8"), "Albert Ábel");
    EXPECT_EQ(s.V("B9"), "Nagy Péter");
    EXPECT_EQ(s.V("A9"), 7);
    EXPECT_EQ(s.V("B10"), "nagy péter");
    // Only rows 8 to 10 take home players, so B11 gets no value.
    EXPECT_FALSE(s.Has("B11"));
    // 18 + 5 + 2 + 6 + 1 + 1 + 4 - 2 - 1 - 3 - 1 - 2 - 1 = 27.
    ExpectRow(s, 9, 1, {7,       "Nagy Péter",
                        nullptr, "30:45",
                        3,       5,
                        nullptr, nullptr,
                        1,       2,
                        nullptr, nullptr,
                        2,       5,
                        nullptr, nullptr,
                        nullptr, nullptr,
                        nullptr, 4,
                        5,       nullptr,
                        nullptr, 5,
                        2,       7,
                        1,       2,
                        3,       4,
                        6,       1,
                        1,       1,
                        1,       27,
                        "*"});
    // Starters get a bold name and a "*" in AK, as in rows 9 and 27; Albert's row 8 has neither.
    EXPECT_TRUE(s.Bold("B9"));
    EXPECT_FALSE(s.Bold("B8"));
    EXPECT_FALSE(s.Has("AK8")); // not a starter
    EXPECT_EQ(s.V("D8"), "02:00");

    EXPECT_EQ(s.V("A27"), 100);
    EXPECT_EQ(s.V("B27"), "Kiss Zoltán");
    EXPECT_EQ(s.V("AK27"), "*");

    // The period table.
    EXPECT_EQ(s.V("H42"), "Hosts");
    EXPECT_EQ(s.V("I42"), "Guests");
    // Each period row holds the period number in G and the home and away points in H and I.
    ExpectRow(s, 43, 7, {1, 5, 0});
    ExpectRow(s, 44, 7, {2, 0, 1});
    ExpectRow(s, 45, 7, {3, 2, 0});
    ExpectRow(s, 46, 7, {4, 0, 3});

    // What the export does not write stays as the template has it.
    EXPECT_EQ(s.V("B7"), "Team");
    // Cells the export skips keep the template's formulas, which work out percentages and points
    // in the sheet.
    EXPECT_EQ(s.V("G9"), "=IF(N(F9)=0,\"\",E9/F9)");
    EXPECT_EQ(s.V("C12"), "=IF(COUNT(E12:U12)=0,\"\",2*E12+2*I12+3*M12+T12)");
    EXPECT_EQ(s.V("B6"), "Player");
}

TEST(BoxScoreExport, HungarianEditionWritesTheStoredValuation) {
    ExportGame g(kVersionHungarian);
    TempDir dir;
    ASSERT_TRUE(ExportBoxScore(g.game, Translate, kBoxScoreTemplate, dir.path / "b.xlsx").Ok);
    const Sheet s = ReadBack(dir.path / "b.xlsx");
    // The stored 50 and 99 replace the computed 65 and 27.
    EXPECT_EQ(s.V("AJ7"), 50);
    EXPECT_EQ(s.V("AJ9"), 99);
}

TEST(BoxScoreExport, PlayersBeyondTheLayoutsRoomAreLeftOutWithAWarning) {
    ExportGame g(kVersionEnglish);
    for (int i = 0; i < 12; ++i) // 16 home players with the four of the fixture
        g.game.Home().AddBenchPlayer(
            Player(110 + i, Concat("Z", std::to_string(10 + i)), 20 + i, false));
    TempDir dir;
    const TExportResult r =
        ExportBoxScore(g.game, Translate, kBoxScoreTemplate, dir.path / "b.xlsx");
    ASSERT_TRUE(r.Ok) << r.Error;
    // With the exact duplicate dropped, 15 home players remain; rows 8 to 21 hold 14, so the
    // warning counts 1 left out.
    EXPECT_NE(r.Warning.find("1 of 15 players of Alpha SE"), std::string::npos) << r.Warning;
    const Sheet s = ReadBack(dir.path / "b.xlsx");
    // Name order puts "nagy péter" before the Z names, so Z20 fills the last row and Z21 stays
    // out; the away block still starts at row 22.
    EXPECT_EQ(s.V("B21"), "Z20"); // the 14th row
    EXPECT_EQ(s.V("A22"), "Beta KC");
    EXPECT_EQ(s.V("B27"), "Kiss Zoltán");
}

TEST(LeagueExport, PlayersByJerseyAsTextWithTheLeagueColumns) {
    ExportGame g(kVersionEnglish);
    TempDir dir;
    const fs::path out = dir.path / "league.xlsx";
    const TExportResult r = ExportLeagueFormat(g.game, kLeagueTemplate, out);
    ASSERT_TRUE(r.Ok) << r.Error;
    const Sheet s = ReadBack(out);

    // 12, 4, 7 as texts; the second number 7 ("nagy péter") is left out.
    EXPECT_EQ(s.V("B9"), 12);
    EXPECT_EQ(s.V("B10"), 4);
    EXPECT_EQ(s.V("C10"), "Nagy Péter");
    EXPECT_FALSE(s.Has("B12"));
    // Two-pointers 3+1 of 5+2; points 2*4 + 3*2 + 4 = 18.
    ExpectRow(
        s, 11, 2,
        {7, "Nagy Péter *", nullptr, nullptr, "30:45", 4, 7, 2, 5, 4, 5, 2, 5, 7, 6, 3, 2, 1, 18});
    // Row 11 above reads 4 of 7 two-pointers, 2 of 5 threes, 4 of 5 free throws and rebounds 2, 5,
    // 7; here a starter's name gets " *" and an unset playing time shows "00:00".
    ExpectRow(s, 29, 2,
              {100, "Kiss Zoltán *", nullptr, nullptr, "00:00", 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 3});
    // Kiss alone fills the away block, row 29.
    EXPECT_FALSE(s.Has("B30"));
    // Cells between the written ones keep the template's formulas, as in the box score.
    EXPECT_EQ(s.V("D11"), "=IF(COUNT(G11:J11)=0,\"\",G11+I11)");
}

TEST(PlayerStatistics, SumsAPlayerOverGamesAndKeepsNamesakesApart) {
    TSummedPlayers sum;
    TPlayer a = Player(101, "Szabó Gergő", 4, true);
    a.ThreeMade = 2, a.Points = 6, a.PlayedTime = 10, a.IBM = 5, a.DunksMade = 1;
    TPlayer a2 = a;
    a2.Starter = 0, a2.JatekosMezSzam = 9, a2.ThreeMade = 0, a2.ThreeMissed = 3, a2.Points = 0;
    a2.CloseMade = 1, a2.CloseMissed = 2, a2.PlayedTime = 6, a2.IBM = -2, a2.DunksMade = 4;
    TPlayer a3 = a2;
    TPlayer namesake = Player(555, "Szabó Gergő", 100, false);
    namesake.FreeThrowsMade = 1, namesake.FreeThrowsMissed = 2;
    sum.Add(a);
    sum.Add(namesake);
    sum.Add(a2);
    sum.Add(a3);
    sum.Add(Player(301, "Antal Bence", 11, false));
    // a, a2 and a3 share id 101 and merge; the namesake's id 555 keeps it apart. Threes missed 0 +
    // 3 + 3 = 6, close made 0 + 1 + 1 = 2, time 10 + 6 + 6 = 22, IBM 5 - 2 - 2 = 1.
    ASSERT_EQ(sum.Players().size(), 3u);
    const TPlayer& s = sum.Players()[1];
    EXPECT_EQ(s.JatekosID, 101);
    EXPECT_EQ(s.ThreeMade, 2);
    EXPECT_EQ(s.ThreeMissed, 6);
    EXPECT_EQ(s.CloseMade, 2);
    EXPECT_EQ(s.PlayedTime, 22);
    EXPECT_EQ(s.IBM, 1);
    EXPECT_EQ(s.JatekosMezSzam, 4); // the first record's
    EXPECT_EQ(s.DunksMade, 1);      // not summed

    TempDir dir;
    const fs::path out = dir.path / "players.xlsx";
    // Rows from 5 on take one summed player each.
    const TExportResult r = ExportPlayerStatistics(sum.Players(), kPlayerTemplate, out);
    ASSERT_TRUE(r.Ok) << r.Error;
    const Sheet x = ReadBack(out);
    EXPECT_EQ(x.V("B5"), "Antal Bence");
    // Points 2*2 + 3*2 = 10; close 2 of 6 = 33.3..., three 2 of 8 = 25, field goals 4 of 14.
    ExpectRow(x, 6, 1,
              {4,
               "Szabó Gergő",
               10,
               22,
               2,
               6,
               100.0 * 2 / 6,
               0,
               0,
               0,
               2,
               8,
               25.0,
               4,
               14,
               100.0 * 4 / 14,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               1,
               1});
    EXPECT_TRUE(x.Bold("B6"));
    // Points are worked out from made shots: row 6 shows 10 though the summed Points is 6, and the
    // namesake shows 1 from its one free throw; its jersey 100 is written as "00". Only the merged
    // player began as a starter, so only B6 is bold.
    ExpectRow(x, 7, 1,
              {"00", "Szabó Gergő", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 100.0 / 3});
    EXPECT_FALSE(x.Bold("B7"));
    // Three players fill rows 5 to 7 only.
    EXPECT_FALSE(x.Has("A8"));
}

TEST(PlayerStatistics, BothTeamsOfAGameAreSummedButNotTheTeamRecords) {
    ExportGame g(kVersionEnglish);
    g.game.Home().TeamPlayer.JatekosNev = "Csapat";
    TSummedPlayers sum;
    // Both teams' players are summed without the team records, so "Csapat" is absent; adding the
    // game twice keeps the two "Nagy Péter" (ids 101 and 103) apart and gives Kiss 3 + 3 = 6
    // points.
    sum.AddGame(g.game);
    sum.AddGame(g.game);
    std::vector<std::string> names;
    for (const TPlayer& p : sum.Players())
        names.push_back(p.JatekosNev);
    EXPECT_EQ(names, (std::vector<std::string>{"Albert Ábel", "Kiss Zoltán", "Nagy Péter",
                                               "Nagy Péter", "nagy péter"}));
    EXPECT_EQ(sum.Players()[1].Points, 6);
}

TEST(ExportFailure, MissingOrDamagedTemplateNamesTheFileAndLeavesNothing) {
    ExportGame g(kVersionEnglish);
    TempDir dir;
    const fs::path notZip = dir.path / "garbage.xltx";
    std::ofstream(notZip) << "this is no workbook";
    const fs::path noWorkbook = dir.path / "empty.xltx";
    // Three bad templates: one that does not exist, one that is not a zip, and a zip holding only
    // a.txt; the shell removes a.txt, leaving two files. Each export kind must fail, name the
    // template path and write nothing.
    ASSERT_EQ(std::system(("cd '" + dir.path.string() +
                           "' && echo x > a.txt && zip -q empty.xltx a.txt && rm a.txt")
                              .c_str()),
              0);
    const fs::path out = dir.path / "out.xlsx";
    for (const fs::path& bad : {dir.path / "missing.xltx", notZip, noWorkbook}) {
        for (const TExportResult& r :
             {ExportBoxScore(g.game, Translate, bad, out), ExportLeagueFormat(g.game, bad, out),
              ExportPlayerStatistics({}, bad, out)}) {
            EXPECT_FALSE(r.Ok);
            EXPECT_NE(r.Error.find(bad.string()), std::string::npos) << r.Error;
        }
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(dir.Files().size(), 2u); // the two bad templates only

    // A folder that does not exist: the message names the file, nothing is made.
    const TExportResult r =
        ExportLeagueFormat(g.game, kLeagueTemplate, dir.path / "no" / "such" / "f.xlsx");
    // The message names the output file, and no folders are made for it.
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("f.xlsx"), std::string::npos) << r.Error;
    EXPECT_EQ(dir.Files().size(), 2u);
}

TEST(ExportFailure, AFailedExportKeepsTheEarlierFile) {
    ExportGame g(kVersionEnglish);
    TempDir dir;
    const fs::path out = dir.path / "keep.xlsx";
    std::ofstream(out) << "earlier";
    // An unreadable template fails before the older output is touched; its first line stays
    // "earlier".
    EXPECT_FALSE(ExportLeagueFormat(g.game, dir.path / "missing.xltx", out).Ok);
    std::ifstream in(out);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "earlier");
}

// A club's own template, written by hand: two sheets, shared strings, a calculation chain, a
// print area, a merged heading, an italic font and a column format.
TEST(XlsxFiller, KeepsWhatItDoesNotWriteInAUsersTemplate) {
    TempDir dir;
    const fs::path user = dir.path / "user.xltx";
    // The user's template is zipped from hand-written parts under TH_FIXTURES; -X leaves out extra
    // file attributes.
    ASSERT_EQ(std::system(("cd '" TH_FIXTURES "/user-template' && zip -q -r -X '" + user.string() +
                           "' '[Content_Types].xml' _rels xl")
                              .c_str()),
              0);
    // SetText and SetNumber take the row and then the column, both 1-based: (8, 2) is B8 and (5,
    // 1) is A5.
    xlsx::TXlsxWorkbook book(user);
    book.SetText(8, 2, "Nagy Péter", true); // italic blue Arial there: made bold as well
    book.SetNumber(8, 3, 12);               // was a formula named by the calculation chain
    book.SetNumber(8, 5, 1.5);              // a new cell takes its column's "0.0"
    book.SetText(5, 1, " lead ");           // a new row between the template's rows
    book.SetNumber(9, 1, 3);
    book.RenameFirstSheet("Box: [1/2]*?");
    const fs::path out = dir.path / "out.xlsx";
    book.SaveAs(out);

    const Sheet s = ReadBack(out);
    // Each character a sheet name cannot hold (: [ ] / * ?) becomes "_" and spaces stay, so "Box:
    // [1/2]*?" gives "Box_ _1_2___"; the print area follows under the new quoted name.
    EXPECT_EQ(s.j["sheet"], "Box_ _1_2___");
    EXPECT_EQ(s.j["definedNames"]["_xlnm.Print_Area"], "'Box_ _1_2___'!$A$1:$AK$47");
    // The second sheet, the merged range and the heading in B2 come back as the template has them.
    EXPECT_EQ(s.j["otherSheets"], json::parse(R"({"Notes": {"A1": "Written by hand", "B1": 42}})"));
    EXPECT_EQ(s.j["merged"], json::parse(R"(["B2:D2"])"));
    EXPECT_EQ(s.V("B2"), "Our club's box score");
    EXPECT_EQ(s.V("B8"), "Nagy Péter");
    EXPECT_TRUE(s.Bold("B8"));
    EXPECT_TRUE(s.cells()["B8"]["italic"].get<bool>());
    EXPECT_EQ(s.cells()["B8"]["font"], "Arial");
    EXPECT_EQ(s.V("C8"), 12);
    EXPECT_EQ(s.V("E8"), 1.5);
    EXPECT_EQ(s.cells()["E8"]["format"], "0.0");
    EXPECT_EQ(s.V("A5"), " lead ");
    EXPECT_EQ(s.V("A9"), 3);
}

TEST(XlsxFiller, SheetNamesAreCutToThirtyOneCharactersWithoutSplittingALetter) {
    TempDir dir;
    const fs::path out = dir.path / "n.xlsx";
    xlsx::TXlsxWorkbook book(kLeagueTemplate);
    // The limit counts characters, not bytes: the expected name is exactly 31 characters, more
    // bytes in UTF-8 because of its accented letters, and the cut falls between whole letters.
    book.RenameFirstSheet("Mérközés statisztikája és a negyedek eredménye");
    book.SaveAs(out);
    EXPECT_EQ(ReadBack(out).j["sheet"], "Mérközés statisztikája és a neg");
}

TEST(ExportButtons, TheProposedNameTellsTheTeamsAndTheDateAndIsAFileName) {
    struct Case {
        const char *home, *away, *date, *code;
        TExportKind kind;
        const char* expected;
    };
    for (const Case& c : {
             Case{"Lions", "Tigers", "2026.12.13", "X1", TExportKind::BoxScore,
                  "Lions - Tigers 2026.12.13.xlsx"},
             Case{"Lions", "Tigers", "2026.12.13", "X1", TExportKind::LeagueFormat,
                  "Lions - Tigers 2026.12.13 FIBA.xlsx"},
             Case{"A/B: \"C\"", "D|E*?", "13/12/2026", "X1", TExportKind::BoxScore,
                  "A_B_ _C_ - D_E__ 13_12_2026.xlsx"},
             Case{"", "", "", "GAME01", TExportKind::BoxScore, "GAME01.xlsx"},
             Case{"", "", "", "", TExportKind::BoxScore, "Tallyhoop.xlsx"},
         }) {
        TGame game;
        game.Home().Record.EgyesuletNev = c.home;
        game.Away().Record.EgyesuletNev = c.away;
        game.Date = c.date;
        game.GameCode = c.code;
        // The name is "home - away date.xlsx", with " FIBA" before the extension for the league
        // format; each / : " | * ? becomes "_". Without team names or date the game code names the
        // file, and without a code either "Tallyhoop.xlsx".
        EXPECT_EQ(ProposedFileName(game, c.kind), c.expected);
    }
    // A warning follows the path after an empty line; the second call passes no translator and
    // keeps the same heading.
    EXPECT_EQ(WrittenText("/x/box.xlsx", {}, Translate), "Workbook written:\n/x/box.xlsx");
    EXPECT_EQ(WrittenText("/x/box.xlsx", {true, "", "2 players did not fit."}, {}),
              "Workbook written:\n/x/box.xlsx\n\n2 players did not fit.");
}

TEST(ExportButtons, FibaButtonFollowsTheSettingAndRunsHoldTheButtons) {
    // The FIBA button shows only when the constructor is given true.
    EXPECT_FALSE(TExportButtons(false).FibaVisible());
    TExportButtons b(true);
    EXPECT_TRUE(b.FibaVisible());

    struct Case {
        TExportKind kind;
        bool okDuringRun;
    };
    for (const Case c :
         {Case{TExportKind::BoxScore, true}, Case{TExportKind::LeagueFormat, false}}) {
        bool asked = false, wrote = false, written = true;
        fs::path writtenTo;
        // During a run the Excel and FIBA buttons are off; OK and Cancel stay on for the box score
        // only. A cancelled dialog (nullopt) skips the writer, sets *written to false, still
        // returns Ok and turns every button back on.
        const TExportResult r = b.Run(
            c.kind,
            [&]() -> std::optional<fs::path> {
                asked = true;
                EXPECT_FALSE(b.ExcelEnabled());
                EXPECT_FALSE(b.FibaEnabled());
                EXPECT_EQ(b.OkEnabled(), c.okDuringRun);
                EXPECT_EQ(b.CancelEnabled(), c.okDuringRun);
                return std::nullopt; // cancelled
            },
            [&](const fs::path&) {
                wrote = true;
                return TExportResult{};
            },
            &written);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(wrote);
        EXPECT_FALSE(written);
        EXPECT_TRUE(r.Ok);
        EXPECT_TRUE(b.ExcelEnabled() && b.FibaEnabled() && b.OkEnabled() && b.CancelEnabled());
    }

    fs::path target;
    const TExportResult failed = b.Run(
        TExportKind::BoxScore, [] { return std::optional<fs::path>("/x/game"); },
        [&](const fs::path& f) {
            target = f;
            return TExportResult{false, "disk full", {}};
        });
    // A path chosen without an extension gets ".xlsx" before the writer sees it, the writer's
    // error comes back unchanged, and the buttons are on again afterwards.
    EXPECT_EQ(target, fs::path("/x/game.xlsx"));
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Error, "disk full");
    EXPECT_TRUE(b.ExcelEnabled() && b.OkEnabled());
}

} // namespace
} // namespace th
