#pragma once

#include "gamefiles/dumps/DumpLines.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace th::dumps {

// What the dump files are made of; the game adapter fills it from the running game.
class DumpSource {
public:
    virtual ~DumpSource() = default;
    // The event log in log order. May normalise the events' sub-event digits in the game.
    virtual std::vector<EventListItem> EventListItems() = 0;
    // Id of the game's last event (the event counter).
    virtual int32_t LastEventId() const = 0;
    virtual DumpHeader Header() const = 0;
    virtual DumpSnapshot Snapshot() const = 0;
    virtual DumpPeriod Period(int32_t period) const = 0;
};

struct DumpSettings {
    bool createTempDataFiles = true; // CREATE_TEMP_DATA_FILES
    bool dataDump = true;            // DATA_DUMP
    bool deleteDataDump = true;      // DELETE_DATA_DUMP
    std::filesystem::path tempDir;   // the installation's Temp folder
    std::filesystem::path dumpDir;   // DATA_DUMP_DIRECTORY; empty: no dump files
    std::string serverName;          // SERVER_NAME, cut from the front of every message
    bool italianEdition = false;     // adds plus/minus to player lines
};

enum class EventListKind { GameData, SubData };

// Writes the text files other programs read while a game is played. A failure never reaches
// the recording: it is reported once through the reporter and the next write tries again.
class TDataDumps {
public:
    using Reporter = std::function<void(const std::string& message)>;

    TDataDumps(DumpSettings settings, Reporter reporter);

    const DumpSettings& Settings() const { return settings_; }
    void SetSettings(DumpSettings settings);
    void SetSource(DumpSource* source) { source_ = source; }
    DumpSource* Source() const { return source_; }

    void WriteEventListFile(EventListKind kind);
    void WriteGameHeaderFile();
    void WriteSnapshotFile();
    void WritePeriodFile(int32_t period);

    void DeleteEventListFiles();
    void DeleteSnapshotFiles();
    void DeleteHeaderFile();
    void DeleteAll();

    static std::string EventListFileName(EventListKind kind, int64_t number);
    static std::string SnapshotFileName(int64_t number);
    static std::string PeriodFileName(int32_t period);
    static constexpr const char* kHeaderFileName = "GameDumpData.dat";

private:
    enum Target { kTemp, kDump, kTargets };
    bool Write(Target target, const std::filesystem::path& file, const std::string& bytes);
    void Failed(Target target, const std::string& what);
    void Succeeded(Target target) { reported_[target] = false; }
    void DeleteMatching(const std::filesystem::path& dir, const std::vector<std::string>& prefixes);
    void DeleteQuietly(const std::filesystem::path& file);

    DumpSettings settings_;
    Reporter reporter_;
    DumpSource* source_ = nullptr;
    bool reported_[kTargets] = {false, false};
};

} // namespace th::dumps
