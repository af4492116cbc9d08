#include "gamefiles/core/AtomicFileSet.h"

#include "common/SaveFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace th {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPendingMark = ".pending-";
constexpr std::string_view kJournalHead = "TALLYHOOP FILESET 2\n";

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// A token unique to one commit, so temporary names never repeat between commits.
std::string NewToken() {
    static std::atomic<uint64_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 40;
    x += 0x9E3779B97F4A7C15ull * (++counter);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(x));
    return buf;
}

uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A fast content checksum: tells a complete file from a torn, missing or different one.
uint64_t ContentHash(std::string_view s) {
    uint64_t h = 0x243F6A8885A308D3ull ^ (s.size() * 0x9E3779B97F4A7C15ull);
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return h;
}

// An open file descriptor, closed when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    // Closes now and reports the result.
    int Close() {
        const int rc = ::close(fd);
        fd = -1;
        return rc;
    }
};

Fd CreateAndWrite(const fs::path& path, std::string_view bytes, const fs::path& nameForErrors) {
    Fd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (f.fd < 0)
        throw FileError(nameForErrors, "cannot create a temporary file: " + ErrnoText(errno));
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(f.fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(nameForErrors, "cannot write: " + ErrnoText(errno));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return f;
}

// Flushes every descriptor to disk at once: concurrent flushes share the file system's journal
// commits, so a set of files costs about as much as one. Throws naming the first that failed.
void FlushTogether(const std::vector<std::pair<int, fs::path>>& fds) {
    std::vector<int> errors(fds.size(), 0);
    std::vector<std::thread> threads;
    threads.reserve(fds.size());
    for (size_t i = 0; i < fds.size(); ++i) {
        threads.emplace_back([&, i] {
            // Some file systems cannot flush folders (EINVAL); their entries are safe anyway.
            if (::fsync(fds[i].first) != 0 && errno != EINVAL)
                errors[i] = errno;
        });
    }
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < fds.size(); ++i)
        if (errors[i] != 0)
            throw FileError(fds[i].second, "cannot flush to disk: " + ErrnoText(errors[i]));
}

// A plain name of a file directly inside the folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

struct Pending {
    std::string tmp;   // temporary name
    std::string final; // name it replaces
    uint64_t size = 0;
    uint64_t hash = 0;
};

std::string JournalText(const std::vector<Pending>& set) {
    std::string body(kJournalHead);
    for (const auto& p : set) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(p.hash));
        body += p.tmp + "\t" + p.final + "\t" + std::to_string(p.size) + "\t" + hash + "\n";
    }
    return body + "END " + std::to_string(set.size()) + " " + std::to_string(Fnv1a(body)) + "\n";
}

// Parses a journal; a torn or foreign one yields false.
bool ParseJournal(const std::string& text, std::vector<Pending>& out) {
    const size_t end = text.rfind("END ");
    if (text.compare(0, kJournalHead.size(), kJournalHead) != 0 || end == std::string::npos)
        return false;
    const std::string body = text.substr(0, end);
    std::istringstream tail(text.substr(end + 4));
    size_t count = 0;
    uint32_t sum = 0;
    if (!(tail >> count >> sum) || sum != Fnv1a(body))
        return false;
    std::istringstream lines(body.substr(kJournalHead.size()));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Pending p;
        std::string hash;
        if (!std::getline(fields, p.tmp, '\t') || !std::getline(fields, p.final, '\t') ||
            !(fields >> p.size >> hash))
            return false;
        p.hash = std::strtoull(hash.c_str(), nullptr, 16);
        // Only renames of our own temporary files onto their own final names are honoured.
        if (!IsPlainName(p.tmp) || !IsPlainName(p.final) ||
            p.tmp.compare(0, p.final.size() + kPendingMark.size(),
                          p.final + std::string(kPendingMark)) != 0)
            return false;
        out.push_back(std::move(p));
    }
    return out.size() == count;
}

bool Holds(const fs::path& file, const Pending& p) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != p.size)
        return false;
    try {
        return ContentHash(ReadFileBytes(file)) == p.hash;
    } catch (const FileError&) {
        return false;
    }
}

// What this process last put in place under a name, to leave a file alone that would be
// rewritten with the same contents. The identity of the file on disk (inode, size, change time)
// must still match, so a file replaced or touched by anyone else is always written.
struct Stamp {
    uint64_t hash = 0;
    uint64_t size = 0;
    ino_t inode = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

std::mutex gStampsLock;
std::map<std::string, Stamp> gStamps;

std::optional<Stamp> OnDisk(const fs::path& file, uint64_t hash) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Stamp{hash, static_cast<uint64_t>(st.st_size), st.st_ino,
                 static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool Unchanged(const fs::path& file, uint64_t size, uint64_t hash) {
    std::lock_guard lock(gStampsLock);
    const auto it = gStamps.find(file.string());
    if (it == gStamps.end() || it->second.hash != hash || it->second.size != size)
        return false;
    const auto now = OnDisk(file, hash);
    return now && *now == it->second;
}

void Remember(const fs::path& file, uint64_t hash) {
    const auto now = OnDisk(file, hash);
    std::lock_guard lock(gStampsLock);
    if (now)
        gStamps[file.string()] = *now;
    else
        gStamps.erase(file.string());
}

void Forget(const fs::path& file) {
    std::lock_guard lock(gStampsLock);
    gStamps.erase(file.string());
}

void RemoveQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

void RemoveStrayTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(kPendingMark) != std::string::npos)
            RemoveQuietly(entry.path());
    }
}

void RunRenames(const fs::path& dir, const std::vector<Pending>& set, const FileSetHooks* hooks) {
    size_t done = 0;
    for (const auto& p : set) {
        const fs::path from = dir / p.tmp, to = dir / p.final;
        // A missing temporary was renamed by an earlier, interrupted run of this commit.
        Forget(to);
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
            throw FileError(to, "cannot replace the file: " + ErrnoText(errno));
        Remember(to, p.hash);
        ++done;
        if (hooks && hooks->afterRename)
            hooks->afterRename(done);
    }
    // No flush needed: until the journal is gone a crash rolls forward again, and the file
    // system keeps the journal's removal behind the renames.
    const fs::path journal = dir / std::string(kFileSetJournal);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        throw FileError(journal, "cannot remove: " + ErrnoText(errno));
}

} // namespace

bool RecoverFileSet(const fs::path& dir) {
    const fs::path journal = dir / std::string(kFileSetJournal);
    bool completed = false;
    std::error_code ec;
    if (fs::exists(journal, ec)) {
        std::vector<Pending> set;
        bool complete = ParseJournal(ReadFileBytes(journal), set);
        // Renames start only after everything was on disk, so a commit whose files are not all
        // there in full never renamed anything: the old files stand.
        for (const auto& p : set)
            complete = complete && (Holds(dir / p.tmp, p) || Holds(dir / p.final, p));
        if (complete) {
            RunRenames(dir, set, nullptr);
            completed = true;
        } else {
            RemoveQuietly(journal);
        }
    }
    RemoveStrayTemporaries(dir);
    return completed;
}

void WriteFileSet(const fs::path& dir, const std::vector<FileSetEntry>& files,
                  const FileSetHooks* hooks) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        const fs::path first = files.empty() ? dir : dir / files.front().name;
        throw FileError(first, "the game folder does not exist");
    }
    RecoverFileSet(dir);

    const std::string token = NewToken();
    const fs::path journal = dir / std::string(kFileSetJournal);
    std::vector<Pending> set;
    set.reserve(files.size());
    try {
        std::vector<Fd> open;
        std::vector<std::pair<int, fs::path>> flush;
        for (const auto& f : files) {
            Pending p{f.name + std::string(kPendingMark) + token, f.name, f.bytes.size(),
                      ContentHash(f.bytes)};
            // A file that would get the very bytes it holds is left as it is.
            if (Unchanged(dir / f.name, p.size, p.hash))
                continue;
            set.push_back(p); // listed first so a failure removes it too
            open.push_back(CreateAndWrite(dir / p.tmp, f.bytes, dir / f.name));
            flush.emplace_back(open.back().fd, dir / f.name);
        }
        if (set.empty())
            return;
        open.push_back(CreateAndWrite(journal, JournalText(set), journal));
        flush.emplace_back(open.back().fd, journal);
        Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.fd < 0)
            throw FileError(dir, "cannot open the folder: " + ErrnoText(errno));
        flush.emplace_back(folder.fd, dir);
        FlushTogether(flush);
        for (size_t i = 0; i < open.size(); ++i)
            if (open[i].Close() != 0)
                throw FileError(flush[i].second, "cannot close: " + ErrnoText(errno));
    } catch (...) {
        // Nothing was renamed yet: the old files stand; drop what this commit wrote.
        RemoveQuietly(journal);
        for (const auto& p : set)
            RemoveQuietly(dir / p.tmp);
        throw;
    }
    if (hooks && hooks->afterRename)
        hooks->afterRename(0);
    RunRenames(dir, set, hooks);
}

} // namespace th
