#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace th {

// A file operation of the updater failed; the message names the file.
class TUpdateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path` and flushes them to disk before returning; the file gets `mode`.
// Throws TUpdateFileError.
void WriteFileSynced(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Writes under a temporary name in the same folder, flushes, then renames over `path`.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Reads a whole file; throws TUpdateFileError.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace th
