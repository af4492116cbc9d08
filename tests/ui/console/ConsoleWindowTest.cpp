// The console window driven as an operator drives it: clicks at pixel positions, second-pointer
// messages and keys, checked against the game and the labels on the screen.

#include "data/ShippedTranslations.h"
#include "tests/console/ConsoleFixture.h"
#include "tools/pictures/ConsolePictureNames.h"
#include "ui/console/frmKeys.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/main/LanguagePictures.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <fcntl.h>
#include <map>
#include <unistd.h>

using namespace th;
using namespace th::console;
using th::ui::TfrmTallyhoopScreenNew;

namespace {

class ConsoleWindow : public th::console::testing::ConsoleTest {
protected:
    std::unique_ptr<TfrmTallyhoopScreenNew> window;
    std::string language = "ENG";

    void SetUp() override {
        ConsoleTest::SetUp();
        settings.COMPORT = "/nonexistent/pointer";
    }
    void OpenWindow() {
        ASSERT_TRUE(th::ui::LanguagePictures::Load(TH_APP_DIR "/Library/" + language + ".rcc"));
        window = std::make_unique<TfrmTallyhoopScreenNew>(game, settings, host, clock);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    // The game's texts and the console's pictures in `lang`, from the shipped translations.
    void Speak(const std::string& lang) {
        std::map<std::string, std::string> texts;
        for (const auto& row : th::ShippedTranslations())
            if (row.language == lang && !row.translated.empty())
                texts[row.type + "|" + row.text] = row.translated;
        game.Services.Translate = [texts](std::string_view section, std::string_view key) {
            const auto it = texts.find(std::string(section) + "|" + std::string(key));
            return it != texts.end() ? it->second : std::string(key);
        };
        language = lang;
    }

    QString Text(const char* name) {
        QLabel* l = window->findChild<QLabel*>(name);
        return l ? l->text() : QString("<no label %1>").arg(name);
    }
    bool Shown(const char* name) {
        QLabel* l = window->findChild<QLabel*>(name);
        return l && l->isVisible();
    }
    // The away operator's system mouse.
    void MouseAt(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(window.get(), b, {}, QPoint(x, y));
    }
    // The home operator's second pointer: press and release at one point.
    void PointerAt(int x, int y, uint32_t buttons = pbLeft) {
        const uint32_t at = static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y);
        window->PointerMessage(at, buttons);
        window->PointerMessage(at, 0);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(window.get(), key, mods);
    }
    // With TH_SCREENSHOT_DIR set, the window's picture goes there as <name>.png.
    void Screenshot(const std::string& name) {
        const QByteArray dir = qgetenv("TH_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            window->grab().save(QString(dir) + "/" + QString::fromStdString(name) + ".png");
        }
    }
};

// One report of the serial mouse protocol.
std::vector<uint8_t> SerialReport(int dx, int dy, bool left) {
    const auto x = static_cast<uint8_t>(dx), y = static_cast<uint8_t>(dy);
    return {static_cast<uint8_t>(0x40 | (left ? 0x20 : 0) | ((y >> 6) << 2) | (x >> 6)),
            static_cast<uint8_t>(x & 0x3F), static_cast<uint8_t>(y & 0x3F)};
}

} // namespace

TEST_F(ConsoleWindow, OpensWithItsElementsNamedAndPlaced) {
    OpenWindow();
    EXPECT_EQ(window->size(), QSize(1000, 687));
    EXPECT_EQ(window->objectName(), "TfrmTallyhoopScreenNew");
    EXPECT_EQ(Text("lblCsapat1JatekosNev_1"), "Anna A");
    EXPECT_EQ(Text("lblCsapat1MezSzam_5"), "8");
    EXPECT_EQ(Text("lblCsapat2JatekosNev_6"), "Tibi T");
    EXPECT_EQ(Text("lblCsapat2JatekosNev_15"), ""); // bench rows exist without a player
    EXPECT_EQ(Text("lblHomeTeamName"), "Home Club");
    QLabel* name = window->findChild<QLabel*>("lblCsapat2JatekosNev_1");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->geometry(), QRect(739, 23, 82, 13));
    // Right-aligned figures keep their right edge (131 + 18 - 1) and top.
    const QRect points = window->findChild<QLabel*>("lblCsapat1P_6")->geometry();
    EXPECT_EQ(points.right(), 148);
    EXPECT_EQ(points.top(), 415);
}

TEST_F(ConsoleWindow, GameWithPointerAndMouse) {
    OpenWindow();
    PointerAt(225, 200); // home "+15 sec"
    ASSERT_EQ(game.ElapsedUnits, 1);
    // Away operator: select the first row, defensive rebound, a three, the turnover panel.
    MouseAt(760, 23 + 5);
    EXPECT_EQ(game.Away().ActivePlayer, 0);
    MouseAt(736, 368);
    EXPECT_EQ(AwayCourt(4).DefensiveRebounds, 1);
    EXPECT_EQ(Text("lblCsapat2L_1"), "1");
    MouseAt(390, 127);
    EXPECT_EQ(AwayCourt(4).ThreeMade, 1);
    EXPECT_EQ(Text("lblCsapat2P_1"), "3");
    EXPECT_EQ(Text("lblAwayScore"), "3");
    EXPECT_EQ(Text("lblCsapat2D_1"), "100");
    MouseAt(774, 419, Qt::RightButton);
    ASSERT_TRUE(window->Console().AwayTurnoverPanelOpen);
    const size_t n = game.EventLog.size();
    MouseAt(730, 280); // travelling
    ASSERT_EQ(KindsSince(n), (std::vector<int>{1007}));
    EXPECT_EQ(LastLogged().SubKind, 1);
    // Home operator: row 4 (jersey 7), defensive rebound, a missed close shot.
    PointerAt(50, RowY(4));
    EXPECT_EQ(game.Home().ActivePlayer, 3);
    PointerAt(34, 200);
    EXPECT_EQ(HomeCourt(7).DefensiveRebounds, 1);
    EXPECT_EQ(Text("lblCsapat1L_4"), "1");
    PointerAt(480, 425, pbRight);
    EXPECT_EQ(HomeCourt(7).CloseMissed, 1);
    EXPECT_EQ(Text("lblCsapat1D_4"), "0");
    EXPECT_FALSE(Text("lblHistoryViewCsapat1Label_1").isEmpty());
    // The period runs out and ends on the period-end button.
    while (game.ElapsedUnits < 40)
        PointerAt(225, 200);
    ASSERT_TRUE(window->Console().View().periodEndButtons);
    PointerAt(225, 200);
    EXPECT_TRUE(host.Called("ConfirmPeriodEnd"));
    EXPECT_TRUE(Shown("lblIntermission"));
}

TEST_F(ConsoleWindow, GameOnTheKeyboard) {
    settings.INPUT = "INPUT_KEYBOARD";
    OpenWindow();
    Press(Qt::Key_F4);
    ASSERT_EQ(game.ElapsedUnits, 1);
    Press(Qt::Key_Tab); // home slot 1: jersey 4
    EXPECT_EQ(game.Home().ActivePlayer, 0);
    Press(Qt::Key_B, Qt::ShiftModifier); // a made three
    EXPECT_EQ(HomeCourt(4).ThreeMade, 1);
    EXPECT_EQ(Text("lblHomeScore"), "3");
    Press(Qt::Key_1); // steal
    EXPECT_EQ(LastLogged().Kind, 1002);
    EXPECT_EQ(Text("lblCsapat1P_1"), "3");
    Press(Qt::Key_BracketLeft); // away slot 3: jersey 6
    EXPECT_EQ(game.Away().ActivePlayer, 2);
    Press(Qt::Key_5); // foul
    EXPECT_EQ(AwayCourt(6).PersonalFouls, 1);
    EXPECT_EQ(Text("lblCsapat2F_3"), "1");
    while (game.ElapsedUnits < 40)
        Press(Qt::Key_F4);
    Press(Qt::Key_F4); // period end
    EXPECT_EQ(LastInput().Kind, 1015);
    EXPECT_TRUE(Shown("lblIntermission"));
    // Blocked in the intermission; Alt held lets one entry through, and a held Alt's repeated
    // release does not end the hold.
    Press(Qt::Key_F7);
    EXPECT_EQ(LastInput().Kind, 1015);
    auto release = [&](int key, bool repeat) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::AltModifier, QString(), repeat);
        QApplication::sendEvent(window.get(), &e);
    };
    QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(window->Console().LockOverride);
    release(Qt::Key_Alt, true);
    EXPECT_TRUE(window->Console().LockOverride);
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(LastLogged().Kind, 1021);
    // The real release ends the hold.
    QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
    release(Qt::Key_Alt, false);
    EXPECT_FALSE(window->Console().LockOverride);
}

TEST_F(ConsoleWindow, PacketLabelTurnsRedAndAClickRestartsSending) {
    game.Online = true;
    host.Sending = false;
    OpenWindow();
    window->NetworkError();
    EXPECT_EQ(Text("lblPackets"), "Restart data sending!");
    EXPECT_TRUE(window->findChild<QLabel*>("lblPackets")->styleSheet().contains("red"));
    MouseAt(392, 62);
    EXPECT_TRUE(host.Called("SetSendingEnabled 1"));
    EXPECT_FALSE(window->findChild<QLabel*>("lblPackets")->styleSheet().contains("red"));
}

TEST_F(ConsoleWindow, SerialPointerOnAPseudoTerminalWorksTheHomeHalf) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    settings.COMPORT = ptsname(master);
    OpenWindow();
    EXPECT_FALSE(Shown("lblPointerStatus"));
    // From the middle (500, 343) to the home "+15 sec" button (225, 200), click there.
    std::vector<uint8_t> bytes;
    for (auto [dx, dy] : {std::pair{-100, -100}, {-100, -43}, {-75, 0}})
        for (uint8_t b : SerialReport(dx, dy, false))
            bytes.push_back(b);
    for (bool left : {true, false})
        for (uint8_t b : SerialReport(0, 0, left))
            bytes.push_back(b);
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    QTRY_COMPARE(game.ElapsedUnits, 1);
    EXPECT_EQ(window->Console().View().pointer, (ScreenPoint{225, 200}));
    window.reset();
    close(master);
}

TEST_F(ConsoleWindow, MissingPointerIsAMessageAndRecordingGoesOn) {
    OpenWindow();
    ASSERT_TRUE(Shown("lblPointerStatus"));
    EXPECT_TRUE(Text("lblPointerStatus").contains("/nonexistent/pointer"));
    MouseAt(760, 23 + 5);
    EXPECT_EQ(game.Away().ActivePlayer, 0);
}

// The console as the operators see it in three languages: during a game with the away
// turnover panel open, and after a period end.
class ConsoleScreenshots : public ConsoleWindow,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsoleScreenshots, GameTurnoverPanelAndPeriodEnd) {
    const std::string lang = GetParam();
    Speak(lang);
    OpenWindow();
    // The history's painted page-up button shows through the window.
    EXPECT_EQ(window->grab().toImage().pixel(18 + 249, 2 + 12), th::pictures::kButtonFace.rgb());
    PointerAt(225, 200);
    PointerAt(50, RowY(2));
    PointerAt(480, 425); // made close shot
    MouseAt(760, 23 + 5);
    MouseAt(390, 127); // away three
    MouseAt(774, 419, Qt::RightButton);
    ASSERT_TRUE(window->Console().AwayTurnoverPanelOpen);
    Screenshot("console-" + lang + "-turnover");
    MouseAt(730, 280);
    while (game.ElapsedUnits < 40)
        PointerAt(225, 200);
    PointerAt(225, 200);
    EXPECT_TRUE(Shown("lblIntermission"));
    Screenshot("console-" + lang + "-period-end");
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleScreenshots, ::testing::Values("ENG", "HUN", "HEB"));

// Keyboard mode as the operator sees it: each row's key beside it, readable and clear of the
// jersey; the mark of a key with nobody behind it; the key reference (F1).
class KeyboardScreenshots : public ConsoleWindow,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardScreenshots, KeysBesideTheRowsAndTheReference) {
    const std::string lang = GetParam();
    Speak(lang);
    settings.INPUT = "INPUT_KEYBOARD";
    OpenWindow();
    EXPECT_EQ(Text("lblCsapat1Key_1"), "Tab");
    EXPECT_EQ(Text("lblCsapat1Key_13"), "V"); // 23
    EXPECT_EQ(Text("lblCsapat1Key_14"), "");
    EXPECT_EQ(Text("lblCsapat2Key_1"), "\\");
    EXPECT_EQ(Text("lblCsapat2Key_9"), "L");
    for (int side = 1; side <= 2; ++side)
        for (int row = 1; row <= 13; ++row) {
            const std::string n = std::to_string(row), team = std::to_string(side);
            QLabel* key =
                window->findChild<QLabel*>(QString::fromStdString("lblCsapat" + team + "Key_" + n));
            ASSERT_TRUE(key);
            if (key->text().isEmpty())
                continue;
            // The whole key cap fits its label and stays clear of the row's other labels.
            EXPECT_LE(QFontMetrics(key->font()).horizontalAdvance(key->text()), key->width())
                << key->objectName().toStdString();
            QLabel* jersey = window->findChild<QLabel*>(
                QString::fromStdString("lblCsapat" + team + "MezSzam_" + n));
            QLabel* variable = window->findChild<QLabel*>(
                QString::fromStdString("lblCsapat" + team + "Variable_" + n));
            const int jerseyText = QFontMetrics(jersey->font()).horizontalAdvance(jersey->text());
            const int keyText = QFontMetrics(key->font()).horizontalAdvance(key->text());
            const int keyLeft = key->geometry().center().x() - keyText / 2;
            if (side == 1)
                EXPECT_LT(keyLeft + keyText, jersey->geometry().right() - jerseyText)
                    << key->objectName().toStdString();
            else
                EXPECT_GT(keyLeft, variable->geometry().right()) << key->objectName().toStdString();
            EXPECT_GE(keyLeft, side == 1 ? 0 : 985);
            EXPECT_LE(key->geometry().right(), 999);
        }
    Press(Qt::Key_F4);
    Press(Qt::Key_Tab);
    Screenshot("keyboard-" + lang + "-rows");
    Press(Qt::Key_Comma); // the away team has nobody on slot 13
    EXPECT_TRUE(Shown("lblKeyWithoutPlayer"));
    EXPECT_EQ(Text("lblKeyWithoutPlayer").toStdString(),
              game.Translate("FORM", "No player on this key"));
    {
        QLabel* mark = window->findChild<QLabel*>("lblKeyWithoutPlayer");
        EXPECT_LE(QFontMetrics(mark->font()).horizontalAdvance(mark->text()), mark->width());
    }
    Screenshot("keyboard-" + lang + "-no-player");
    th::ui::TfrmKeys keys(window->Console().BuildKeyReference(), "Keys", "Close", window.get());
    keys.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keys));
    // Every text is shown whole.
    for (QLabel* l : keys.findChildren<QLabel*>()) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
    }
    const QByteArray dir = qgetenv("TH_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        keys.grab().save(QString(dir) + "/keyref-" + QString::fromStdString(lang) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardScreenshots, ::testing::Values("ENG", "HUN", "HEB"));
