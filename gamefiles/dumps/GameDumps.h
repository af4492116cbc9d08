#pragma once

#include "gamefiles/dumps/DataDumps.h"

#include <memory>

namespace th {
class TGame;
struct TGameSettings;
} // namespace th

namespace th::dumps {

// Reads the running game for the dump files.
class GameDumpSource : public DumpSource {
public:
    explicit GameDumpSource(TGame& game) : game_(game) {}

    std::vector<EventListItem> EventListItems() override;
    int32_t LastEventId() const override;
    DumpHeader Header() const override;
    DumpSnapshot Snapshot() const override;
    DumpPeriod Period(int32_t period) const override;

private:
    TGame& game_;
};

// The dump settings of a game's options; a relative dump folder is taken below `baseDir`.
DumpSettings DumpSettingsOf(const TGameSettings& settings, const std::filesystem::path& tempDir,
                            const std::filesystem::path& baseDir);

// The dump writers of the current game, attached to the game's services so that every change
// of the event log, every period end and the start of the game reach the files. The switches,
// the dump folder and the server prefix are taken from the game's settings at every write.
class TGameDumps {
public:
    // `tempDir`: the installation's Temp folder; a relative dump folder is taken below `baseDir`.
    TGameDumps(std::filesystem::path tempDir, std::filesystem::path baseDir,
               TDataDumps::Reporter reporter);
    ~TGameDumps();
    TGameDumps(const TGameDumps&) = delete;
    TGameDumps& operator=(const TGameDumps&) = delete;

    // Hooks the game's EventLogChanged, PeriodEnded and DeleteTemporaryFiles services to the
    // writers. The game must be detached (or this object outlive it).
    void Attach(TGame& game);
    void Detach();
    // Forgets a game that is already gone, without touching it.
    void Abandon();
    TGame* Game() const { return game_; }

    // The live console opened (or the print dialog closed with OK): header and snapshot.
    void WriteGameFiles();
    // An operator added a sub-event digit.
    void SubEventAdded();
    // The game object, the live console or the load dialog goes: every file is deleted when
    // DELETE_DATA_DUMP asks for it.
    void GameClosing();
    // Deletes the event list files alone (end of the wizard, after a game was loaded).
    void DeleteEventListFiles();

    TDataDumps& Writer() { return writer_; }

private:
    void Refresh();

    std::filesystem::path tempDir_, baseDir_;
    TDataDumps writer_;
    TGame* game_ = nullptr;
    std::unique_ptr<GameDumpSource> source_;
};

} // namespace th::dumps
