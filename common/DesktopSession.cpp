#include "common/DesktopSession.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace th {

namespace {

// Only a real folder of ours that nobody else may enter.
bool IsPrivateDir(const std::string& dir) {
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == 0700;
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::filesystem::path EnsureRuntimeDir() {
    if (IsSet("XDG_RUNTIME_DIR"))
        return std::getenv("XDG_RUNTIME_DIR");
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string dir = base + "/tallyhoop-runtime-" + std::to_string(::getuid());
    if (::mkdir(dir.c_str(), 0700) == 0)
        ::chmod(dir.c_str(), 0700); // the umask may have taken bits away
    if (!IsPrivateDir(dir)) {
        // Someone else's folder, a link or loose permissions: a fresh folder of our own.
        std::string pattern = base + "/tallyhoop-runtime-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return {};
        dir = pattern;
    }
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return dir;
}

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

} // namespace th
