#pragma once

// What a power cut leaves of a folder: every file holds what it held when it was last flushed,
// and of what was written since, any part may be lost: a tail cut short, single sectors old,
// or all of it. Names stay as they were (the file system journals them in order).

#include "common/SaveFile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace th::test {

class DurableContents {
public:
    // Call just before a file of `dir` is flushed ("." for the folder itself).
    void BeforeFlush(const std::filesystem::path& dir, std::string_view name) {
        if (name == ".")
            return;
        const auto file = dir / std::string(name);
        flushed_[InodeOf(file)] = ReadFileBytes(file);
    }

    // Damages every file whose contents changed since its last flush as a power cut may.
    void Cut(const std::filesystem::path& dir, std::mt19937& random) {
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (!e.is_regular_file())
                continue;
            const std::string now = ReadFileBytes(e.path());
            const auto it = flushed_.find(InodeOf(e.path()));
            const std::string durable = it == flushed_.end() ? std::string() : it->second;
            if (now == durable)
                continue;
            std::string left;
            switch (random() % 3) {
            case 0: // nothing of it reached the disk
                left = durable;
                break;
            case 1: // all of it did
                left = now;
                break;
            default: { // some sectors, and a length anywhere between
                const size_t lo = std::min(now.size(), durable.size());
                const size_t hi = std::max(now.size(), durable.size());
                left.resize(lo + random() % (hi - lo + 1));
                for (size_t at = 0; at < left.size(); at += 512) {
                    const std::string& from = (random() % 2) ? now : durable;
                    for (size_t k = at; k < std::min(at + 512, left.size()); ++k)
                        left[k] = k < from.size() ? from[k] : '\0';
                }
            }
            }
            // In place: the file keeps its identity.
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << left;
        }
    }

private:
    static ino_t InodeOf(const std::filesystem::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    std::map<ino_t, std::string> flushed_;
};

// A fresh folder in memory where there is one (flushing costs nothing there), else on disk.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        static int n = 0;
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        path = base / ("th_scratch_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

} // namespace th::test
