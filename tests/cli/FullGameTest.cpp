// The full sample game replays with its teams' master data, and its reports and exports
// are written: what a newcomer opens first.

#include "common/SaveFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace th {
namespace {

namespace fs = std::filesystem;

// The steps share one installation under dir/inst and run in order: the master data import fills
// it, the replay writes the game into its Save folder, and summary, the three reports and the two
// exports all read that saved game.
TEST(FullGame, ReplaysPrintsAndExports) {
    test::TempDir dir("th_full_game");
    const fs::path prog = dir.path / "inst";
    fs::create_directories(prog);
    const std::string source = TH_SOURCE_DIR;
    // Every call appends --program-dir so the command uses the test's installation. The child runs
    // with dir as its working folder.
    const auto cli = [&](const std::vector<std::string>& args) {
        std::vector<std::string> words = args;
        words.insert(words.end(), {"--program-dir", prog.string()});
        return test::RunProgram(TH_CLI_PROGRAM, words, dir.path);
    };
    test::ProgramRun r = cli({"import-update", source + "/examples/full-game-master-data.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The import's report must list 20 players from the master data file.
    EXPECT_NE(r.out.find("players: 20\n"), std::string::npos) << r.out;

    const fs::path game = prog / "Save" / "REAL2026";
    // The fixed --now makes every time stamp in the replayed game the same on each run.
    r = cli(
        {"replay", source + "/examples/full-game.jsonl", game.string(), "--now", "20260314180000"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A clean replay writes nothing to stderr.
    EXPECT_EQ(r.err, "");
    // The generator's own count of the points agrees with the model's.
    EXPECT_NE(r.out.find("score Balatoni Vitorlások 75 - 81 Mecseki Medvék"), std::string::npos)
        << r.out;

    r = cli({"summary", game.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 returns 0 only when the output starts with the prefix, so this checks
    // the first line's start and not just any occurrence.
    EXPECT_EQ(r.out.rfind("GENERAL:Balatoni Vitorl", 0), 0u) << r.out.substr(0, 80);

    for (const char* report : {"boxscore", "shot-chart", "game-flow"}) {
        const fs::path pdf = dir.path / (std::string(report) + ".pdf");
        r = cli({"report", game.string(), "--report", report, "--out", pdf.string(), "--offline"});
        EXPECT_EQ(r.status, 0) << report << ": " << r.err;
        // Only the leading signature is checked, "%PDF" for a PDF. A missing file reads as no
        // match, so the report must actually have been written.
        EXPECT_EQ(ReadFileBytes(pdf).rfind("%PDF", 0), 0u) << report;
    }
    for (const char* format : {"boxscore", "league"}) {
        const fs::path xlsx = dir.path / (std::string(format) + ".xlsx");
        r = cli({"export", game.string(), "--format", format, "--out", xlsx.string()});
        EXPECT_EQ(r.status, 0) << format << ": " << r.err;
        // An XLSX file is a zip container, so its bytes start with "PK".
        EXPECT_EQ(ReadFileBytes(xlsx).rfind("PK", 0), 0u) << format;
    }
}

} // namespace
} // namespace th
