/*
 * Implements SaveFile and the helpers built on it. The constructor creates the temporary file
 * beside the target, and Write appends to it. Commit sets the mode, forces the data to disk,
 * closes and renames over the target, then flushes the folder. Whenever Commit did not get that
 * far, the destructor closes and removes the temporary file. WriteFileAtomic is one such round,
 * WriteFileSynced writes in place, and ReadFileBytes reads a whole file.
 */
#include "common/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace th {

namespace {

// Takes an errno saved earlier, because a later close may overwrite the current one.
std::string ErrnoText(int err = errno) {
    return std::strerror(err);
}

void SyncPath(const std::filesystem::path& p, int flags) {
    int fd = ::open(p.empty() ? "." : p.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: what it guards already happened
        ::close(fd);
    }
}

// Writes everything; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO is set here to give the message a cause.
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileError::FileError(const std::filesystem::path& file, const std::string& what)
    : std::runtime_error(file.string() + ": " + what), file_(file) {}

SaveFile::SaveFile(std::filesystem::path target, mode_t mode, std::string noun)
    : target_(std::move(target)), mode_(mode), noun_(std::move(noun)) {
    std::string name = target_.string() + ".tmpXXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw FileError(target_, "cannot create a temporary file: " + ErrnoText());
    temp_ = name;
}

SaveFile::~SaveFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        ::unlink(temp_.c_str());
}

void SaveFile::Write(std::string_view bytes) {
    // Once Commit has closed the descriptor, any further Write throws.
    if (fd_ < 0 || !WriteAll(fd_, bytes))
        throw FileError(target_, "cannot write: " + ErrnoText());
}

void SaveFile::Commit() {
    if (fd_ >= 0) {
        ::fchmod(fd_, mode_);
        if (::fsync(fd_) != 0)
            throw FileError(target_, "cannot flush to disk: " + ErrnoText());
        const int closed = ::close(fd_);
        // The descriptor is cleared before the check, so the destructor never repeats a failed
        // close.
        fd_ = -1;
        if (closed != 0)
            throw FileError(target_, "cannot close: " + ErrnoText());
    }
    // Another library may have replaced the temporary file by name: flush what is there now.
    SyncPath(temp_, O_RDONLY);
    // The rename comes only after the data is on disk, so after a crash the target holds either
    // the old content or the new.
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        throw FileError(target_, "cannot replace the " + noun_ + ": " + ErrnoText());
    committed_ = true;
    SyncPath(target_.parent_path(), O_RDONLY | O_DIRECTORY);
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    SaveFile file(path, mode);
    file.Write(bytes);
    file.Commit();
}

void WriteFileSynced(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw FileError(path, "cannot create: " + ErrnoText());
    // open() applies the umask; an installed program must keep its execute bits.
    if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // errno is saved before close, which can change it.
        const int err = errno;
        ::close(fd);
        throw FileError(path, "cannot write: " + ErrnoText(err));
    }
    if (::close(fd) != 0)
        throw FileError(path, "cannot write: " + ErrnoText());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    // A folder opens like a file and then fails inside the stream library with a text that does
    // not name it.
    if (std::filesystem::is_directory(path, ec))
        throw FileError(path, "this is a folder where a file should be");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError(path, "cannot open for reading");
    try {
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            throw FileError(path, "cannot read");
        return data;
    } catch (const std::ios_base::failure&) {
        throw FileError(path, std::string("cannot read: ") + std::strerror(errno));
    }
}

} // namespace th
