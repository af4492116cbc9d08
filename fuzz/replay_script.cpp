// The replay script reader on arbitrary lines, without an installation folder: a script plays
// to its end or stops at a bad line with its message, never a crash. Every input starts from an
// empty game folder.
#include "cli/ReplaySession.h"
#include "fuzz/Scratch.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

using namespace th;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path dir = fuzz::ScratchFolder("replay");
    return dir;
}

// A "wait" of up to a day is a valid line that ticks the console's timers every 100 ms; inputs
// that wait more than an hour in all are left out so the run looks for faults, not slowness.
bool WaitsLong(const std::string& script) {
    double seconds = 0;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object())
            continue;
        const auto op = j.find("op");
        const auto s = j.find("seconds");
        if (op != j.end() && *op == "wait" && s != j.end() && s->is_number())
            seconds += s->get<double>();
    }
    return seconds > 3600;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (WaitsLong(script))
        return -1;
    for (const auto& e : fs::directory_iterator(Folder()))
        fs::remove_all(e.path());
    cli::ReplaySession session(Folder(), std::string("20270102183000"), std::nullopt);
    for (const auto& setup : cli::ReplaySetups())
        setup(session);
    std::istringstream in(script);
    std::ostringstream err;
    (void)cli::RunReplayLines(session, in, err);
    return 0;
}
