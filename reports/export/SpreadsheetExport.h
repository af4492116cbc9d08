#pragma once

// The spreadsheet exports of a game and of summed player figures. Each fills a template into a
// new workbook and saves it under the chosen name; a failure leaves no file behind and comes
// back as a message that names the file.

#include "model/Player.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TGame;
class TTeam;

struct TExportResult {
    bool Ok = true;
    std::string Error;   // for the user: what went wrong and with which file
    std::string Warning; // written, but not everything fitted (players beyond the layout's room)
};

// Translates a report text (string type "PRINT", the LANGUAGE setting).
using TTranslateFn = std::function<std::string(std::string_view)>;

// The save dialog's choice for every export.
inline constexpr const char* kXlsxFilter = "Excel workbook (*.xlsx)";
inline constexpr const char* kXlsxSuffix = "xlsx";

// Player rows the layouts have room for: the box score's rows 8-21 and 27-40; the league
// format's home rows 9-28 (the away rows start at 29 and have no end).
inline constexpr size_t kBoxScoreRows = 14;
inline constexpr size_t kLeagueHomeRows = 20;

// The box score into the box-score template. The sheet gets the translated name.
TExportResult ExportBoxScore(const TGame& game, const TTranslateFn& translate,
                             const std::filesystem::path& templateFile,
                             const std::filesystem::path& outFile);

// The players' lines in the league office's format.
TExportResult ExportLeagueFormat(const TGame& game, const std::filesystem::path& templateFile,
                                 const std::filesystem::path& outFile);

// One row per summed player (SumPlayers), in the list's order.
TExportResult ExportPlayerStatistics(const std::vector<TPlayer>& players,
                                     const std::filesystem::path& templateFile,
                                     const std::filesystem::path& outFile);

// The rows of each export, in their order (exposed for the print dialog's lists and tests).
// Box score: by name, a second player of exactly the same name left out.
std::vector<TPlayer> BoxScorePlayers(const TTeam& team);
// League format: by the jersey number's decimal text, a repeated number left out.
std::vector<TPlayer> LeaguePlayers(const TTeam& team);

} // namespace th
