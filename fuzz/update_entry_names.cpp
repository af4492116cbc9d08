// The update archive's entry-name check: a name it accepts never leaves the folder.
#include "updater/UpdateArchive.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!th::IsSafeEntryName(name))
        return 0;
    const std::filesystem::path p = std::filesystem::path("/base") / std::string(name);
    const std::filesystem::path normal = p.lexically_normal();
    if (normal.string().rfind("/base/", 0) != 0 && normal != "/base")
        std::abort();
    return 0;
}
