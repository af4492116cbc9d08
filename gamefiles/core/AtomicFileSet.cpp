#include "gamefiles/core/AtomicFileSet.h"

#include "common/SaveFile.h"
#include "gamefiles/core/SaveJournal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace th {

namespace fs = std::filesystem;
using namespace journal;

namespace {

// A file changed in ranges of more bytes than this is written whole under a temporary name: its
// bytes would otherwise go to disk twice, once in the journal, and the journal would fill fast
// (bench_gamefiles BM_FileChangedWhole: in place is faster up to 16 kB, renaming from 64 kB on).
constexpr size_t kInPlaceLimit = 32 * 1024;
// More ranges than this in one file are written as the one range from the first to the last.
constexpr size_t kMostRanges = 32;
// A journal longer than this is closed: the files are flushed and it is removed.
constexpr uint64_t kJournalLimit = 1024 * 1024;
// Folders whose last contents this process keeps (the others are written whole next time).
constexpr size_t kKeptFolders = 8;

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// A number no other commit gets: temporary names never repeat, journals start apart.
uint64_t NewNumber() {
    static std::atomic<uint64_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 40;
    x += 0x9E3779B97F4A7C15ull * (++counter);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return x;
}

std::string NewToken() {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(NewNumber()));
    return buf;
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
    ~Fd() { Reset(); }
    void Reset() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    explicit operator bool() const { return fd >= 0; }
};

// Who a file on disk is: a file replaced or written by anyone else differs.
struct Stamp {
    uint64_t size = 0;
    ino_t inode = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_size), st.st_ino,
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<Stamp> StampAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return StampOf(st);
}

Stamp StampOfFd(int fd, const fs::path& file) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw FileError(file, "cannot read the file's state: " + ErrnoText(errno));
    return StampOf(st);
}

// Runs the test hooks before each step.
class Steps {
public:
    explicit Steps(const FileSetHooks* hooks) : hooks_(hooks) {}
    void Before(FileSetStep step, std::string_view name) const {
        if (hooks_ && hooks_->before)
            hooks_->before(step, name);
    }
    bool Hooked() const { return hooks_ && hooks_->before; }
    uint64_t JournalLimit() const {
        return hooks_ && hooks_->journalLimit ? hooks_->journalLimit : kJournalLimit;
    }
    size_t InPlaceLimit() const {
        return hooks_ && hooks_->inPlaceLimit ? hooks_->inPlaceLimit : kInPlaceLimit;
    }

private:
    const FileSetHooks* hooks_;
};

void WriteAt(int fd, std::string_view bytes, uint64_t at, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(file, "cannot write: " + ErrnoText(errno));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        at += static_cast<uint64_t>(n);
    }
}

void SetLength(int fd, uint64_t length, const fs::path& file) {
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0)
        throw FileError(file, "cannot set the file's length: " + ErrnoText(errno));
}

Fd OpenForWriting(const fs::path& file, int flags, const char* what) {
    Fd f(::open(file.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644));
    if (!f)
        throw FileError(file, std::string(what) + ErrnoText(errno));
    return f;
}

struct FlushItem {
    int fd;
    fs::path file;
    std::string name; // for the hooks
    bool folder = false;
};

// Flushes every descriptor to disk: concurrent flushes share the file system's journal commits,
// so a set of files costs about as much as one. Under test hooks they run one by one, in order,
// so a test can stop between any two. Throws naming the first that failed.
void FlushTogether(const std::vector<FlushItem>& items, const Steps& steps) {
    auto flush = [](const FlushItem& item) {
        const int rc = item.folder ? ::fsync(item.fd) : ::fdatasync(item.fd);
        // Some file systems cannot flush folders (EINVAL); their entries are safe anyway.
        return rc != 0 && !(item.folder && errno == EINVAL) ? errno : 0;
    };
    std::vector<int> errors(items.size(), 0);
    if (steps.Hooked() || items.size() == 1) {
        for (size_t i = 0; i < items.size(); ++i) {
            steps.Before(FileSetStep::Flush, items[i].name);
            errors[i] = flush(items[i]);
        }
    } else {
        std::vector<std::thread> threads;
        threads.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            threads.emplace_back([&, i] { errors[i] = flush(items[i]); });
        for (auto& t : threads)
            t.join();
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (errors[i] != 0)
            throw FileError(items[i].file, "cannot flush to disk: " + ErrnoText(errors[i]));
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

bool Holds(const fs::path& file, uint64_t size, uint64_t hash) {
    const auto stamp = StampAt(file);
    if (!stamp || stamp->size != size)
        return false;
    try {
        const std::string bytes = ReadFileBytes(file);
        return ContentHash(std::string_view(bytes)) == hash;
    } catch (const FileError&) {
        return false;
    }
}

// A file as this process last left it.
struct KnownFile {
    SharedBytes bytes;
    Stamp stamp;
    Fd fd; // open for writing in place
};

// What this process knows of one folder. `live` once its journal was read or settled in this
// process: from then on every record in the journal is one this process wrote and carried out.
struct FolderState {
    std::mutex lock;
    bool live = false;
    fs::path path; // as last named
    Fd dir;
    std::map<std::string, KnownFile> files;
    Fd journal; // open while the journal exists
    Stamp journalStamp;
    uint64_t nextSequence = NewNumber() >> 1;
    std::set<std::string> unflushed; // written in place since the files were last flushed
    bool dirUnflushed = false;       // renamed into since the folder was last flushed
    uint64_t lastUse = 0;

    FolderState() = default;
    FolderState(const FolderState&) = delete;
    FolderState& operator=(const FolderState&) = delete;
    // A folder this process stops knowing (at exit, say) is settled: what was written in place is
    // flushed and the journal removed, so it is left with its game files alone.
    ~FolderState();

    void Forget() {
        live = false;
        files.clear();
        journal.Reset();
        unflushed.clear();
        dirUnflushed = false;
    }
};

class Registry {
public:
    // The state of the folder, locked. Throws FileError when the folder cannot be opened.
    std::pair<std::shared_ptr<FolderState>, std::unique_lock<std::mutex>>
    Lock(const fs::path& dir, const fs::path& nameForErrors) {
        Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder)
            throw FileError(nameForErrors, "cannot open the game folder: " + ErrnoText(errno));
        struct stat st {};
        if (::fstat(folder.fd, &st) != 0)
            throw FileError(nameForErrors, "cannot open the game folder: " + ErrnoText(errno));
        std::shared_ptr<FolderState> state;
        {
            std::lock_guard guard(lock_);
            auto& slot = states_[{st.st_dev, st.st_ino}];
            if (!slot) {
                slot = std::make_shared<FolderState>();
                slot->dir = std::move(folder);
            }
            slot->path = dir;
            slot->lastUse = ++clock_;
            state = slot;
            EvictLocked();
        }
        return {state, std::unique_lock(state->lock)};
    }

private:
    // Drops the least recently used folders nobody is using; their journals stay on disk and
    // are read again should the folder be written or read later.
    void EvictLocked() {
        while (states_.size() > kKeptFolders) {
            auto oldest = states_.end();
            for (auto it = states_.begin(); it != states_.end(); ++it)
                if (it->second.use_count() == 1 &&
                    (oldest == states_.end() || it->second->lastUse < oldest->second->lastUse))
                    oldest = it;
            if (oldest == states_.end())
                return;
            states_.erase(oldest);
        }
    }

    std::mutex lock_;
    std::map<std::pair<dev_t, ino_t>, std::shared_ptr<FolderState>> states_;
    uint64_t clock_ = 0;
};

Registry& Folders() {
    static Registry registry;
    return registry;
}

fs::path JournalPath(const fs::path& dir) {
    return dir / std::string(kFileSetJournal);
}

// Flushes what was written in place since the last flush, and the folder after renames.
void FlushWritten(const fs::path& dir, FolderState& st, const Steps& steps) {
    std::vector<FlushItem> items;
    for (const auto& name : st.unflushed) {
        const auto it = st.files.find(name);
        if (it != st.files.end() && it->second.fd)
            items.push_back({it->second.fd.fd, dir / name, name});
    }
    if (st.dirUnflushed)
        items.push_back({st.dir.fd, dir, ".", true});
    FlushTogether(items, steps);
    st.unflushed.clear();
    st.dirUnflushed = false;
}

void RemoveJournal(const fs::path& dir, const Steps& steps) {
    steps.Before(FileSetStep::Remove, kFileSetJournal);
    const fs::path journal = dir / std::string(kFileSetJournal);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        throw FileError(journal, "cannot remove: " + ErrnoText(errno));
}

// Once everything written is on disk the files alone hold the last commit: the journal goes. A
// removal the disk loses brings back a journal whose records only write what is there already.
void Settle(const fs::path& dir, FolderState& st, const Steps& steps) {
    FlushWritten(dir, st, steps);
    if (!st.journal)
        return;
    RemoveJournal(dir, steps);
    st.journal.Reset();
}

// Whether the journal on disk is the one this process keeps writing (no one removed, replaced or
// wrote to it).
bool JournalIsOurs(const fs::path& dir, const FolderState& st) {
    const auto now = StampAt(JournalPath(dir));
    return st.journal ? now && *now == st.journalStamp : !now;
}

FolderState::~FolderState() {
    if (!live)
        return;
    try {
        if (JournalIsOurs(path, *this))
            Settle(path, *this, Steps(nullptr));
        else
            FlushWritten(path, *this, Steps(nullptr));
    } catch (const std::exception&) {
        // The journal stays; whoever reads or writes the folder next carries it out.
    }
}

// Carries out the whole records of a journal another process (or a failed commit) left, flushes
// what it wrote and removes the journal. Returns whether any record was carried out.
bool ReplayJournal(const fs::path& dir, FolderState& st, const Steps& steps) {
    st.Forget();
    const fs::path journalPath = JournalPath(dir);
    std::error_code ec;
    bool replayed = false;
    if (fs::exists(journalPath, ec)) {
        std::vector<Record> records = ParseJournal(ReadFileBytes(journalPath));
        // A later record is written only after the earlier ones were carried out, so only the
        // last can be a commit that never completed: then some temporary it names is missing or
        // torn, and nothing of it was carried out.
        if (!records.empty()) {
            for (const auto& p : records.back().replaces) {
                if (!Holds(dir / p.temporary, p.size, p.hash) &&
                    !Holds(dir / p.file, p.size, p.hash)) {
                    records.pop_back();
                    break;
                }
            }
        }
        // A file replaced whole by a later record needs none of the earlier writes to it.
        std::map<std::string, size_t> lastReplace;
        for (size_t i = 0; i < records.size(); ++i)
            for (const auto& p : records[i].replaces)
                lastReplace[p.file] = i;
        // The records are carried out in order on files that may hold any later state already:
        // every byte they append or change is written again, so what they leave is right as long
        // as the bytes none of them writes are there. A file shorter than its shortest length in
        // the journal lost such bytes; one longer than its longest grew after the journal was
        // done with: an old journal came back, and carrying it out would undo later saves.
        struct Lengths {
            uint64_t shortest = UINT64_MAX, longest = 0;
        };
        std::map<std::string, Lengths> lengths;
        for (size_t i = 0; i < records.size(); ++i) {
            for (const auto& p : records[i].replaces)
                lengths[p.file] = {p.size, p.size};
            for (const auto& w : records[i].writes) {
                Lengths& l = lengths[w.file];
                l.shortest = std::min({l.shortest, w.lengthBefore, w.lengthAfter});
                l.longest = std::max({l.longest, w.lengthBefore, w.lengthAfter});
            }
        }
        for (const auto& entry : lengths) {
            // Plain references: clang 14 cannot capture a structured binding in the lambda below.
            const std::string& file = entry.first;
            const Lengths& l = entry.second;
            const auto stamp = StampAt(dir / file);
            const auto replaced = lastReplace.find(file);
            // Until its temporary is renamed, a replaced file is the old one, of any length.
            if (!stamp || (replaced != lastReplace.end() && [&] {
                    for (const auto& p : records[replaced->second].replaces)
                        if (p.file == file)
                            return StampAt(dir / p.temporary).has_value();
                    return false;
                }()))
                continue;
            if (stamp->size > l.longest) {
                records.clear();
                break;
            }
            if (stamp->size < l.shortest)
                throw FileError(dir / file, "cannot complete the last save: the file is " +
                                                std::to_string(stamp->size) + " bytes, " +
                                                std::to_string(l.shortest) + " were on disk");
        }
        std::set<std::string> written;
        bool renamed = false;
        for (size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            for (const auto& p : r.replaces) {
                const fs::path from = dir / p.temporary, to = dir / p.file;
                if (!StampAt(from))
                    continue; // renamed before the crash
                steps.Before(FileSetStep::Rename, p.file);
                if (::rename(from.c_str(), to.c_str()) != 0)
                    throw FileError(to, "cannot complete the last save: " + ErrnoText(errno));
                renamed = true;
                written.erase(p.file);
            }
            for (const auto& w : r.writes) {
                const auto last = lastReplace.find(w.file);
                if (last != lastReplace.end() && last->second > i)
                    continue;
                const fs::path file = dir / w.file;
                const auto stamp = StampAt(file);
                if (!stamp)
                    throw FileError(file, "cannot complete the last save: the file is missing");
                Fd f = OpenForWriting(file, 0, "cannot complete the last save: ");
                for (const auto& range : w.ranges) {
                    steps.Before(FileSetStep::Write, w.file);
                    WriteAt(f.fd, range.bytes, range.offset, file);
                }
                steps.Before(FileSetStep::Truncate, w.file);
                SetLength(f.fd, w.lengthAfter, file);
                st.files[w.file].fd = std::move(f);
                written.insert(w.file);
            }
            replayed = true;
        }
        st.unflushed = written;
        st.dirUnflushed = renamed;
        FlushWritten(dir, st, steps);
        RemoveJournal(dir, steps);
    }
    RemoveStrayTemporaries(dir);
    st.Forget();
    st.live = true;
    return replayed;
}

// The folder's state ready for a commit: a journal left by a crash or by others is carried out,
// a journal of ours that someone touched is given up once our own writes are on disk. Returns
// whether a journal was carried out.
bool Prepare(const fs::path& dir, FolderState& st, const Steps& steps) {
    if (st.live && !JournalIsOurs(dir, st)) {
        st.journal.Reset();
        FlushWritten(dir, st, steps);
        st.live = false;
    }
    return st.live ? false : ReplayJournal(dir, st, steps);
}

struct Replacement {
    const FileSetEntry* entry;
    Replace step;
    Fd fd;
};

struct InPlace {
    const FileSetEntry* entry;
    WriteInPlace step;
};

void Commit(const fs::path& dir, FolderState& st, const std::vector<FileSetEntry>& files,
            const Steps& steps) {
    Prepare(dir, st, steps);

    std::vector<Replacement> replacements;
    std::vector<InPlace> inPlace;
    for (const auto& f : files) {
        auto known = st.files.find(f.name);
        if (known != st.files.end() && known->second.fd &&
            StampAt(dir / f.name) == known->second.stamp) {
            auto runs = DiffRuns(known->second.bytes, f.bytes);
            if (runs.size() > kMostRanges)
                runs = {{runs.front().first, runs.back().second}};
            size_t bytes = 0;
            for (const auto& [begin, end] : runs)
                bytes += end - begin;
            if (runs.empty() && f.bytes.size() == known->second.bytes.size()) {
                known->second.bytes = f.bytes; // the same bytes: keep the newer pieces
                continue;
            }
            if (bytes <= steps.InPlaceLimit()) {
                inPlace.push_back({&f,
                                   {f.name, known->second.bytes.size(), f.bytes.size(),
                                    RangesOf(f.bytes, runs)}});
                continue;
            }
        }
        replacements.push_back({&f, {f.name, "", f.bytes.size(), ContentHash(f.bytes)}, {}});
    }
    if (replacements.empty() && inPlace.empty())
        return;

    const std::string token = NewToken();
    const fs::path journalPath = JournalPath(dir);
    const uint64_t journalAt = st.journal ? st.journalStamp.size : 0;
    // A failure anywhere leaves what a crash at that point would: the next commit or reader
    // carries out the journal's whole records and drops the rest with stray temporaries.
    for (auto& r : replacements) {
        r.step.temporary = r.entry->name + std::string(kPendingMark) + token;
        const fs::path tmp = dir / r.step.temporary;
        steps.Before(FileSetStep::Write, r.step.temporary);
        r.fd = OpenForWriting(tmp, O_CREAT | O_TRUNC, "cannot create a temporary file: ");
        for (const auto& piece : r.entry->bytes.Pieces())
            WriteAt(r.fd.fd, *piece.bytes, piece.offset, dir / r.entry->name);
    }

    Record record;
    record.sequence = st.nextSequence;
    for (const auto& r : replacements)
        record.replaces.push_back(r.step);
    for (const auto& w : inPlace)
        record.writes.push_back(w.step);
    const std::string bytes = EncodeRecord(record);
    steps.Before(FileSetStep::Write, kFileSetJournal);
    const bool created = !st.journal;
    if (created)
        st.journal =
            OpenForWriting(journalPath, O_CREAT | O_EXCL, "cannot create the save journal: ");
    WriteAt(st.journal.fd, bytes, journalAt, journalPath);

    // The journal first: a test stopping between the flushes sees the worst order.
    std::vector<FlushItem> flush{{st.journal.fd, journalPath, std::string(kFileSetJournal)}};
    for (const auto& r : replacements)
        flush.push_back({r.fd.fd, dir / r.entry->name, r.step.temporary});
    if (created || !replacements.empty())
        flush.push_back({st.dir.fd, dir, ".", true});
    FlushTogether(flush, steps);
    st.journalStamp = StampOfFd(st.journal.fd, journalPath);
    ++st.nextSequence;

    for (auto& r : replacements) {
        const fs::path from = dir / r.step.temporary, to = dir / r.entry->name;
        steps.Before(FileSetStep::Rename, r.entry->name);
        st.files.erase(r.entry->name);
        if (::rename(from.c_str(), to.c_str()) != 0)
            throw FileError(to, "cannot replace the file: " + ErrnoText(errno));
        st.dirUnflushed = true;
        st.unflushed.erase(r.entry->name);
        KnownFile& k = st.files[r.entry->name];
        k.bytes = r.entry->bytes;
        k.stamp = StampOfFd(r.fd.fd, to);
        k.fd = std::move(r.fd);
    }
    for (auto& w : inPlace) {
        KnownFile& k = st.files[w.entry->name];
        const fs::path file = dir / w.entry->name;
        st.unflushed.insert(w.entry->name);
        for (const auto& range : w.step.ranges) {
            steps.Before(FileSetStep::Write, w.entry->name);
            WriteAt(k.fd.fd, range.bytes, range.offset, file);
        }
        if (w.step.lengthAfter < w.step.lengthBefore) {
            steps.Before(FileSetStep::Truncate, w.entry->name);
            SetLength(k.fd.fd, w.step.lengthAfter, file);
        }
        k.bytes = w.entry->bytes;
        k.stamp = StampOfFd(k.fd.fd, file);
    }
    if (st.journalStamp.size > steps.JournalLimit())
        Settle(dir, st, steps);
}

} // namespace

bool RecoverFileSet(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return false;
    auto [st, lock] = Folders().Lock(dir, dir);
    const Steps steps(nullptr);
    try {
        if (st->live && JournalIsOurs(dir, *st)) {
            Settle(dir, *st, steps);
            return false;
        }
        return Prepare(dir, *st, steps);
    } catch (...) {
        st->Forget();
        throw;
    }
}

void WriteFileSet(const fs::path& dir, const std::vector<FileSetEntry>& files,
                  const FileSetHooks* hooks) {
    const fs::path first = files.empty() ? dir : dir / files.front().name;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        throw FileError(first, "the game folder does not exist");
    auto [st, lock] = Folders().Lock(dir, first);
    try {
        Commit(dir, *st, files, Steps(hooks));
    } catch (...) {
        // Whatever failed, the next commit starts again from what is on disk.
        st->Forget();
        throw;
    }
}

} // namespace th
