/*
 * Reads and edits INI text held by IniFile as a list of lines. Parse removes a UTF-8 byte order
 * mark, converts Windows-1250 input to UTF-8, splits the text into lines and remembers whether the
 * file used CRLF. Read and Write rescan the lines on each call with SectionOf and KeyOf, so no
 * index has to be kept in step with edits. Text joins the lines again with the remembered line
 * ending, and Save writes that result through WriteFileAtomic.
 */
#include "common/IniFile.h"

#include "common/Cp1250.h"
#include "common/SaveFile.h"
#include "common/Texts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace th {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Section name of a "[NAME]" line, or nullopt for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.size() >= 2 && t.front() == '[') {
        // A "[" line with no closing bracket is neither a section here nor a key in KeyOf, so both
        // scans skip it.
        auto close = t.find(']');
        if (close != std::string_view::npos)
            return Trim(t.substr(1, close - 1));
    }
    return std::nullopt;
}

// Key of a "KEY=value" line; comments and blank lines have none.
std::optional<std::string_view> KeyOf(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[')
        return std::nullopt;
    auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(0, eq));
}

} // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string decoded = IsValidUtf8(text) ? std::string(text) : Cp1250ToUtf8(text);
    // A single CRLF anywhere makes every line end in CRLF when the file is saved.
    if (decoded.find("\r\n") != std::string::npos)
        ini.newline_ = "\r\n";
    size_t start = 0;
    // A final newline ends the loop with start equal to the size, so "a\r\nb\n" gives the two
    // lines "a" and "b" and no empty third line.
    while (start < decoded.size()) {
        size_t end = decoded.find('\n', start);
        if (end == std::string::npos)
            end = decoded.size();
        std::string line = decoded.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ini.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return IniFile();
    return Parse(ReadFileBytes(path));
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const auto& line : lines_) {
        if (auto s = SectionOf(line)) {
            // Each section header switches matching on or off, so Read also finds a key in a later
            // repeat of the section; the first match in the file wins.
            inSection = EqualNoCase(*s, section);
            continue;
        }
        if (!inSection)
            continue;
        if (auto k = KeyOf(line); k && EqualNoCase(*k, key)) {
            // The value is everything after the first '=', so "A=b=c" reads as "b=c".
            std::string_view v = Trim(std::string_view(line).substr(line.find('=') + 1));
            // A value in matching quotes loses them, as the Windows reader does.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
    }
    return std::nullopt;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would end the entry early and turn the rest into a line of its own.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("the value of " + std::string(key) +
                                    " holds a line break, which a settings file cannot keep");
    std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    // This starts at the section header itself, so a new key in an empty section goes right below
    // the header. Blank lines at the end of the section stay after the inserted key.
    std::optional<size_t> lastEntry; // last non-blank line of the section
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto s = SectionOf(lines_[i])) {
            // Leaving the first matching section ends the scan, so Write never changes a later
            // repeat of that section.
            if (inSection)
                break;
            inSection = EqualNoCase(*s, section);
            if (inSection)
                lastEntry = i;
            continue;
        }
        if (!inSection)
            continue;
        if (auto k = KeyOf(lines_[i]); k && EqualNoCase(*k, key)) {
            lines_[i] = std::string(*k) + "=" + std::string(value); // the file's spelling stays
            return;
        }
        if (!Trim(lines_[i]).empty())
            lastEntry = i;
    }
    if (lastEntry) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*lastEntry + 1), entry);
        return;
    }
    // Trailing blank lines are dropped and one empty line is put back, so a new section is set off
    // by exactly one blank line.
    while (!lines_.empty() && Trim(lines_.back()).empty())
        lines_.pop_back();
    if (!lines_.empty())
        lines_.emplace_back();
    lines_.push_back(Concat("[", section, "]"));
    lines_.push_back(entry);
}

std::string IniFile::Text() const {
    std::string out;
    for (const auto& line : lines_)
        out += line + newline_;
    return out;
}

void IniFile::Save(const std::filesystem::path& path) const {
    WriteFileAtomic(path, Text());
}

} // namespace th
