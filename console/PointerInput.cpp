/*
 * Latches second-pointer button flags until a message with no buttons, which reports one action
 * and clears them.
 */
#include "console/PointerInput.h"

namespace th::console {

std::optional<MouseButton> SecondPointerButtons::Feed(uint32_t buttons) {
    std::optional<MouseButton> run;
    if (buttons == 0) {
        if (left_)
            run = MouseButton::Left;
        else if (right_)
            run = MouseButton::Right;
        else if (middle_)
            run = MouseButton::Middle;
        // Flags 3 then 0 return Left and clear both flags, so the latched right press runs
        // nothing.
        if (run)
            left_ = right_ = middle_ = false;
    }
    if (buttons & pbLeft)
        left_ = true;
    if (buttons & pbRight)
        right_ = true;
    if (buttons & pbMiddle)
        middle_ = true;
    return run;
}

} // namespace th::console
