/*
 * Extracts a zip archive into a folder in two passes with libzip. First every entry name is
 * checked, so one bad name rejects the archive before anything is written. Then each entry is read
 * fully into memory, its size is checked, and the bytes are written. If any write step throws,
 * every file recorded so far is removed and the error is rethrown as TArchiveError.
 */
#include "updater/UpdateArchive.h"

#include "common/SaveFile.h"

#include <memory>
#include <string>
#include <zip.h>

namespace th {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Reads the whole entry into memory. The size recorded in the archive must be known and must equal
// the bytes read, so a short read throws.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, const std::string& name) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw TArchiveError("Damaged archive entry " + name);
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0),
                                                            zip_fclose);
    if (!file)
        throw TArchiveError("Cannot open archive entry " + name + ": " + zip_strerror(archive));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            throw TArchiveError("Damaged archive entry " + name + ": " +
                                zip_error_strerror(zip_file_get_error(file.get())));
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (bytes.size() != st.size)
        throw TArchiveError("Damaged archive entry " + name);
    return bytes;
}

} // namespace

// Rejects empty names, names starting with '/', names containing NUL, and any name with a ".."
// path component. Example: "a/../b" is rejected, while "a/..b" passes.
bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    while (!name.empty()) {
        size_t slash = name.find('/');
        if (name.substr(0, slash) == "..")
            return false;
        name.remove_prefix(slash == std::string_view::npos ? name.size() : slash + 1);
    }
    return true;
}

std::vector<std::filesystem::path> ExtractArchive(const std::filesystem::path& zipFile,
                                                  const std::filesystem::path& folder) {
    int err = 0;
    Archive archive(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err), zip_discard);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string what = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw TArchiveError("Cannot open archive " + zipFile.string() + ": " + what);
    }

    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name =
            zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !IsSafeEntryName(name))
            throw TArchiveError("Archive entry outside the target folder: " +
                                std::string(name ? name : "(unnamed)"));
        names.emplace_back(name);
    }

    std::vector<std::filesystem::path> written;
    try {
        for (size_t i = 0; i < names.size(); ++i) {
            std::filesystem::path target = folder / names[i];
            // A name ending in '/' is a directory entry. It is created but not recorded in
            // written.
            if (names[i].back() == '/') {
                std::filesystem::create_directories(target);
                continue;
            }
            // The entry is read before the disk is touched, so a damaged entry throws before the
            // existing target is removed.
            std::string bytes = ReadEntry(archive.get(), i, names[i]);
            std::filesystem::create_directories(target.parent_path());
            // Replace rather than write through: an existing link must not redirect the write.
            std::filesystem::remove(target);
            // The path is recorded before writing, so a partly written file is also removed on
            // failure.
            written.push_back(target);
            WriteFileSynced(target, bytes, 0644);
        }
    } catch (const std::exception& e) {
        for (const auto& f : written) {
            std::error_code ec;
            std::filesystem::remove(f, ec);
        }
        throw TArchiveError(e.what());
    }
    // Returns the files written, in archive order. Directories are not included.
    return written;
}

} // namespace th
