#pragma once

// The program keeps its texts in UTF-8 std::string; Qt wants QString.

#include <QString>
#include <string_view>

namespace th::ui {

inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace th::ui
