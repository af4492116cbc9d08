/*
 * Plays a replay script into one game folder. RunReplayScript opens the file and RunReplayLines
 * reads it line by line: it parses each line as JSON, looks up the "op" in the registry that other
 * files fill from their static initializers, runs it against the ReplaySession, and then makes
 * sure the folder was saved. The session owns the folder lock, the optional application object,
 * the game and its headless console, and it wires the game's SaveGame hook back to Save so the
 * saves counter shows whether an op already saved. The field readers turn a malformed field into a
 * ReplayError, which the loop reports with the line number.
 */
#include "cli/ReplaySession.h"

#include "cli/DataCommandSupport.h"
#include "gamefiles/core/GameFolder.h"

#include <fstream>
#include <iostream>
#include <limits>
#include <ostream>

namespace th::cli {

namespace {

// Ops register from other files' static initializers, which may run before this file's globals are
// built; a function-local static is built on first use, so it is ready whatever the order.
std::map<std::string, ReplayOp>& OpRegistry() {
    static std::map<std::string, ReplayOp> ops;
    return ops;
}

std::vector<ReplaySetup>& SetupRegistry() {
    static std::vector<ReplaySetup> setups;
    return setups;
}

// A field given as JSON null counts as absent, so optional readers return their default for it and
// required ones report it missing.
const nlohmann::json* Find(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Only integer JSON numbers are taken: 3.0 is a float and is refused, and so is 3000000000, which
// is outside the int32 range.
int32_t AsInt(const nlohmann::json& v, const char* name) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(n);
    }
    throw ReplayError(std::string("field \"") + name + "\" must be a whole number, not " +
                      v.dump());
}

} // namespace

ReplaySession::ReplaySession(std::filesystem::path dir, std::optional<std::string> fixedNow,
                             std::optional<std::filesystem::path> program)
    : gameDir(std::move(dir)), now(std::move(fixedNow)), programDir(std::move(program)) {
    // The lock is taken before anything else is built, so a locked folder throws before a game or
    // application exists.
    folderLock = std::make_unique<GameFolderLock>(gameDir, "tallyhoop-cli replay");
    if (programDir) {
        // The Qt application object is created before the application object that uses it and,
        // being declared earlier, is destroyed after it.
        qt = EnsureQtApplication();
        app = std::make_unique<TTallyhoopApplication>();
        ApplicationOptions options;
        options.programDir = *programDir;
        options.dataDir = *programDir;
        options.hooks.ReportFileProblem = [](const std::string& message) {
            std::cerr << "tallyhoop-cli replay: " << message << "\n";
        };
        app->Initialize(options);
        // What the new-game wizard does: the reference lists, the proposed quarter length.
        app->LoadGameDataLists();
        // The game is taken out of the application, while dumps keeps pointing into the
        // application, which the session keeps alive.
        game = app->TakeGame();
        dumps = &app->Dumps();
        game->SetGameLength(game->Settings.GAMELENGTH);
    } else {
        // No installation: no reference lists.
        game = std::make_unique<TGame>();
        ApplyDefenseModes(*game, {});
    }
    // The console needs the game, so it is built after it; the destructor resets it first.
    console = std::make_unique<THeadlessConsole>(*game);
    if (now) {
        const std::string stamp = *now;
        // The stamp is copied into the lambda, so the hook does not depend on the session's
        // optional.
        game->Services.Now = [stamp] { return stamp; };
    }
    // The recorder saves after every input that passed its gate.
    game->Services.SaveGame = [this](TGame&) { Save(); };
}

// The console goes before the game it is attached to. The game goes before the application, whose
// dump writers are then abandoned while the application still exists. The folder lock is released
// last, when the members are destroyed.
ReplaySession::~ReplaySession() {
    console.reset();
    game.reset();
    // The replay leaves the game's side files in place, whatever the settings say.
    if (dumps)
        dumps->Abandon();
}

// Before a "game" op sets the code, saving is a no-op and saves stays unchanged.
void ReplaySession::Save() {
    if (game->GameCode.empty())
        return;
    SaveGame(*game, gameDir);
    ++saves;
}

TTeam& ReplaySession::Team(int32_t side) {
    if (side == 1)
        return game->Home();
    if (side == 2)
        return game->Away();
    throw ReplayError("side must be 1 (home) or 2 (away), not " + std::to_string(side));
}

void ReplaySession::RequireGame() const {
    if (game->GameCode.empty())
        throw ReplayError("no game yet: a \"game\" line with the game code must come first");
}

// map::operator[] overwrites, so a second registration under the same name replaces the first.
bool RegisterReplayOp(std::string name, ReplayOp op) {
    OpRegistry()[std::move(name)] = std::move(op);
    return true;
}

bool RegisterReplaySetup(ReplaySetup setup) {
    SetupRegistry().push_back(std::move(setup));
    return true;
}

const std::map<std::string, ReplayOp>& ReplayOps() {
    return OpRegistry();
}

const std::vector<ReplaySetup>& ReplaySetups() {
    return SetupRegistry();
}

// "op" is always accepted, so an empty list allows only the op name itself; any other key throws
// with the op's name in the message.
void CheckFields(const nlohmann::json& j, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "op")
            continue;
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (!known)
            throw ReplayError("unknown field \"" + it.key() + "\" for op \"" +
                              j.value("op", std::string()) + "\"");
    }
}

int32_t IntField(const nlohmann::json& j, const char* name) {
    const auto* v = Find(j, name);
    if (!v)
        throw ReplayError(std::string("missing field \"") + name + "\"");
    return AsInt(*v, name);
}

std::optional<int32_t> OptIntField(const nlohmann::json& j, const char* name) {
    const auto* v = Find(j, name);
    if (!v)
        return std::nullopt;
    return AsInt(*v, name);
}

std::string StringField(const nlohmann::json& j, const char* name) {
    auto s = OptStringField(j, name);
    if (!s)
        throw ReplayError(std::string("missing field \"") + name + "\"");
    return *s;
}

std::optional<std::string> OptStringField(const nlohmann::json& j, const char* name) {
    const auto* v = Find(j, name);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw ReplayError(std::string("field \"") + name + "\" must be a text, not " + v->dump());
    return v->get<std::string>();
}

// `dflt` applies both when the field is missing and when it is null.
bool BoolField(const nlohmann::json& j, const char* name, bool dflt) {
    const auto* v = Find(j, name);
    if (!v)
        return dflt;
    if (!v->is_boolean())
        throw ReplayError(std::string("field \"") + name + "\" must be true or false, not " +
                          v->dump());
    return v->get<bool>();
}

int32_t SideField(const nlohmann::json& j) {
    const int32_t side = IntField(j, "side");
    if (side != 1 && side != 2)
        throw ReplayError("field \"side\" must be 1 (home) or 2 (away), not " +
                          std::to_string(side));
    return side;
}

int RunReplayScript(ReplaySession& session, const std::filesystem::path& script,
                    std::ostream& err) {
    // The error_code overload keeps a missing path from throwing here; the open below then reports
    // it.
    std::error_code ec;
    if (std::filesystem::is_directory(script, ec)) {
        err << script.string() << ": this is a folder, not a script\n";
        return 2;
    }
    // Binary mode keeps a trailing '\r' on each line, which RunReplayLines strips, so CRLF scripts
    // read the same way on every platform.
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        err << script.string() << ": cannot open the script\n";
        return 2;
    }
    return RunReplayLines(session, in, err);
}

int RunReplayLines(ReplaySession& session, std::istream& in, std::ostream& err) {
    std::string text;
    // Blank and '#' lines are counted too, so a reported line number matches the line in the file.
    size_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t first = text.find_first_not_of(" \t");
        // A line that is empty or holds only spaces and tabs is skipped, and so is one whose first
        // visible character is '#'.
        if (first == std::string::npos || text[first] == '#')
            continue;
        // The line number is set before the op runs, so an op can read which line it is playing.
        session.line = number;
        try {
            // The JSON reader would stop at the byte and drop the rest of the line unseen.
            if (const size_t nul = text.find('\0'); nul != std::string::npos)
                throw ReplayError("a NUL byte at column " + std::to_string(nul + 1));
            const auto j = nlohmann::json::parse(text);
            if (!j.is_object())
                throw ReplayError("a line must be one JSON object");
            const auto op = j.find("op");
            if (op == j.end() || !op->is_string())
                throw ReplayError("the object has no text field \"op\"");
            const auto it = ReplayOps().find(op->get<std::string>());
            if (it == ReplayOps().end())
                throw ReplayError("unknown op \"" + op->get<std::string>() + "\"");
            // Each save through the SaveGame hook bumps `saves`; if the count is unchanged after
            // the op, nothing saved it.
            const size_t savesBefore = session.saves;
            it->second(session, j);
            // Inputs the recorder did not save (setup, game end...) are saved here, so the
            // folder always holds the state after the last good line.
            if (session.saves == savesBefore)
                session.Save();
        } catch (const ReplayError& e) {
            // ReplayError derives from std::runtime_error, so it must be caught before
            // std::exception to get status 2 instead of 1.
            err << "line " << number << ": " << e.what() << "\n";
            return 2;
        } catch (const nlohmann::json::exception& e) {
            // This catches parse errors and also type errors raised while an op reads the object;
            // both end with status 2.
            err << "line " << number << ": malformed JSON: " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            err << "line " << number << ": " << e.what() << "\n";
            // Any other failure, for example a failed save, ends with status 1.
            return 1;
        }
    }
    return 0;
}

} // namespace th::cli
