#include "session/InstallFolders.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace th {

namespace fs = std::filesystem;

// Finds the program folder and chooses where data lives: the program folder when it is writable,
// otherwise a per-user folder following the XDG rules. The Datastore, Save and Temp subfolders are
// made there, and the settings file is copied over once. It also picks the language resource file.
fs::path RunningProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
    // When /proc/self/exe cannot be read, the working folder is used instead; if that fails too,
    // the result is an empty path.
    return fs::current_path(ec);
}

fs::path UserDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "Tallyhoop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Tallyhoop";
    return fs::temp_directory_path() / "Tallyhoop";
}

bool IsWritableDir(const fs::path& dir) {
    std::error_code ec;
    // Both write and search rights are needed to create files inside the folder.
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

fs::path PrepareDataDir(const fs::path& programDir) {
    fs::path dataDir = IsWritableDir(programDir) ? programDir : UserDataDir();
    std::error_code ec;
    for (const char* sub : {"Datastore", "Save", "Temp"})
        fs::create_directories(dataDir / sub, ec); // a failure shows when the folder is used
    // The settings file is copied only when the data folder has none yet, so an existing one there
    // is never overwritten.
    if (dataDir != programDir && !fs::exists(dataDir / "tallyhoop.ini", ec) &&
        fs::exists(programDir / "tallyhoop.ini", ec))
        fs::copy_file(programDir / "tallyhoop.ini", dataDir / "tallyhoop.ini", ec);
    return dataDir;
}

fs::path LanguageLibraryPath(const fs::path& programDir, const std::string& language) {
    std::error_code ec;
    const fs::path library = programDir / "Library";
    // A code containing a slash, backslash or dot is not used as a file name; such codes, and
    // codes without a file, fall back to ENG.rcc, and an empty path means neither exists.
    const bool plainCode = !language.empty() && language.find_first_of("/\\.") == std::string::npos;
    if (plainCode && fs::exists(library / (language + ".rcc"), ec))
        return library / (language + ".rcc");
    if (fs::exists(library / "ENG.rcc", ec))
        return library / "ENG.rcc";
    return {};
}

} // namespace th
