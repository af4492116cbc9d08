#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace th {

class TGame;

// What the game needs from outside the model: texts, names, the time, files. Other layers fill
// these; an empty function takes the default named beside it.
struct TGameServices {
    // Translator lookup (section such as "FORM" or "PRINT", key). Default: the key itself, which
    // is the Hungarian text.
    std::function<std::string(std::string_view section, std::string_view key)> Translate;

    // Full name of a player from the player table by WebID (substitution captions). Default, or
    // when this returns nothing: the name in the game's rosters.
    std::function<std::optional<std::string>(std::string_view webId)> PlayerNameByWebID;

    // Local date and time "yyyymmddhhnnss" of a message. Default: the system clock.
    std::function<std::string()> Now;

    // After an event joined or left the event log: temporary data file and snapshot dump.
    // Default: nothing.
    std::function<void(TGame&)> EventLogChanged;
    // At a period end, the period's dump. Default: nothing.
    std::function<void(TGame&, int32_t period)> PeriodEnded;
    // When the roster messages are sent at the start: old temporary data and dump files go.
    // Default: nothing.
    std::function<void(TGame&)> DeleteTemporaryFiles;
    // SaveGame after every input that passed the gate. Default: nothing.
    std::function<void(TGame&)> SaveGame;
};

} // namespace th
