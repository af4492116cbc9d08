#pragma once

#include <cstddef>
#include <string>

namespace th {

struct TPlayer;
struct TTeamRecord;

// Capacity of a WebID field (players and teams) in Windows-1250 bytes. A WebID is a key, so a
// longer one is refused where it enters (CheckWebId), never cut: two cut codes could collide.
inline constexpr size_t kWebIdLimit = 12;

// Empty when `webId` fits its field; otherwise a message that names it and says what to do.
std::string CheckWebId(const std::string& webId);

// Cut the texts of a record (WebID aside, see CheckWebId) to their fields, once, where the
// record is made: the stored record and every message then carry the same texts.
void FitToRecord(TPlayer& player);
void FitToRecord(TTeamRecord& team);

} // namespace th
