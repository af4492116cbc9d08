#pragma once

#include <cstdint>
#include <optional>

namespace th::console {

enum class MouseButton { Left, Right, Middle };

// Button flags of a second-pointer message (the Windows mouse-key flags).
enum : uint32_t { pbLeft = 1, pbRight = 2, pbMiddle = 16 };

// The pointer driver's message to the console: x + 65536 * y and the button flags.
struct PointerMessage {
    int x = 0;
    int y = 0;
    uint32_t buttons = 0;
    static PointerMessage FromParams(uint32_t lParam, uint32_t wParam) {
        return {static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF),
                wParam};
    }
    uint32_t LParam() const {
        return (static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16);
    }
};

// The three button flags of the second pointer. A click acts on release, at the release point;
// one release runs at most one action (left before right before middle).
class SecondPointerButtons {
public:
    // Feeds one message; returns the button whose action runs now, if any.
    std::optional<MouseButton> Feed(uint32_t buttons);
    bool Left() const { return left_; }
    bool Right() const { return right_; }
    bool Middle() const { return middle_; }

private:
    bool left_ = false, right_ = false, middle_ = false;
};

} // namespace th::console
