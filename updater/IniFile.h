#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace th {

// Read-only INI file with the lookup rules of the Windows profile functions: section and key
// names ignore case, the first occurrence wins, values are trimmed and lose one pair of
// surrounding quotes. A missing or unreadable file reads as empty.
class TIniFile {
public:
    explicit TIniFile(const std::filesystem::path& file);
    static TIniFile FromText(std::string_view text);

    // The stored value, or `fallback` when the section or key is missing. A key that is present
    // with an empty value yields the empty text.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;

private:
    TIniFile() = default;
    void Parse(std::string_view text);

    std::map<std::string, std::string> values_; // "section\nkey" in lower case -> value
};

} // namespace th
