// What every window shares: the form translation walks the widget tree, combo boxes carry ids.
#include "ui/base/TranslateForm.h"

#include "data/Translator.h"
#include "tests/support/StoreFixture.h"
#include "ui/base/ComboBox.h"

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
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace th {
namespace {

class TranslateFormTest : public test::StoreTest {
protected:
    // Emptying the translate table means the rows each test adds are the only ones, so the row
    // count after translating shows whether anything else was looked up.
    void SetUp() override {
        StoreTest::SetUp();
        QSqlQuery q(Raw());
        q.exec("DELETE FROM translate"); // start from an empty table
        translator = std::make_unique<TTranslator>(*store);
    }
    std::unique_ptr<TTranslator> translator;
};

TEST_F(TranslateFormTest, WalksTheWidgetTree) {
    // Each text gets an ENG translation prefixed with EN:, filed under the type it is looked up
    // by: FORM for the title, buttons, checkboxes, the group caption and a radio outside a group;
    // RG for a radio inside a group; TABSET for tab and combo items and table headers; MENU for
    // menus; HINT for tool and status tips.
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
    // The line edit holds the same text as the window title, yet its contents must stay untouched.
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
    // kNoTranslateProperty keeps this combo's items as they are.
    teams->setProperty(kNoTranslateProperty, true);
    layout->addWidget(teams);
    // The model has two columns, but only the first one is labelled.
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

    TranslateForm(*translator, &form, "ENG");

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
    // The newline count of Rows must equal the number of rows added at the start.
    EXPECT_EQ(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')), std::size(rows))
        << all;
}

TEST(ComboBox, ObjectsAsItemData) {
    QComboBox combo;
    // An empty combo reports -1.
    EXPECT_EQ(ComboSelectedObject(&combo), -1);
    combo.addItem("Alpha", 7);
    combo.addItem("Beta", 9);
    combo.addItem("Beta again", 9);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(ComboSelectedObject(&combo), -1);
    // Id 9 is on both Beta items, and the first of them, index 1, is selected.
    ComboSelectByObject(&combo, 9);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(ComboSelectedObject(&combo), 9);
    ComboSelectByObject(&combo, 12345); // no such item: selection stays
    EXPECT_EQ(combo.currentIndex(), 1);
}

} // namespace
} // namespace th
