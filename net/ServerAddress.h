#pragma once

// Addresses of the statistics server derived from SERVER_NAME, and the wire form of messages.

#include <optional>
#include <string>
#include <string_view>

namespace th {

// The stored (UTF-8) message or address as it goes on the wire: Windows-1250 bytes, with every
// byte outside printable ASCII (space included) written as %XX. The server decodes it back to
// the stored Windows-1250 bytes.
std::string WireAddress(std::string_view stored);

// The event intake page the block posts go to: SERVER_NAME before its "?".
std::string IntakePostAddress(std::string_view serverName);

// Another page in the folder of the intake page, e.g. "game.phtml" or "update.phtml".
std::string ServerPageAddress(std::string_view serverName, std::string_view page);

// The query text of a stored message: the current SERVER_NAME taken off its front. A message
// stored under another prefix loses everything up to its first "?", and one without "?" loses
// as many characters as SERVER_NAME has.
std::string StripServerPrefix(std::string_view message, std::string_view serverName);

// A version text "a.b.c.d" as four numbers (missing parts are 0). nullopt when it is not one.
struct ProgramVersion {
    unsigned parts[4] = {0, 0, 0, 0};
    auto operator<=>(const ProgramVersion&) const = default;
};
std::optional<ProgramVersion> ParseVersion(std::string_view text);

} // namespace th
