#include "data/Translator.h"

#include "tests/data/StoreFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace th {
namespace {

class TranslatorTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        QSqlQuery q(store->Database());
        q.exec("DELETE FROM translate"); // start from an empty table
        translator = std::make_unique<TTranslator>(*store);
    }
    // The recorded rows of one language, as "TYPE|text|translation" lines in key order.
    std::string Rows(const std::string& language) {
        QSqlQuery q(store->Database());
        q.prepare("SELECT StringType, NonTranslatedString, TranslatedString FROM translate "
                  "WHERE Language = ? ORDER BY StringType, NonTranslatedString");
        q.addBindValue(QString::fromStdString(language));
        q.exec();
        std::string out;
        while (q.next())
            out += q.value(0).toString().toStdString() + "|" + q.value(1).toString().toStdString() +
                   "|" + q.value(2).toString().toStdString() + "\n";
        return out;
    }
    std::unique_ptr<TTranslator> translator;
};

TEST_F(TranslatorTest, UnknownTextsAreRecordedOnceAndShownUnchanged) {
    EXPECT_EQ(translator->Translate("FORM", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(translator->Translate("FORM", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(translator->Translate("MENU", "ENG", "Kilépés"), "Kilépés");
    EXPECT_EQ(translator->Translate("FORM", "ENG", ""), "");
    EXPECT_EQ(Rows("ENG"), "FORM|Kilépés|\nMENU|Kilépés|\n");

    // A fresh translator (no remembered lookups) adds no second row for an empty translation.
    TTranslator again(*store);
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
    translator->TranslateReport(captions, "ENG");
    EXPECT_EQ(captions, (std::vector<std::string>{"Mentés", "Points"}));
}

TEST_F(TranslatorTest, ShippedTranslationsFillANewDatabase) {
    store.reset();
    std::filesystem::remove_all(dir_);
    store = std::make_unique<TdmMain>(dir_ / "Datastore" / "fresh.sqlite");
    TTranslator fresh(*store);
    EXPECT_EQ(fresh.Translate("FORM", "ENG", "Biztos, hogy nem online a merkozes?"),
              "Are you sure this game is not online?");
    EXPECT_EQ(fresh.Translate("FORM", "HUN", "Network error"), "Hálózati hiba");
    EXPECT_EQ(fresh.Translate("FORM", "ITA", "Network error"), "Errore di rete");
}

TEST_F(TranslatorTest, TranslateFormWalksTheWidgetTree) {
    const std::pair<const char*, const char*> rows[] = {
        {"FORM", "Beállítások"}, {"FORM", "&OK"},      {"FORM", "Nyomtatás"},
        {"FORM", "Csapat"},      {"RG", "10 min"},     {"FORM", "Egyedül"},
        {"TABSET", "Általános"}, {"TABSET", "COM1"},   {"TABSET", "Név"},
        {"MENU", "&Fájl"},       {"MENU", "&Kilépés"}, {"HINT", "Kilépés a programból"},
        {"HINT", "Mentés most"}};
    for (auto [type, text] : rows)
        store->AddTranslation(type, "ENG", text, std::string("EN:") + text);

    QDialog form;
    form.setWindowTitle("Beállítások");
    auto* layout = new QVBoxLayout(&form);
    auto* ok = new QPushButton("&OK", &form);
    ok->setToolTip("Mentés most");
    layout->addWidget(ok);
    layout->addWidget(new QCheckBox("Nyomtatás", &form));
    auto* group = new QGroupBox("Csapat", &form);
    auto* radio = new QRadioButton("10 min", group);
    layout->addWidget(group);
    auto* lonely = new QRadioButton("Egyedül", &form);
    layout->addWidget(lonely);
    auto* edit = new QLineEdit("Beállítások", &form);
    layout->addWidget(edit);
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, "Általános");
    layout->addWidget(tabs);
    auto* combo = new QComboBox(&form);
    combo->addItems({"COM1"});
    layout->addWidget(combo);
    auto* teams = new QComboBox(&form);
    teams->addItems({"Alpha Club"});
    teams->setProperty(kNoTranslateProperty, true);
    layout->addWidget(teams);
    auto* model = new QStandardItemModel(0, 2, &form);
    model->setHorizontalHeaderLabels({"Név"});
    auto* table = new QTableView(&form);
    table->setModel(model);
    layout->addWidget(table);
    auto* bar = new QMenuBar(&form);
    QMenu* file = bar->addMenu("&Fájl");
    QAction* quit = file->addAction("&Kilépés");
    quit->setStatusTip("Kilépés a programból");
    file->addSeparator();

    translator->TranslateForm(&form, "ENG");

    EXPECT_EQ(form.windowTitle(), "EN:Beállítások");
    EXPECT_EQ(ok->text(), "EN:&OK");
    EXPECT_EQ(ok->toolTip(), "EN:Mentés most");
    EXPECT_EQ(group->title(), "EN:Csapat");
    EXPECT_EQ(radio->text(), "EN:10 min");
    EXPECT_EQ(lonely->text(), "EN:Egyedül");
    EXPECT_EQ(edit->text(), "Beállítások");
    EXPECT_EQ(tabs->tabText(0), "EN:Általános");
    EXPECT_EQ(combo->itemText(0), "EN:COM1");
    EXPECT_EQ(teams->itemText(0), "Alpha Club");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "EN:Név");
    EXPECT_EQ(file->title(), "EN:&Fájl");
    EXPECT_EQ(quit->text(), "EN:&Kilépés");
    EXPECT_EQ(quit->statusTip(), "EN:Kilépés a programból");

    // Nothing else was looked up: no separator, no edit text, no data list, no column number.
    std::string all = Rows("ENG");
    EXPECT_EQ(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')), std::size(rows))
        << all;
}

TEST_F(TranslatorTest, FieldLabels) {
    store->AddTranslation("DBTABLE", "ENG", "Név", "Name");
    auto labels = translator->TranslateFieldLabels("ENG");
    EXPECT_EQ(labels.at("JatekosNev"), "Name");
    EXPECT_EQ(labels.at("LigaNev"), "Liga neve");
}

} // namespace
} // namespace th
