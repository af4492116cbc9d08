/*
 * Holds the global user-message strings and the catalogue that ties each one to its name and
 * source texts. MessageCatalogue builds the table once, and LoadMessages walks it in order,
 * translating every source text as a "FORM" string in the requested language and writing the
 * result through the entry's pointer. The strings stay empty until LoadMessages runs. A later call
 * with another language overwrites them all.
 */
#include "data/Messages.h"

#include "data/Translator.h"

namespace th {

std::string msgClubNameRequired;
std::string msgPlayerNameRequired;
std::string msgPlayerBirthRequired;
std::string msgLeagueNameRequired;
std::string msgNotOnlineConfirm;
std::string msgPlayedTimeWrong;
std::string msgLeagueRequired;
std::string msgHomeTeamRequired;
std::string msgAwayTeamRequired;
std::string msgSendingUnfinished;
std::string msgNoMoreTimeouts;
std::string msgNetworkError;
std::string msgSaveFolderRequired;
std::string msgFolderMayHoldGame;
std::string msgDuplicatePlayerName;
std::string msgDuplicateJersey;
std::string msgRestartSending;
std::string msgConnected;
std::string msgNotConnected;
std::string msgShotDunk;
std::string msgShotLayup;
std::string msgShotTwo;
std::string msgShotThree;
std::string msgQuarterEndConfirm;
std::string msgInvalidDirectory;

// The table is a function-local static, built on the first call and reused after that. Its
// pointers refer to namespace-scope strings, so they stay valid for the whole run.
const std::vector<MessageEntry>& MessageCatalogue() {
    static const std::vector<MessageEntry> entries = {
        {"msgClubNameRequired", &msgClubNameRequired, {"A csapat nevenek kitoltese koteleto!"}},
        {"msgPlayerNameRequired",
         &msgPlayerNameRequired,
         {"A jatekos nevenek kitoltese koteleto!"}},
        {"msgPlayerBirthRequired",
         &msgPlayerBirthRequired,
         {"A jatekos szuletési datumanak kitoltese koteleto!"}},
        {"msgLeagueNameRequired", &msgLeagueNameRequired, {"A liga nevenek kitoltese koteleto!"}},
        {"msgNotOnlineConfirm", &msgNotOnlineConfirm, {"Biztos, hogy nem online a merkozes?"}},
        {"msgPlayedTimeWrong", &msgPlayedTimeWrong, {"A szamitott ossz ido nem helyes!"}},
        {"msgLeagueRequired", &msgLeagueRequired, {"A Liga megadása kötelezo!"}},
        {"msgHomeTeamRequired", &msgHomeTeamRequired, {"A Hazai csapat megadása kotelezo!"}},
        {"msgAwayTeamRequired", &msgAwayTeamRequired, {"A Vendég csapat megadása kotelezo!"}},
        {"msgSendingUnfinished",
         &msgSendingUnfinished,
         {"Az mérkozes esemenyeinek elkuldese meg nem fejezodott be. Bezarja a alkalmazast?!"}},
        {"msgNoMoreTimeouts", &msgNoMoreTimeouts, {"Idokeres mar nem lehetseges!"}},
        {"msgNetworkError", &msgNetworkError, {"Network error"}},
        {"msgSaveFolderRequired",
         &msgSaveFolderRequired,
         {"A mérkozés adatainak mentesehez meg kell adni egy könyvtárnevet!"}},
        {"msgFolderMayHoldGame",
         &msgFolderMayHoldGame,
         {"A kiválasztott könyvtár már tartalmazhat mérközés adatokat!",
          "Egy korábbi mérközés adatai igy felülíródhatnak!", "Folytatja?"}},
        {"msgDuplicatePlayerName",
         &msgDuplicatePlayerName,
         {"Azonos nevu játékosok nem szerepelhetnek a csapaban!"}},
        {"msgDuplicateJersey",
         &msgDuplicateJersey,
         {"Azonos mezszámú játékosok nem szerepelhetnek a csapaban!"}},
        {"msgRestartSending", &msgRestartSending, {"Restart data sending!"}},
        {"msgConnected", &msgConnected, {"Connected!"}},
        {"msgNotConnected", &msgNotConnected, {"Not connected!"}},
        {"msgShotDunk", &msgShotDunk, {"dunk"}},
        {"msgShotLayup", &msgShotLayup, {"Layup"}},
        {"msgShotTwo", &msgShotTwo, {"2 pointer"}},
        {"msgShotThree", &msgShotThree, {"3 pointer"}},
        {"msgQuarterEndConfirm", &msgQuarterEndConfirm, {"A negyednek tényleg vége?"}},
        {"msgInvalidDirectory", &msgInvalidDirectory, {"The specified directory is invalid!"}},
    };
    return entries;
}

// Each source text is looked up on its own, so a text the table lacks is recorded under that exact
// text. If a text has no translation yet, the text itself is used.
void LoadMessages(TTranslator& translator, std::string_view language) {
    for (const auto& entry : MessageCatalogue()) {
        std::string text;
        // For example, msgFolderMayHoldGame has three keys and becomes t1 + "\n\r" + t2 + "\n\r" +
        // t3. Single-key entries get no separator, because it goes in only before the second and
        // later keys.
        for (size_t i = 0; i < entry.keys.size(); ++i) {
            if (i > 0)
                text += "\n\r";
            text += translator.Translate(kStrForm, language, entry.keys[i]);
        }
        *entry.text = std::move(text);
    }
}

} // namespace th
