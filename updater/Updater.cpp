/*
 * Drives one update run through three steps. CheckForUpdate fetches setup.xml and compares its
 * Version with the one in the version file. DownloadAndInstall fetches the archive and its
 * signature, verifies them and unpacks into the Temp folder. Install then swaps the main program
 * and the data file for the new copies. Each step reports through the IUpdaterView; on failure it
 * shows an error and either enables Cancel again or closes and starts the old program.
 * serverVersion_ carries the version from the check to the install, and extracted_ lists the
 * unpacked files so they are removed whatever the outcome.
 */
#include "updater/Updater.h"

#include "common/HttpClient.h"
#include "common/SaveFile.h"
#include "updater/ProgramVersion.h"
#include "updater/UpdateArchive.h"
#include "updater/UpdateSignature.h"

#include <QProcess>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <utility>

namespace th {
namespace {

namespace fs = std::filesystem;

const char* const kUpdateError = "Si è verificato un errore durante l'aggiornamento.";
const char* const kRestoredError = "Si è verificato un errore durante l'aggiornamento. "
                                   "È stata ripristinata la versione precedente.";
const char* const kInstalled = "La nuova versione è stata correttamente installata.";
const char* const kTempFolder = "Temp";
const char* const kArchive = "setup.zip";

// Size caps for downloads: 1 MiB for setup.xml, 1 KiB for the signature, 1 GiB for the archive. A
// larger answer fails the request.
constexpr std::size_t kMaxVersionFile = 1 << 20;
constexpr std::size_t kMaxSignatureFile = 1024;
constexpr std::size_t kMaxArchive = std::size_t(1) << 30;

// Strips spaces, tabs and line ends at both ends; an all-blank input gives an empty string.
std::string Trimmed(std::string s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

void Rename(const fs::path& from, const fs::path& to) {
    // std::rename replaces an existing target on POSIX. A failure becomes a FileError that names
    // both paths.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw FileError(from, "cannot rename to " + to.string() + ": " + std::strerror(errno));
}

} // namespace

TUpdater::TUpdater(fs::path programFolder, TUpdateSettings settings, IUpdaterView& view)
    : folder_(std::move(programFolder)), settings_(std::move(settings)), view_(view) {
    // The default launcher starts the program detached, with its own folder as the working folder,
    // so it keeps running after the updater ends.
    startMainProgram = [](const fs::path& program) {
        QProcess::startDetached(QString::fromStdString(program.string()), {},
                                QString::fromStdString(program.parent_path().string()));
    };
}

void TUpdater::EndWithoutUpdate() {
    view_.ShowInformation(kUpdateError);
    view_.CloseForm();
    StartMainProgram();
}

HttpOptions TUpdater::UpdateServerRequest() {
    // Straight to the update server with its customary headers; only a 2xx status is an answer.
    HttpOptions request;
    request.timeouts.connect = std::chrono::milliseconds(timeouts.connectMs);
    request.headers = {"Accept: text/html, */*"};
    // KeepAlive lets the window repaint while the blocking download runs.
    request.onProgress = [this] { view_.KeepAlive(); };
    request.maxStatus = 299;
    request.noProxy = true;
    return request;
}

void TUpdater::CheckForUpdate() {
    view_.SetStatus("Download update informations.");
    view_.SetProgress(2);
    bool newer = false;
    try {
        HttpOptions request = UpdateServerRequest();
        request.timeouts.total = std::chrono::milliseconds(timeouts.versionMs);
        request.maxBytes = kMaxVersionFile;
        std::string text = HttpGet(settings_.updateServerName + "setup.xml", request);
        // An empty setup.xml ends the run without an update, just as an error does.
        if (text.empty()) {
            EndWithoutUpdate();
            return;
        }
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size()))
            throw std::runtime_error("setup.xml is not an XML document");
        pugi::xml_node version = doc.document_element().child("Version");
        if (!version)
            return; // nothing to compare with: the window stays as it is
        serverVersion_ = Trimmed(version.text().get());
        std::string installed = InstalledVersion();
        view_.SetInstalledVersion(installed);
        view_.SetServerVersion(serverVersion_);
        auto server = TProgramVersion::Parse(serverVersion_);
        if (!server)
            throw std::runtime_error("setup.xml holds no valid version");
        // An unknown installed version counts as older, so a damaged installation can be mended.
        auto current = TProgramVersion::Parse(installed);
        // Example: an installed "" parses to nothing, so newer is true; equal versions give false
        // and end the run without an update.
        newer = !current || *current < *server;
    } catch (const std::exception&) {
        EndWithoutUpdate();
        return;
    }
    if (newer)
        DownloadAndInstall();
    else
        EndWithoutUpdate();
}

void TUpdater::DownloadAndInstall() {
    const fs::path temp = folder_ / kTempFolder;
    try {
        fs::create_directories(temp);
        // Leftovers of an earlier run are cleared, so a stale file cannot pass as part of this
        // update.
        for (const char* name : {kArchive, kMainProgram, kDataFile})
            fs::remove(temp / name);
        view_.SetStatus("Download la nuova versione.");

        HttpOptions request = UpdateServerRequest();
        request.timeouts.total = std::chrono::milliseconds(timeouts.downloadMs);
        request.maxBytes = kMaxArchive;
        std::string archive = HttpGet(settings_.updateServerName + kArchive, request);
        request.timeouts.total = std::chrono::milliseconds(timeouts.versionMs);
        request.maxBytes = kMaxSignatureFile;
        std::string signature = HttpGet(settings_.updateServerName + kArchive + ".sig", request);
        // The archive is checked in memory before it is written, so an archive that fails the
        // check never reaches the disk.
        if (!VerifyUpdateSignature(archive, signature, settings_.updatePublicKey))
            throw TSignatureError("setup.zip is not signed with the release key");
        // Written atomically, so a failed write never leaves a partial archive under the final
        // name.
        WriteFileAtomic(temp / kArchive, archive, 0644);
    } catch (const std::exception&) {
        view_.ShowError(kUpdateError);
        view_.SetCancelEnabled(true);
        view_.SetStatus("Impossibile download la nuova versione del programma.");
        return;
    }
    view_.SetProgress(5);

    view_.SetStatus("Estrarre la nuova versione.");
    std::error_code ec;
    try {
        // extracted_ keeps the written paths for RemoveExtracted, whether the install later works
        // or not.
        extracted_ = ExtractArchive(temp / kArchive, temp);
    } catch (const std::exception&) {
        // The archive is removed on both paths; ec keeps a failed removal from throwing.
        fs::remove(temp / kArchive, ec);
        view_.ShowError(kUpdateError);
        view_.SetCancelEnabled(true);
        view_.SetStatus("Impossibile estratto di una nuova versione del programma.");
        return;
    }
    fs::remove(temp / kArchive, ec);
    view_.SetProgress(8);
    Install();
}

bool TUpdater::Install() {
    view_.SetCancelEnabled(false);
    view_.SetStatus("Installazione nuova versione.");

    struct TReplaced {
        const char* name;
        const char* backup;
        bool backedUp;
    };
    std::vector<TReplaced> replaced;
    try {
        // The program goes first, then the data file. Each finished replacement is recorded with
        // whether a backup now exists; the rollback below reads this list.
        for (auto [name, backup] :
             {std::pair{kMainProgram, kMainProgramBackup}, std::pair{kDataFile, kDataFileBackup}})
            replaced.push_back({name, backup, ReplaceFile(name, backup)});
        // The version file is written only after both files are in place, so a failed run keeps
        // the old version number.
        if (!serverVersion_.empty())
            WriteFileAtomic(folder_ / kVersionFile, serverVersion_ + "\n", 0644);
    } catch (const std::exception&) {
        // Put back only what this run moved away: older backups belong to an earlier version.
        bool restored = true;
        // Reverse order undoes the data file before the program. A file that had no backup was new
        // in this run, so it is removed.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            try {
                if (it->backedUp)
                    RestoreFile(it->name, it->backup);
                else
                    fs::remove(folder_ / it->name);
            } catch (const std::exception&) {
                // A failed restore selects the plain error message instead of the one saying the
                // old version is back.
                restored = false;
            }
        }
        RemoveExtracted();
        view_.ShowError(restored ? kRestoredError : kUpdateError);
        view_.SetCancelEnabled(true);
        return false;
    }
    RemoveExtracted();
    view_.SetProgress(10);
    view_.ShowInformation(kInstalled);
    view_.CloseForm();
    StartMainProgram();
    return true;
}

bool TUpdater::ReplaceFile(const std::string& name, const std::string& backupName) {
    const fs::path source = folder_ / kTempFolder / name;
    const fs::path current = folder_ / name;
    const fs::path backup = folder_ / backupName;
    fs::path staged = current;
    staged += ".new";

    if (!fs::is_regular_file(source))
        throw FileError(source, "missing from the update");
    try {
        // The new file is written in full and synced under name.new. The main program gets 0755 so
        // it stays executable.
        WriteFileSynced(staged, ReadFileBytes(source), name == kMainProgram ? 0755 : 0644);
    } catch (...) {
        std::error_code ec;
        fs::remove(staged, ec);
        throw;
    }

    std::error_code ec;
    // An older backup is deleted so the rename below can take its name.
    fs::remove(backup, ec);
    bool backedUp = false;
    try {
        // symlink_status makes a dangling symlink count as present, so it too is moved away.
        if (fs::exists(fs::symlink_status(current))) {
            Rename(current, backup);
            backedUp = true;
        }
        Rename(staged, current);
    } catch (...) {
        // If current was already moved to the backup name but the new file never arrived, the
        // backup is renamed back. Its result is ignored because the first error is rethrown.
        if (backedUp && !fs::exists(fs::symlink_status(current)))
            std::rename(backup.c_str(), current.c_str());
        fs::remove(staged, ec);
        throw;
    }
    // The Temp copy is not needed once the new file is in place.
    fs::remove(source, ec);
    return backedUp;
}

void TUpdater::RestoreFile(const std::string& name, const std::string& backupName) {
    Rename(folder_ / backupName, folder_ / name);
}

std::string TUpdater::InstalledVersion() const {
    std::ifstream in(folder_ / kVersionFile);
    std::string line;
    // A missing file or empty first line gives "", which CheckForUpdate treats as an unknown and
    // therefore older version.
    if (!in || !std::getline(in, line))
        return {};
    return Trimmed(line);
}

void TUpdater::StartMainProgram() {
    if (startMainProgram)
        startMainProgram(folder_ / kMainProgram);
}

void TUpdater::RemoveExtracted() {
    const fs::path temp = folder_ / kTempFolder;
    std::error_code ec;
    for (const auto& f : extracted_) {
        fs::remove(f, ec);
        // Folders the archive brought along go too, once empty.
        for (fs::path d = f.parent_path(); d != temp && d.string().starts_with(temp.string());
             d = d.parent_path())
            if (!fs::remove(d, ec))
                break;
    }
    // Clearing keeps a second call from acting on the same paths.
    extracted_.clear();
}

} // namespace th
