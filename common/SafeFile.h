#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

// A file could not be read or written; the message names the file.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& what);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Writes the bytes under a temporary name in the same folder, flushes them to disk and renames
// the result over `path`, so readers see either the old or the new complete file.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; throws FileError when it cannot.
std::string ReadFileBytes(const std::filesystem::path& path);

} // namespace th
