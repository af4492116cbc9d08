/*
 * Keeps one writer per game folder with an advisory flock on a lock file inside it. A writer
 * constructs GameFolderLock, which takes the exclusive lock, writes its pid, start time and
 * program name into the file, and registers the folder's device and inode in a process-wide map.
 * That map lets this process answer HeldHere and HolderOf without locking against itself. Readers
 * take the shared lock only briefly, while RecoverGameFolder runs RecoverFileSet, and skip
 * recovery when someone else holds it exclusively. A refused writer gets GameFolderLocked, whose
 * message names the holder read from the file.
 */
#include "gamefiles/core/GameFolderLock.h"

#include "common/SaveFile.h"
#include "common/Texts.h"
#include "gamefiles/core/AtomicFileSet.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace th {

namespace fs = std::filesystem;

namespace {

using FolderId = std::pair<unsigned long long, unsigned long long>; // device, inode

// The folders locks of this process hold, with what they told others.
std::mutex gHeldLock;
// Keyed by device and inode so that two different paths to one folder find the same entry; every
// access holds gHeldLock.
std::map<FolderId, GameFolderHolder> gHeld;

// A failed stat gives no id; callers then treat the folder as not held here.
std::optional<FolderId> IdOf(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return std::nullopt;
    return FolderId{static_cast<unsigned long long>(st.st_dev),
                    static_cast<unsigned long long>(st.st_ino)};
}

fs::path LockFileOf(const fs::path& dir) {
    return dir / std::string(kGameFolderLockName);
}

// One "key value" line per field, the format ParseHolder reads.
std::string HolderText(const GameFolderHolder& h) {
    return "pid " + std::to_string(h.pid) + "\nsince " + std::to_string(h.since) + "\nprogram " +
           h.program + "\n";
}

// Lines without a space and unknown keys are skipped, and strtol turns an unparsable number into
// 0; "pid 42" sets pid to 42. A pid that stays 0 marks an unnamed holder.
GameFolderHolder ParseHolder(const std::string& text) {
    GameFolderHolder h;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "pid")
            h.pid = std::strtol(value.c_str(), nullptr, 10);
        else if (key == "since")
            h.since = static_cast<std::time_t>(std::strtoll(value.c_str(), nullptr, 10));
        else if (key == "program")
            h.program = value;
    }
    return h;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[512];
    // pread from an explicit offset leaves the descriptor's file position alone; an interrupted
    // read is retried, while end of file or an error ends the text.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buf, static_cast<size_t>(n));
        at += n;
        if (text.size() > 4096)
            return text; // not ours
    }
}

// What the holder wrote; it writes right after locking, so an empty file is given a moment.
GameFolderHolder ReadHolder(int fd) {
    GameFolderHolder h = ParseHolder(ReadAll(fd));
    // Up to 20 more reads 10 ms apart, about 200 ms in all, while no pid has been parsed; after
    // that the unnamed holder is returned.
    for (int i = 0; i < 20 && h.pid == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        h = ParseHolder(ReadAll(fd));
    }
    return h;
}

// Retries while a signal interrupts the call; on failure errno still holds the flock error for the
// caller to test.
int FlockRetrying(int fd, int operation) {
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

std::string RunningProgramName() {
    return program_invocation_short_name ? program_invocation_short_name : "";
}

std::string Substitute(std::string text, const std::vector<std::string>& args) {
    // Replaced from the highest index down so that "%1" cannot match the start of "%10"; each
    // search resumes past the inserted text, so an argument containing a mark is not replaced
    // again.
    for (size_t i = args.size(); i-- > 0;) {
        const std::string mark = Concat("%", std::to_string(i + 1));
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + args[i].size())) {
            text.replace(at, mark.size(), args[i]);
        }
    }
    return text;
}

std::string TimeText(std::time_t since, std::time_t now) {
    std::tm at{}, today{};
    localtime_r(&since, &at);
    localtime_r(&now, &today);
    char text[32];
    // The same local calendar day gives only hours and minutes; otherwise the date is added.
    const bool sameDay = at.tm_year == today.tm_year && at.tm_yday == today.tm_yday;
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%Y-%m-%d %H:%M", &at);
    return text;
}

} // namespace

// Delegates with the untranslated message built by GameFolderLockedText.
GameFolderLocked::GameFolderLocked(fs::path dir, GameFolderHolder holder)
    : GameFolderLocked(dir, holder, GameFolderLockedText(dir, holder)) {}

GameFolderLocked::GameFolderLocked(fs::path dir, GameFolderHolder holder,
                                   const std::string& message)
    : std::runtime_error(message), dir_(std::move(dir)), holder_(std::move(holder)) {}

GameFolderLock::GameFolderLock(const fs::path& dir, std::string program) : dir_(dir) {
    const fs::path file = LockFileOf(dir);
    // Created if absent, so the first writer has a file to lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw FileError(file, std::string("cannot lock the game folder: ") + std::strerror(errno));
    // Closes the descriptor and sets fd_ to -1 if the constructor throws before the end, where the
    // guard is disarmed.
    struct Closer {
        int& fd;
        bool armed = true;
        ~Closer() {
            if (armed) {
                ::close(fd);
                fd = -1;
            }
        }
    } closer{fd_};

    // Readers hold the folder shared for the moment of a recovery; only an exclusive holder
    // records it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A blocked exclusive attempt is followed by a shared one, which succeeds only when nobody
    // holds the lock exclusively, so only readers are recovering. The writer then drops it and
    // retries every 10 ms until the 2-second deadline. An exclusive holder elsewhere, or readers
    // still present at the deadline, throw GameFolderLocked naming the holder.
    for (;;) {
        if (FlockRetrying(fd_, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK)
            throw FileError(file,
                            std::string("cannot lock the game folder: ") + std::strerror(errno));
        const bool onlyReaders = FlockRetrying(fd_, LOCK_SH | LOCK_NB) == 0;
        if (onlyReaders)
            FlockRetrying(fd_, LOCK_UN);
        if (!onlyReaders || std::chrono::steady_clock::now() >= deadline)
            throw GameFolderLocked(dir, ReadHolder(fd_));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    holder_.pid = static_cast<long>(::getpid());
    holder_.since = std::time(nullptr);
    holder_.program = program.empty() ? RunningProgramName() : std::move(program);
    // Only a courtesy to whoever is refused: a full disk leaves the lock in force unnamed.
    const std::string text = HolderText(holder_);
    // The old text is cut first; a short write cuts the file again, so no partial text is left.
    if (::ftruncate(fd_, 0) == 0 &&
        ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        [[maybe_unused]] int ignored = ::ftruncate(fd_, 0);
    }

    // Registered in the map only when stat succeeds.
    if (const auto id = IdOf(dir)) {
        device_ = id->first;
        inode_ = id->second;
        std::lock_guard guard(gHeldLock);
        gHeld[*id] = holder_;
    }
    closer.armed = false;
}

GameFolderLock::~GameFolderLock() {
    {
        // The map entry goes first; then the file is emptied and closed, and closing the
        // descriptor releases the flock.
        std::lock_guard guard(gHeldLock);
        gHeld.erase({device_, inode_});
    }
    // Emptied first, so the file names nobody once the lock is gone.
    [[maybe_unused]] int ignored = ::ftruncate(fd_, 0);
    ::close(fd_);
}

bool GameFolderLock::HeldHere(const fs::path& dir) {
    const auto id = IdOf(dir);
    std::lock_guard guard(gHeldLock);
    return id && gHeld.count(*id) > 0;
}

std::optional<GameFolderHolder> GameFolderLock::HolderOf(const fs::path& dir) {
    // The process's own map answers first, because a flock on a second descriptor in this process
    // would see its own exclusive lock as another's.
    if (const auto id = IdOf(dir)) {
        std::lock_guard guard(gHeldLock);
        if (auto it = gHeld.find(*id); it != gHeld.end())
            return it->second;
    }
    const int fd = ::open(LockFileOf(dir).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt; // never recorded under a lock
    std::optional<GameFolderHolder> holder;
    // A shared lock that succeeds means nobody holds it exclusively, so no holder is reported;
    // only a blocked attempt reads the holder, and any other error also gives none.
    if (FlockRetrying(fd, LOCK_SH | LOCK_NB) == 0)
        FlockRetrying(fd, LOCK_UN);
    else if (errno == EWOULDBLOCK)
        holder = ReadHolder(fd);
    ::close(fd);
    return holder;
}

std::string GameFolderLockedText(const fs::path& dir, const GameFolderHolder& holder,
                                 const std::function<std::string(std::string_view)>& translate,
                                 std::time_t now) {
    // Without a translate function the keys themselves are the text.
    const auto tr = [&](std::string_view key) {
        return translate ? translate(key) : std::string(key);
    };
    if (holder.pid == 0)
        return Substitute(tr("The game folder %1 is being recorded by another program."),
                          {dir.string()});
    return Substitute(tr("The game folder %1 is being recorded by %2 (process %3) since %4."),
                      {dir.string(), holder.program.empty() ? "?" : holder.program,
                       std::to_string(holder.pid), TimeText(holder.since, now)});
}

bool RecoverGameFolder(const fs::path& dir) {
    if (GameFolderLock::HeldHere(dir))
        return RecoverFileSet(dir); // this process records it, and reads it back itself
    // No lock file means the folder was never recorded under a lock, so recovery goes ahead.
    const int fd = ::open(LockFileOf(dir).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return RecoverFileSet(dir);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // On success the shared lock stays in force through RecoverFileSet and is released when the
    // guard closes the descriptor; a flock error other than blocking also lets recovery go ahead.
    if (FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false; // recorded elsewhere: the folder is read as it stands
    return RecoverFileSet(dir);
}

} // namespace th
