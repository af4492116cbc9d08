#include "ui/reports/ExportActions.h"

#include "reports/export/ExportButtons.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <memory>

namespace th::reports {

void WireExports(TPrintDialogActions& actions, const TGame& game, TExportEnvironment env,
                 QWidget* parent) {
    auto buttons = std::make_shared<TExportButtons>(env.FibaExport);
    auto run = [buttons, &game, env, parent](TExportKind kind) {
        const auto ask = [parent, &game, kind]() -> std::optional<std::filesystem::path> {
            const QString proposed =
                QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                    .filePath(QString::fromStdString(ProposedFileName(game, kind)));
            const QString name = QFileDialog::getSaveFileName(parent, QObject::tr("Excel export"),
                                                              proposed, "Excel workbook (*.xlsx)");
            if (name.isEmpty())
                return std::nullopt;
            std::filesystem::path file = name.toStdString();
            if (file.extension() != ".xlsx")
                file += ".xlsx";
            return file;
        };
        std::filesystem::path writtenTo;
        const auto write = [&game, &env, kind, &writtenTo](const std::filesystem::path& file) {
            writtenTo = file;
            return kind == TExportKind::BoxScore
                       ? ExportBoxScore(game, env.Translate, env.BoxScoreTemplate, file)
                       : ExportLeagueFormat(game, env.FibaTemplate, file);
        };
        bool written = false;
        const TExportResult r = buttons->Run(kind, ask, write, &written);
        if (!r.Ok)
            QMessageBox::warning(parent, QObject::tr("Stats"), QString::fromStdString(r.Error));
        else if (written)
            QMessageBox::information(
                parent, QObject::tr("Stats"),
                QString::fromStdString(WrittenText(writtenTo, r, env.Translate)));
        return written && r.Ok;
    };
    actions.ExcelExport = [run] { return run(TExportKind::BoxScore); };
    actions.FibaExport = [run] { return run(TExportKind::LeagueFormat); };
}

} // namespace th::reports
