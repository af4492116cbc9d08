#pragma once

// The print dialog's rules for its two export buttons: which buttons are usable while an export
// runs, when "FIBA export" is shown, and the run itself (file name asked, nothing written when
// the dialog is cancelled, buttons enabled again afterwards whatever happened).

#include "reports/export/SpreadsheetExport.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace th {

enum class TExportKind { BoxScore, LeagueFormat };

class TExportButtons {
public:
    explicit TExportButtons(bool fibaExportSetting) : fibaVisible_(fibaExportSetting) {}

    bool FibaVisible() const { return fibaVisible_; } // bbFibaExport
    bool ExcelEnabled() const { return !running_; }   // bbExcelExport
    bool FibaEnabled() const { return !running_; }
    // The league export also holds OK and Cancel while it runs.
    bool OkEnabled() const { return !(running_ && kind_ == TExportKind::LeagueFormat); }
    bool CancelEnabled() const { return OkEnabled(); }
    bool Running() const { return running_; }

    // Asks for the file (empty: cancelled), then writes it. The result is Ok and nothing is
    // written when the user cancelled; `written` tells whether a file was made.
    TExportResult Run(TExportKind kind,
                      const std::function<std::optional<std::filesystem::path>()>& askFile,
                      const std::function<TExportResult(const std::filesystem::path&)>& write,
                      bool* written = nullptr);

private:
    bool fibaVisible_;
    bool running_ = false;
    TExportKind kind_ = TExportKind::BoxScore;
};

// The chosen name with ".xlsx" added when it has no extension (as a save dialog's default
// suffix does).
std::filesystem::path WithXlsxSuffix(const std::filesystem::path& chosen);

// The file name the save dialog proposes: both teams and the game's date ("Lions - Tigers
// 2026.12.13.xlsx"), " FIBA" added for the league format, the game code when the teams have no
// names. Characters a file name cannot hold become "_".
std::string ProposedFileName(const TGame& game, TExportKind kind);

// What confirms a written workbook: the translated "Workbook written:" and the file, then the
// warning of what did not fit.
std::string WrittenText(const std::filesystem::path& file, const TExportResult& result,
                        const TTranslateFn& translate);

} // namespace th
