/*
 * Reads a second pointing device, either a 1200-baud serial mouse or a Linux input-event device,
 * and turns it into PointerMessages at an absolute, clamped position. Open maps the COMPORT
 * setting to a path, picks the protocol from that path, opens the device without blocking, then
 * sets up the serial line or grabs the event device. ReadAvailable drains the descriptor and sends
 * the bytes through the matching decoder and then the tracker. Both decoders keep partial input
 * between reads: the serial decoder keeps the bytes of an unfinished report, and the event decoder
 * keeps incomplete events and movement gathered until the next sync.
 */
#include "console/PointerDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace th::console {

std::optional<PointerReport> SerialMouseDecoder::Feed(uint8_t byte) {
    byte &= 0x7F; // seven data bits
    // A start byte always restarts the report, even in the middle of one, so a lost byte costs at
    // most one report.
    if (byte & 0x40)
        have_ = 0;
    else if (have_ == 0)
        return std::nullopt; // out of step: wait for a start byte
    bytes_[have_++] = byte;
    if (have_ < 3)
        return std::nullopt;
    have_ = 0;
    const uint8_t b0 = bytes_[0];
    PointerReport r;
    r.left = (b0 & 0x20) != 0;
    r.right = (b0 & 0x10) != 0;
    // The top two bits of X come from the start byte. For example, b0 = 0x43 and byte 1 = 0x3F
    // give 0xC0 | 0x3F = 0xFF, which as int8 is -1.
    r.dx = static_cast<int8_t>(((b0 & 0x03) << 6) | (bytes_[1] & 0x3F));
    r.dy = static_cast<int8_t>(((b0 & 0x0C) << 4) | (bytes_[2] & 0x3F));
    return r;
}

size_t InputEventDecoder::EventSize() {
    return sizeof(input_event);
}

std::vector<PointerReport> InputEventDecoder::Feed(const uint8_t* data, size_t size) {
    std::vector<PointerReport> reports;
    pending_.insert(pending_.end(), data, data + size);
    size_t at = 0;
    // Only whole events are consumed; a partial event stays in pending_ for the next call.
    while (pending_.size() - at >= sizeof(input_event)) {
        input_event e;
        std::memcpy(&e, pending_.data() + at, sizeof e);
        at += sizeof e;
        // Movement is summed across events until SYN_REPORT, so several REL_X events in one frame
        // add up.
        if (e.type == EV_REL && e.code == REL_X)
            current_.dx += e.value;
        else if (e.type == EV_REL && e.code == REL_Y)
            current_.dy += e.value;
        else if (e.type == EV_KEY && e.code == BTN_LEFT)
            current_.left = e.value != 0;
        else if (e.type == EV_KEY && e.code == BTN_RIGHT)
            current_.right = e.value != 0;
        else if (e.type == EV_KEY && e.code == BTN_MIDDLE)
            current_.middle = e.value != 0;
        else if (e.type == EV_SYN && e.code == SYN_REPORT) {
            reports.push_back(current_);
            current_.dx = current_.dy = 0; // buttons stay held until released
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return reports;
}

PointerMessage PointerTracker::Apply(const PointerReport& r) {
    // For example, width 800, x 795 and dx 10 clamp to 799.
    x_ = std::clamp(x_ + r.dx, 0, width_ - 1);
    y_ = std::clamp(y_ + r.dy, 0, height_ - 1);
    uint32_t buttons = 0;
    if (r.left)
        buttons |= pbLeft;
    if (r.right)
        buttons |= pbRight;
    if (r.middle)
        buttons |= pbMiddle;
    return {x_, y_, buttons};
}

std::string PointerDevicePath(const std::string& comPort) {
    // Only "COM" or "com" followed by one digit 1–8 is mapped, so "COM3" becomes "/dev/ttyS2",
    // while "Com1" and "COM9" pass through as paths.
    if (comPort.size() == 4 &&
        (comPort.compare(0, 3, "COM") == 0 || comPort.compare(0, 3, "com") == 0) &&
        comPort[3] >= '1' && comPort[3] <= '8')
        return "/dev/ttyS" + std::to_string(comPort[3] - '1');
    return comPort;
}

PointerProtocol ProtocolOfPath(const std::string& path) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (path.rfind("/dev/input/", 0) == 0 || name.rfind("event", 0) == 0 ||
        name.find("-event-") != std::string::npos)
        return PointerProtocol::InputEvent;
    return PointerProtocol::Serial;
}

std::unique_ptr<PointerDevice> PointerDevice::Open(const std::string& comPort, int width,
                                                   int height, std::string& error) {
    const std::string path = PointerDevicePath(comPort);
    const PointerProtocol protocol = ProtocolOfPath(path);
    // O_NONBLOCK lets ReadAvailable return when nothing is waiting instead of stalling the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "The pointing device " + comPort + " (" + path +
                ") cannot be opened: " + std::strerror(errno) +
                ". Choose another port in the settings; the mouse and the keyboard still work.";
        return nullptr;
    }
    if (protocol == PointerProtocol::Serial && ::isatty(fd)) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            // Raw 7 data bits, no parity, one stop bit and no hardware flow control, matching the
            // three-byte serial protocol.
            t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
            t.c_cflag |= CS7 | CLOCAL | CREAD;
            ::cfsetispeed(&t, B1200);
            ::cfsetospeed(&t, B1200);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    } else if (protocol == PointerProtocol::InputEvent) {
        // Grabbed, the device no longer moves the system cursor. Only a real event device can
        // be grabbed; someone else holding it means it is busy.
        if (::ioctl(fd, EVIOCGRAB, 1) != 0 && errno == EBUSY) {
            ::close(fd);
            // Grab failures other than EBUSY, such as a non-event device, still open the device
            // ungrabbed.
            error = "The pointing device " + path +
                    " is in use by another program. The mouse and the keyboard still work.";
            return nullptr;
        }
    }
    return std::unique_ptr<PointerDevice>(new PointerDevice(fd, path, protocol, width, height));
}

PointerDevice::PointerDevice(int fd, std::string path, PointerProtocol protocol, int width,
                             int height)
    : fd_(fd), path_(std::move(path)), protocol_(protocol), tracker_(width, height) {}

PointerDevice::~PointerDevice() {
    // The grab is released before closing, so the device moves the system cursor again.
    if (protocol_ == PointerProtocol::InputEvent)
        ::ioctl(fd_, EVIOCGRAB, 0);
    ::close(fd_);
}

std::vector<PointerMessage> PointerDevice::ReadAvailable(bool& closed) {
    std::vector<PointerMessage> messages;
    closed = false;
    uint8_t buffer[512];
    for (;;) {
        // Reading continues until the descriptor reports nothing more, so one call drains
        // everything queued.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            if (protocol_ == PointerProtocol::Serial) {
                for (ssize_t i = 0; i < n; ++i)
                    if (auto r = serial_.Feed(buffer[i]))
                        messages.push_back(tracker_.Apply(*r));
            } else {
                for (const PointerReport& r : events_.Feed(buffer, static_cast<size_t>(n)))
                    messages.push_back(tracker_.Apply(r));
            }
            continue;
        }
        // A signal interruption is retried and is not treated as a lost device.
        if (n < 0 && errno == EINTR)
            continue;
        // End of file, or an error other than "nothing waiting": the device is gone.
        closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    return messages;
}

} // namespace th::console
