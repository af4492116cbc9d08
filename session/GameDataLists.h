#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace th {

// One entry of a reference list: the shown name with its numeric id attached.
struct DataListItem {
    std::string name; // UTF-8
    int32_t id = 0;

    bool operator==(const DataListItem&) const = default;
};

// The reference lists of TallyhoopData.xml, each in document order.
struct GameDataLists {
    std::vector<DataListItem> defenseModes;  // "TeamDefenseModeList"
    std::vector<DataListItem> turnoverTypes; // "TurnoverTypeList"
    std::vector<DataListItem> foulTypes;     // "FoulTypeList"
};

// TallyhoopData.xml cannot be used; the message names the file and the item.
class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameDataFileName = "TallyhoopData.xml";

// Reads the lists. A missing file gives empty lists; a document that cannot be parsed or an item
// without a numeric Id throws GameDataError.
GameDataLists ReadGameDataLists(const std::filesystem::path& file);

// Parses the lists from document text; `fileName` only names the source in error messages.
GameDataLists ParseGameDataLists(const std::string& text, const std::string& fileName);

// The entry a team gets when the file offers no defence mode.
DataListItem NoDefenseModeItem();

} // namespace th
