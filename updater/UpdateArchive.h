#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace th {

class TArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when an entry name stays inside the folder it is extracted to: relative, no ".." step.
bool IsSafeEntryName(std::string_view name);

// Extracts every entry of the zip file into `folder` (paths as stored, existing files replaced)
// and returns the files written. Every name is checked before anything is written, so an archive
// with one unsafe entry writes nothing; a damaged entry removes what was written. Throws
// TArchiveError.
std::vector<std::filesystem::path> ExtractArchive(const std::filesystem::path& zipFile,
                                                  const std::filesystem::path& folder);

} // namespace th
