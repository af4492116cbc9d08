// The replay tool with an installation folder writes the dump files as the program does.
#include "common/SaveFile.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using th::ReadFileBytes;
using th::WriteFileAtomic;

// Runs the command through the shell with popen and gathers its standard output in 4096-byte reads
// until fread returns 0. The pair holds that output and the pclose wait status, which is 0 only
// when the command exited with 0. When popen itself fails, the output is empty and the status is
// -1.
std::pair<std::string, int> Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {"", -1};
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    return {out, ::pclose(pipe)};
}

// A JSON-lines script with one op per line: the game, two teams, five players a side all marked on
// court, then consoleopen. The names carry é as UTF-8 in this source.
const char* kSetup =
    R"({"op":"game","code":"ABC1DEF2","date":"2026.12.13","time":"18:00","stadium":"Aréna","crowd":1200,"income":500,"referees":["Rita Egy","Rudi Ketto"],"homeCoach":"Hugo Edzo","awayCoach":"Anna Edzo"}
{"op":"team","side":1,"name":"Pécs","web":"T1"}
{"op":"team","side":2,"name":"Alba","web":"T2"}
{"op":"player","side":1,"id":11,"web":"W11","name":"Adam Kiss","jersey":4,"court":true}
{"op":"player","side":1,"id":12,"web":"W12","name":"Bela Nagy","jersey":5,"court":true}
{"op":"player","side":1,"id":13,"web":"W13","name":"Csaba Toth","jersey":7,"court":true}
{"op":"player","side":1,"id":14,"web":"W14","name":"Denes Szabo","jersey":10,"court":true}
{"op":"player","side":1,"id":15,"web":"W15","name":"Kovacs Péter","jersey":12,"court":true}
{"op":"player","side":2,"id":21,"web":"A21","name":"Gabor Fekete","jersey":5,"court":true}
{"op":"player","side":2,"id":22,"web":"A22","name":"Hugo Lakatos","jersey":6,"court":true}
{"op":"player","side":2,"id":23,"web":"A23","name":"Imre Balogh","jersey":8,"court":true}
{"op":"player","side":2,"id":24,"web":"A24","name":"Janos Papp","jersey":11,"court":true}
{"op":"player","side":2,"id":25,"web":"A25","name":"Karoly Farkas","jersey":13,"court":true}
{"op":"consoleopen"}
)";

class ReplayDumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs, and the tests of this suite, out
        // of each other's folders. remove_all then clears anything a killed earlier run left
        // behind.
        root = fs::temp_directory_path() /
               ("th_replaydumps_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "inst" / "Temp");
        fs::create_directories(root / "inst" / "Dumps");
        // The ini lines end in CRLF. The dump folder is given by a relative name, and the tests
        // look for the dumps under inst/Dumps.
        WriteFileAtomic(root / "inst" / "tallyhoop.ini",
                        "[APPLICATION]\r\nDATA_DUMP_DIRECTORY=Dumps\r\nGAMELENGTH=10\r\n");
    }
    // The whole temporary tree goes, including the Save folder the tool creates, since SetUp never
    // makes it.
    void TearDown() override { fs::remove_all(root); }

    // Every path is wrapped in single quotes for the shell, and root holds no quote of its own.
    // --now pins the tool's clock, and 2>&1 folds error messages into the output the tests search.
    std::pair<std::string, int> Replay(const std::string& script) {
        WriteFileAtomic(root / "script.jsonl", script);
        return Shell(std::string(TH_CLI) + " replay '" + (root / "script.jsonl").string() + "' '" +
                     (root / "inst" / "Save" / "ABC1DEF2").string() + "' --program-dir '" +
                     (root / "inst").string() + "' --now 20261213180000 2>&1");
    }

    fs::path root;
};

TEST_F(ReplayDumpsTest, ConsoleOpenWritesTheHeaderAndTheFirstSnapshot) {
    const auto [out, status] = Replay(kSetup);
    ASSERT_EQ(status, 0) << out;
    // Each header line ends in CRLF. In the dump files é is the single byte 0xE9, unlike the UTF-8
    // script. The literal is split after "\xE9" because in "\xE9cs" the hex escape would also
    // swallow the c.
    EXPECT_EQ(ReadFileBytes(root / "inst" / "Dumps" / "GameDumpData.dat"),
              "P\xE9"
              "cs|Alba|\r\n"
              "Hugo Edzo|Anna Edzo|\r\n"
              "Rita Egy|Rudi Ketto||\r\n"
              "2026.12.13|18:00|Ar\xE9na|1200|500|\r\n");
    const std::string snapshot = ReadFileBytes(root / "inst" / "Dumps" / "Dump_Data_000000.dat");
    // Only the first line of the snapshot is compared, so the bytes are cut at its first CRLF.
    EXPECT_EQ(snapshot.substr(0, snapshot.find("\r\n")),
              "P\xE9"
              "cs|Alba|0|0|ABC1DEF2|0|0|0|0|0|0|0|0|0|0|");
    // The last nine bytes are exactly "#1|10|0" followed by CRLF.
    EXPECT_EQ(snapshot.substr(snapshot.size() - 9), "#1|10|0\r\n");
}

TEST_F(ReplayDumpsTest, RecordingKeepsTheNewestFilesAndWritesThePeriodFile) {
    std::string script = kSetup;
    script += R"({"op":"input","side":1,"kind":1014,"sub":1}
{"op":"select","side":1,"jersey":12}
{"op":"input","side":1,"kind":1012,"sub":1103,"x":100,"y":50}
{"op":"subevent","digit":9}
)";
    // Thirty-nine identical side 2 inputs (i = 2 to 40) make enough messages for the older
    // snapshots and event lists to be dropped before the period ends.
    for (int i = 2; i <= 40; ++i)
        script += R"({"op":"input","side":2,"kind":1014,"sub":1})"
                  "\n";
    script += R"({"op":"periodend","side":1})"
              "\n";
    const auto [out, status] = Replay(script);
    ASSERT_EQ(status, 0) << out;
    // The first tick cleared the files of the console opening.
    EXPECT_FALSE(fs::exists(root / "inst" / "Dumps" / "GameDumpData.dat"));
    EXPECT_FALSE(fs::exists(root / "inst" / "Dumps" / "Dump_Data_000000.dat"));
    int snapshots = 0, lists = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, and the bool adds 0 or 1. The prefix
    // "Dump_Data_0" leaves out the period file Dump_Data_Q1.dat.
    for (const auto& e : fs::directory_iterator(root / "inst" / "Dumps"))
        snapshots += e.path().filename().string().rfind("Dump_Data_0", 0) == 0;
    for (const auto& e : fs::directory_iterator(root / "inst" / "Temp"))
        lists += e.path().filename().string().rfind("Game_Data_", 0) == 0;
    // Ids taken by messages that were never logged leave gaps, so the N-3/N-2 rule may leave a
    // single snapshot; event list numbers follow the log and always leave two.
    EXPECT_GE(snapshots, 1);
    EXPECT_LE(snapshots, 2);
    EXPECT_EQ(lists, 2);

    // The period file's first line carries the 3-0 score after the two teams.
    const std::string q1 = ReadFileBytes(root / "inst" / "Dumps" / "Dump_Data_Q1.dat");
    EXPECT_EQ(q1.substr(0, q1.find("\r\n")), "P\xE9"
                                             "cs|Alba|3|0|ABC1DEF2|");
    // Jersey 12, selected just before the 1012 input, is Kovacs Péter (id 15, web W15) in kSetup.
    // His row must appear whole on a line of its own.
    EXPECT_NE(
        q1.find("\r\n0|W15|12|Kovacs P\xE9ter|1|09:45|0|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|\r\n"),
        std::string::npos);
    // The period file ends in "#1" and CRLF, its last four bytes.
    EXPECT_EQ(q1.substr(q1.size() - 4), "#1\r\n");
}

TEST_F(ReplayDumpsTest, MissingDumpFolderIsReportedOnceAndTheGameIsStillSaved) {
    // Without the folder every dump write fails, while the save folder stays writable.
    fs::remove_all(root / "inst" / "Dumps");
    std::string script = kSetup;
    script += R"({"op":"input","side":1,"kind":1014,"sub":1}
{"op":"select","side":1,"jersey":12}
{"op":"input","side":1,"kind":1012,"sub":1103,"x":100,"y":50}
)";
    const auto [out, status] = Replay(script);
    EXPECT_EQ(status, 0) << out;
    size_t reports = 0;
    // After each match, ++pos restarts the search one byte on, so a single message is never
    // counted twice.
    for (size_t pos = 0;
         (pos = out.find("Cannot write the data dump file", pos)) != std::string::npos; ++pos)
        ++reports;
    EXPECT_EQ(reports, 1u) << out;
    // The standard output keeps UTF-8, so é is the pair 0xC3 0xA9 here. The literal is split again
    // because "\xA9cs" would read the c into the escape.
    EXPECT_NE(out.find("score P\xC3\xA9"
                       "cs 3 - 0 Alba"),
              std::string::npos)
        << out;
    // The failing dumps must not stop the event file from being written into the save folder.
    EXPECT_TRUE(fs::exists(root / "inst" / "Save" / "ABC1DEF2" / "events_ABC1DEF2.dat"));
}

} // namespace
