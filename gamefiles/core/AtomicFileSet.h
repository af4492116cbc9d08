#pragma once

#include "gamefiles/core/SharedBytes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// One file of a set: its name inside the folder and its complete contents.
struct FileSetEntry {
    std::string name;
    SharedBytes bytes;
};

// The steps of a commit that change the disk.
enum class FileSetStep {
    Write,    // writing a temporary, a journal record or a range of a file in place
    Flush,    // flushing a file or the folder to disk
    Truncate, // setting a file's length
    Rename,   // putting a temporary in place of its file
    Remove,   // removing the journal once everything it names is on disk
};

// Lets tests stop a commit at a chosen step, as a crash or a failing disk would.
struct FileSetHooks {
    // Called before each step with the name of the file it concerns ("." for the folder).
    std::function<void(FileSetStep step, std::string_view name)> before;
    // The journal's length at which a commit flushes the files and removes it, and the most bytes
    // of one file a commit writes in place (0: the usual; benchmarks compare other choices).
    uint64_t journalLimit = 0;
    size_t inPlaceLimit = 0;
};

// Name of the journal of the saves not yet known to be on disk in full.
inline constexpr std::string_view kFileSetJournal = "savegame.journal";

// Brings the files of the set in `dir` to the given contents so that, after a crash or power cut
// at any point, the folder (once RecoverFileSet has run) holds all files of this commit or all of
// an earlier complete one. What changed since this process last wrote the folder is written where
// it lies: the new bytes of each changed range (appended records, changed records) go into a
// journal record first, which is flushed alone; then the files are written without waiting for
// the disk, the journal being able to do it again. Files changed in more than a few places, and
// files this process did not write (or that anyone else touched since), are written whole under
// temporary names, flushed with the record and renamed into place. The journal is removed once the
// files are flushed (when it grows long, and by RecoverFileSet). Throws FileError naming the file
// that failed; after a failure the next commit starts from what is on disk.
void WriteFileSet(const std::filesystem::path& dir, const std::vector<FileSetEntry>& files,
                  const FileSetHooks* hooks = nullptr);

// Completes the commits whose journal records are whole, flushes the files and removes the
// journal and stray temporaries, so the folder holds the last complete commit alone. Returns
// true when it had to write a commit again (one that a crash interrupted). Throws FileError when
// a file the journal names cannot be written or flushed.
bool RecoverFileSet(const std::filesystem::path& dir);

} // namespace th
