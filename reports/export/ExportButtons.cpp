#include "reports/export/ExportButtons.h"

namespace th {

namespace fs = std::filesystem;

TExportResult TExportButtons::Run(TExportKind kind,
                                  const std::function<std::optional<fs::path>()>& askFile,
                                  const std::function<TExportResult(const fs::path&)>& write,
                                  bool* written) {
    if (written)
        *written = false;
    struct Running {
        TExportButtons& b;
        ~Running() { b.running_ = false; }
    } guard{*this};
    running_ = true;
    kind_ = kind;
    const std::optional<fs::path> file = askFile();
    if (!file || file->empty())
        return {};
    TExportResult result = write(WithXlsxSuffix(*file));
    if (written)
        *written = result.Ok;
    return result;
}

fs::path WithXlsxSuffix(const fs::path& chosen) {
    if (chosen.has_extension())
        return chosen;
    fs::path out = chosen;
    out += ".";
    out += kXlsxSuffix;
    return out;
}

} // namespace th
