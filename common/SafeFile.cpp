/*
 * Writes a file by way of a temporary file in the same folder, and reads a whole file into memory.
 * WriteFileAtomic fills the temporary file and gives it mode 0644. It then forces the file to
 * disk, closes it and renames it over the target. Last it flushes the folder so the rename itself
 * lasts. On every early exit, TempFile removes the temporary file until it is marked kept.
 */
#include "common/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace th {

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Closes the descriptor and removes the temporary file unless released.
struct TempFile {
    int fd = -1;
    std::string name;
    bool keep = false;
    ~TempFile() {
        if (fd >= 0)
            ::close(fd);
        if (!keep && !name.empty())
            ::unlink(name.c_str());
    }
};

void SyncFolder(const std::filesystem::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd); // best effort: the rename itself already happened
        ::close(dfd);
    }
}

} // namespace

FileError::FileError(const std::filesystem::path& file, const std::string& what)
    : std::runtime_error(file.string() + ": " + what), file_(file) {}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    TempFile tmp;
    tmp.name = path.string() + ".tmpXXXXXX";
    tmp.fd = ::mkostemp(tmp.name.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        // The name still holds the unfilled template, which the destructor must not try to remove.
        tmp.name.clear();
        throw FileError(path, "cannot create a temporary file: " + ErrnoText());
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(tmp.fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(path, "cannot write: " + ErrnoText());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::fchmod(tmp.fd, 0644);
    // The data reaches the disk before the rename, so the target name never points at a partly
    // written file.
    if (::fsync(tmp.fd) != 0)
        throw FileError(path, "cannot flush to disk: " + ErrnoText());
    if (::close(tmp.fd) != 0) {
        // The descriptor is gone even when close fails, so it is cleared here to keep the
        // destructor from closing it a second time.
        tmp.fd = -1;
        throw FileError(path, "cannot close: " + ErrnoText());
    }
    tmp.fd = -1;
    if (::rename(tmp.name.c_str(), path.c_str()) != 0)
        throw FileError(path, "cannot replace the file: " + ErrnoText());
    tmp.keep = true;
    SyncFolder(path.parent_path());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError(path, "cannot open for reading");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw FileError(path, "cannot read");
    return data;
}

} // namespace th
