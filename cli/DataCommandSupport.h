#pragma once

#include "data/DataModule.h"
#include "data/Translator.h"
#include "session/InstallFolders.h"

#include <QCoreApplication>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

namespace th::cli {

// The folder of the running tallyhoop-cli: an installation folder (build/app/).
inline std::filesystem::path ExecutableDir() {
    return RunningProgramDir();
}

// Qt's database drivers are found through an application object; one is made when the
// command runs without one.
inline std::unique_ptr<QCoreApplication> EnsureQtApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tallyhoop-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The installation's master data and its translator, for commands whose texts are translated
// when they can be: without a readable database the command goes on untranslated, saying so
// once as "<command>: <what> stay untranslated (<reason>)".
struct OptionalTranslator {
    std::unique_ptr<TdmMain> store;
    std::unique_ptr<TTranslator> translator;
};

inline OptionalTranslator OpenTranslator(const std::filesystem::path& programDir,
                                         std::string_view command, std::string_view what) {
    OptionalTranslator out;
    try {
        out.store = std::make_unique<TdmMain>(DatabasePathIn(programDir));
        out.translator = std::make_unique<TTranslator>(*out.store);
    } catch (const std::exception& e) {
        std::cerr << command << ": " << what << " stay untranslated (" << e.what() << ")\n";
        out.translator.reset();
        out.store.reset();
    }
    return out;
}

} // namespace th::cli
