/*
 * Reads settings from key and value text and maps an edition identifier to an edition and its
 * display name. Apply routes each known key to its field through a flag, text or integer helper.
 * An integer that fails to parse or validate leaves its field as it was, while any value sets a
 * flag.
 */
#include "model/GameSettings.h"

#include <charconv>
#include <optional>

namespace th {

// Only an exact, case-sensitive match of the whole identifier counts; anything else is Unknown.
TEdition EditionOf(std::string_view version) {
    if (version == kVersionHungarian)
        return TEdition::Hungarian;
    if (version == kVersionEnglish)
        return TEdition::English;
    if (version == kVersionHebrew)
        return TEdition::Hebrew;
    if (version == kVersionItalian)
        return TEdition::Italian;
    if (version == kVersionFrench)
        return TEdition::French;
    return TEdition::Unknown;
}

std::string_view EditionName(TEdition edition) {
    switch (edition) {
    case TEdition::Hungarian:
        return "Magyar";
    case TEdition::English:
        return "English";
    case TEdition::Hebrew:
        return "Hebrew";
    case TEdition::Italian:
        return "Italian";
    case TEdition::French:
        return "French";
    default:
        return "";
    }
}

namespace {

// Trims spaces and tabs at both ends and one leading plus, then needs the whole rest to be a
// number that fits 32 bits: " +12 " gives 12, while "12a", "++1" and empty text give nothing; a
// minus sign is accepted.
std::optional<int32_t> ParseSettingInt(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    int32_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (ec == std::errc() && ptr == value.data() + value.size() && !value.empty())
        return parsed;
    return std::nullopt;
}

void SetInt(int32_t& field, std::string_view value) {
    if (auto parsed = ParseSettingInt(value))
        field = *parsed;
}

} // namespace

bool IsQuarterLength(int32_t minutes) {
    return minutes >= kMinQuarterLength && minutes <= kMaxQuarterLength;
}

bool IsQuarterLength(std::string_view text) {
    const auto minutes = ParseSettingInt(text);
    return minutes && IsQuarterLength(*minutes);
}

bool TGameSettings::Apply(std::string_view key, std::string_view value) {
    // Any value other than exactly "YES", including "yes" or empty text, stores false.
    const auto flag = [&](bool& field) {
        field = value == "YES";
        return true;
    };
    // Text values are stored as given, without trimming.
    const auto text = [&](std::string& field) {
        field = std::string(value);
        return true;
    };
    if (key == "VERSION")
        return text(VERSION);
    if (key == "SERVER_NAME")
        return text(SERVER_NAME);
    if (key == "LANGUAGE")
        return text(LANGUAGE);
    if (key == "RENDEZES")
        return text(RENDEZES);
    // The key counts as known even when the length is rejected, so true does not mean the value
    // was taken.
    if (key == "GAMELENGTH") {
        if (IsQuarterLength(value))
            SetInt(GAMELENGTH, value);
        return true;
    }
    if (key == "USE_ACTIVE_AI_1")
        return flag(USE_ACTIVE_AI_1);
    if (key == "USE_ACTIVE_AI_2")
        return flag(USE_ACTIVE_AI_2);
    if (key == "USE_ACTIVE_AI_3")
        return flag(USE_ACTIVE_AI_3);
    if (key == "USE_ACTIVE_AI_4")
        return flag(USE_ACTIVE_AI_4);
    if (key == "USE_ACTIVE_AI_5")
        return flag(USE_ACTIVE_AI_5);
    if (key == "LIMITED_TIMEOUTS")
        return flag(LIMITED_TIMEOUTS);
    if (key == "CREATE_TEMP_DATA_FILES")
        return flag(CREATE_TEMP_DATA_FILES);
    if (key == "DATA_DUMP")
        return flag(DATA_DUMP);
    if (key == "DATA_DUMP_DIRECTORY")
        return text(DATA_DUMP_DIRECTORY);
    if (key == "DELETE_DATA_DUMP")
        return flag(DELETE_DATA_DUMP);
    return false;
}

bool TGameSettings::ActiveAI(int n) const {
    switch (n) {
    case 1:
        return USE_ACTIVE_AI_1;
    case 2:
        return USE_ACTIVE_AI_2;
    case 3:
        return USE_ACTIVE_AI_3;
    case 4:
        return USE_ACTIVE_AI_4;
    case 5:
        return USE_ACTIVE_AI_5;
    default:
        return false;
    }
}

} // namespace th
