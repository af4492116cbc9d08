/*
 * Exercises EnsureRuntimeDir and HasDisplay by setting environment variables through ScopedEnv. A
 * non-empty XDG_RUNTIME_DIR is returned unchanged. Otherwise a folder tallyhoop-runtime-<uid> is
 * made under TMPDIR with mode 0700 and exported as XDG_RUNTIME_DIR. When that name is already
 * taken by a folder others can read, or by a link, another folder under TMPDIR is used and the
 * existing one is not touched. HasDisplay is true when any of three variables is non-empty.
 */
#include "common/DesktopSession.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace th {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// lstat reports a link's own mode rather than its target's, which the link case below depends on.
// A missing path gives 0.
unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(DesktopSession, RuntimeDirIsPrivateAndNeverAStrangersFolder) {
    test::TempDir tmp;
    ScopedEnv tmpdir("TMPDIR", tmp.path.c_str());
    const fs::path own = tmp.path / ("tallyhoop-runtime-" + std::to_string(::getuid()));
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/4242");
        EXPECT_EQ(EnsureRuntimeDir(), "/run/user/4242");
        EXPECT_FALSE(fs::exists(own));
    }
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        // This mask would remove the owner's write and search bits, so a 0700 result shows the
        // mode is set explicitly. The old mask is restored straight away.
        const mode_t mask = ::umask(0277); // a umask that would leave the folder unusable
        EXPECT_EQ(EnsureRuntimeDir(), own);
        ::umask(mask);
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), own.string());
        EXPECT_EQ(Mode(own), 0700u);
        // The second run takes the same folder.
        ScopedEnv again("XDG_RUNTIME_DIR", "");
        EXPECT_EQ(EnsureRuntimeDir(), own);
    }
    // A folder of that name that others may read, or a link, is left alone.
    for (const bool link : {false, true}) {
        fs::remove_all(own);
        if (link) {
            fs::create_directories(tmp.path / "elsewhere");
            ::chmod((tmp.path / "elsewhere").c_str(), 0700);
            fs::create_directory_symlink(tmp.path / "elsewhere", own);
        } else {
            fs::create_directories(own);
            ::chmod(own.c_str(), 0755);
        }
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        const fs::path used = EnsureRuntimeDir();
        // The replacement differs from the taken name but stays in the same TMPDIR.
        EXPECT_NE(used, own);
        EXPECT_EQ(used.parent_path(), tmp.path);
        EXPECT_EQ(Mode(used), 0700u);
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), used.string());
        // The taken name keeps its mode: 0755 for the folder, 0777 as lstat reports it for the
        // link.
        EXPECT_EQ(Mode(own), link ? 0777u : 0755u);
    }
}

TEST(DesktopSession, DisplayIsAnyOfTheThreeVariables) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", ""),
        platform("QT_QPA_PLATFORM", nullptr);
    EXPECT_FALSE(HasDisplay());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        ScopedEnv set(name, "x");
        EXPECT_TRUE(HasDisplay()) << name;
    }
}

} // namespace
} // namespace th
