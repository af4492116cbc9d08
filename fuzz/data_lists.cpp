// The reference lists of TallyhoopData.xml on arbitrary text (UTF-8 or declared Windows-1250): a
// document either gives its lists or raises GameDataError.
#include "session/GameDataLists.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)th::ParseGameDataLists(text, "TallyhoopData.xml");
    } catch (const th::GameDataError&) {
    }
    return 0;
}
