/*
 * Runs an export through two callbacks, the file question and the writer, and builds the proposed
 * file name, the default suffix and the confirmation text. Run sets running_ and kind_, which the
 * button getters read, and a scope guard clears running_ on every exit, including an exception
 * from either callback. written is cleared first, so it stays false on cancel or throw.
 */
#include "reports/export/ExportButtons.h"

#include "model/Game.h"

#include <string_view>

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
    // A missing or empty path is a cancel: the default result, Ok with no error, comes back and
    // write is never called.
    if (!file || file->empty())
        return {};
    TExportResult result = write(WithXlsxSuffix(*file));
    if (written)
        *written = result.Ok;
    return result;
}

std::string ProposedFileName(const TGame& game, TExportKind kind) {
    const std::string& home = game.Home().Record.EgyesuletNev;
    const std::string& away = game.Away().Record.EgyesuletNev;
    // Example: home "Lions" and no away name give "Lions - "; the game code is used only when both
    // names are empty.
    std::string name = home.empty() && away.empty() ? game.GameCode : home + " - " + away;
    if (!game.Date.empty())
        name += (name.empty() ? "" : " ") + game.Date;
    if (kind == TExportKind::LeagueFormat)
        name += " FIBA";
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    // An empty name, or one of only spaces and dots, is replaced so the file keeps a usable stem.
    if (name.empty() || name.find_first_not_of(" .") == std::string::npos)
        name = "Tallyhoop";
    return name + "." + kXlsxSuffix;
}

std::string WrittenText(const fs::path& file, const TExportResult& result,
                        const TTranslateFn& translate) {
    std::string text = (translate ? translate("Workbook written:") : "Workbook written:");
    text.append("\n").append(file.string());
    if (!result.Warning.empty())
        text.append("\n\n").append(result.Warning);
    return text;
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
