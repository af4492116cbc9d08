// The game-folder reader on damaged folders: the input is cut at "\n--\n" into the seven files
// (general, rosters, time-outs, events, not-sent). Reading either succeeds or raises FileError.
#include "common/SaveFile.h"
#include "console/HeadlessConsole.h"
#include "fuzz/Scratch.h"
#include "gamefiles/core/GameFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace th;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path dir = fuzz::ScratchFolder("folder");
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path& dir = Folder();
    for (const auto& e : fs::directory_iterator(dir))
        fs::remove_all(e.path());
    const GameFileNames names = GameFilesOf("FZ1");
    size_t at = 0;
    for (const std::string* name : names.All()) {
        const size_t cut = input.find("\n--\n", at);
        const std::string part =
            input.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        if (part != "-") // "-" leaves the file out
            std::ofstream(dir / *name, std::ios::binary) << part;
        if (cut == std::string::npos)
            break;
        at = cut + 4;
    }
    try {
        TGame game;
        THeadlessConsole console(game);
        LoadGameInto(game, dir);
        // What was read is saved and read back again.
        SaveGame(game, dir);
        TGame again;
        THeadlessConsole console2(again);
        LoadGameInto(again, dir);
    } catch (const FileError&) {
    }
    return 0;
}
