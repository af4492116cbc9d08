/*
 * Tests how TTallyhoopApplication starts from a program folder. Initialize chooses the data,
 * settings and game folders and the language bundle, and runs its hooks in a fixed order. It falls
 * back to a per-user folder when the program folder cannot be written. Further tests cover filling
 * the teams from the reference lists, resetting a game, a fixed time stamp from the environment,
 * seeded game codes, zipping a saved game folder, and whether the built application folder matches
 * the settings defaults.
 */
#include "session/TallyhoopApplication.h"

#include "common/IniFile.h"
#include "common/SaveFile.h"
#include "common/Texts.h"
#include "config/Properties.h"
#include "data/DataModule.h"
#include "gamefiles/archive/GameArchive.h"
#include "model/Game.h"
#include "tests/support/TempDir.h"

#include <cstdlib>

namespace th {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh program folder under a temporary root, holding a copy of the data file
// kept with the sources and a tiny English bundle file.
class ApplicationTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        install = root / "install";
        fs::create_directories(install / "Library");
        fs::copy_file(fs::path(TH_SOURCE_DIR) / "tools/install/TallyhoopData.xml",
                      install / "TallyhoopData.xml");
        WriteFileAtomic(install / "Library" / "ENG.rcc", "bundle");
    }

    void WriteIni(const std::string& text) { WriteFileAtomic(install / "tallyhoop.ini", text); }

    // The options point Initialize at that folder and collect every reported file problem in
    // problems, so a test can check that none occurred.
    ApplicationOptions Options() {
        ApplicationOptions o;
        o.programDir = install;
        o.hooks.ReportFileProblem = [this](const std::string& m) { problems.push_back(m); };
        return o;
    }

    fs::path install;
    std::vector<std::string> problems;
};

TEST_F(ApplicationTest, InitializeSetsEveryPathAndRunsTheHooksInOrder) {
    // XYZ has no bundle in Library, so the library falls back to ENG.rcc while the settings still
    // say XYZ.
    WriteIni("[APPLICATION]\nLANGUAGE=XYZ\n");
    std::vector<std::string> steps;
    ApplicationOptions o = Options();
    // Each hook records whether the game and the field labels existed when it ran. The expected
    // list therefore pins the order: settings dialog and library before the game is made,
    // data-module translation after it.
    o.hooks.TranslateSettingsDialog = [&](TTallyhoopApplication& a) {
        steps.push_back("settings:" + a.Properties()->Language + (a.Game() ? "+game" : ""));
    };
    o.hooks.LoadLanguageLibrary = [&](TTallyhoopApplication& a, const fs::path& bundle) {
        steps.push_back("library:" + bundle.filename().string() + (a.Game() ? "+game" : ""));
    };
    o.hooks.TranslateDataModule = [&](TTallyhoopApplication& a) {
        steps.push_back(std::string("fields") + (a.Game() ? "+game" : "") +
                        (a.FieldLabels().empty() ? "" : "+labels"));
    };

    const fs::path before = fs::current_path();
    fs::current_path(root); // nothing but the volume serial may depend on it
    TTallyhoopApplication app;
    app.Initialize(o);
    // Restored right after Initialize, so the tests that follow run in the original directory.
    fs::current_path(before);

    EXPECT_EQ(steps,
              (std::vector<std::string>{"settings:XYZ", "library:ENG.rcc", "fields+game+labels"}));
    EXPECT_EQ(app.ProgramDir(), install);
    EXPECT_EQ(app.DataDir(), install); // writable: everything stays together
    EXPECT_EQ(app.SettingsFile(), install / "tallyhoop.ini");
    EXPECT_EQ(app.SaveDir(), install / "Save");
    EXPECT_EQ(app.TempDir(), install / "Temp");
    EXPECT_EQ(app.PicturesDir(), install / "Pictures");
    EXPECT_TRUE(app.GameDir().empty());
    // The database file must exist in Datastore, not merely be named there.
    EXPECT_EQ(app.DatabaseFile().parent_path(), install / "Datastore");
    EXPECT_TRUE(fs::exists(app.DatabaseFile()));
    EXPECT_EQ(app.BoxScoreTemplate().parent_path(), install / "Template");
    EXPECT_EQ(app.FibaTemplate().parent_path(), install / "Template");
    EXPECT_EQ(app.PlayerReportTemplate().parent_path(), install / "Template");
    EXPECT_FALSE(app.VolumeSerial().empty());
    EXPECT_EQ(app.VolumeSerial().find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(app.LanguageLibrary(), install / "Library" / "ENG.rcc");
    ASSERT_TRUE(app.Game());
    ASSERT_TRUE(app.DataModule());
    ASSERT_TRUE(app.Translator());
    for (const char* sub : {"Datastore", "Save", "Temp"})
        EXPECT_TRUE(fs::is_directory(install / sub)) << sub;
}

// A bundle named after the chosen language is preferred over English. openDataModule false skips
// the data module, so DataModule() stays null.
TEST_F(ApplicationTest, ChosenLanguageBundleWinsOverEnglish) {
    WriteIni("[APPLICATION]\nLANGUAGE=HUN\n");
    WriteFileAtomic(install / "Library" / "HUN.rcc", "bundle");
    TTallyhoopApplication app;
    ApplicationOptions o = Options();
    o.openDataModule = false;
    app.Initialize(o);
    EXPECT_EQ(app.LanguageLibrary(), install / "Library" / "HUN.rcc");
    EXPECT_FALSE(app.DataModule());
}

TEST_F(ApplicationTest, ReadOnlyProgramFolderUsesTheUserDataFolder) {
    WriteIni("[APPLICATION]\nLANGUAGE=ENG\n");
    fs::permissions(install, fs::perms::owner_read | fs::perms::owner_exec);
    // Where folder permissions do not stop this process, a program folder that cannot be
    // created stands in for a read-only one.
    const bool permissionsHold = ::access(install.c_str(), W_OK) != 0;
    fs::path programDir = install;
    if (!permissionsHold) {
        WriteFileAtomic(root / "plainfile", "");
        // No folder can be made below a regular file, so this program path can never be created.
        programDir = root / "plainfile" / "install";
    }
    // XDG_DATA_HOME is saved and pointed into the temporary root, so the per-user folder lands
    // there. It is put back right after Initialize.
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
    TTallyhoopApplication app;
    ApplicationOptions o = Options();
    o.programDir = programDir;
    o.openDataModule = false;
    app.Initialize(o);
    old ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    const fs::path data = root / "home" / "Tallyhoop";
    EXPECT_EQ(app.ProgramDir(), programDir);
    EXPECT_EQ(app.DataDir(), data);
    EXPECT_EQ(app.SettingsFile(), data / "tallyhoop.ini");
    if (permissionsHold) {
        // Only when the program folder really exists is there a settings file to copy into the
        // data folder, so the copy is checked only in that case.
        EXPECT_EQ(ReadFileBytes(data / "tallyhoop.ini"), "[APPLICATION]\nLANGUAGE=ENG\n");
    }
    EXPECT_EQ(app.SaveDir(), data / "Save");
    EXPECT_EQ(app.TempDir(), data / "Temp");
    EXPECT_EQ(app.PicturesDir(), programDir / "Pictures"); // read-only data stay with the program
    for (const char* sub : {"Datastore", "Save", "Temp"})
        EXPECT_TRUE(fs::is_directory(data / sub)) << sub;
}

TEST_F(ApplicationTest, ReferenceListsFillBothTeamsAndTheGame) {
    WriteFileAtomic(
        install / "TallyhoopData.xml",
        "<D><TeamDefenseModeList><M Id='7' Name='Man-to-man'/><M Id='8' Name='2-3 zone'/>"
        "<M Id='9' Name='Full-court press'/></TeamDefenseModeList>"
        "<TurnoverTypeList><T Id='5' Name='Bad pass'/></TurnoverTypeList>"
        "<FoulTypeList><F Id='2' Name='Shooting'/></FoulTypeList></D>");
    TTallyhoopApplication app;
    ApplicationOptions o = Options();
    o.openDataModule = false;
    app.Initialize(o);
    app.LoadGameDataLists();
    const std::vector<std::pair<std::string, int32_t>> modes = {
        {"Man-to-man", 7}, {"2-3 zone", 8}, {"Full-court press", 9}};
    // Both teams get the same defense modes as (name, id) pairs in file order, and DefenseMode
    // becomes 0.
    EXPECT_EQ(app.Game()->Home().DefenseModes, modes);
    EXPECT_EQ(app.Game()->Away().DefenseModes, modes);
    EXPECT_EQ(app.Game()->Home().DefenseMode, 0);
    EXPECT_EQ(app.Game()->Away().DefenseMode, 0);
    EXPECT_EQ(app.TurnoverTypes(), (std::vector<std::pair<std::string, int32_t>>{{"Bad pass", 5}}));
    EXPECT_EQ(app.FoulTypes(), (std::vector<std::pair<std::string, int32_t>>{{"Shooting", 2}}));

    // Reading again does not add to the lists; a missing file leaves the single "N/A".
    app.LoadGameDataLists();
    // A second load replaces the lists rather than appending to them: there are still three modes.
    EXPECT_EQ(app.Game()->Home().DefenseModes.size(), 3u);
    fs::remove(install / "TallyhoopData.xml");
    app.LoadGameDataLists();
    const std::vector<std::pair<std::string, int32_t>> none = {{"N/A", 1}};
    EXPECT_EQ(app.Game()->Home().DefenseModes, none);
    EXPECT_EQ(app.Game()->Away().DefenseModes, none);
    // With only the N/A entry left, DefenseMode becomes -1 instead of 0.
    EXPECT_EQ(app.Game()->Home().DefenseMode, -1);
    EXPECT_TRUE(app.TurnoverTypes().empty());
    EXPECT_TRUE(app.FoulTypes().empty());

    // The document is cut off and its Id is not a number; LoadGameDataLists must throw a
    // GameDataError whose text names the file.
    WriteFileAtomic(install / "TallyhoopData.xml", "<D><FoulTypeList><F Id='one' Name='P'/>");
    try {
        app.LoadGameDataLists();
        ADD_FAILURE() << "a broken document was accepted";
    } catch (const GameDataError& e) {
        EXPECT_NE(std::string(e.what()).find((install / "TallyhoopData.xml").string()),
                  std::string::npos);
    }
}

TEST_F(ApplicationTest, ResetGameKeepsOnlyTheOnlineFlagAndClearsSideFilesWhenAsked) {
    // The test expects the dump folder Dump under the program folder. DELETE_DATA_DUMP=YES makes
    // ResetGame remove the dump file.
    WriteIni("[APPLICATION]\nDATA_DUMP_DIRECTORY=Dump\nDELETE_DATA_DUMP=YES\n");
    fs::create_directories(install / "Dump");
    TTallyhoopApplication app;
    ApplicationOptions o = Options();
    o.openDataModule = false;
    app.Initialize(o);
    app.Game()->Online = 1;
    app.Game()->GameCode = "ABC1DEF2";
    app.Game()->Home().Record.EgyesuletNev = "Home";
    app.Dumps().WriteGameFiles();
    EXPECT_TRUE(fs::exists(install / "Dump" / "GameDumpData.dat"));
    app.ResetGame();
    // Online survives a reset both when set (1 here) and when clear (0 below), while the code and
    // team names go back to empty.
    EXPECT_EQ(app.Game()->Online, 1);
    EXPECT_EQ(app.Game()->GameCode, "");
    EXPECT_EQ(app.Game()->Home().Record.EgyesuletNev, "");
    EXPECT_FALSE(fs::exists(install / "Dump" / "GameDumpData.dat"));
    // The new game is hooked to the dumps too.
    app.Dumps().WriteGameFiles();
    EXPECT_TRUE(fs::exists(install / "Dump" / "GameDumpData.dat"));
    app.Game()->Online = 0;
    app.ResetGame();
    EXPECT_EQ(app.Game()->Online, 0);
    // Writing and deleting the dumps must not report any file problem.
    EXPECT_TRUE(problems.empty());
}

TEST_F(ApplicationTest, NewGameNamesTheTeamPlayerInTheOperatorsLanguage) {
    WriteIni("[APPLICATION]\nLANGUAGE=ENG\n");
    TTallyhoopApplication app;
    app.Initialize(Options());
    // With LANGUAGE=ENG the team player is named "Team", both in the first game and in the one
    // made by ResetGame.
    EXPECT_EQ(app.Game()->Home().TeamPlayer.JatekosNev, "Team");
    app.ResetGame();
    EXPECT_EQ(app.Game()->Away().TeamPlayer.JatekosNev, "Team");
}

// TALLYHOOP_NOW fixes every game's time stamp (also after ResetGame); a malformed value is said
// once and the clock is used.
TEST_F(ApplicationTest, FixedTimeStampFromTheEnvironment) {
    // Env sets TALLYHOOP_NOW for one scope and removes it on exit, so each loop pass and each
    // later test sees only its own value.
    struct Env {
        explicit Env(const char* v) { setenv("TALLYHOOP_NOW", v, 1); }
        ~Env() { unsetenv("TALLYHOOP_NOW"); }
    };
    ApplicationOptions o = Options();
    o.openDataModule = false;
    {
        Env env("20261213190512");
        TTallyhoopApplication app;
        app.Initialize(o);
        EXPECT_EQ(app.Game()->TimeStamp(), "20261213190512");
        app.ResetGame();
        EXPECT_EQ(app.Game()->TimeStamp(), "20261213190512");
    }
    // The three bad values are one digit short, with a month of 13, and with no digits at all.
    for (const char* bad : {"2026121319051", "20261313190512", "now"}) {
        SCOPED_TRACE(bad);
        Env env(bad);
        TTallyhoopApplication app;
        // The warning goes to stderr, so only Initialize's output is captured.
        testing::internal::CaptureStderr();
        app.Initialize(o);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("TALLYHOOP_NOW must be a date and time as 14 digits "
                                       "yyyymmddhhnnss, not \"") +
                           bad + "\"; the clock is used"),
                  std::string::npos)
            << err;
        const std::string stamp = app.Game()->TimeStamp();
        EXPECT_NE(stamp, bad);
        // The clock's stamp must still be a valid time stamp and must differ from the rejected
        // text.
        EXPECT_TRUE(IsTimeStamp(stamp)) << stamp;
    }
}

TEST_F(ApplicationTest, GameCodesFollowTheSeed) {
    TTallyhoopApplication a, b;
    a.SeedRandom(99);
    b.SeedRandom(99);
    const std::string code = a.GenerateGameCode();
    EXPECT_EQ(code, b.GenerateGameCode());
    EXPECT_EQ(code.size(), 8u);
}

TEST_F(ApplicationTest, ZipGameFolderPacksTheSavedGame) {
    TTallyhoopApplication app;
    ApplicationOptions o = Options();
    o.openDataModule = false;
    app.Initialize(o);
    EXPECT_FALSE(app.ZipGameFolder()); // no game folder yet
    app.Game()->GameCode = "ABC1DEF2";
    fs::create_directories(app.SaveDir() / "ABC1DEF2");
    app.OpenGameDir(app.SaveDir() / "ABC1DEF2");
    app.Game()->Save(); // the application writes the folder through the game's service
    EXPECT_TRUE(fs::exists(app.GameDir() / "general_ABC1DEF2.dat"));
    ASSERT_TRUE(app.ZipGameFolder());
    const auto names = GameArchiveEntryNames(app.GameDir(), app.SaveDir());
    // The archive holds seven entries, each named under the game code's folder, and is written
    // into SaveDir as the code followed by .zip.
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front().rfind("ABC1DEF2/", 0), 0u);
    EXPECT_TRUE(fs::exists(app.SaveDir() / "ABC1DEF2.zip"));
    // A code containing "../" must make ZipGameFolder return false.
    app.Game()->GameCode = "../x";
    EXPECT_FALSE(app.ZipGameFolder());
}

TEST(Installation, BuildFolderHoldsTheShippedFiles) {
    // TH_APP_DIR is the build's application folder, which must hold the same folders and data file
    // as an installed copy.
    const fs::path dir = TH_APP_DIR;
    for (const char* sub : {"Datastore", "Save", "Temp", "Pictures", "Template", "Library"})
        EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
    EXPECT_EQ(ReadFileBytes(dir / "TallyhoopData.xml"),
              ReadFileBytes(fs::path(TH_SOURCE_DIR) / "tools/install/TallyhoopData.xml"));

    // The shipped settings file holds every key with the settings object's defaults.
    const fs::path shipped = dir / "tallyhoop.ini";
    ASSERT_TRUE(fs::exists(shipped));
    TfrmProperties read;
    read.Load(shipped, "0");
    const TfrmProperties defaults;
    auto values = read.KeyValues();
    // The expected values come from a default-constructed TfrmProperties. UPDATE_PUBLIC_KEY is the
    // one exception: when the key file exists, its value is the first line of that file.
    auto expected = defaults.KeyValues();
    const IniFile ini = IniFile::Load(shipped);
    const fs::path keyFile = fs::path(TH_SOURCE_DIR) / "updater/update-public-key.txt";
    for (auto& [key, value] : expected) {
        if (key == "UPDATE_PUBLIC_KEY" && fs::exists(keyFile)) {
            std::string text = ReadFileBytes(keyFile);
            // find_first_of stops at either line-break character, so a CRLF file and an LF file
            // give the same key.
            value = text.substr(0, text.find_first_of("\r\n"));
        }
    }
    EXPECT_EQ(values, expected);
    for (const auto& [key, value] : expected) {
        // No language is shipped: the first start takes the desktop's.
        if (key == "LANGUAGE")
            continue;
        bool found = false;
        // A key counts as present if any of the four sections holds it.
        for (const char* section : {"APPLICATION", "CONNECTION", "ACTIVE_AI", "PASSIVE_AI"})
            found = found || ini.Read(section, key).has_value();
        EXPECT_TRUE(found) << key << " is missing from the shipped file";
    }
}

} // namespace
} // namespace th
