/*
 * Turns the reference-list XML into three vectors of name and id items. ReadGameDataLists treats a
 * missing file as empty lists, turns read failures into GameDataError and passes the text to
 * ParseGameDataLists. That function recodes a Windows-1250 document to UTF-8, parses it with
 * pugixml and fills each list through ReadList. An item without a parseable Id stops the whole
 * read with an error naming the file, list, position and name.
 */
#include "session/GameDataLists.h"

#include "common/Cp1250.h"
#include "common/SaveFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <system_error>

namespace th {

namespace {

// pugixml knows no Windows-1250; a document that declares it is turned into UTF-8 first.
std::string ToUtf8Document(const std::string& text) {
    // Only text that opens with an XML declaration is checked; the declaration is lowercased so
    // that "Windows-1250" and "CP1250" both match.
    const size_t end = text.find("?>");
    if (text.compare(0, 5, "<?xml") != 0 || end == std::string::npos)
        return text;
    std::string decl = text.substr(0, end);
    std::transform(decl.begin(), decl.end(), decl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (decl.find("windows-1250") == std::string::npos && decl.find("cp1250") == std::string::npos)
        return text;
    // Only the text after "?>" is converted, and the declaration is replaced so the converted text
    // no longer declares Windows-1250.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + Cp1250ToUtf8(text.substr(end + 2));
}

// Surrounding whitespace and one leading '+' are dropped because from_chars accepts neither: " +42
// " gives 42, while "4x" or a value outside int32_t fails.
bool ParseId(std::string_view text, int32_t& id) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc() && ptr == text.data() + text.size();
}

void ReadList(const pugi::xml_node& root, const char* listName, const std::string& fileName,
              std::vector<DataListItem>& out) {
    const pugi::xml_node list = root.child(listName);
    if (!list)
        return;
    // The position counts element children only, from 1, so comments and text between items don't
    // shift the number given in an error.
    int position = 0;
    for (const pugi::xml_node& item : list.children()) {
        if (item.type() != pugi::node_element)
            continue;
        ++position;
        DataListItem entry;
        entry.name = item.attribute("Name").as_string();
        const pugi::xml_attribute idAttr = item.attribute("Id");
        // A missing Id and a non-numeric one get different messages, but both abort the whole
        // parse rather than skipping the item.
        if (!idAttr || !ParseId(idAttr.value(), entry.id)) {
            std::string what = fileName + ": item " + std::to_string(position) + " of " + listName +
                               " (Name \"" + entry.name + "\") ";
            what += idAttr ? "has a non-numeric Id \"" + std::string(idAttr.value()) + "\""
                           : "has no Id";
            throw GameDataError(what);
        }
        out.push_back(std::move(entry));
    }
}

} // namespace

GameDataLists ParseGameDataLists(const std::string& text, const std::string& fileName) {
    pugi::xml_document doc;
    const std::string utf8 = ToUtf8Document(text);
    const pugi::xml_parse_result parsed =
        doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        throw GameDataError(fileName + ": not a valid XML document (" + parsed.description() +
                            " at byte " + std::to_string(parsed.offset) + ")");
    const pugi::xml_node root = doc.document_element();
    if (!root)
        throw GameDataError(fileName + ": the document has no root element");
    GameDataLists lists;
    ReadList(root, "TeamDefenseModeList", fileName, lists.defenseModes);
    ReadList(root, "TurnoverTypeList", fileName, lists.turnoverTypes);
    ReadList(root, "FoulTypeList", fileName, lists.foulTypes);
    return lists;
}

GameDataLists ReadGameDataLists(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error_code form, a path whose existence cannot be checked also counts as missing
    // and gives empty lists instead of an error.
    if (!std::filesystem::exists(file, ec))
        return {};
    std::string text;
    try {
        text = ReadFileBytes(file);
    } catch (const FileError& e) {
        throw GameDataError(e.what());
    }
    return ParseGameDataLists(text, file.string());
}

DataListItem NoDefenseModeItem() {
    return {"N/A", 1};
}

} // namespace th
