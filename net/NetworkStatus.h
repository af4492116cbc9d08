#pragma once

// The main window's network helpers: the online test, the other-games query and the check for a
// newer program version.

#include "common/HttpClient.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace th {

class TfrmProperties;

// True when the address (IPv4, host byte order) makes the machine count as online: neither
// unset nor loopback.
bool IsOnlineAddress(uint32_t ipv4);

// The online test: the host has an interface that is up with such an address. Any failure
// counts as offline.
bool CheckOnline();

// GET of SERVER_NAME + "Kod=9000&szkod=" + the game code when `online`; the answer, or an empty
// text when offline or on any failure.
std::string QueryOtherGames(const TfrmProperties& settings, const std::string& gameCode,
                            bool online, HttpTimeouts timeouts = {});

// The update server's version when it is newer than `programVersion`: skipped unless
// CHECK_NEW_VERSION is on and `online`; GET of UPDATE_SERVER_NAME + "setup.xml"; the root
// element's child "Version". Versions are compared as four numbers. Any failure: nullopt.
std::optional<std::string> CheckNewVersion(const TfrmProperties& settings,
                                           const std::string& programVersion, bool online,
                                           HttpTimeouts timeouts = {});

// The version text of setup.xml; nullopt when the text is not XML or has no such element.
std::optional<std::string> SetupXmlVersion(const std::string& xml);

} // namespace th
