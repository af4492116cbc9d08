#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace th {

// Edition identifiers (APPLICATION/VERSION).
inline constexpr std::string_view kVersionHungarian = "{E8952988-55C8-4403-9A2B-BDF7F6C2CE95}";
inline constexpr std::string_view kVersionEnglish = "{62AF97DF-9FFA-4720-B30C-36725169E2E0}";
inline constexpr std::string_view kVersionHebrew = "{A8791A84-264C-46E8-B627-6DAA366A0D48}";
inline constexpr std::string_view kVersionItalian = "{2113A08C-F7CF-403A-8380-B769469B9C1A}";
inline constexpr std::string_view kVersionFrench = "{45D2734E-9F1F-4125-B959-544E4459792B}";

enum class TEdition { Hungarian, English, Hebrew, Italian, French, Unknown };

TEdition EditionOf(std::string_view version);
// "Magyar", "English", "Hebrew", "Italian", "French"; empty for an unknown identifier.
std::string_view EditionName(TEdition edition);

// The default statistics server intake address (host of our choosing).
inline constexpr std::string_view kDefaultServerName =
    "http://stats.tallyhoop.net/income/index.phtml?";

// The quarter lengths a game folder can hold, in minutes; the clock divides by the length.
inline constexpr int32_t kMinQuarterLength = 1;
inline constexpr int32_t kMaxQuarterLength = 60;
bool IsQuarterLength(int32_t minutes);
// The same for a settings text: a whole number in that range.
bool IsQuarterLength(std::string_view text);

// The tallyhoop.ini values the game model reads. Member names are the ini keys; defaults are the
// settings file's defaults.
struct TGameSettings {
    std::string VERSION{kVersionHebrew};
    std::string SERVER_NAME{kDefaultServerName};
    std::string LANGUAGE = "HUN";
    std::string RENDEZES = "RENDEZES_NEV";
    int32_t GAMELENGTH = 10;
    bool USE_ACTIVE_AI_1 = true;
    bool USE_ACTIVE_AI_2 = true;
    bool USE_ACTIVE_AI_3 = true;
    bool USE_ACTIVE_AI_4 = true;
    bool USE_ACTIVE_AI_5 = true;
    bool LIMITED_TIMEOUTS = true;
    bool CREATE_TEMP_DATA_FILES = true;
    bool DATA_DUMP = true;
    std::string DATA_DUMP_DIRECTORY;
    bool DELETE_DATA_DUMP = true;

    // Sets one value by its ini key. Returns false for a key the model does not use. Flags are
    // true only for exactly "YES"; an integer that is not a number keeps its default, as does a
    // quarter length out of range.
    bool Apply(std::string_view key, std::string_view value);

    TEdition Edition() const { return EditionOf(VERSION); }
    bool OrderByName() const { return RENDEZES == "RENDEZES_NEV"; }
    // USE_ACTIVE_AI_n for n = 1..5; false for others.
    bool ActiveAI(int n) const;
};

} // namespace th
