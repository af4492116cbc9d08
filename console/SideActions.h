#pragma once

#include "console/PointerInput.h"

#include <string>

namespace th::console {

class LiveConsole;

// What a click does on either half of the console. One table of areas and action codes serves
// both sides: an area a side does not have is empty and never hit, so each side keeps its own
// order of checks.
class SideActions {
public:
    explicit SideActions(LiveConsole& console) : console_(console) {}

    void Click(int side, int x, int y, MouseButton button);

private:
    void LeftClick(int side, int x, int y);
    void RightClick(int side, int x, int y);
    void ActionCode(int side, int code, MouseButton button);
    void NamedClick(const std::string& name, MouseButton button);

    LiveConsole& console_;
};

} // namespace th::console
