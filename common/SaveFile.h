#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace th {

// A file could not be read or written; the message names the file.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& what);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Every safe write of the program: the new content goes to a temporary file beside the target,
// is flushed to disk and renamed over the target on Commit, so readers see either the old or
// the new complete file. Without Commit the temporary file is removed. Throws FileError.
class SaveFile {
public:
    // `noun` names the target in error messages ("cannot replace the archive").
    explicit SaveFile(std::filesystem::path target, mode_t mode = 0644, std::string noun = "file");
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Where the content goes until Commit; another library may write it by name.
    const std::filesystem::path& TempPath() const { return temp_; }
    void Write(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    mode_t mode_;
    std::string noun_;
    int fd_ = -1;
    bool committed_ = false;
};

// One SaveFile holding `bytes`.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);

// Writes in place (no rename) and flushes to disk before returning; the file gets exactly
// `mode`. For staging files that a later rename puts into place.
void WriteFileSynced(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// Reads a whole file; throws FileError when it cannot.
std::string ReadFileBytes(const std::filesystem::path& path);

} // namespace th
