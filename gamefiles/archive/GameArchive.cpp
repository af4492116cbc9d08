/*
 * Packs the regular files of a game folder into a zip in the save folder. GameFiles first runs
 * RecoverFileSet, so any save journal is carried out and removed. It then lists the folder's
 * regular files, leaving out the lock file, in sorted order. FolderPrefix builds the folder part
 * that every entry name shares. WriteGameArchive writes the zip with libzip to a SaveFile's
 * temporary path and commits it only after zip_close succeeds; GameArchiveEntryNames gives the
 * same names without writing anything.
 */
#include "gamefiles/archive/GameArchive.h"

#include "common/GameCodeCheck.h"
#include "common/SaveFile.h"
#include "gamefiles/core/AtomicFileSet.h"
#include "gamefiles/core/GameFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <zip.h>

namespace th {

namespace fs = std::filesystem;

namespace {

void CheckArchiveCode(const std::string& code) {
    if (auto problem = GameCodeProblem(code))
        throw ArchiveError("cannot name the archive: " + *problem);
}

// Example: save /s and game /s/a/b give "a/b"; game /x/g, or game equal to save (rel "."), gives
// "g".
std::string FolderPrefix(const fs::path& gameDir, const fs::path& saveDir) {
    std::error_code ec;
    const fs::path game = fs::weakly_canonical(gameDir, ec);
    const fs::path save = fs::weakly_canonical(saveDir, ec);
    const fs::path rel = game.lexically_relative(save);
    if (!rel.empty() && *rel.begin() != ".." && rel != ".")
        return rel.generic_string();
    fs::path name = game.filename();
    // A path ending in a separator has an empty filename, so the parent's name is taken.
    if (name.empty())
        name = game.parent_path().filename();
    return name.generic_string();
}

// Regular files only: a symbolic link would pack whatever it points at (a system file, say)
// into the upload. What is left out is described in `skipped`. The saves are settled first, so
// the folder holds the game files alone (no journal of saves not yet flushed).
std::vector<fs::path> GameFiles(const fs::path& gameDir, std::vector<std::string>* skipped) {
    try {
        RecoverFileSet(gameDir);
    } catch (const FileError& e) {
        throw ArchiveError(e.what());
    }
    std::error_code ec;
    std::vector<fs::path> files;
    // A read error ends the loop quietly and is reported after it.
    for (fs::directory_iterator it(gameDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        const fs::file_status st = it->symlink_status(sec);
        if (fs::is_regular_file(st)) {
            // The recorder's lock file says who records the folder, not what was played.
            if (it->path().filename() != kGameFolderLockName)
                files.push_back(it->path());
            continue;
        }
        // Directories are left out without being listed in `skipped`.
        if (skipped && !fs::is_directory(st))
            skipped->push_back(it->path().filename().string() + (fs::is_symlink(st)
                                                                     ? " (a symbolic link)"
                                                                     : " (not a regular file)"));
    }
    if (ec)
        throw ArchiveError(gameDir.string() + ": cannot read the game folder: " + ec.message());
    // Sorting keeps the entry order, and so the archive, the same from run to run.
    std::sort(files.begin(), files.end());
    if (skipped)
        std::sort(skipped->begin(), skipped->end());
    return files;
}

struct ZipCloser {
    // zip_discard frees the handle without writing, so an exception thrown before zip_close writes
    // no archive.
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

std::vector<std::string> GameArchiveEntryNames(const fs::path& gameDir, const fs::path& saveDir) {
    const std::string prefix = FolderPrefix(gameDir, saveDir);
    std::vector<std::string> names;
    for (const auto& f : GameFiles(gameDir, nullptr))
        names.push_back(prefix + "/" + f.filename().string());
    return names;
}

fs::path WriteGameArchive(const fs::path& gameDir, const fs::path& saveDir,
                          const std::string& gameCode, std::vector<std::string>* skipped) {
    CheckArchiveCode(gameCode);
    const fs::path target = saveDir / (gameCode + ".zip");
    const std::vector<fs::path> files = GameFiles(gameDir, skipped);
    if (files.empty())
        throw ArchiveError(gameDir.string() + ": the game folder holds no files");
    const std::string prefix = FolderPrefix(gameDir, saveDir);

    std::unique_ptr<SaveFile> out;
    try {
        out = std::make_unique<SaveFile>(target, 0644, "archive");
    } catch (const FileError& e) {
        throw ArchiveError(e.what());
    }
    // The zip goes to the temporary path, so the target stays untouched until Commit.
    const std::string tmpName = out->TempPath().string();

    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(tmpName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw ArchiveError(target.string() + ": cannot create the archive: " + why);
    }
    for (const auto& file : files) {
        const std::string entry = prefix + "/" + file.filename().string();
        // Start 0 and length -1 take the whole file; libzip reads the data only at zip_close, so a
        // read failure can show up there.
        zip_source_t* src = zip_source_file(zip.get(), file.c_str(), 0, -1);
        if (!src)
            throw ArchiveError(file.string() + ": cannot read: " + zip_strerror(zip.get()));
        if (zip_file_add(zip.get(), entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // A failed zip_file_add leaves the source with the caller, so it is freed here; on
            // success the archive owns it.
            zip_source_free(src);
            throw ArchiveError(file.string() +
                               ": cannot add to the archive: " + zip_strerror(zip.get()));
        }
    }
    // On failure the handle stays valid and ZipCloser discards it.
    if (zip_close(zip.get()) != 0)
        throw ArchiveError(target.string() +
                           ": cannot write the archive: " + zip_strerror(zip.get()));
    // A successful zip_close has already freed the handle; release stops ZipCloser from discarding
    // it a second time.
    zip.release();
    try {
        out->Commit();
    } catch (const FileError& e) {
        throw ArchiveError(e.what());
    }
    return target;
}

} // namespace th
