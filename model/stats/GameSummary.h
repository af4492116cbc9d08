#pragma once

#include <string>
#include <vector>

namespace th {

class TGame;

// The plain-text box score sent with the game upload: header lines, then for each team its
// player lines (team row first, then court and bench in list order), five period lines and the
// total line. Data fields are each followed by "|". Ratios use "." whatever the locale, so the
// server reads them the same everywhere. UTF-8; the upload converts it to Windows-1250.
std::vector<std::string> BuildGameSummaryLines(const TGame& game);

// The lines joined with CR LF (none after the last line).
std::string BuildGameSummaryText(const TGame& game);

} // namespace th
