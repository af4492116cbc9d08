#pragma once

// What a Qt program of ours needs from the desktop session before Qt starts.

#include <filesystem>

namespace th {

// Qt keeps sockets and locks in $XDG_RUNTIME_DIR and warns on standard error when it is unset,
// as it is in a shell without a login session (a server, CI). When the variable is unset or
// empty, points it at a private folder of this user below the temporary folder (mode 0700,
// owned by the user; a folder of that name that is not so is never used, a fresh one is made
// instead). Returns the folder in force; empty when none could be made (Qt then falls back as
// usual).
std::filesystem::path EnsureRuntimeDir();

// True when a window can be shown: a display or Wayland server is named, or Qt is told which
// platform to use (QT_QPA_PLATFORM, e.g. offscreen).
bool HasDisplay();

} // namespace th
