/*
 * Builds dump texts from the DumpSource and writes them into the temporary folder or the dump
 * folder, and deletes them by name prefix. Each write needs a source given through SetSource;
 * without one, or with its setting off, it does nothing. Each folder has a reported flag. The
 * first failure is reported and sets the flag; a successful write, or a new folder in SetSettings,
 * clears it. As a result, one broken folder gives one message until it works again. After each
 * successful numbered write, the files two and three numbers back are deleted.
 */
#include "gamefiles/dumps/DataDumps.h"

#include "common/Cp1250.h"
#include "common/SaveFile.h"

#include <exception>
#include <system_error>
#include <utility>

namespace th::dumps {

namespace fs = std::filesystem;

namespace {
constexpr const char* kGameData = "Game_Data_";
constexpr const char* kSubData = "Game_Subdata_Data_";
constexpr const char* kDumpData = "Dump_Data_";
constexpr const char* kHeaderStem = "GameDumpData.";
} // namespace

TDataDumps::TDataDumps(DumpSettings settings, Reporter reporter)
    : settings_(std::move(settings)), reporter_(std::move(reporter)) {}

void TDataDumps::SetSettings(DumpSettings settings) {
    // A new folder deserves a fresh report when it fails too.
    if (settings.tempDir != settings_.tempDir)
        reported_[kTemp] = false;
    if (settings.dumpDir != settings_.dumpDir)
        reported_[kDump] = false;
    settings_ = std::move(settings);
}

// For example, GameData and 5 give "Game_Data_000005.dat".
std::string TDataDumps::EventListFileName(EventListKind kind, int64_t number) {
    return std::string(kind == EventListKind::GameData ? kGameData : kSubData) +
           FileNumber(number) + ".dat";
}

std::string TDataDumps::SnapshotFileName(int64_t number) {
    return std::string(kDumpData) + FileNumber(number) + ".dat";
}

// Period 2 gives "Dump_Data_Q2.dat". This shares the snapshot files' prefix, so
// DeleteSnapshotFiles removes period files too.
std::string TDataDumps::PeriodFileName(int32_t period) {
    return std::string(kDumpData) + "Q" + std::to_string(period) + ".dat";
}

void TDataDumps::WriteEventListFile(EventListKind kind) {
    if (!settings_.createTempDataFiles || !source_)
        return;
    try {
        const auto items = source_->EventListItems();
        // The file is numbered by the last item's index: six items give file 000005, and an empty
        // log gives 000000.
        const int64_t number = items.empty() ? 0 : static_cast<int64_t>(items.size()) - 1;
        const std::string text = EventListFileText(items, Cp1250Length(settings_.serverName));
        if (!Write(kTemp, settings_.tempDir / EventListFileName(kind, number), text))
            return;
        // This runs only after a successful write. Number 5 deletes 2 and 3 of both kinds,
        // whichever kind was written, and keeps 4 and 5.
        for (int64_t old : {number - 3, number - 2}) {
            if (old < 0)
                continue;
            DeleteQuietly(settings_.tempDir / EventListFileName(EventListKind::GameData, old));
            DeleteQuietly(settings_.tempDir / EventListFileName(EventListKind::SubData, old));
        }
    } catch (const std::exception& e) {
        Failed(kTemp, e.what());
    }
}

void TDataDumps::WriteGameHeaderFile() {
    if (!settings_.dataDump || settings_.dumpDir.empty() || !source_)
        return;
    try {
        Write(kDump, settings_.dumpDir / kHeaderFileName, HeaderFileText(source_->Header()));
    } catch (const std::exception& e) {
        Failed(kDump, e.what());
    }
}

void TDataDumps::WriteSnapshotFile() {
    if (!settings_.dataDump || settings_.dumpDir.empty() || !source_)
        return;
    try {
        // Snapshots are numbered by the last event id and pruned the same way as event list files.
        const int64_t number = source_->LastEventId();
        const std::string text = SnapshotFileText(source_->Snapshot(), settings_.italianEdition);
        if (!Write(kDump, settings_.dumpDir / SnapshotFileName(number), text))
            return;
        for (int64_t old : {number - 3, number - 2})
            if (old >= 0)
                DeleteQuietly(settings_.dumpDir / SnapshotFileName(old));
    } catch (const std::exception& e) {
        Failed(kDump, e.what());
    }
}

void TDataDumps::WritePeriodFile(int32_t period) {
    if (!settings_.dataDump || settings_.dumpDir.empty() || !source_)
        return;
    try {
        const std::string text = PeriodFileText(source_->Period(period), settings_.italianEdition);
        // There is one file per period, rewritten in place and never pruned.
        Write(kDump, settings_.dumpDir / PeriodFileName(period), text);
    } catch (const std::exception& e) {
        Failed(kDump, e.what());
    }
}

void TDataDumps::DeleteEventListFiles() {
    DeleteMatching(settings_.tempDir, {kGameData, kSubData});
}

void TDataDumps::DeleteSnapshotFiles() {
    DeleteMatching(settings_.dumpDir, {kDumpData});
}

void TDataDumps::DeleteHeaderFile() {
    // The prefix, dot included, matches kHeaderFileName.
    DeleteMatching(settings_.dumpDir, {kHeaderStem});
}

void TDataDumps::DeleteAll() {
    DeleteEventListFiles();
    DeleteSnapshotFiles();
    DeleteHeaderFile();
}

bool TDataDumps::Write(Target target, const fs::path& file, const std::string& bytes) {
    try {
        // The folder is not created here: a dump folder that vanished is the operator's to fix.
        WriteFileAtomic(file, bytes);
    } catch (const std::exception& e) {
        Failed(target, e.what());
        return false;
    }
    // Success clears the flag so that a later failure is reported again.
    Succeeded(target);
    return true;
}

void TDataDumps::Failed(Target target, const std::string& what) {
    if (reported_[target])
        return;
    reported_[target] = true;
    // The flag is set before this check, so without a reporter a failure is only marked.
    if (!reporter_)
        return;
    const std::string kind = target == kTemp ? "temporary data file" : "data dump file";
    reporter_("Cannot write the " + kind + " (" + what +
              "). Recording goes on; the file is tried again after the next event.");
}

void TDataDumps::DeleteMatching(const fs::path& dir, const std::vector<std::string>& prefixes) {
    if (dir.empty())
        return;
    std::error_code ec;
    // Matches are gathered first and deleted after the listing ends, so the folder does not change
    // while it is walked. An error opening or advancing the listing ends it quietly, and whatever
    // was found is still deleted.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const auto& prefix : prefixes)
            if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec))
                doomed.push_back(it->path());
    }
    for (const auto& f : doomed)
        DeleteQuietly(f);
}

void TDataDumps::DeleteQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec); // a file already gone is what we wanted
}

} // namespace th::dumps
