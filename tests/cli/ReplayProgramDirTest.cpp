// Replays with --program-dir run the game as the program does: the installation's translator,
// player table and reference lists, and the box score's preparation before the print dump.
#include "common/SaveFile.h"
#include "data/DataModule.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace th {
namespace {

namespace fs = std::filesystem;

// The --now stamp for every replay in this fixture, so messages and dumps are reproducible.
const std::string kStamp = "20261213180000";

// Gives each test a fresh root with an installation folder inst, which starts with an empty Dumps
// folder for print dumps.
class ReplayProgramDirTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        inst = root / "inst";
        fs::create_directories(inst / "Dumps");
    }

    // Writes the installation's ini with CRLF line ends. The dump directory comes first in the
    // APPLICATION section, and the caller's lines are appended to that same section, so they must
    // bring their own CRLF.
    void Install(const std::string& iniLines) {
        WriteFileAtomic(inst / "tallyhoop.ini",
                        "[APPLICATION]\r\nDATA_DUMP_DIRECTORY=Dumps\r\n" + iniLines);
    }

    // Players in the installation's player table.
    void StorePlayers(const std::vector<std::pair<std::string, std::string>>& webIdAndName) {
        // QCoreApplication keeps references to argc and argv for its whole lifetime, so they are
        // statics. The application is created at most once per test process, and only if none
        // exists yet.
        static int argc = 1;
        static char name[] = "test_cli";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            static QCoreApplication app(argc, argv);
        // The player table file under inst/Datastore, the one a replay given --program-dir reads.
        // Both the full and the short name are set to the same text.
        TdmMain store(inst / "Datastore" / "Tallyhoop.sqlite");
        for (const auto& [webId, full] : webIdAndName) {
            PlayerRow p;
            p.WebID = webId;
            p.JatekosNev = p.JatekosRovidNev = full;
            store.StorePlayer(p);
        }
    }

    // Every replay writes the same script file and plays into inst/Save/G1 with the fixed stamp,
    // so Saved reads the most recent result.
    test::ProgramRun Replay(const std::string& script) {
        WriteFileAtomic(root / "script.jsonl", script);
        return test::RunProgram(TH_CLI_PROGRAM,
                                {"replay", (root / "script.jsonl").string(),
                                 (inst / "Save" / "G1").string(), "--program-dir", inst.string(),
                                 "--now", kStamp},
                                root);
    }

    std::unique_ptr<TGame> Saved() { return LoadGameFolder(inst / "Save" / "G1"); }

    fs::path inst;
};

// Seven lines. Jersey 8 starts on the bench, jersey 4 and the away jersey 5 on court, and the last
// line is a tick.
const std::string kSetup = R"({"op":"game","code":"G1","online":true}
{"op":"team","side":1,"id":1,"web":"H","name":"Home"}
{"op":"team","side":2,"id":2,"web":"A","name":"Away"}
{"op":"player","side":1,"id":11,"web":"H4","name":"Script Four","jersey":4,"court":true}
{"op":"player","side":1,"id":12,"web":"H8","name":"Script Eight","jersey":8}
{"op":"player","side":2,"id":21,"web":"A5","name":"Script Five","jersey":5,"court":true}
{"op":"input","side":1,"kind":1014,"sub":1}
)";

// Returns the last event of the kind in log order, or nullptr when there is none. The callers
// dereference the result without checking it.
const TGameEvent* LastOfKind(const TGame& g, int32_t kind) {
    const TGameEvent* found = nullptr;
    for (const auto& ev : g.EventLog)
        if (ev.Kind == kind)
            found = &ev;
    return found;
}

TEST_F(ReplayProgramDirTest, CaptionsComeFromTheTranslatorAndNamesFromThePlayerTable) {
    Install("LANGUAGE=ENG\r\n");
    StorePlayers({{"H4", "Table Four"}, {"H8", "Bench Eight"}});
    const auto r = Replay(kSetup + R"({"op":"select","side":1,"jersey":4}
{"op":"input","side":1,"kind":1012,"sub":1103,"x":100,"y":50}
{"op":"substitute","side":1,"out":4,"in":8}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    auto g = Saved();
    // The shot's caption still shows the script's name, while the substitution caption takes both
    // names from the player table.
    EXPECT_EQ(LastOfKind(*g, evShotMade)->Caption, "0.m 4 Script: 3-pointer made");
    EXPECT_EQ(LastOfKind(*g, evSubstitution)->Caption, "Bench in for Table");
    // With the English language, the team entry is named "Team".
    EXPECT_EQ(g->Home().TeamPlayer.JatekosNev, "Team");
}

TEST_F(ReplayProgramDirTest, APlayerMissingFromThePlayerTableIsNamedNA) {
    Install("");
    const auto r = Replay(kSetup + R"({"op":"substitute","side":1,"out":4,"in":8}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    // With an empty player table, the substitution caption shows N/a for both players.
    EXPECT_EQ(LastOfKind(*Saved(), evSubstitution)->Caption, "N/a <> N/a");
}

TEST_F(ReplayProgramDirTest, PrintOkDumpCarriesThePlusMinusOfTheItalianEdition) {
    Install("VERSION={2113A08C-F7CF-403A-8380-B769469B9C1A}\r\n");
    // Home scores 2 with jersey 4 and jersey 8 on court after the substitution, away 3.
    const auto r = Replay(kSetup + R"({"op":"select","side":1,"jersey":4}
{"op":"input","side":1,"kind":1012,"sub":1101,"x":100,"y":50}
{"op":"substitute","side":1,"out":4,"in":8}
{"op":"select","side":2,"jersey":5}
{"op":"input","side":2,"kind":1012,"sub":1103,"x":100,"y":50}
{"op":"printok"}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    char name[32];
    // The dump file name carries the last event id padded to six digits. For example, id 37 gives
    // Dump_Data_000037.dat.
    std::snprintf(name, sizeof name, "Dump_Data_%06d.dat", Saved()->EventLog.back().EventID);
    const std::string dump = ReadFileBytes(inst / "Dumps" / name);
    // Each player line ends with the plus/minus: +2 for jersey 4, -3 for jersey 8, +1 for 5.
    auto lineOf = [&](const std::string& start) {
        const size_t at = dump.find("\r\n" + start);
        if (at == std::string::npos)
            return std::string();
        return dump.substr(at + 2, dump.find("\r\n", at + 2) - at - 2);
    };
    EXPECT_EQ(lineOf("0|H4|"), "0|H4|4|Script Four|1|00:15|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2|");
    // Jersey 8 shows no played time, yet it carries the -3 of the away score made while it was on
    // court.
    EXPECT_EQ(lineOf("0|H8|"), "0|H8|8|Script Eight|0|00:00|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-3|");
    EXPECT_EQ(lineOf("1|A5|"), "1|A5|5|Script Five|1|00:15|0|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|1|");
}

TEST_F(ReplayProgramDirTest, DefenceModeArrowsCycleTheInstallationsModes) {
    Install("");
    // The list holds two modes with ids 7 and 9. The expected tipus values are 0 and 1, the modes'
    // positions in this list, not their ids.
    WriteFileAtomic(inst / "TallyhoopData.xml",
                    "<?xml version=\"1.0\"?>\n<TallyhoopData><TeamDefenseModeList>"
                    "<Item Name=\"Man\" Id=\"7\"/><Item Name=\"Zone\" Id=\"9\"/>"
                    "</TeamDefenseModeList></TallyhoopData>\n");
    // The first mode is selected; right arrow, send, left arrow twice, send.
    const auto r = Replay(kSetup + R"({"op":"console","input":"serialmouse","systemMouse":false}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"pointer","x":391,"y":511,"buttons":1}
{"op":"pointer","x":391,"y":511,"buttons":0}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"pointer","x":320,"y":511,"buttons":1}
{"op":"pointer","x":320,"y":511,"buttons":0}
{"op":"pointer","x":320,"y":511,"buttons":1}
{"op":"pointer","x":320,"y":511,"buttons":0}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"mouse","x":682,"y":511,"button":"left"}
{"op":"mouse","x":646,"y":511,"button":"left"}
)");
    ASSERT_EQ(r.status, 0) << r.err;
    // For each defence-mode event, one entry: the team digit after "&csapat=", a colon, and the
    // text from "kod=" up to "&id=".
    std::vector<std::string> tipus;
    const auto saved = Saved();
    for (const auto& ev : saved->EventLog)
        if (ev.Kind == evDefenseMode)
            tipus.push_back(ev.Message.substr(ev.Message.find("&csapat=") + 8, 1) + ":" +
                            ev.Message.substr(ev.Message.find("kod="),
                                              ev.Message.find("&id=") - ev.Message.find("kod=")));
    // Four sends in all, three for the home team and one for the away team.
    EXPECT_EQ(tipus, (std::vector<std::string>{"1:kod=9999&tipus=0", "1:kod=9999&tipus=1",
                                               "1:kod=9999&tipus=1", "2:kod=9999&tipus=1"}));
}

} // namespace
} // namespace th
