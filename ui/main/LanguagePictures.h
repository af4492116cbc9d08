#pragma once

#include "tools/pictures/PictureNames.h"

#include <QPixmap>
#include <filesystem>

namespace th::ui {

// The language picture bundle in use. One bundle is registered at a time; loading another
// replaces it.
class LanguagePictures {
public:
    // False when the file is missing or is no bundle; the previous bundle is then dropped.
    static bool Load(const std::filesystem::path& bundle);
    static const std::filesystem::path& Current();
    // A picture of the bundle; a null pixmap when the bundle lacks it.
    static QPixmap Picture(const char* name);
};

} // namespace th::ui
