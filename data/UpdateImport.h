#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

class TdmMain;

// What an import stored (rows inserted or updated).
struct ImportCounts {
    int leagues = 0, clubs = 0, leagueClubs = 0, players = 0, rosterRows = 0, games = 0,
        officials = 0;
    bool operator==(const ImportCounts&) const = default;
};

// A malformed update text or a database failure. The message names the block (league) and
// the item; `stored` tells what was stored before it, which stays stored.
class UpdateImportError : public std::runtime_error {
public:
    UpdateImportError(const std::string& what, const ImportCounts& stored)
        : std::runtime_error(what), stored(stored) {}
    ImportCounts stored;
};

// Parses the master-data update text (UTF-8) and stores every row by its server identifier.
// Each league block is checked whole before any of it is stored, so an incomplete or
// malformed block stores nothing; the blocks before it stay stored. Rows are committed in
// batches. `afterRow` runs after every stored row (a dialog keeps itself responsive there).
ImportCounts ImportUpdateText(TdmMain& store, std::string_view text,
                              const std::function<void()>& afterRow = {});

// What a running import reports and asks between its steps.
struct ImportControl {
    std::function<void()> afterRow;
    // After each league block is stored and committed: blocks done, blocks in the text.
    std::function<void(int done, int total)> afterBlock;
    // Asked before each league block; true ends the import there, keeping what was stored.
    std::function<bool()> stopRequested;
};

struct ImportOutcome {
    ImportCounts counts;
    bool stopped = false;
};

ImportOutcome ImportUpdateText(TdmMain& store, std::string_view text, const ImportControl& control);

// The number of league blocks (ended by "####") in an update text.
int CountLeagueBlocks(std::string_view text);

// The update text as the server or a file delivers it: UTF-8 (with or without a byte order
// mark) is taken as it is, anything else is read as Windows-1250.
std::string UpdateBytesToUtf8(std::string_view bytes);

// Reads an update text file and imports it. Throws FileError when it cannot be read.
ImportCounts UpdateFromFile(TdmMain& store, const std::filesystem::path& file,
                            const std::function<void()>& afterRow = {});

// The short name the update builds from a full name: the first word, a blank, the first
// character after the first blank, and "." ("Kovacs Peter" gives "Kovacs P.", "Smith"
// gives " S.").
std::string ShortPlayerName(std::string_view fullName);

} // namespace th
