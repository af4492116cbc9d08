#pragma once

#include "session/InstallFolders.h"

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace th::cli {

// The folder of the running tallyhoop-cli: an installation folder (build/app/).
inline std::filesystem::path ExecutableDir() {
    return RunningProgramDir();
}

// Qt's database drivers are found through an application object; one is made when the
// command runs without one.
inline std::unique_ptr<QCoreApplication> EnsureQtApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tallyhoop-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Takes "--program-dir DIR" out of `args`; the executable's folder when it is not given.
// Returns false when the option has no value.
inline bool TakeProgramDir(std::vector<std::string>& args, std::filesystem::path& dir) {
    dir = ExecutableDir();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--program-dir")
            continue;
        if (i + 1 >= args.size())
            return false;
        dir = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

// True when the installation folder of a data command is a folder; else says so on standard
// error.
inline bool IsProgramFolder(const std::filesystem::path& dir) {
    if (std::filesystem::is_directory(dir))
        return true;
    std::cerr << "tallyhoop-cli: " << dir.string() << " is not a folder\n";
    return false;
}

} // namespace th::cli
