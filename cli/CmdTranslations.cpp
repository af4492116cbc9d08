// translations-missing LANG [--program-dir DIR]: the translator's keys (string type and text)
// that have no translation in LANG, one per line, tab-separated.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "data/DataModule.h"

#include <iostream>

namespace th::cli {

namespace {

int TranslationsMissing(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::filesystem::path programDir;
    if (!TakeProgramDir(args, programDir) || args.size() != 1 || args[0].empty() ||
        args[0].size() > 3) {
        std::cerr << "usage: tallyhoop-cli translations-missing LANG [--program-dir DIR]\n";
        return 2;
    }
    if (!IsProgramFolder(programDir))
        return 2;
    auto app = EnsureQtApplication();
    TdmMain store(DatabasePathIn(programDir));
    for (const auto& [type, text] : store.MissingTranslations(args[0]))
        std::cout << type << "\t" << text << "\n";
    return 0;
}

} // namespace

TH_CLI_COMMAND(translations_missing, "translations-missing",
               "translations-missing LANG [--program-dir DIR]", TranslationsMissing);

} // namespace th::cli
