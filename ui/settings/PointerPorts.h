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

// What the port list shows for a choice: "COM1 (/dev/ttyS0)", the device it opens, or a
// device path as it is. A choice whose device is missing (a stored "COM1" kept on a machine
// without /dev/ttyS0) says so with `notFound`, so it is not taken for a port that was found.
std::string PointerPortLabel(const std::string& port, const std::string& notFound,
                             const std::filesystem::path& devRoot = "/dev");

} // namespace th::ui
