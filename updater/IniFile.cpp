/*
 * Reads INI text into a flat map once, when the object is built, so later lookups never touch the
 * file. Each key=value line is stored under a map key made of its section and key, each trimmed
 * and lower-cased, joined by a newline. emplace keeps the first value when a pair repeats.
 * ReadString builds its map key the same way, so "[Main]" with " Version = 1" is found by
 * ReadString("main", "VERSION", ...).
 */
#include "updater/IniFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace th {
namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // Lower-cases ASCII letters only, and leaves other bytes such as UTF-8 sequences as they
        // are. The unsigned char parameter keeps high bytes from being negative.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

std::string MapKey(std::string_view section, std::string_view key) {
    // Parse splits its input on '\n', so a stored section or key never contains the separator.
    return Lower(Trim(section)) + '\n' + Lower(Trim(key));
}

} // namespace

TIniFile::TIniFile(const std::filesystem::path& file) {
    // Binary mode keeps "\r\n" intact. Trim later removes the '\r' from each line.
    std::ifstream in(file, std::ios::binary);
    // An unopenable file leaves the map empty, so every ReadString returns its fallback.
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
}

TIniFile TIniFile::FromText(std::string_view text) {
    TIniFile ini;
    ini.Parse(text);
    return ini;
}

void TIniFile::Parse(std::string_view text) {
    // Skips a UTF-8 byte-order mark so the first line can still be a section header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string section;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        // A last line without a newline consumes the rest of the text and ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // Without a ']', the rest of the line becomes the section name, so "[Main" gives
            // "Main". Text after ']' is ignored.
            section = std::string(
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            continue;
        }
        size_t eq = line.find('=');
        // Lines without '=' are ignored. Keys that appear before any header are stored under the
        // empty section.
        if (eq == std::string_view::npos)
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // Only matching quotes are stripped: "\"a\"" gives a, while "'a\"" stays as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // emplace does not replace an existing entry, so a repeated key keeps its first value.
        values_.emplace(MapKey(section, line.substr(0, eq)), std::string(value));
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string& fallback) const {
    auto it = values_.find(MapKey(section, key));
    return it == values_.end() ? fallback : it->second;
}

} // namespace th
