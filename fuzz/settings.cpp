// The settings file reader on arbitrary text: every key gets a value of its kind, and the
// quarter length stays one that a game folder can hold.
#include "common/IniFile.h"
#include "config/Properties.h"
#include "fuzz/Scratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace th;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)IniFile::Parse(text);
    static const fs::path file = fuzz::ScratchPath("settings.ini");
    std::ofstream(file, std::ios::binary) << text;
    TfrmProperties p;
    p.Load(file, "0");
    if (!IsQuarterLength(p.GameLength) || !IsQuarterLength(p.ToGameSettings().GAMELENGTH))
        std::abort();
    return 0;
}
