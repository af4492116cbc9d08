// One exit-status rule for every command of tallyhoop-cli: 0 done, 1 the work failed, 2 bad
// usage or bad input; --help everywhere; no start-up noise from Qt on standard error.

#include "common/SaveFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace th {
namespace {

namespace fs = std::filesystem;

// Every command of the program; CliHelp checks each is listed by the top-level help and answers
// --help.
const std::vector<std::string> kCommands = {"replay",
                                            "summary",
                                            "stats",
                                            "report",
                                            "export",
                                            "player-stats",
                                            "zip",
                                            "serve",
                                            "send",
                                            "upload",
                                            "import-update",
                                            "translations-missing"};

// Runs tallyhoop-cli as from a shell without a login session, its temporary folder in `scratch`.
test::ProgramRun RunCli(const fs::path& scratch, const std::vector<std::string>& args) {
    // env -u removes XDG_RUNTIME_DIR and TMPDIR points into scratch, so the program must make its
    // own runtime folder there, which the first test checks at its end.
    fs::create_directories(scratch / "tmp");
    std::vector<std::string> words = {"-u", "XDG_RUNTIME_DIR",
                                      "TMPDIR=" + (scratch / "tmp").string(), TH_CLI_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    return test::RunProgram("/usr/bin/env", words, scratch);
}

// A replayed game, an empty installation folder and a settings file whose server refuses every
// connection, shared by every case.
class CliExitStatus : public ::testing::Test {
protected:
    // Static, so the folder and the replayed game are built once in SetUpTestSuite and shared by
    // every case.
    static inline std::unique_ptr<test::TempDir> dir;
    static fs::path Root() { return dir->path; }
    static std::string Game() { return (Root() / "Save" / "DEMO2026").string(); }
    static std::string Prog() { return (Root() / "prog").string(); }
    static std::string Refusing() { return (Root() / "refusing").string(); }
    static std::string Source(const std::string& file) {
        return std::string(TH_SOURCE_DIR) + "/" + file;
    }

    static test::ProgramRun Cli(const std::vector<std::string>& args) {
        return RunCli(Root(), args);
    }

    static void SetUpTestSuite() {
        dir = std::make_unique<test::TempDir>("th_cli_exit");
        fs::create_directories(Root() / "tmp");
        fs::create_directories(Prog());
        fs::create_directories(Refusing());
        // Port 1 on loopback: nothing listens, every connection is refused at once.
        WriteFileAtomic(fs::path(Refusing()) / "tallyhoop.ini",
                        "[APPLICATION]\nSERVER_NAME=http://127.0.0.1:1/income/index.phtml?\n"
                        "NUMBER_OF_RETRIES=1\nSLEEPTIME_BW_SEND=1\n");
        // A fixed --now makes the replayed game the same on every run; a failing replay stops the
        // suite, since every case that reads the game depends on it.
        const auto r = Cli(
            {"replay", Source("examples/sample-game.jsonl"), Game(), "--now", "20261213190000"});
        ASSERT_EQ(r.status, 0) << r.err;
        // Inputs for the failing cases: a folder without game files, one with a too-short team
        // file, one whose team file name has no code after the underscore, scripts and an update
        // file that break off, and a plain file under which no folder can be made.
        fs::create_directories(Root() / "empty");
        fs::create_directories(Root() / "damaged");
        WriteFileAtomic(Root() / "damaged" / "hazai_X.dat", "short");
        fs::create_directories(Root() / "nocode");
        WriteFileAtomic(Root() / "nocode" / "hazai_.dat", "roster");
        WriteFileAtomic(Root() / "tiny.jsonl", "{\"op\":\"game\",\"code\":\"X\"}\n"
                                               "{\"op\":\"input\",\"side\":1,\"kind\":1014}\n");
        WriteFileAtomic(Root() / "malformed.jsonl", "{\"op\":\"game\",\"code\":\"X\"}\nnot json\n");
        WriteFileAtomic(Root() / "malformed.txt", "OK*L1|League#\nno end of the block");
        WriteFileAtomic(Root() / "a-file", "");
        // Folders standing where reports and exports would be written, so writing them fails with
        // status 1.
        fs::create_directories(Root() / "taken.pdf");
        fs::create_directories(Root() / "taken.xlsx");
    }
    static void TearDownTestSuite() { dir.reset(); }
};

TEST_F(CliExitStatus, EveryCommandFollowsTheRule) {
    const std::string empty = (Root() / "empty").string();
    const std::string damaged = (Root() / "damaged").string();
    const std::string missing = (Root() / "missing").string();
    const std::string out = (Root() / "out").string();
    const std::string takenPdf = (Root() / "taken.pdf").string();
    const std::string takenXlsx = (Root() / "taken.xlsx").string();
    const std::string aFile = (Root() / "a-file").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        // The check is find, so a short part like "upload: " is enough to match.
        std::string err; // a part of standard error ("" when it must be empty)
    };
    const std::vector<Case> cases = {
        // The program itself.
        {{}, 2, "a command is needed"},
        {{"dance"}, 2, "unknown command \"dance\""},
        {{"--help"}, 0, ""},
        {{"help", "zip"}, 0, ""},
        // replay
        {{"replay", (Root() / "tiny.jsonl").string(), out + "/replayed"}, 0, ""},
        {{"replay", (Root() / "malformed.jsonl").string(), out + "/bad"}, 2, "line 2: malformed"},
        {{"replay", missing + ".jsonl", out + "/none"}, 2, "cannot open the script"},
        {{"replay", Source("examples/sample-game.jsonl")}, 2, "SCRIPT and GAMEDIR are needed"},
        {{"replay", (Root() / "tiny.jsonl").string(), aFile + "/game"},
         1,
         "cannot create the game folder"},
        {{"replay", "a", "b", "--now", "2026"}, 2, "--now takes"},
        {{"replay", "a", "b", "--program-dir", aFile}, 2, "is not a folder"},
        // summary and stats
        {{"summary", Game(), "--program-dir", Prog()}, 0, ""},
        {{"summary", missing}, 2, "no game folder"},
        {{"summary", damaged, "--program-dir", Prog()}, 2, "cannot read the game folder"},
        {{"summary", Game(), "--edition", "Klingon"}, 2, "unknown edition Klingon"},
        {{"stats", Game(), "--program-dir", Prog()}, 0, ""},
        {{"stats", empty, "--program-dir", Prog()}, 2, "cannot read the game folder"},
        {{"stats", Game(), Game()}, 2, "too many operands"},
        // report
        {{"report", Game(), "--report", "boxscore", "--out", out + "/box.pdf", "--program-dir",
          Prog(), "--offline"},
         0,
         ""},
        {{"report", Game(), "--report", "boxscore", "--out", takenPdf, "--program-dir", Prog(),
          "--offline"},
         1,
         takenPdf},
        {{"report", Game(), "--report", "nothing", "--out", out + "/x.pdf"},
         2,
         "--report takes boxscore, "},
        {{"report", Game(), "--out", out + "/x.pdf"}, 2, "--report NAME is needed"},
        {{"report", damaged, "--report", "boxscore", "--out", out + "/x.pdf", "--program-dir",
          Prog()},
         2,
         "cannot read the game folder"},
        {{"report", Game(), "--report", "boxscore", "--out", out + "/x.pdf", "--colour"},
         2,
         "unknown option --colour"},
        {{"report", Game(), "--report", "boxscore", "--out", out + "/x.pdf", "--team"},
         2,
         "--team needs a value SIDE"},
        // export and player-stats
        {{"export", Game(), "--format", "league", "--out", out + "/league.xlsx", "--program-dir",
          Prog()},
         0,
         ""},
        {{"export", Game(), "--format", "league", "--out", takenXlsx, "--program-dir", Prog()},
         1,
         "taken.xlsx"},
        {{"export", Game(), "--format", "csv", "--out", out + "/x.xlsx"},
         2,
         "--format takes boxscore, league, not \"csv\""},
        {{"export", damaged, "--format", "league", "--out", out + "/x.xlsx", "--program-dir",
          Prog()},
         2,
         "cannot read the game folder"},
        {{"export", Game(), "--format", "league", "--out", out + "/x.xlsx", "--program-dir", aFile},
         2,
         "is not a folder"},
        {{"player-stats", Game(), "--xlsx", out + "/players.xlsx", "--program-dir", Prog()}, 0, ""},
        {{"player-stats", Game(), "--xlsx", takenXlsx, "--program-dir", Prog()}, 1, "taken.xlsx"},
        {{"player-stats", Game(), "--program-dir", Prog()}, 2, "--out FILE.pdf or --xlsx"},
        {{"player-stats", empty, damaged, "--xlsx", out + "/p.xlsx", "--program-dir", Prog()},
         2,
         "no game could be read"},
        // zip
        {{"zip", Game(), "--save-dir", out}, 0, ""},
        {{"zip", Game(), "--save-dir", aFile}, 1, ""},
        {{"zip", (Root() / "nocode").string()}, 2, "no usable game code"},
        {{"zip", missing}, 2, "is not a folder"},
        // send and upload: the server refuses
        {{"send", Game(), "--program-dir", Refusing(), "--skip-online-check"}, 1, "Network error"},
        {{"upload", Game(), "--program-dir", Refusing(), "--skip-online-check"}, 1, "upload: "},
        {{"send", damaged, "--program-dir", Refusing()}, 2, "cannot read the game folder"},
        {{"upload", missing, "--program-dir", Refusing()}, 2, "no game folder"},
        // master data
        {{"import-update", Source("examples/master-data.txt"), "--program-dir", Prog()}, 0, ""},
        {{"import-update", (Root() / "malformed.txt").string(), "--program-dir", Prog()},
         2,
         "league block"},
        {{"import-update", missing + ".txt", "--program-dir", Prog()}, 2, "no update file"},
        {{"import-update", Source("examples/master-data.txt"), "--program-dir", missing},
         2,
         "is not a folder"},
        {{"translations-missing", "ENG", "--program-dir", Prog()}, 0, ""},
        {{"translations-missing", "ENGLISH", "--program-dir", Prog()}, 2, "not \"ENGLISH\""},
        {{"translations-missing"}, 2, "LANG is needed"},
    };
    // The output folder must exist before the cases that write below it.
    fs::create_directories(out);
    for (const Case& c : cases) {
        std::string line;
        // The command line, printed with every failure to name the case.
        for (const auto& a : c.args)
            line += a + " ";
        const test::ProgramRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        // A success with no expected text needs empty standard error; an empty text with a nonzero
        // status, as for zip into a-file, accepts any output, since finding an empty string gives
        // position 0.
        if (c.err.empty() && c.status == 0)
            EXPECT_EQ(r.err, "") << line;
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << line << "\n" << r.err;
        // Never Qt's complaint about the session, whatever the outcome.
        EXPECT_EQ(r.err.find("QStandardPaths"), std::string::npos) << line << "\n" << r.err;
        // Bad usage is one line naming the command's help.
        if (c.status == 2 && r.err.find("(see tallyhoop-cli") != std::string::npos) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << "\n" << r.err;
        }
    }
    // The private runtime folder Qt was given.
    struct stat st {};
    // The folder is TMPDIR/tallyhoop-runtime-<uid>; masking with 07777 drops the file-type bits,
    // so exactly 0700 also rules out setuid, setgid and sticky bits.
    ASSERT_EQ(
        ::stat((Root() / "tmp" / ("tallyhoop-runtime-" + std::to_string(::getuid()))).c_str(), &st),
        0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(CliHelp, EveryCommandAnswersHelpWithItsOptions) {
    test::TempDir dir("th_cli_help");
    const auto Cli = [&dir](const std::vector<std::string>& args) {
        return RunCli(dir.path, args);
    };
    const test::ProgramRun list = Cli({"--help"});
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("basketball"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("cli/README.md"), std::string::npos) << list.out;
    for (const std::string& command : kCommands) {
        // Each command must start an indented line of the listing and be followed by a space, so a
        // name that is only a prefix of another does not pass.
        EXPECT_NE(list.out.find("\n  " + command + " "), std::string::npos) << command;
        const test::ProgramRun r = Cli({command, "--help"});
        EXPECT_EQ(r.status, 0) << command << r.err;
        EXPECT_EQ(r.err, "") << command;
        // rfind with position 0 tests that the help begins with the usage line.
        EXPECT_EQ(r.out.rfind("usage: tallyhoop-cli " + command + " ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("  -h, --help"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Exit status: 0 done, 1 "), std::string::npos) << r.out;
    }
    // Options whose values are names list them.
    const std::vector<std::pair<std::vector<std::string>, std::string>> listed = {
        {{"report", "-h"}, "boxscore, boxscore-hebrew,"},
        {{"report", "--help"}, "shot-chart-alt"},
        {{"report", "--help"}, "--team SIDE"},
        {{"export", "--help"}, "one of: boxscore, league"},
        {{"summary", "--help"}, "Magyar, English, Hebrew, Italian, French"},
        {{"stats", "--help"}, "--program-dir DIR"},
        {{"send", "--help"}, "--skip-online-check"},
        // --help wins over a fault elsewhere on the line.
        {{"zip", "--bogus", "--help"}, "--save-dir DIR"},
    };
    for (const auto& [args, text] : listed) {
        const test::ProgramRun r = Cli(args);
        EXPECT_EQ(r.status, 0);
        // Read as one line: the help is wrapped at 79 columns.
        std::string flat;
        // Runs of whitespace become one space, e.g. "boxscore,\n    boxscore-hebrew," becomes
        // "boxscore, boxscore-hebrew,", so a wrapped list still matches.
        for (const char ch : r.out)
            if (!(std::isspace(static_cast<unsigned char>(ch)) && !flat.empty() &&
                  flat.back() == ' '))
                flat += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
        EXPECT_NE(flat.find(text), std::string::npos) << args[0] << ": " << text << "\n" << r.out;
    }
    // An unknown option is bad usage, status 2, for every command.
    for (size_t i = 0; i < kCommands.size(); ++i)
        EXPECT_EQ(Cli({kCommands[i], "--bogus"}).status, 2) << kCommands[i];
}

} // namespace
} // namespace th
