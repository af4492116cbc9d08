#pragma once

#include "console/PointerInput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace th::console {

// One report of a relative pointing device: movement and the buttons held.
struct PointerReport {
    int dx = 0, dy = 0;
    bool left = false, right = false, middle = false;
};

// The three-byte serial mouse protocol (1200 baud, 7 data bits): a byte with bit 6 set starts a
// report (1 L R Y7 Y6 X7 X6), two bytes follow with the low six bits of X and Y. Bytes out of
// step are skipped until the next start byte.
class SerialMouseDecoder {
public:
    std::optional<PointerReport> Feed(uint8_t byte);

private:
    uint8_t bytes_[3] = {};
    int have_ = 0;
};

// Linux input events (struct input_event): relative movement and button keys, reported at each
// synchronisation event.
class InputEventDecoder {
public:
    std::vector<PointerReport> Feed(const uint8_t* data, size_t size);
    static size_t EventSize();

private:
    std::vector<uint8_t> pending_;
    PointerReport current_;
};

// Turns reports into the driver's messages: the position moves with the device and stays on
// the console's client area.
class PointerTracker {
public:
    PointerTracker(int width, int height) : width_(width), height_(height) {
        x_ = width / 2;
        y_ = height / 2;
    }
    PointerMessage Apply(const PointerReport& r);

private:
    int width_, height_, x_, y_;
};

enum class PointerProtocol { Serial, InputEvent };

// The device of the COMPORT setting: "COM1".."COM8" are /dev/ttyS0..7, any other text is a
// device path. Paths under /dev/input/ (or named like "event...") speak input events.
std::string PointerDevicePath(const std::string& comPort);
PointerProtocol ProtocolOfPath(const std::string& path);

// An open second-pointer device. Opening sets a serial line to 1200 baud 7N1 raw and grabs an
// input-event device, so the system cursor does not move with it.
class PointerDevice {
public:
    // Nothing and a message for the operator when the device is missing or busy.
    static std::unique_ptr<PointerDevice> Open(const std::string& comPort, int width, int height,
                                               std::string& error);
    ~PointerDevice();
    PointerDevice(const PointerDevice&) = delete;
    PointerDevice& operator=(const PointerDevice&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // Reads what is waiting (never blocks) and returns one message per report. Sets `closed`
    // when the device went away.
    std::vector<PointerMessage> ReadAvailable(bool& closed);

private:
    PointerDevice(int fd, std::string path, PointerProtocol protocol, int width, int height);
    int fd_;
    std::string path_;
    PointerProtocol protocol_;
    SerialMouseDecoder serial_;
    InputEventDecoder events_;
    PointerTracker tracker_;
};

} // namespace th::console
