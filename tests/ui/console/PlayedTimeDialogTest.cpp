// "Set played time": the up-down of each row, the totals' colours and OK.

#include "tests/console/ConsoleFixture.h"
#include "ui/console/frmPlayedTime.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace th;
using th::ui::TfrmPlayedTime;

namespace {

class PlayedTimeDialog : public th::console::testing::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Open();
        // One tick adds 15 seconds to each player on court, so six ticks give 1:30.
        for (int i = 0; i < 6; ++i)
            HomeTick(); // 1:30 for every player on court, 7:30 a team
    }
    static std::string Tr(std::string_view key) { return std::string(key); }
    // The row must exist; the streamed name shows which one was missing.
    static void Arrow(QWidget& d, const char* row, const char* arrow) {
        auto* r = d.findChild<QWidget*>(row);
        ASSERT_TRUE(r) << row;
        QTest::mouseClick(r->findChild<QToolButton*>(arrow), Qt::LeftButton);
    }
    static QString Field(QWidget& d, const char* row) {
        return d.findChild<QWidget*>(row)->findChild<QLabel*>("edtPerc")->text();
    }
    // A total shows white while its team's rows add up to the team's time.
    static bool White(QWidget& d, const char* total) {
        return d.findChild<QLabel*>(total)->palette().color(QPalette::Window) == QColor(Qt::white);
    }
};

} // namespace

TEST_F(PlayedTimeDialog, ArrowsChangeRowsAndTotals) {
    TfrmPlayedTime d(game, Tr);
    EXPECT_EQ(d.windowTitle(), "Set played time");
    EXPECT_EQ(Field(d, "CSAPAT_1_CSAPAT_0"), "01:30");
    EXPECT_EQ(Field(d, "CSAPAT_1_CSERECSAPAT_0"), "00:00");
    EXPECT_TRUE(White(d, "lblHazaiOssz"));
    EXPECT_TRUE(White(d, "lblVendegOssz"));
    Arrow(d, "CSAPAT_1_CSERECSAPAT_0", "udDown");
    // A row already at zero stays at zero after a down press.
    EXPECT_EQ(Field(d, "CSAPAT_1_CSERECSAPAT_0"), "00:00"); // never below 0
    Arrow(d, "CSAPAT_2_CSAPAT_0", "udUp");
    // One up press adds 15 seconds, so the away rows now total 7:45 against 7:30 and the away
    // total is no longer white.
    EXPECT_EQ(Field(d, "CSAPAT_2_CSAPAT_0"), "01:45");
    EXPECT_TRUE(White(d, "lblHazaiOssz"));
    EXPECT_FALSE(White(d, "lblVendegOssz"));
    EXPECT_TRUE(d.findChild<QLabel*>("lblVendegOssz")->text().endsWith("07:45"));
    Arrow(d, "CSAPAT_2_CSAPAT_0", "udDown");
    EXPECT_TRUE(White(d, "lblVendegOssz"));
}

TEST_F(PlayedTimeDialog, OkRefusesAWrongTotalAndWritesBackARightOne) {
    TfrmPlayedTime d(game, Tr);
    int errors = 0;
    d.error = [&](const std::string&) { ++errors; };
    auto* ok = d.findChild<QPushButton*>("btnOK");
    // Only the away side is wrong now, and it is enough to refuse OK.
    Arrow(d, "CSAPAT_2_CSAPAT_0", "udUp"); // home right, away wrong
    const size_t queued = game.SendQueue.size();
    const int savesBefore = saves;
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A refused OK leaves the game as it was: 6 units (1:30), nothing queued and no save.
    EXPECT_EQ(AwayCourt(4).PlayedTime, 6);
    EXPECT_EQ(game.SendQueue.size(), queued);
    EXPECT_EQ(saves, savesBefore);

    // Taking 15 seconds from another away row restores the team total: 7 and 5 units are 1:45 and
    // 1:15.
    Arrow(d, "CSAPAT_2_CSAPAT_1", "udDown"); // 7 and 5 units now, the total right again
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(AwayCourt(4).PlayedTime, 7);
    EXPECT_EQ(AwayCourt(5).PlayedTime, 5);
    // An accepted OK writes the times back, queues messages to send and saves exactly once.
    EXPECT_GT(game.SendQueue.size(), queued);
    EXPECT_EQ(saves, savesBefore + 1);
}
