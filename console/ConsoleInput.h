#pragma once

#include "console/ConsoleKeys.h"
#include "console/PointerInput.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace th::console {

class LiveConsole;

// The console's input: the second pointer (home), the system mouse (away, and home too when
// the system mouse serves both) and the keyboard, turned into the console's operations.
class ConsoleInput {
public:
    explicit ConsoleInput(LiveConsole& console) : console_(console) {}

    // Random integer in [0, n) for the shot keys.
    void SetRandomSource(std::function<int(int)> random) { random_ = std::move(random); }
    // Seeds a random source unless one was set.
    void EnsureRandomSource();

    void PointerDriverMessage(uint32_t lParam, uint32_t wParam);
    void SecondPointer(int x, int y, uint32_t buttons);
    void SystemMouseMove(int x, int y);
    void SystemMousePress(int x, int y, MouseButton button);
    void KeyPress(int key, KeyModifiers mods);
    void KeyRelease(int key, KeyModifiers mods);
    // Whether the system mouse also works the home half: when it is set to, and in keyboard
    // mode, where no second pointer exists and the home history would otherwise be out of reach
    // (its lines are how an event is selected for correction or deletion).
    bool SystemMouseWorksHome() const;

private:
    void Hover(int side, int x, int y);
    void Command(const CommandKey& command);
    void KeyboardKey(int key, KeyModifiers mods);
    void ShotKey(int key, bool made);

    LiveConsole& console_;
    SecondPointerButtons pointerButtons_;
    std::function<int(int)> random_;
};

} // namespace th::console
