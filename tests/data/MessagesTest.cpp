/*
 * LoadMessages sets the global msg strings from a TTranslator for one language, falling back to
 * the key wherever no translation exists. MessageCatalogue lists each message by name, with its
 * text and the keys it is built from.
 */
#include "data/Messages.h"

#include "data/Translator.h"
#include "tests/support/StoreFixture.h"

#include <stdexcept>

namespace th {
namespace {

using test::StoreTest;

TEST_F(StoreTest, LoadMessagesFillsEveryEntryInItsLanguage) {
    store->AddTranslation("FORM", "XXX", "Network error", "Netzwerkfehler");
    store->AddTranslation("FORM", "XXX", "Folytatja?", "Weiter?");
    TTranslator translator(*store);
    LoadMessages(translator, "XXX");
    EXPECT_EQ(msgNetworkError, "Netzwerkfehler");
    EXPECT_EQ(msgShotDunk, "dunk"); // untranslated: the key itself
    // This message joins several keys with "\n\r", each translated alone, so only its last part
    // changes.
    EXPECT_EQ(msgFolderMayHoldGame,
              "A kiválasztott könyvtár már tartalmazhat mérközés adatokat!\n\r"
              "Egy korábbi mérközés adatai igy felülíródhatnak!\n\rWeiter?");

    const auto& catalogue = MessageCatalogue();
    ASSERT_EQ(catalogue.size(), 25u);
    EXPECT_STREQ(catalogue.front().name, "msgClubNameRequired");
    EXPECT_STREQ(catalogue.back().name, "msgInvalidDirectory");
    for (const auto& entry : catalogue)
        EXPECT_FALSE(entry.text->empty()) << entry.name;
}

} // namespace
} // namespace th
