/*
 * Reads the translation table from the Qt resource, parses it into rows and derives an FNV-1a
 * stamp of its bytes. Both results are cached in function-local statics. Each of the two reads the
 * resource on its own first call, and either throws if the resource is absent.
 * LoadShippedTranslations compares the stamp with the database's user_version before it merges the
 * rows.
 */
#include "data/ShippedTranslations.h"

#include <QFile>
#include <stdexcept>

namespace th {

namespace {

// A backslash followed by t, n or r gives that control character. Before any other character it
// yields that character, so "\\\\" becomes one backslash. A lone backslash at the very end is kept
// as it is.
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// n tabs give n + 1 cells. An empty line yields one empty cell, and doubled tabs give an empty
// cell between them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

QByteArray ShippedText() {
    QFile file(QStringLiteral(":/tallyhoop/translations.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the shipped translation table is missing from the program");
    return file.readAll();
}

} // namespace

// lineNo counts every physical line, blank and comment lines included, so an error names the line
// as it sits in the file.
std::vector<ShippedTranslation> ParseTranslationTable(std::string_view text) {
    std::vector<ShippedTranslation> rows;
    size_t lineNo = 0;
    bool header = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // This accepts CRLF line ends as well as LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // The first line that is neither blank nor a comment is taken as the header and is not
        // checked.
        if (header) {
            header = false;
            continue;
        }
        auto cells = SplitTabs(line);
        // With five languages this is 7 columns.
        constexpr size_t kColumns = 2 + std::size(kShippedLanguages);
        // Rows shorter than seven cells are allowed; the missing trailing languages simply give no
        // rows.
        if (cells.size() < 2 || cells.size() > kColumns)
            throw std::runtime_error("translation table line " + std::to_string(lineNo) +
                                     ": expected at most " + std::to_string(kColumns) +
                                     " tab-separated columns");
        std::string type = Unescape(cells[0]);
        std::string key = Unescape(cells[1]);
        if (type.empty() || key.empty())
            throw std::runtime_error("translation table line " + std::to_string(lineNo) +
                                     ": empty string type or key");
        // Cell i belongs to kShippedLanguages[i - 2], so cell 2 is ENG and cell 6 is HUN.
        // Emptiness is checked before unescaping.
        for (size_t i = 2; i < cells.size(); ++i)
            if (!cells[i].empty())
                rows.push_back(
                    {type, std::string(kShippedLanguages[i - 2]), key, Unescape(cells[i])});
    }
    return rows;
}

const std::vector<ShippedTranslation>& ShippedTranslations() {
    static const std::vector<ShippedTranslation> rows = [] {
        QByteArray text = ShippedText();
        return ParseTranslationTable(std::string_view(text.constData(), text.size()));
    }();
    return rows;
}

std::uint32_t ShippedTranslationsStamp() {
    // The stamp is 32-bit FNV-1a over the raw resource bytes. A zero result is turned into 1.
    static const std::uint32_t stamp = [] {
        QByteArray text = ShippedText();
        std::uint32_t h = 2166136261u; // FNV-1a
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return h == 0 ? 1 : h;
    }();
    return stamp;
}

} // namespace th
