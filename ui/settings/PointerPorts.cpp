/*
 * Lists the ports the second pointer can use by looking in the device folder: serial ports under
 * COM names, then USB serial adapters and input-event mice by full path, then the stored setting
 * if it is missing from the list but still valid. PointerPortLabel turns one choice into the text
 * shown for it, naming the device a COM name maps to.
 */
#include "ui/settings/PointerPorts.h"

#include <algorithm>
#include <cctype>

namespace th::ui {

namespace fs = std::filesystem;

namespace {

// Full paths of the entries in dir whose names start with prefix, end with suffix and are longer
// than both together, sorted. A bare "ttyUSB" is skipped, and a missing or unreadable dir gives an
// empty list because the error ends the loop.
std::vector<std::string> Matching(const fs::path& dir, const std::string& prefix,
                                  const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix))
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// "COM" in any letter case followed by one digit from 1 to 8: "com3" matches, while "COM9" and
// "COM10" do not.
bool IsComName(const std::string& text) {
    if (text.size() != 4)
        return false;
    std::string upper = text.substr(0, 3);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "COM" && text[3] >= '1' && text[3] <= '8';
}

} // namespace

std::vector<std::string> PointerPorts(const std::string& current, const fs::path& devRoot) {
    std::vector<std::string> ports;
    std::error_code ec;
    // ttyS0 maps to COM1 and ttyS7 to COM8.
    for (int n = 0; n < 8; ++n)
        if (fs::exists(devRoot / ("ttyS" + std::to_string(n)), ec))
            ports.push_back("COM" + std::to_string(n + 1));
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (auto& p : Matching(devRoot, prefix, ""))
            ports.push_back(std::move(p));
    for (auto& p : Matching(devRoot / "input" / "by-id", "", "-event-mouse"))
        ports.push_back(std::move(p));

    // Compared ignoring case, so a stored "com2" counts as listed when COM2 is present.
    const bool listed = std::any_of(ports.begin(), ports.end(), [&](const std::string& p) {
        return p.size() == current.size() &&
               std::equal(p.begin(), p.end(), current.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) ==
                          std::toupper(static_cast<unsigned char>(b));
               });
    });
    // A COM name is kept even when its device is missing; any other value is kept only if that
    // path exists.
    if (!listed && (IsComName(current) || (!current.empty() && fs::exists(current, ec)))) {
        if (IsComName(current)) {
            // Keep the COM names in their order.
            auto pos = std::find_if(ports.begin(), ports.end(), [&](const std::string& p) {
                // Inserts before the first non-COM entry or the first COM name that sorts after
                // it: with COM1 and COM4 listed, a stored COM3 goes between them.
                return !IsComName(p) || p > current;
            });
            ports.insert(pos, current);
        } else {
            ports.push_back(current);
        }
    }
    return ports;
}

std::string PointerPortLabel(const std::string& port, const std::string& notFound,
                             const fs::path& devRoot) {
    std::error_code ec;
    if (IsComName(port)) {
        // The digit picks the device: "COM3" maps to ttyS2.
        const fs::path device = devRoot / ("ttyS" + std::to_string(port[3] - '1'));
        const bool found = fs::exists(device, ec);
        return port + " (" + device.string() + (found ? "" : ": " + notFound) + ")";
    }
    // A path that exists is shown as it is; otherwise the notFound text is added.
    return fs::exists(port, ec) ? port : port + " (" + notFound + ")";
}

} // namespace th::ui
