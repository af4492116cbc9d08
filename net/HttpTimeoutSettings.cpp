/*
 * Turns two CONNECTION keys of the INI file into the connect and total time-outs, in that order.
 */
#include "net/HttpTimeoutSettings.h"

#include "common/IniFile.h"

#include <charconv>

namespace th {

namespace {

std::chrono::milliseconds Seconds(const IniFile& ini, const char* key, int fallback) {
    int value = fallback;
    if (auto text = ini.Read("CONNECTION", key)) {
        int parsed = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must parse and fall within 1 to 600, so "15s", "0" or "" keep the
        // default.
        if (!text->empty() && ec == std::errc() && end == text->data() + text->size() &&
            parsed >= 1 && parsed <= 600)
            value = parsed;
    }
    return std::chrono::seconds(value);
}

} // namespace

HttpTimeouts ReadHttpTimeouts(const std::filesystem::path& iniFile) {
    IniFile ini = IniFile::Load(iniFile);
    return {Seconds(ini, "HTTP_CONNECT_TIMEOUT", 10), Seconds(ini, "HTTP_TIMEOUT", 30)};
}

} // namespace th
