#pragma once

#include "config/HexText.h"

#include <string>

namespace th {

// A duration in quarter-minutes (15-second units) as "mm:ss", at least two minute digits.
std::string QuarterMinutesToText(int quarterMinutes);

// The message of the exception being handled, at most 1024 bytes; empty outside a handler.
std::string CurrentExceptionText();

// The program's version as four numbers joined by ".", e.g. "3.8.4.0".
std::string ProgramVersionText();

} // namespace th
