#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace th {

class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Entry names the archive of a game folder gets: the folder's path relative to the save folder
// (just its name when it lies elsewhere), "/", the file name; sorted by file name.
std::vector<std::string> GameArchiveEntryNames(const std::filesystem::path& gameDir,
                                               const std::filesystem::path& saveDir);

// Packs every regular file of the game folder into saveDir/<gameCode>.zip; symbolic links and
// other entries are left out and, with `skipped`, described there ("name (a symbolic link)").
// The archive is written under a temporary name and renamed over an older one, so a failure
// leaves the older archive whole. Returns the archive path; throws ArchiveError naming what failed.
std::filesystem::path WriteGameArchive(const std::filesystem::path& gameDir,
                                       const std::filesystem::path& saveDir,
                                       const std::string& gameCode,
                                       std::vector<std::string>* skipped = nullptr);

} // namespace th
