// The settings file reader on arbitrary text: every key gets a value of its kind, and the
// quarter length stays one that a game folder can hold.
#include "common/IniFile.h"
#include "config/Properties.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace th;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)IniFile::Parse(text);
    static const fs::path file =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("th_fuzz_settings_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(file, std::ios::binary) << text;
    TfrmProperties p;
    p.Load(file, "0");
    if (!IsQuarterLength(p.GameLength) || !IsQuarterLength(p.ToGameSettings().GAMELENGTH))
        std::abort();
    return 0;
}
