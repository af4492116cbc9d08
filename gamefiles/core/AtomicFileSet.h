#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// One file of a set: its name inside the folder and its complete contents.
struct FileSetEntry {
    std::string name;
    std::string_view bytes;
};

// Lets tests stop a commit at a chosen point, as a crash would.
struct FileSetHooks {
    // Called after the journal is on disk and after each rename (with the count done so far).
    std::function<void(size_t renamesDone)> afterRename;
};

// Name of the journal that names the renames of a commit in progress.
inline constexpr std::string_view kFileSetJournal = "savegame.journal";

// Replaces every file of the set in `dir` so that, after a crash or power cut at any point, the
// folder (once RecoverFileSet has run) holds either all old or all new files. The files are written
// under temporary names, then a journal naming the renames with each file's size and checksum;
// all of them are flushed to disk together; then the renames run and the journal is removed.
// A file this process put in place earlier with the very same contents, untouched since (same
// inode, size and modification time), is left as it is. Throws FileError naming the file that
// failed; a failure before the renames leaves the old files untouched.
void WriteFileSet(const std::filesystem::path& dir, const std::vector<FileSetEntry>& files,
                  const FileSetHooks* hooks = nullptr);

// Completes a commit that a crash interrupted after its journal and files were on disk (roll
// forward), and drops the temporary files and journal of a commit that never got that far: a
// journal counts only when every file it names holds exactly the recorded contents, under its
// temporary or its final name. Returns true when a commit was completed. Throws FileError when a
// pending rename cannot be done.
bool RecoverFileSet(const std::filesystem::path& dir);

} // namespace th
