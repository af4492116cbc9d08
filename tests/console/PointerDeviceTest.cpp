// The second pointer's drivers: serial mouse bytes through a pseudo-terminal, input events from
// a file, both checked against reports worked out by hand from the two formats.

#include "console/PointerDevice.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

using namespace th::console;

namespace th::console {

// Equality over position and buttons lets EXPECT_EQ compare whole messages. It sits in th::console
// so that argument-dependent lookup finds it for PointerMessage.
bool operator==(const PointerMessage& a, const PointerMessage& b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

// Gives gtest a readable form of a message for its failure output.
void PrintTo(const PointerMessage& m, std::ostream* os) {
    *os << "(" << m.x << "," << m.y << " buttons " << m.buttons << ")";
}

} // namespace th::console

// The bytes follow the three-byte serial mouse format. The first byte has bit 6 set, bit 5 for
// left, bit 4 for right, bits 3-2 for the top two Y bits and bits 1-0 for the top two X bits. The
// next two bytes carry the low six bits of X and of Y.
TEST(SerialMouseDecoder, DecodesReportsAndSkipsBytesOutOfStep) {
    SerialMouseDecoder d;
    // Junk before the first start byte, then: left held, +5 right, +3 down.
    const uint8_t stream[] = {0x05, 0x16, 0x60, 0x05, 0x03,
                              // right held, -2 (0xFE: high bits 11, low 0x3E), -1 (0xFF)
                              0x5F, 0x3E, 0x3F,
                              // a report cut short by a new start byte
                              0x40, 0x01, 0x40, 0x00, 0x7F & 0x01};
    // Feed returns a report only on a report's third byte. So 0x05 and 0x16, which have bit 6
    // clear, and the abandoned 0x40, 0x01 yield nothing, and exactly three reports come out.
    std::vector<PointerReport> got;
    for (uint8_t b : stream)
        if (auto r = d.Feed(b))
            got.push_back(*r);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].dx, 5);
    EXPECT_EQ(got[0].dy, 3);
    EXPECT_TRUE(got[0].left);
    EXPECT_FALSE(got[0].right);
    EXPECT_EQ(got[1].dx, -2);
    EXPECT_EQ(got[1].dy, -1);
    EXPECT_TRUE(got[1].right);
    EXPECT_FALSE(got[1].left);
    // The last report starts at the second 0x40, so its X byte is 0x00 and its Y byte is 0x01.
    EXPECT_EQ(got[2].dx, 0);
    EXPECT_EQ(got[2].dy, 1);
}

TEST(PointerDevice, SerialMouseThroughAPseudoTerminal) {
    // grantpt and unlockpt must succeed before the slave named by ptsname can be opened. The
    // device then reads that slave as if it were a serial port.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    std::string error;
    // The expected start is the middle of 1000 by 687, which is 500,343 (687 / 2 rounded down). So
    // +5,+3 lands on 505,346.
    auto device = PointerDevice::Open(slave, 1000, 687, error);
    ASSERT_TRUE(device) << error;
    const uint8_t bytes[] = {0x60, 0x05, 0x03, 0x40, 0x00, 0x00, 0x4C, 0x00, 0x00};
    ASSERT_EQ(write(master, bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
    std::vector<PointerMessage> got;
    bool closed = false;
    // Written bytes may reach the slave in pieces. The loop therefore polls up to 50 times for 100
    // ms each and keeps collecting until three messages have arrived.
    for (int tries = 0; tries < 50 && got.size() < 3; ++tries) {
        pollfd p{device->Fd(), POLLIN, 0};
        poll(&p, 1, 100);
        for (const PointerMessage& m : device->ReadAvailable(closed))
            got.push_back(m);
    }
    // From the middle of the client area: +5,+3 with left; release; -64 up (high Y bits 11,
    // low 0: 0xC0 = -64).
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (PointerMessage{505, 346, pbLeft}));
    EXPECT_EQ(got[1], (PointerMessage{505, 346, 0}));
    EXPECT_EQ(got[2], (PointerMessage{505, 282, 0}));
    EXPECT_FALSE(closed);
    close(master);
}

// Each SYN_REPORT closes one frame, so four frames give four messages. Relative moves add to the
// position from 500,343, and key events set or clear button bits.
TEST(PointerDevice, InputEventsFromAFile) {
    th::test::TempDir dir{"th_pointer_events"};
    const auto path = dir / "event-mouse";
    auto ev = [](uint16_t type, uint16_t code, int32_t value) {
        input_event e{};
        e.type = type;
        e.code = code;
        e.value = value;
        return e;
    };
    const input_event events[] = {
        ev(EV_REL, REL_X, 10),     ev(EV_REL, REL_Y, -4),     ev(EV_SYN, SYN_REPORT, 0),
        ev(EV_KEY, BTN_LEFT, 1),   ev(EV_SYN, SYN_REPORT, 0), ev(EV_KEY, BTN_LEFT, 0),
        ev(EV_REL, REL_X, 2),      ev(EV_SYN, SYN_REPORT, 0), ev(EV_REL, REL_X, -5000),
        ev(EV_KEY, BTN_MIDDLE, 1), ev(EV_SYN, SYN_REPORT, 0),
    };
    {
        // The inner scope closes the stream, so every event is in the file before Open reads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(events), sizeof events);
    }
    std::string error;
    auto device = PointerDevice::Open(path.string(), 1000, 687, error);
    ASSERT_TRUE(device) << error;
    bool closed = false;
    const auto got = device->ReadAvailable(closed);
    ASSERT_EQ(got.size(), 4u);
    // 10 and -4 move 500,343 to 510,339. The second frame changes only the left button and the
    // third adds 2 to X. In the fourth frame, -5000 stops at 0 rather than going negative.
    EXPECT_EQ(got[0], (PointerMessage{510, 339, 0}));
    EXPECT_EQ(got[1], (PointerMessage{510, 339, pbLeft}));
    EXPECT_EQ(got[2], (PointerMessage{512, 339, 0}));
    EXPECT_EQ(got[3], (PointerMessage{0, 339, pbMiddle})); // held on the left edge
    EXPECT_TRUE(closed);                                   // the end of the stream
}

TEST(PointerDevice, PortNamesAndMissingDevice) {
    // A COM name maps to a ttyS device whose number is one lower, and a device path passes through
    // unchanged. A path ending in event-mouse is read as input events, and a ttyS path as serial.
    EXPECT_EQ(PointerDevicePath("COM3"), "/dev/ttyS2");
    EXPECT_EQ(PointerDevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(ProtocolOfPath("/dev/ttyS0"), PointerProtocol::Serial);
    EXPECT_EQ(ProtocolOfPath("/dev/input/by-id/usb-x-event-mouse"), PointerProtocol::InputEvent);
    std::string error;
    // Open gives an empty result for a missing path. The error text names that path and says the
    // keyboard still works.
    EXPECT_FALSE(PointerDevice::Open("/nonexistent/ttyS9", 1000, 687, error));
    EXPECT_NE(error.find("/nonexistent/ttyS9"), std::string::npos);
    EXPECT_NE(error.find("keyboard still work"), std::string::npos);
}
