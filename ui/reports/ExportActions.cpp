/*
 * `AskSaveFile` builds a save-mode file dialog, runs it through `WindowServices` and returns the
 * first chosen file, or an empty string. `WireExports` fills the print dialog's two export actions
 * with copies of one closure, which share a single `TExportButtons`. Each run proposes a file in
 * the Documents folder, and `TExportButtons::Run` drives the asking and writing through the `ask`
 * and `write` callbacks. It then shows either the error or where the workbook was written.
 */
#include "ui/reports/ExportActions.h"

#include "reports/export/ExportButtons.h"
#include "ui/main/WindowServices.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <memory>

namespace th::reports {

QString AskSaveFile(ui::WindowServices& windows, QWidget* parent, const QString& title,
                    const QString& proposed, const QString& filter) {
    // As QFileDialog::getSaveFileName builds it, run through the services.
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setObjectName("SaveFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Anything but `Accepted` returns an empty string, which callers treat as cancel.
    if (windows.RunDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void WireExports(TPrintDialogActions& actions, const TGame& game, TExportEnvironment env,
                 ui::WindowServices& windows, QWidget* parent) {
    auto buttons = std::make_shared<TExportButtons>(env.FibaExport);
    // `game` and `windows` are captured by reference, so both must outlive the actions.
    auto run = [buttons, &game, env, &windows, parent](TExportKind kind) {
        const auto ask = [&windows, parent, &game, kind]() -> std::optional<std::filesystem::path> {
            const QString proposed =
                QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                    .filePath(QString::fromStdString(ProposedFileName(game, kind)));
            const QString name = AskSaveFile(windows, parent, QObject::tr("Excel export"), proposed,
                                             "Excel workbook (*.xlsx)");
            if (name.isEmpty())
                return std::nullopt;
            std::filesystem::path file = name.toStdString();
            // A name without the extension gets it added; for example, "box" becomes "box.xlsx".
            if (file.extension() != ".xlsx")
                file += ".xlsx";
            return file;
        };
        std::filesystem::path writtenTo;
        // Records the path actually handed to the export, so the success message names that file.
        const auto write = [&game, &env, kind, &writtenTo](const std::filesystem::path& file) {
            writtenTo = file;
            return kind == TExportKind::BoxScore
                       ? ExportBoxScore(game, env.Translate, env.BoxScoreTemplate, file)
                       : ExportLeagueFormat(game, env.FibaTemplate, file);
        };
        // The information box appears only when `Run` reports a written file. The action returns
        // true only when a file was written and the result is Ok.
        bool written = false;
        const TExportResult r = buttons->Run(kind, ask, write, &written);
        if (!r.Ok)
            windows.ShowWarning(parent, QObject::tr("Stats"), QString::fromStdString(r.Error));
        else if (written)
            windows.ShowInformation(
                parent, QObject::tr("Stats"),
                QString::fromStdString(WrittenText(writtenTo, r, env.Translate)));
        return written && r.Ok;
    };
    actions.ExcelExport = [run] { return run(TExportKind::BoxScore); };
    actions.FibaExport = [run] { return run(TExportKind::LeagueFormat); };
}

} // namespace th::reports
