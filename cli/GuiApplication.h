#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace th::cli {

// Reports draw text, so they need a GUI application; a command-line run has no screen.
inline std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tallyhoop-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace th::cli
