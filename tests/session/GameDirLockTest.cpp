// The application records a game only in a folder it holds: a second program opening the same
// folder is refused in the operator's language and writes nothing there.
#include "common/SaveFile.h"
#include "gamefiles/core/AtomicFileSet.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "model/Game.h"
#include "session/TallyhoopApplication.h"
#include "tests/support/TempDir.h"

#include <map>

namespace th {
namespace {

namespace fs = std::filesystem;

class GameDirLockTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        install = root / "install";
        fs::create_directories(install / "Library");
        WriteFileAtomic(install / "Library" / "ENG.rcc", "bundle");
        WriteFileAtomic(install / "tallyhoop.ini", "[APPLICATION]\nLANGUAGE=ITA\n");
        game = root / "Save" / "abc1_1312";
        fs::create_directories(game);
    }
    // A program of its own: settings, translator and game, as the window starts them.
    std::unique_ptr<TTallyhoopApplication> Start() {
        auto app = std::make_unique<TTallyhoopApplication>();
        ApplicationOptions o;
        o.programDir = install;
        app->Initialize(o);
        app->Game()->GameCode = "ABC1DEF2";
        app->Game()->Home().Record.EgyesuletNev = "Home";
        return app;
    }
    std::map<std::string, std::string> GameFiles() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != kGameFolderLockName &&
                e.path().filename() != kFileSetJournal)
                out[e.path().filename().string()] = ReadFileBytes(e.path());
        return out;
    }
    fs::path install, game;
};

TEST_F(GameDirLockTest, SecondProgramIsRefusedAndWritesNothing) {
    auto first = Start();
    first->OpenGameDir(game);
    EXPECT_EQ(first->GameDir(), game);
    first->Game()->Save();
    const auto saved = GameFiles();
    ASSERT_EQ(saved.size(), 7u);

    auto second = Start();
    second->Game()->Home().Record.EgyesuletNev = "Stale copy";
    try {
        second->OpenGameDir(game);
        FAIL() << "the folder was opened twice for recording";
    } catch (const GameFolderLocked& e) {
        EXPECT_EQ(e.Holder().pid, long(::getpid()));
        // The operator's language (Italian), one line.
        const std::string text = e.what();
        EXPECT_EQ(
            text.rfind("La cartella della partita " + game.string() + " è in registrazione da ", 0),
            0u)
            << text;
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(second->GameDir().empty());
    second->Game()->Save(); // the auto-save of the refused program
    EXPECT_EQ(GameFiles(), saved);

    // Opening the held folder again changes nothing; leaving it frees it for the other program.
    first->OpenGameDir(game);
    first->CloseGameDir();
    EXPECT_TRUE(first->GameDir().empty());
    second->OpenGameDir(game);
    second->Game()->Save();
    EXPECT_EQ(LoadGameFolder(game)->Home().Record.EgyesuletNev, "Stale copy");

    // Moving on to another folder lets the first one go; so does the end of the program.
    const fs::path other = root / "Save" / "other";
    fs::create_directories(other);
    second->OpenGameDir(other);
    EXPECT_FALSE(GameFolderLock::HolderOf(game));
    second.reset();
    EXPECT_FALSE(GameFolderLock::HolderOf(other));
}

} // namespace
} // namespace th
