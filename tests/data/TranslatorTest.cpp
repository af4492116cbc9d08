/*
 * TTranslator looks up a (type, language, text) key in the store's translate table. When no
 * translation exists it returns the text unchanged and records the miss once as a row. The fixture
 * empties that table before each test, so only the rows a test adds are present. ForType binds a
 * type and language, TranslateReport uses PRINT rows, and TranslateFieldLabels maps field names
 * through DBTABLE rows.
 */
#include "data/Translator.h"

#include "tests/support/StoreFixture.h"

namespace th {
namespace {

class TranslatorTest : public test::StoreTest {
protected:
    // The table is emptied after the base SetUp has made the store and before the translator is
    // built.
    void SetUp() override {
        StoreTest::SetUp();
        QSqlQuery q(Raw());
        q.exec("DELETE FROM translate"); // start from an empty table
        translator = std::make_unique<TTranslator>(*store);
    }
    std::unique_ptr<TTranslator> translator;
};

TEST_F(TranslatorTest, UnknownTextsAreRecordedOnceAndShownUnchanged) {
    EXPECT_EQ(translator->Translate("FORM", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(translator->Translate("FORM", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(translator->Translate("MENU", "ENG", "Kilépés"), "Kilépés");
    // Empty text comes back empty and is not recorded. Rows shows each miss once, despite the
    // repeated FORM call.
    EXPECT_EQ(translator->Translate("FORM", "ENG", ""), "");
    EXPECT_EQ(Rows("ENG"), "FORM|Kilépés|\nMENU|Kilépés|\n");

    // A fresh translator (no remembered lookups) adds no second row for an empty translation.
    TTranslator again(*store);
    // The existing blank row stops a translator with no remembered lookups from adding a second
    // one.
    EXPECT_EQ(again.Translate("FORM", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(Rows("ENG"), "FORM|Kilépés|\nMENU|Kilépés|\n");
}

TEST_F(TranslatorTest, TypesAndLanguagesAreTranslatedIndependently) {
    store->AddTranslation("FORM", "ENG", "Mentés", "Save");
    store->AddTranslation("MENU", "ENG", "Mentés", "&Save");
    store->AddTranslation("FORM", "ITA", "Mentés", "Salva");
    EXPECT_EQ(translator->Translate("FORM", "ENG", "Mentés"), "Save");
    EXPECT_EQ(translator->Translate("MENU", "ENG", "Mentés"), "&Save");
    EXPECT_EQ(translator->Translate("FORM", "ITA", "Mentés"), "Salva");
    EXPECT_EQ(translator->Translate("HINT", "ENG", "Mentés"), "Mentés");
    EXPECT_EQ(translator->ForType("FORM", "ENG")("Mentés"), "Save");
    std::vector<std::string> captions{"Mentés", "Pontok"};
    store->AddTranslation("PRINT", "ENG", "Pontok", "Points");
    // TranslateReport translates in place using PRINT rows only. "Mentés" has FORM and MENU rows
    // but no PRINT row, so it stays.
    translator->TranslateReport(captions, "ENG");
    EXPECT_EQ(captions, (std::vector<std::string>{"Mentés", "Points"}));
}

TEST_F(TranslatorTest, ShippedTranslationsFillANewDatabase) {
    store.reset();
    // Removing the directory makes TdmMain create a new file in a subdirectory that no longer
    // exists, and that file comes filled with the shipped rows.
    std::filesystem::remove_all(dir_);
    store = std::make_unique<TdmMain>(dir_ / "Datastore" / "fresh.sqlite");
    TTranslator fresh(*store);
    EXPECT_EQ(fresh.Translate("FORM", "ENG", "Biztos, hogy nem online a merkozes?"),
              "Are you sure this game is not online?");
    EXPECT_EQ(fresh.Translate("FORM", "HUN", "Network error"), "Hálózati hiba");
    EXPECT_EQ(fresh.Translate("FORM", "ITA", "Network error"), "Errore di rete");
}

TEST_F(TranslatorTest, FieldLabels) {
    store->AddTranslation("DBTABLE", "ENG", "Név", "Name");
    auto labels = translator->TranslateFieldLabels("ENG");
    EXPECT_EQ(labels.at("JatekosNev"), "Name");
    // A field with no DBTABLE row keeps its built-in label.
    EXPECT_EQ(labels.at("LigaNev"), "Liga neve");
}

} // namespace
} // namespace th
