#include "ui/reports/ExportActions.h"

#include "reports/export/ExportButtons.h"

#include <QFileDialog>
#include <QMessageBox>
#include <memory>

namespace th::reports {

void WireExports(TPrintDialogActions& actions, const TGame& game, TExportEnvironment env,
                 QWidget* parent) {
    auto buttons = std::make_shared<TExportButtons>(env.FibaExport);
    auto run = [buttons, &game, env, parent](TExportKind kind) {
        const auto ask = [parent]() -> std::optional<std::filesystem::path> {
            const QString name = QFileDialog::getSaveFileName(parent, QObject::tr("Excel export"),
                                                              QString(), "Excel workbook (*.xlsx)");
            if (name.isEmpty())
                return std::nullopt;
            std::filesystem::path file = name.toStdString();
            if (file.extension() != ".xlsx")
                file += ".xlsx";
            return file;
        };
        const auto write = [&game, &env, kind](const std::filesystem::path& file) {
            return kind == TExportKind::BoxScore
                       ? ExportBoxScore(game, env.Translate, env.BoxScoreTemplate, file)
                       : ExportLeagueFormat(game, env.FibaTemplate, file);
        };
        bool written = false;
        const TExportResult r = buttons->Run(kind, ask, write, &written);
        if (!r.Ok)
            QMessageBox::warning(parent, QObject::tr("Stats"), QString::fromStdString(r.Error));
        else if (!r.Warning.empty())
            QMessageBox::information(parent, QObject::tr("Stats"),
                                     QString::fromStdString(r.Warning));
        return written && r.Ok;
    };
    actions.ExcelExport = [run] { return run(TExportKind::BoxScore); };
    actions.FibaExport = [run] { return run(TExportKind::LeagueFormat); };
}

} // namespace th::reports
