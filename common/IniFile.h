#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// A Windows-style INI file kept as its lines, so that writing one key changes that line only:
// comments, unknown keys and the order of everything else survive a save. Sections and keys
// compare without regard to case, values are trimmed, the first occurrence of a key wins.
class IniFile {
public:
    IniFile() = default;

    // A missing file gives an empty one; a file that is not UTF-8 is read as Windows-1250.
    static IniFile Load(const std::filesystem::path& path);
    static IniFile Parse(std::string_view text);

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Replaces the key's value in place; a new key goes after the last entry of its section, a
    // new section at the end of the file. A value with a line break throws
    // std::invalid_argument.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;
    void Save(const std::filesystem::path& path) const; // temporary file, flush, rename

private:
    std::vector<std::string> lines_;
    std::string newline_ = "\n";
};

} // namespace th
