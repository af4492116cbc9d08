#include "data/Messages.h"

#include "data/Common.h"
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

TEST(Common, QuarterMinutesToText) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {3, "00:45"}, {7, "01:45"}, {40, "10:00"}, {401, "100:15"}};
    for (auto [units, text] : cases)
        EXPECT_EQ(QuarterMinutesToText(units), text) << units;
}

TEST(Common, CurrentExceptionText) {
    EXPECT_EQ(CurrentExceptionText(), "");
    try {
        throw std::runtime_error(std::string(2000, 'x'));
    } catch (...) {
        EXPECT_EQ(CurrentExceptionText(), std::string(1024, 'x'));
    }
    try {
        throw 42;
    } catch (...) {
        EXPECT_EQ(CurrentExceptionText(), "Unknown exception");
    }
}

TEST(Common, ProgramVersionTextHasFourNumbers) {
    const std::string v = ProgramVersionText();
    EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 3) << v;
    EXPECT_EQ(v.rfind(TALLYHOOP_VERSION, 0), 0u) << v;
}

} // namespace
} // namespace th
