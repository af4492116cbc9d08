/*
 * Tests TDataDumps, the writer of numbered event-list files in a Temp folder and of snapshot,
 * period and header files in a Dump folder. The writer is fed by a FakeSource whose items and last
 * event id each test sets by hand. Each test gets its own root with Temp and Dump subfolders and
 * collects the writer's failure reports through a callback. The checks cover file names, which
 * older files are pruned, how each settings switch turns a kind off, reporting a missing folder
 * once per failure run, and that deletions touch only their own file names.
 */
#include "gamefiles/dumps/DataDumps.h"

#include "common/SaveFile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace th::dumps {
namespace {

namespace fs = std::filesystem;

// Returns exactly what the test stored. Header and Snapshot are default-built, and Period only
// fills in the requested period number, so the dump files hold mostly empty fields.
class FakeSource : public DumpSource {
public:
    std::vector<EventListItem> items;
    int32_t lastId = 0;
    std::vector<EventListItem> EventListItems() override { return items; }
    int32_t LastEventId() const override { return lastId; }
    DumpHeader Header() const override { return {}; }
    DumpSnapshot Snapshot() const override { return {}; }
    DumpPeriod Period(int32_t period) const override {
        DumpPeriod p;
        p.period = period;
        return p;
    }
};

class DataDumpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the root unique to one test in one run. remove_all
        // clears anything left from an earlier crash before the folders are created.
        root = fs::temp_directory_path() /
               ("th_dumps_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Temp");
        fs::create_directories(root / "Dump");
        settings.tempDir = root / "Temp";
        settings.dumpDir = root / "Dump";
        settings.serverName = "http://s/?";
    }
    void TearDown() override { fs::remove_all(root); }

    // Returns the sorted file names so comparisons do not depend on directory order; a folder that
    // does not exist gives an empty list.
    std::vector<std::string> Files(const fs::path& dir) {
        std::vector<std::string> names;
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The writer keeps a pointer to the fixture's source and pushes each report into `reports`, so
    // it must not outlive the fixture.
    TDataDumps Make() {
        TDataDumps d(settings, [this](const std::string& m) { reports.push_back(m); });
        d.SetSource(&source);
        return d;
    }

    fs::path root;
    DumpSettings settings;
    FakeSource source;
    std::vector<std::string> reports;
};

TEST_F(DataDumpsTest, EventListFilesKeepTheTwoNewestOfBothKinds) {
    TDataDumps d = Make();
    d.WriteEventListFile(EventListKind::GameData); // empty log: number 0, no lines
    EXPECT_EQ(Files(settings.tempDir), std::vector<std::string>{"Game_Data_000000.dat"});
    EXPECT_EQ(ReadFileBytes(settings.tempDir / "Game_Data_000000.dat"), "");

    // The files are numbered by item count minus one. n = 1 rewrites 000000, n = 2 writes 000001,
    // n = 3 writes sub-data 000002, and n = 4 writes 000003.
    for (int n = 1; n <= 4; ++n) {
        source.items.push_back({"http://s/?kod=" + std::to_string(n), 0});
        d.WriteEventListFile(n == 3 ? EventListKind::SubData : EventListKind::GameData);
    }
    // Number 3 (four events) removed 0 and 1 of both kinds; 2 (a sub-data file) and 3 stay.
    EXPECT_EQ(Files(settings.tempDir),
              (std::vector<std::string>{"Game_Data_000003.dat", "Game_Subdata_Data_000002.dat"}));
    // The fifth item gives number 4. Sub-data 000002 is now removed, so the two kinds are pruned
    // together.
    source.items.push_back({"http://s/?kod=5", 0});
    d.WriteEventListFile(EventListKind::GameData);
    EXPECT_EQ(Files(settings.tempDir),
              (std::vector<std::string>{"Game_Data_000003.dat", "Game_Data_000004.dat"}));
    EXPECT_EQ(ReadFileBytes(settings.tempDir / "Game_Data_000004.dat"),
              "kod=1&subevent=0\r\nkod=2&subevent=0\r\nkod=3&subevent=0\r\nkod=4&subevent=0\r\n"
              "kod=5&subevent=0\r\n");
}

// Snapshots are numbered by LastEventId. Writing 3 removed 1, but writing 10 left both 2 and 3, so
// after a gap in ids the older files survive.
TEST_F(DataDumpsTest, SnapshotsKeepTheTwoNewestPlusOlderOnesAfterAJump) {
    TDataDumps d = Make();
    for (int id : {1, 2, 3, 10}) {
        source.lastId = id;
        d.WriteSnapshotFile();
    }
    EXPECT_EQ(Files(settings.dumpDir),
              (std::vector<std::string>{"Dump_Data_000002.dat", "Dump_Data_000003.dat",
                                        "Dump_Data_000010.dat"}));
    // The period file is named by its period (Q1) and the header file has a fixed name; neither is
    // pruned like the snapshots.
    d.WritePeriodFile(1);
    d.WriteGameHeaderFile();
    EXPECT_TRUE(fs::exists(settings.dumpDir / "Dump_Data_Q1.dat"));
    EXPECT_TRUE(fs::exists(settings.dumpDir / "GameDumpData.dat"));
    EXPECT_TRUE(reports.empty());
}

// createTempDataFiles only stops the event-list files: the snapshot still lands in Dump. dataDump
// stops all three Dump kinds, but the event list is still written.
TEST_F(DataDumpsTest, SettingsSwitchEachKindOff) {
    settings.createTempDataFiles = false;
    {
        TDataDumps d = Make();
        source.lastId = 5;
        d.WriteEventListFile(EventListKind::GameData);
        d.WriteSnapshotFile();
        EXPECT_TRUE(Files(settings.tempDir).empty());
        EXPECT_EQ(Files(settings.dumpDir), std::vector<std::string>{"Dump_Data_000005.dat"});
    }
    // Dump is emptied between the two halves so the second half's check sees only its own writes.
    fs::remove_all(settings.dumpDir);
    fs::create_directories(settings.dumpDir);
    settings.createTempDataFiles = true;
    settings.dataDump = false;
    TDataDumps d = Make();
    d.WriteSnapshotFile();
    d.WritePeriodFile(1);
    d.WriteGameHeaderFile();
    d.WriteEventListFile(EventListKind::GameData);
    EXPECT_TRUE(Files(settings.dumpDir).empty());
    EXPECT_EQ(Files(settings.tempDir), std::vector<std::string>{"Game_Data_000000.dat"});
}

// Three snapshots and one period file fail, but only one report comes, naming the first failed
// path and saying recording goes on. Event-list files keep being written to Temp meanwhile.
TEST_F(DataDumpsTest, MissingDumpFolderIsReportedOnceAndRetried) {
    fs::remove_all(settings.dumpDir);
    TDataDumps d = Make();
    for (int id = 1; id <= 3; ++id) {
        source.lastId = id;
        d.WriteSnapshotFile();
        d.WriteEventListFile(EventListKind::GameData); // the Temp folder still works
    }
    d.WritePeriodFile(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find((settings.dumpDir / "Dump_Data_000001.dat").string()),
              std::string::npos);
    EXPECT_NE(reports[0].find("Recording goes on"), std::string::npos);
    EXPECT_FALSE(Files(settings.tempDir).empty());

    // The operator creates the folder: the next dump lands there.
    fs::create_directories(settings.dumpDir);
    source.lastId = 4;
    d.WriteSnapshotFile();
    // Once the folder exists again, the next snapshot is written without a new report.
    EXPECT_EQ(Files(settings.dumpDir), std::vector<std::string>{"Dump_Data_000004.dat"});
    EXPECT_EQ(reports.size(), 1u);

    // A new failure after a success is worth a new report.
    fs::remove_all(settings.dumpDir);
    source.lastId = 5;
    d.WriteSnapshotFile();
    EXPECT_EQ(reports.size(), 2u);
}

// With an empty dump folder setting, no dump is written and nothing is reported. DeleteAll is also
// a quiet no-op. The Dump folder made by SetUp stays empty.
TEST_F(DataDumpsTest, EmptyDumpFolderSettingWritesNoDumps) {
    settings.dumpDir.clear();
    TDataDumps d = Make();
    source.lastId = 1;
    d.WriteSnapshotFile();
    d.WriteGameHeaderFile();
    d.DeleteAll();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Files(root / "Dump").empty());
}

// Temp ends with only Other.dat, so Game_Data_x goes too: event-list deletion is not limited to
// numbered names. Snapshot deletion also removes the Q1 period file but keeps every GameDumpData
// file. Header deletion removes GameDumpData.dat and .bak but leaves GameDumpDataX.dat.
TEST_F(DataDumpsTest, DeletionsRemoveOnlyTheirOwnFiles) {
    for (const char* f :
         {"Game_Data_000001.dat", "Game_Subdata_Data_000001.dat", "Game_Data_x", "Other.dat"})
        WriteFileAtomic(settings.tempDir / f, "x");
    for (const char* f : {"Dump_Data_000001.dat", "Dump_Data_Q1.dat", "GameDumpData.dat",
                          "GameDumpData.bak", "GameDumpDataX.dat", "notes.txt"})
        WriteFileAtomic(settings.dumpDir / f, "x");
    TDataDumps d = Make();
    d.DeleteEventListFiles();
    EXPECT_EQ(Files(settings.tempDir), std::vector<std::string>{"Other.dat"});
    d.DeleteSnapshotFiles();
    EXPECT_EQ(Files(settings.dumpDir),
              (std::vector<std::string>{"GameDumpData.bak", "GameDumpData.dat", "GameDumpDataX.dat",
                                        "notes.txt"}));
    d.DeleteHeaderFile();
    EXPECT_EQ(Files(settings.dumpDir),
              (std::vector<std::string>{"GameDumpDataX.dat", "notes.txt"}));
}

} // namespace
} // namespace th::dumps
