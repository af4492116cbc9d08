// The console's dialogs as the operator uses them: clicks and typing, then what the console
// receives.

#include "console/SetTimeValue.h"
#include "tests/console/ConsoleFixture.h"
#include "ui/console/ConsoleWindowHost.h"
#include "ui/console/frmSelectDialogs.h"
#include "ui/console/frmSubstitutions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace th;
using namespace th::console;

// Both selection dialogs open with OK disabled, and only the one operator input, choosing a row or
// typing an id, enables it, so each dialog is checked once before and once after that input.
TEST(ConsoleDialogs, SelectionsEnableOkOnlyWithAChoice) {
    th::ui::TfrmSelectList players("TfrmSelectPlayer", "Select player", "Team:", "Home Club",
                                   "Players:", {"4 Anna A", "5 Bela B"});
    // The fixed size pins the dialog's layout, so a change in its geometry fails here.
    EXPECT_EQ(players.size(), QSize(251, 348));
    auto* ok = players.findChild<QPushButton*>("btnOK");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
    // Row 1 is "5 Bela B", the second entry, and Chosen reports that zero-based row, hence 1.
    players.List()->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(players.Chosen(), 1);

    th::ui::TfrmSelectEventId id("Select event id", "Event id");
    EXPECT_EQ(id.size(), QSize(246, 108));
    auto* idOk = id.findChild<QPushButton*>("btnOK");
    EXPECT_FALSE(idOk->isEnabled());
    // keyClicks sends real key events, so the field's own input handling runs as it does for the
    // operator.
    QTest::keyClicks(id.Field(), "17");
    EXPECT_TRUE(idOk->isEnabled());
    EXPECT_EQ(id.Text(), "17");
}

class SubstitutionsDialog : public th::console::testing::ConsoleTest {};

TEST_F(SubstitutionsDialog, ChosenFivesGoOnCourt) {
    // Every slot holds -1, and the same array is passed for both teams.
    KeySlots keySlots{};
    keySlots.fill(-1);
    SubstitutionsEditor editor(game.Home(), game.Away(), keySlots, keySlots);
    // The translator returns each key unchanged, so nothing in the dialog depends on a translation
    // table.
    th::ui::TfrmSubstitutions dialog(editor, [](const std::string& k) { return k; });
    EXPECT_EQ(dialog.size(), QSize(526, 447));
    auto* ok = dialog.findChild<QPushButton*>("btnOK");
    EXPECT_FALSE(ok->isEnabled());
    // Away: the current five; home: four of them and bench player 9 instead of 8.
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnAwayL5"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnHomeL5"), Qt::LeftButton);
    auto* court = dialog.findChild<QListWidget*>("lstHomeOnCourt");
    // Matching the court row by its " 8" prefix does not assume any order of the five rows.
    ASSERT_EQ(court->count(), 5);
    for (int i = 0; i < court->count(); ++i)
        if (court->item(i)->text().startsWith(" 8"))
            court->setCurrentRow(i);
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnHomeUnchoose"), Qt::LeftButton);
    // With only four home players chosen, OK stays disabled.
    EXPECT_FALSE(ok->isEnabled());
    auto* left = dialog.findChild<QListWidget*>("lstHomePlayers");
    for (int i = 0; i < left->count(); ++i)
        if (left->item(i)->text().startsWith(" 9"))
            left->setCurrentRow(i);
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnHomeChoose"), Qt::LeftButton);
    // Choosing bench player 9 brings the home side back to five, which enables OK.
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    // Accepting writes the choice into the game: IndexOfId gives -1 for an id that is not in that
    // list.
    EXPECT_NE(game.Home().Court.IndexOfId(110), -1); // jersey 9 on court
    EXPECT_NE(game.Home().Bench.IndexOfId(104), -1); // jersey 8 on the bench
}

// "Set time" opens with its text selected: typing replaces it, and the editing keys work.
TEST(ConsoleDialogs, SetTimeFieldIsTypedOver) {
    // RunSetTime blocks in a modal loop, so the operator's input is queued beforehand with a zero
    // timer that fires inside that loop.
    th::ui::ConsoleWindowHost host([](const std::string& key) { return key; });
    SetTimeValue value("0945", 10);
    QString selected, afterTyping, afterHomeDelete, note;
    // The ASSERTs in the lambda only leave the lambda, so results go into locals and are checked
    // after RunSetTime returns.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* edit = dialog->findChild<QLineEdit*>("edtPlayTime");
        ASSERT_TRUE(edit);
        selected = edit->selectedText();
        // The typing replaces the selected "09:45"; the letter 'a' is refused, leaving "0730".
        QTest::keyClicks(edit, "07a30");
        afterTyping = edit->text();
        QTest::keyClick(edit, Qt::Key_Home);
        // Home then Delete removes the leading zero: "0730" becomes "730".
        QTest::keyClick(edit, Qt::Key_Delete);
        afterHomeDelete = edit->text();
        // Ctrl+A selects everything, so "12" replaces it and the value comes back as "00:12".
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "12");
        note = dialog->findChild<QLabel*>("lblSetTimeNote")->text();
        // Return accepts the dialog, which ends the modal loop, so RunSetTime returns true.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(host.RunSetTime(value));
    EXPECT_EQ(selected, "09:45");
    EXPECT_EQ(afterTyping, "0730"); // the letter refused
    EXPECT_EQ(afterHomeDelete, "730");
    EXPECT_EQ(value.Text(), "00:12");
    EXPECT_TRUE(note.contains("statistics server"));
}
