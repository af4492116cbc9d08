#include "ui/reports/ReportRunner.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "ui/reports/QuartersDialog.h"
#include "ui/reports/RosterPresentationDialog.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cstdio>
#include <filesystem>

namespace th::reports {

TReportRunner::TReportRunner(const TGame& game, TReportEnvironment env, QWidget* parent)
    : game_(game), env_(std::move(env)), parent_(parent) {}

void TReportRunner::Run(const TReportJob& job) {
    TReportDocument doc = MakeReportWith(game_, job.Kind, env_, job.Options);
    doc.Copies = job.Copies;
    Show(doc, job.Preview);
}

void TReportRunner::RunQuarters(const std::array<bool, 5>& periods) {
    Show(MakeReport(game_, TReportKind::Quarters, env_, periods), true);
}

void TReportRunner::Show(const TReportDocument& doc, bool preview) {
    if (Message)
        for (const std::string& notice : doc.Notices)
            Message(notice);
    if (Sink) {
        Sink(doc, preview);
        return;
    }
    if (preview)
        Preview(doc);
    else
        Print(doc);
}

void TReportRunner::Preview(const TReportDocument& doc) {
    PreviewDocument(doc, parent_);
}

void PreviewDocument(const TReportDocument& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.Title);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.Orientation, QMarginsF()));
    printer.setFullPage(true);
    printer.setCopyCount(doc.Copies); // the print dialog of the preview offers them
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("ReportPreview");
    dialog.setWindowTitle(doc.Title);
    dialog.resize(1100, 800);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* target) {
                         QPainter painter(target);
                         RenderReport(doc, painter, *target, 1);
                     });
    dialog.exec();
}

void TReportRunner::Print(const TReportDocument& doc) {
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintFolder.empty()) {
        // Numbered in the order printed, across every runner of the program.
        static int printed = 0;
        char name[32];
        std::snprintf(name, sizeof name, "print-%03d.pdf", ++printed);
        std::error_code ec;
        std::filesystem::create_directories(PrintFolder, ec);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QString::fromStdString((std::filesystem::path(PrintFolder) / name).string()));
    }
    if (!PrintReport(doc, printer) && Message)
        Message("The report could not be printed: no printer is ready.");
}

void RunRosterPresentation(TGame& game, TReportRunner& runner, QWidget* parent,
                           const std::function<void(QWidget*)>& translateForm) {
    TRosterPresentation rosters(game);
    TfrmRosterPresentation dialog(rosters, parent);
    if (translateForm)
        translateForm(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        runner.Show(BuildRosterPresentation(rosters, runner.Environment()), true);
}

TPrintDialogActions RunnerActions(TReportRunner& runner, QWidget* parent,
                                  std::function<void(QWidget*)> translateForm, TGame* rosterGame) {
    TPrintDialogActions a;
    a.RunReport = [&runner](const TReportJob& job) { runner.Run(job); };
    a.OpenQuarters = [&runner, parent, translateForm] {
        TfrmQuarters dialog(parent);
        if (translateForm)
            translateForm(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            runner.RunQuarters(dialog.Periods());
    };
    if (rosterGame)
        a.OpenRosterPresentation = [rosterGame, &runner, parent, translateForm] {
            RunRosterPresentation(*rosterGame, runner, parent, translateForm);
        };
    a.Message = [parent](const std::string& text) {
        QMessageBox::information(parent, QObject::tr("Stats"), QString::fromStdString(text));
    };
    runner.Message = a.Message;
    return a;
}

} // namespace th::reports
