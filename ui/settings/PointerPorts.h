#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace th::ui {

// The choices for the second pointer's port on this machine, in this order: "COM1" to "COM8"
// for the serial ports /dev/ttyS0 to /dev/ttyS7 that exist, the USB serial adapters
// (/dev/ttyUSB*, /dev/ttyACM*) and the input-event mice (/dev/input/by-id/*-event-mouse) by
// path. `current` (the stored setting) is kept as a choice when it is one of "COM1" to "COM8"
// or an existing device, so opening and closing the dialog never loses it.
std::vector<std::string> PointerPorts(const std::string& current,
                                      const std::filesystem::path& devRoot = "/dev");

} // namespace th::ui
