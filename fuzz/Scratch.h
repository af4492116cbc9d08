#pragma once

// A scratch path of one fuzzing process, memory-backed when /dev/shm exists (the readers under
// test write and flush files on every input). It is removed when the process ends normally; a
// crash leaves it for inspection.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace th::fuzz {

inline std::vector<std::filesystem::path>& ScratchPaths() {
    static std::vector<std::filesystem::path> paths;
    return paths;
}

// `name` plus the process id, below /dev/shm or the temporary folder; nothing is created.
inline std::filesystem::path ScratchPath(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path path = base / ("th_fuzz_" + name + "_" + std::to_string(::getpid()));
    if (ScratchPaths().empty())
        std::atexit([] {
            std::error_code ec;
            for (const auto& p : ScratchPaths())
                fs::remove_all(p, ec);
        });
    ScratchPaths().push_back(path);
    return path;
}

// The same as a folder, created empty.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    const std::filesystem::path dir = ScratchPath(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace th::fuzz
