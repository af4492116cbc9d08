#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace th {

class TTranslator;

// The user messages several screens show, translated once at start-up by LoadMessages; empty
// before that. The texts of MessageCatalogue() are the translator's keys.
extern std::string msgClubNameRequired;
extern std::string msgPlayerNameRequired;
extern std::string msgPlayerBirthRequired;
extern std::string msgLeagueNameRequired;
extern std::string msgNotOnlineConfirm;
extern std::string msgPlayedTimeWrong;
extern std::string msgLeagueRequired;
extern std::string msgHomeTeamRequired;
extern std::string msgAwayTeamRequired;
extern std::string msgSendingUnfinished;
extern std::string msgNoMoreTimeouts;
extern std::string msgNetworkError;
extern std::string msgSaveFolderRequired;
extern std::string msgFolderMayHoldGame;
extern std::string msgDuplicatePlayerName;
extern std::string msgDuplicateJersey;
extern std::string msgRestartSending;
extern std::string msgConnected;
extern std::string msgNotConnected;
extern std::string msgShotDunk;
extern std::string msgShotLayup;
extern std::string msgShotTwo;
extern std::string msgShotThree;
extern std::string msgQuarterEndConfirm;
extern std::string msgInvalidDirectory;

struct MessageEntry {
    const char* name;
    std::string* text;
    // Lookup keys; several are translated one by one and joined by a line feed and a
    // carriage return.
    std::vector<std::string_view> keys;
};

// Every entry, in filling order.
const std::vector<MessageEntry>& MessageCatalogue();

// Fills every entry with its "FORM" translation in `language`.
void LoadMessages(TTranslator& translator, std::string_view language);

} // namespace th
