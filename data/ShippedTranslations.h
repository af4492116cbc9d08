#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// One translate row shipped with the program.
struct ShippedTranslation {
    std::string type, language, text, translated;
};

// The languages of the shipped table's columns, in file order.
inline constexpr std::string_view kShippedLanguages[] = {"ENG", "HEB", "ITA", "FRA", "HUN"};

// Rows of the translation table compiled into the program (data/translations), parsed once.
// Empty cells give no row.
const std::vector<ShippedTranslation>& ShippedTranslations();
// Changes whenever the shipped table changes.
std::uint32_t ShippedTranslationsStamp();

// Parses the shipped table's text: a header line, then per line the string type, the key and
// one column per language of kShippedLanguages, separated by tabs; "\t", "\n", "\r" and "\\"
// are escapes, lines starting with "#" are comments. Throws std::runtime_error naming the line.
std::vector<ShippedTranslation> ParseTranslationTable(std::string_view text);

} // namespace th
