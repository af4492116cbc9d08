/*
 * Turns a game into report documents and sends each one either to a modal preview or to the
 * printer, showing every notice of the document in its own information box first. Run builds a
 * document for a job and gives it the job's copy count, RunQuarters builds one for the ticked
 * periods, and both pass through Show. RunnerActions wires these into the print dialog's actions,
 * opening the quarter and roster dialogs modally before their reports run.
 */
#include "ui/reports/ReportRunner.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "ui/main/WindowServices.h"
#include "ui/reports/QuartersDialog.h"
#include "ui/reports/RosterPresentationDialog.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cstdio>
#include <filesystem>

namespace th::reports {

TReportRunner::TReportRunner(const TGame& game, TReportEnvironment env, ui::WindowServices& windows,
                             QWidget* parent)
    : game_(game), env_(std::move(env)), windows_(windows), parent_(parent) {}

void TReportRunner::Run(const TReportJob& job) {
    TReportDocument doc = MakeReportWith(game_, job.Kind, env_, job.Options);
    // The job's copy count replaces the document's; both the preview's printer and printing read
    // it from the document.
    doc.Copies = job.Copies;
    Show(doc, job.Preview);
}

void TReportRunner::RunQuarters(const std::array<bool, 5>& periods) {
    // Quarter reports always open in the preview.
    Show(MakeReport(game_, TReportKind::Quarters, env_, periods), true);
}

void TReportRunner::Tell(const std::string& text) const {
    windows_.ShowInformation(parent_, QObject::tr("Stats"), QString::fromStdString(text));
}

void TReportRunner::Show(const TReportDocument& doc, bool preview) {
    for (const std::string& notice : doc.Notices)
        Tell(notice);
    if (preview)
        Preview(doc);
    else
        Print(doc);
}

void TReportRunner::Preview(const TReportDocument& doc) {
    PreviewDocument(doc, windows_, parent_);
}

TReportPreview::TReportPreview(const TReportDocument& doc, QPrinter& printer, QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), doc_(doc) {
    setObjectName("ReportPreview");
    setWindowTitle(doc.Title);
    resize(1100, 800);
    // The preview asks for pages whenever it needs them; each request renders the whole document
    // again onto the printer it passes.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        RenderReport(doc_, painter, *target, 1);
    });
}

void PreviewDocument(const TReportDocument& doc, ui::WindowServices& windows, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.Title);
    // A4 in the document's orientation with zero margins; full-page mode lets rendering use the
    // whole sheet.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.Orientation, QMarginsF()));
    printer.setFullPage(true);
    printer.setCopyCount(doc.Copies); // the print dialog of the preview offers them
    // The dialog keeps a reference to doc, which outlives it because the dialog ends within this
    // function.
    TReportPreview dialog(doc, printer, parent);
    windows.RunDialog(dialog);
}

void TReportRunner::Print(const TReportDocument& doc) {
    QPrinter printer(QPrinter::HighResolution);
    // With no folder set, the printer stays as QPrinter sets it up by default.
    if (!PrintFolder.empty()) {
        // Numbered in the order printed, across every runner of the program.
        static int printed = 0;
        char name[32];
        std::snprintf(name, sizeof name, "print-%03d.pdf", ++printed);
        std::error_code ec;
        // Errors in creating the folder are dropped here and not shown.
        std::filesystem::create_directories(PrintFolder, ec);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QString::fromStdString((std::filesystem::path(PrintFolder) / name).string()));
    }
    // A false return from PrintReport gets one information box.
    if (!PrintReport(doc, printer))
        Tell("The report could not be printed: no printer is ready.");
}

void RunRosterPresentation(TGame& game, TReportRunner& runner, QWidget* parent,
                           const std::function<void(QWidget*)>& translateForm) {
    // The dialog writes its notes into the game through this object.
    TRosterPresentation rosters(game);
    TfrmRosterPresentation dialog(rosters, parent);
    if (translateForm)
        translateForm(&dialog);
    // On Cancel no notes are applied and nothing is shown; on OK the sheet is built and previewed.
    if (runner.Windows().RunDialog(dialog) == QDialog::Accepted)
        runner.Show(BuildRosterPresentation(rosters, runner.Environment()), true);
}

TPrintDialogActions RunnerActions(TReportRunner& runner, QWidget* parent,
                                  std::function<void(QWidget*)> translateForm, TGame* rosterGame) {
    TPrintDialogActions a;
    // Every action captures the runner by reference, so the runner must outlive the returned
    // actions.
    a.RunReport = [&runner](const TReportJob& job) { runner.Run(job); };
    a.OpenQuarters = [&runner, parent, translateForm] {
        TfrmQuarters dialog(parent);
        if (translateForm)
            translateForm(&dialog);
        if (runner.Windows().RunDialog(dialog) == QDialog::Accepted)
            runner.RunQuarters(dialog.Periods());
    };
    // Without a game, OpenRosterPresentation stays empty.
    if (rosterGame)
        a.OpenRosterPresentation = [rosterGame, &runner, parent, translateForm] {
            RunRosterPresentation(*rosterGame, runner, parent, translateForm);
        };
    a.Message = [&runner](const std::string& text) { runner.Tell(text); };
    return a;
}

} // namespace th::reports
