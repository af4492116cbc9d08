/*
 * Writes files so their bytes are on disk before the call returns, and replaces a file by writing
 * a sibling ".tmp" file and renaming it over the target. After the rename the folder itself is
 * synced, so the new name persists too. Every failure becomes a TUpdateFileError whose message
 * joins an action, the path and the system error text. ReadWholeFile reads a file in binary mode
 * into one string.
 */
#include "updater/UpdateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace th {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what, int err) {
    throw TUpdateFileError(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty parent path, as for a bare file name, means the current folder. A folder that
    // cannot be opened is skipped, so this sync is best effort.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void WriteFileSynced(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        Fail(path, "Cannot create", errno);
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write() may write fewer bytes than asked, so the loop runs until all are out. EINTR retries
    // the call; a zero return is reported as EIO so the loop cannot spin.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            Fail(path, "Cannot write", err);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // open() applies the umask; the installed program must keep its execute bits.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        Fail(path, "Cannot write", err);
    }
    if (::close(fd) != 0)
        Fail(path, "Cannot write", errno);
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    WriteFileSynced(tmp, bytes, mode);
    // rename() over an existing file is atomic on POSIX, so readers see either the old file or the
    // whole new one. On failure the temporary file is removed.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail(path, "Cannot replace", err);
    }
    SyncFolder(path.parent_path());
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(path, "Cannot open", errno ? errno : ENOENT);
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        Fail(path, "Cannot read", EIO);
    return out.str();
}

} // namespace th
