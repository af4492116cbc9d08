/*
 * Checks that the shipped translation table covers the program. Sources under the listed
 * directories are scanned with regular expressions for Translate and Tr calls whose text is a
 * literal. Message catalogue keys and field display labels are added to those keys, and each key
 * needs an English row. Shipped rows are grouped by (type, text) with one translation per
 * language, and each group needs ENG, HEB, ITA and FRA rows. ParseTranslationTable is also checked
 * against damaged input.
 */
#include "data/Messages.h"
#include "data/ShippedTranslations.h"
#include "data/Translator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace th {
namespace {

namespace fs = std::filesystem;

using Key = std::pair<std::string, std::string>; // (string type, text)

// The result maps each key to its translation per language. A repeated (type, text, language)
// keeps the later row.
std::map<Key, std::map<std::string, std::string>> ShippedByKey() {
    std::map<Key, std::map<std::string, std::string>> byKey;
    for (const auto& row : ShippedTranslations())
        byKey[{row.type, row.text}][row.language] = row.translated;
    return byKey;
}

// Turns escapes in a scanned literal into characters. \n, \t and \r become control characters, and
// any other escaped character stands for itself, so \" gives a quote. A lone trailing backslash is
// kept.
std::string Unescape(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            char c = literal[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Keys the program's sources pass to the translator as literals:
// Translate("TYPE", language, "text"), Translate(kStrType, language, "text"),
// Translate("TYPE", "text") (the game's translator) and Tr("text") (the console, "FORM").
void ScanSource(const std::string& source, std::set<Key>& keys) {
    static const std::map<std::string, std::string> constants = {
        {"kStrForm", "FORM"},      {"kStrHint", "HINT"}, {"kStrMenu", "MENU"},
        {"kStrTabset", "TABSET"},  {"kStrRg", "RG"},     {"kStrPrint", "PRINT"},
        {"kStrDbTable", "DBTABLE"}};
    // Group 2 captures a quoted type name and group 3 a kStr constant. The literal adds group 4,
    // or group 1 in the Tr pattern, which holds the text with its escapes still in it.
    const std::string type = R"re(("(FORM|HINT|MENU|TABSET|RG|PRINT|DBTABLE)"|(kStr\w+)))re";
    const std::string literal = R"re("((?:[^"\\]|\\.)*)")re";
    // The language argument may be any run without commas, semicolons or parentheses. So
    // props.Language matches, but a function call in that place does not.
    const std::regex withLanguage("Translate\\(\\s*" + type + "\\s*,[^,;()]*,\\s*" + literal +
                                  "\\s*\\)");
    const std::regex withoutLanguage("Translate\\(\\s*" + type + "\\s*,\\s*" + literal + "\\s*\\)");
    const std::regex consoleTr("\\bTr\\(\\s*" + literal + "\\s*\\)");
    // A kStr name missing from the table yields an empty type, and that match is skipped.
    auto typeOf = [&](const std::smatch& m) {
        if (m[2].matched)
            return m[2].str();
        auto it = constants.find(m[3].str());
        return it == constants.end() ? std::string() : it->second;
    };
    // Both Translate patterns cannot match the same call, because the form without a language
    // needs the literal right after the type.
    for (const auto* re : {&withLanguage, &withoutLanguage})
        for (std::sregex_iterator it(source.begin(), source.end(), *re), end; it != end; ++it)
            if (auto t = typeOf(*it); !t.empty())
                keys.insert({t, Unescape((*it)[4].str())});
    // \b stops identifiers that merely end in Tr from matching.
    for (std::sregex_iterator it(source.begin(), source.end(), consoleTr), end; it != end; ++it)
        keys.insert({"FORM", Unescape((*it)[1].str())});
}

std::set<Key> KeysInSources() {
    std::set<Key> keys;
    // TALLYHOOP_SOURCE_DIR names the source root. Directories absent there are skipped, and only
    // .cpp and .h files are read.
    const fs::path root = TALLYHOOP_SOURCE_DIR;
    for (const char* dir : {"model", "console", "reports", "data", "config", "gamefiles", "cli",
                            "updater", "common", "ui"}) {
        if (!fs::exists(root / dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ScanSource(text.str(), keys);
        }
    }
    return keys;
}

TEST(TranslationCoverage, ScannerFindsTheCallForms) {
    std::set<Key> keys;
    // The lines cover both Translate forms, a kStr type, an escaped quote and Tr. The last passes
    // a variable rather than a literal and adds nothing.
    ScanSource("x = translator.Translate(\"MENU\", props.Language, \"&F\\\"ile\");\n"
               "y = tr->Translate(kStrPrint, lang, \"Pont\");\n"
               "z = Game.Translate(\"FORM\", \"+15 sec\") + Tr(\"Var\");\n"
               "w = Translate(\"FORM\", lang, variable);\n",
               keys);
    EXPECT_EQ(keys,
              (std::set<Key>{
                  {"MENU", "&F\"ile"}, {"PRINT", "Pont"}, {"FORM", "+15 sec"}, {"FORM", "Var"}}));
}

TEST(TranslationCoverage, EveryKeyTheCodeUsesHasAnEnglishRow) {
    const auto shipped = ShippedByKey();
    std::set<Key> used = KeysInSources();
    for (const auto& entry : MessageCatalogue())
        for (auto key : entry.keys)
            used.insert({"FORM", std::string(key)});
    for (const auto& [field, label] : FieldDisplayLabels())
        used.insert({"DBTABLE", label});
    // This floor makes the test fail if the loop below would check almost nothing.
    EXPECT_GT(used.size(), 25u);
    for (const auto& key : used) {
        auto it = shipped.find(key);
        EXPECT_TRUE(it != shipped.end() && it->second.count("ENG"))
            << "no English row for " << key.first << " \"" << key.second << "\"";
    }
}

TEST(TranslationCoverage, EveryShippedKeyHasTheFourLanguages) {
    for (const auto& [key, languages] : ShippedByKey())
        for (const char* language : {"ENG", "HEB", "ITA", "FRA"})
            EXPECT_TRUE(languages.count(language))
                << key.first << " \"" << key.second << "\" has no " << language << " row";
}

TEST(TranslationCoverage, TableParserRejectsDamagedLines) {
    // The header is skipped, the "#" line and the blank line are ignored, and \t inside a field
    // becomes a tab. One row remains, with text "A<tab>B".
    EXPECT_EQ(ParseTranslationTable("TYPE\tKEY\tENG\n# note\nFORM\tA\\tB\tx\\ny\n\n").size(), 1u);
    EXPECT_EQ(ParseTranslationTable("TYPE\tKEY\tENG\nFORM\tA\\tB\tx\\ny\n")[0].text, "A\tB");
    // A row with only a type, one with eight fields and one with an empty type each throw
    // runtime_error.
    EXPECT_THROW(ParseTranslationTable("h\nFORM\n"), std::runtime_error);
    EXPECT_THROW(ParseTranslationTable("h\nFORM\tk\t1\t2\t3\t4\t5\t6\n"), std::runtime_error);
    EXPECT_THROW(ParseTranslationTable("h\n\tkey\tx\n"), std::runtime_error);
}

} // namespace
} // namespace th
