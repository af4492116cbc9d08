// The master-data update text on arbitrary bytes, as the server or a file delivers it: each
// league block is stored or refused whole with UpdateImportError, never a crash. One database
// serves the whole run; rows of earlier inputs only make it look like a later update.
#include "data/DataModule.h"
#include "data/UpdateImport.h"
#include "fuzz/Scratch.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace th;
namespace fs = std::filesystem;

namespace {

// Never destroyed: at exit Qt's own globals may go first, and a database closed after them
// crashes in Qt.
QCoreApplication* qtApp = nullptr;
TdmMain* store = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qtApp = new QCoreApplication(*argc, *argv);
    const fs::path dir = fuzz::ScratchPath("update");
    store = new TdmMain(dir / "tallyhoop.sqlite");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        UpdateBytesToUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const int blocks = CountLeagueBlocks(text);
    int done = 0;
    ImportControl control;
    control.afterBlock = [&](int blocksDone, int total) {
        if (total != blocks || blocksDone != ++done)
            std::abort(); // progress must count the blocks CountLeagueBlocks saw
    };
    try {
        (void)ImportUpdateText(*store, text, control);
    } catch (const UpdateImportError&) {
    }
    return 0;
}
