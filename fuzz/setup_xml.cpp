// The update server's setup.xml reply, as the main program and the updater read its version.
#include "net/NetworkStatus.h"
#include "updater/ProgramVersion.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (const auto version = th::SetupXmlVersion(xml))
        (void)th::TProgramVersion::Parse(*version);
    (void)th::TProgramVersion::Parse(xml);
    return 0;
}
