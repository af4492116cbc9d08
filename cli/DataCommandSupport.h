#pragma once

#include "session/InstallFolders.h"

#include <QCoreApplication>
#include <filesystem>
#include <memory>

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

} // namespace th::cli
