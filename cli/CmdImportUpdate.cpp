// tallyhoop-cli import-update: imports a master-data update text into the installation's
// database and prints what it stored.

#include "cli/Command.h"
#include "cli/DataCommandSupport.h"
#include "cli/GameDirCommand.h"
#include "data/DataModule.h"
#include "data/UpdateImport.h"

#include <iostream>

namespace th::cli {

namespace {

// PrintCounts writes one "name: count" line for each of the seven kinds of record. It serves both
// a finished import and the part stored before an error.
void PrintCounts(std::ostream& out, const ImportCounts& c) {
    out << "leagues: " << c.leagues << "\n"
        << "clubs: " << c.clubs << "\n"
        << "league clubs: " << c.leagueClubs << "\n"
        << "players: " << c.players << "\n"
        << "roster rows: " << c.rosterRows << "\n"
        << "games: " << c.games << "\n"
        << "officials: " << c.officials << "\n";
}

int ImportUpdate(const CommandArgs& args) {
    const std::filesystem::path programDir = ExistingProgramDirOf(args);
    // Operand 0 is FILE, the only operand declared below.
    const std::filesystem::path file = args.Operand(0);
    std::error_code ec;
    // The file is checked before the Qt application and the store are opened, so a wrong path
    // fails without touching the database. With the error_code overload, a failing status check
    // counts as "not a regular file" and does not throw.
    if (!std::filesystem::is_regular_file(file, ec))
        throw BadInput("no update file " + file.string());
    // The returned object is kept in app until the import ends.
    auto app = EnsureQtApplication();
    TdmMain store(DatabasePathIn(programDir));
    try {
        // On success the counts go to standard output and the status is 0.
        PrintCounts(std::cout, UpdateFromFile(store, file));
        return 0;
    } catch (const UpdateImportError& e) {
        // The blocks before the bad one stay stored.
        std::cout << "stored before the error:\n";
        // e.stored holds the counts of the blocks kept before the malformed one.
        PrintCounts(std::cout, e.stored);
        // The error is thrown again as BadInput with the same text, so the command still fails
        // after the partial counts are shown.
        throw BadInput(e.what());
    }
}

} // namespace

TH_CLI_COMMAND(
    import_update,
    {.name = "import-update",
     .order = 100,
     .summary = "imports a master-data update text into the installation's database",
     .description = "Imports a master-data update text (the server's update format: league "
                    "blocks ended by ####; UTF-8 or Windows-1250) into the installation's "
                    "database Datastore/Tallyhoop.sqlite, created when missing, and prints what "
                    "it stored. A malformed league block stores nothing of itself; the blocks "
                    "before it stay stored.",
     .operands = {{"FILE", "the update text"}},
     .options = {ProgramDirOption()},
     .run = ImportUpdate});

} // namespace th::cli
