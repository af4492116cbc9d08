// import-update FILE [--program-dir DIR]: imports a master-data update text into the
// installation's database and prints what it stored.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "data/DataModule.h"
#include "data/UpdateImport.h"

#include <iostream>

namespace th::cli {

namespace {

void PrintCounts(std::ostream& out, const ImportCounts& c) {
    out << "leagues: " << c.leagues << "\n"
        << "clubs: " << c.clubs << "\n"
        << "league clubs: " << c.leagueClubs << "\n"
        << "players: " << c.players << "\n"
        << "roster rows: " << c.rosterRows << "\n"
        << "games: " << c.games << "\n"
        << "officials: " << c.officials << "\n";
}

int ImportUpdate(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::filesystem::path programDir;
    if (!TakeProgramDir(args, programDir) || args.size() != 1) {
        std::cerr << "usage: tallyhoop-cli import-update FILE [--program-dir DIR]\n";
        return 2;
    }
    if (!IsProgramFolder(programDir))
        return 2;
    auto app = EnsureQtApplication();
    TdmMain store(DatabasePathIn(programDir));
    try {
        PrintCounts(std::cout, UpdateFromFile(store, args[0]));
        return 0;
    } catch (const UpdateImportError& e) {
        std::cout << "stored before the error:\n";
        PrintCounts(std::cout, e.stored);
        std::cerr << "tallyhoop-cli import-update: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TH_CLI_COMMAND(import_update, "import-update", "import-update FILE [--program-dir DIR]",
               ImportUpdate);

} // namespace th::cli
