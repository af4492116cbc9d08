// "Change event" as the operator uses it: picture buttons, the court and the player list,
// then the team's counters, the rebuilt message and the history line.

#include "tests/console/ConsoleFixture.h"
#include "ui/console/frmEventChange.h"
#include "ui/main/LanguagePictures.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace th;
using namespace th::console;
using th::ui::TfrmEventChange;

namespace {

// Each test starts with the English picture bundle loaded, the console open, one home tick and
// home row 1 (Anna, jersey 4) selected, so the console clicks below log events for Anna.
class EventChangeDialog : public th::console::testing::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The dialog's picture buttons come from the loaded bundle, so a failed load stops the
        // test here.
        ASSERT_TRUE(th::ui::LanguagePictures::Load(TH_APP_DIR "/Library/ENG.rcc"));
        Open();
        HomeTick();
        SelectHomeRow(1); // Anna, 4
    }
    static std::string Tr(const std::string& key) { return key; }
    // The ASSERT only leaves this helper; the streamed name shows which button was missing.
    static void Press(QWidget& d, const char* name) {
        auto* b = d.findChild<QToolButton*>(name);
        ASSERT_TRUE(b) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // isVisibleTo(&d) answers relative to the dialog, so it also works while the dialog itself is
    // not shown.
    static bool Shown(QWidget& d, const char* name) {
        QWidget* w = d.findChild<QWidget*>(name);
        return w && w->isVisibleTo(&d);
    }
    // Exactly one exact match is required; the click goes to the viewport at the item's centre, so
    // selection passes through the list's mouse handling.
    static void ClickItem(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    // A press on the court picture at the point over a mask point.
    static void Court(QWidget& d, int mx, int my, Qt::MouseButton b) {
        // A mask point is shifted by (30, 19) into the picture's coordinates: mask (100, 50) is
        // pressed at (130, 69).
        QTest::mouseClick(d.findChild<QLabel*>("imgMain"), b, {}, QPoint(mx + 30, my + 19));
    }
    // Right button on a home history line; `work` runs in the dialog the console opens.
    bool ChangeFromHistory(int line, const std::function<void(TfrmEventChange&)>& work) {
        // The history right-click is routed to the real RunEventChange on this fixture's game and
        // console.
        host.ChangeEvent = [this](int side, int eventId) {
            return th::ui::RunEventChange(game, *console, side, eventId, Tr, nullptr);
        };
        bool ran = false;
        // The zero timer fires inside the modal loop of RunEventChange; if no TfrmEventChange is
        // modal, ran stays false for the caller to assert.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfrmEventChange*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ran = true;
            work(*d);
            // Rejecting a dialog that work left open ends the modal loop, so RightClick can
            // return.
            if (d->isVisible())
                d->reject();
        });
        RightClick(100, 6 + 16 * (line - 1) + 5);
        return ran;
    }
};

} // namespace

TEST_F(EventChangeDialog, ButtonsAndTheListCorrectTheEventFromTheHistory) {
    Click(72, 200); // steal of Anna on history line 2
    // The event's id is kept so the same log entry can be found after the change.
    const int32_t id = LastLogged().EventID;
    const bool ran = ChangeFromHistory(2, [&](TfrmEventChange& d) {
        EXPECT_EQ(d.size(), QSize(536, 388));
        auto* ok = d.findChild<QPushButton*>("btnOK");
        auto* list = d.findChild<QListWidget*>("lbPlayers");
        ASSERT_TRUE(ok && list);
        EXPECT_EQ(d.findChild<QLabel*>("lblCurrentActor")->text(), "4 Anna A");
        // The team entry plus the twelve other players make 13 entries.
        EXPECT_EQ(list->count(), 13); // the team entry and everyone but Anna
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(Shown(d, "shpGOMB2")); // the old kind in navy
        // Choosing a different kind enables OK; choosing the old kind again restores the opening
        // state.
        Press(d, "imgGOMB1");
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(Shown(d, "shpGOMB1"));
        EXPECT_FALSE(Shown(d, "shpGOMB2"));
        Press(d, "imgGOMB2"); // the old kind again: back to the opening state
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(Shown(d, "shpGOMB2"));
        EXPECT_FALSE(Shown(d, "shpGOMB1"));
        Press(d, "imgGOMB1");
        ClickItem(list, "Bela B");
        Press(d, "imgReset"); // forgets both choices
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(list->selectedItems().size(), 0);
        Press(d, "imgGOMB1");
        ClickItem(list, "Bela B");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The caption is rebuilt from the new kind and player.
        EXPECT_EQ(d.NewCaption(), "0.m 5 Bela: védőlepattanó");
    });
    ASSERT_TRUE(ran);
    // Anna's steal is taken back and Bela's defensive rebound is added, on both the player rows
    // and the team totals.
    EXPECT_EQ(HomeCourt(4).Steals, 0);
    EXPECT_EQ(HomeCourt(5).DefensiveRebounds, 1);
    EXPECT_EQ(game.Home().Record.Totals.Steals, 0);
    EXPECT_EQ(game.Home().Record.Totals.DefensiveRebounds, 1);
    const TGameEvent* ev = game.EventLog.Find(id);
    ASSERT_NE(ev, nullptr);
    // The event keeps its id and now holds kind 1001, the same kind the defensive rebound in the
    // refused-shot test keeps.
    EXPECT_EQ(ev->Kind, 1001);
    EXPECT_NE(ev->Message.find("W101"), std::string::npos) << ev->Message;
    EXPECT_EQ(console->View().home.history[1].text, "2: 0.m 5 Bela: védőlepattanó");
    // rows[2] is Bela's row, refreshed from the changed counters.
    EXPECT_EQ(console->View().home.rows[2].rebounds, "1"); // Bela's row refreshed
}

TEST_F(EventChangeDialog, CourtPressesMoveTheShotAndItsMarker) {
    Click(390, 445); // a home three: x 10, y 338 in the message, mask point (230, 22)
    const int32_t id = LastLogged().EventID;
    // Here the editor and dialog are built directly on history side 1, without the host, and the
    // dialog is shown so focus and visibility behave as on screen.
    ChangeEventEditor editor(game, console->History(1), 1, id);
    TfrmEventChange d(editor, Tr);
    d.show();
    // Tab focus on the list must not count as choosing a player.
    d.findChild<QListWidget*>("lbPlayers")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(d.findChild<QPushButton*>("btnOK")->isEnabled()); // focus chooses no player
    auto* made = d.findChild<QLabel*>("imgMade");
    auto* missed = d.findChild<QLabel*>("imgMissed");
    EXPECT_TRUE(made->isVisibleTo(&d));
    EXPECT_EQ(made->pos(), QPoint(231 + 230 + 28, 8 + 22 + 15));
    EXPECT_FALSE(missed->isVisibleTo(&d));

    // The right button marks the shot missed, and mask (100, 50) is close range, so the marker
    // moves and switches from made to missed.
    Court(d, 100, 50, Qt::RightButton); // close range, missed
    EXPECT_FALSE(made->isVisibleTo(&d));
    EXPECT_TRUE(missed->isVisibleTo(&d));
    EXPECT_EQ(missed->pos(), QPoint(231 + 130 - 4, 8 + 69 - 5));
    auto* ok = d.findChild<QPushButton*>("btnOK");
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(HomeCourt(4).ThreeMade, 0);
    EXPECT_EQ(HomeCourt(4).CloseMissed, 1);
    const TGameEvent* ev = game.EventLog.Find(id);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->Kind, 1013);
    // Kind and subkind are both rewritten, and the made three becomes a close-range miss on Anna's
    // counters.
    EXPECT_EQ(ev->SubKind, 1101);
    // Stored in the home frame: the mask point turned.
    EXPECT_NE(ev->Message.find("&x=140&y=310"), std::string::npos) << ev->Message;
}

TEST_F(EventChangeDialog, AShotForTheTeamIsRefusedAndTheDialogStays) {
    Click(34, 200); // defensive rebound of Anna
    const int32_t id = LastLogged().EventID;
    ChangeEventEditor editor(game, console->History(1), 1, id);
    TfrmEventChange d(editor, Tr);
    std::vector<std::string> refusals;
    // Each refusal text is recorded, so the test can count refusals.
    d.refused = [&](const std::string& text) { refusals.push_back(text); };
    ClickItem(d.findChild<QListWidget*>("lbPlayers"), "Csapat");
    Court(d, 100, 50, Qt::LeftButton);
    // A shot for the team entry is refused: the dialog stays unaccepted and the rebound event is
    // left as it was.
    QTest::mouseClick(d.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(HomeCourt(4).DefensiveRebounds, 1);
    EXPECT_EQ(game.EventLog.Find(id)->Kind, 1001);
}
