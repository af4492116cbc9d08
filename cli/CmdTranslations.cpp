// tallyhoop-cli translations-missing: the translator's keys (string type and text) that have no
// translation in a language, one per line, tab-separated.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "cli/GameDirCommand.h"
#include "data/DataModule.h"

#include <iostream>

namespace th::cli {

namespace {

// Only the length is checked: an empty code or one longer than three characters is BadInput
// (status 2). Any other one-to-three-character text, in any case, goes to the store unchanged.
int TranslationsMissing(const CommandArgs& args) {
    const std::string& language = args.Operand(0);
    if (language.empty() || language.size() > 3)
        throw BadInput("a language is a code of up to three letters (ENG, HEB, ITA, FRA, HUN), "
                       "not \"" +
                       language + "\"");
    const std::filesystem::path programDir = ExistingProgramDirOf(args);
    // app must stay alive until the store is done, because Qt finds its database drivers through
    // the application object. When one already exists, EnsureQtApplication returns null and the
    // existing one is used.
    auto app = EnsureQtApplication();
    TdmMain store(DatabasePathIn(programDir));
    // Prints one "TYPE<tab>text" line per missing pair. A language with nothing missing prints
    // nothing and still exits 0.
    for (const auto& [type, text] : store.MissingTranslations(language))
        std::cout << type << "\t" << text << "\n";
    return std::cout.flush() ? 0 : 1;
}

} // namespace

TH_CLI_COMMAND(translations_missing,
               {.name = "translations-missing",
                .order = 110,
                .summary = "lists the translator's texts that have no translation in a language",
                .description = "Lists every translator key known to the installation's database "
                               "(shipped or recorded while the program ran) that has no "
                               "translation in LANG, one per line as TYPE<tab>text.",
                .operands = {{"LANG", "the language code: ENG, HEB, ITA, FRA or HUN"}},
                .options = {ProgramDirOption()},
                .run = TranslationsMissing});

} // namespace th::cli
