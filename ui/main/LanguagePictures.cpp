/*
 * Keeps at most one Qt resource bundle registered and remembers its path in g_current. Picture
 * reads from the resource folder, so it sees whichever bundle is registered now.
 */
#include "ui/main/LanguagePictures.h"

#include <QResource>
#include <QString>

namespace th::ui {

namespace {
std::filesystem::path g_current;
} // namespace

bool LanguagePictures::Load(const std::filesystem::path& bundle) {
    // Loading the same non-empty path again neither unregisters nor registers anything.
    if (bundle == g_current && !bundle.empty())
        return true;
    if (!g_current.empty())
        QResource::unregisterResource(QString::fromStdString(g_current.string()));
    // The path is cleared before registering, so a failed load leaves no bundle current.
    g_current.clear();
    if (bundle.empty() || !QResource::registerResource(QString::fromStdString(bundle.string())))
        return false;
    g_current = bundle;
    return true;
}

const std::filesystem::path& LanguagePictures::Current() {
    return g_current;
}

QPixmap LanguagePictures::Picture(const char* name) {
    return QPixmap(QString::fromLatin1(pictures::kResourceFolder) + QLatin1String(name) +
                   QLatin1String(".png"));
}

} // namespace th::ui
