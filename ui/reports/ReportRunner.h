#pragma once

#include "reports/PrintDialogPresenter.h"
#include "reports/ReportEnvironment.h"

#include <QPrintPreviewDialog>
#include <array>
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace th {
class TGame;
}

namespace th::ui {
class WindowServices;
}

namespace th::reports {

struct TReportDocument;

// The preview of a document on a printer set up for it (object name "ReportPreview"); the user
// prints from there.
class TReportPreview : public QPrintPreviewDialog {
public:
    TReportPreview(const TReportDocument& doc, QPrinter& printer, QWidget* parent);
    const TReportDocument& Document() const { return doc_; }

private:
    const TReportDocument& doc_;
};

// Runs the preview of a document modally through the window services.
void PreviewDocument(const TReportDocument& doc, ui::WindowServices& windows, QWidget* parent);

// Runs reports of a game in the window: preview (modal, printing from there) or straight to
// the default printer. One report at a time; it returns when the report is done.
class TReportRunner {
public:
    TReportRunner(const TGame& game, TReportEnvironment env, ui::WindowServices& windows,
                  QWidget* parent);

    void Run(const TReportJob& job);
    void RunQuarters(const std::array<bool, 5>& periods);
    // Modal preview of a document; the user prints from there.
    void Preview(const TReportDocument& doc);
    void Print(const TReportDocument& doc);
    const TReportEnvironment& Environment() const { return env_; }
    ui::WindowServices& Windows() const { return windows_; }
    // Notices (missing pictures) and print failures, one box each.
    void Tell(const std::string& text) const;

    // When set, what goes to the printer goes into numbered PDF files in this folder instead.
    std::string PrintFolder;

    // Notices told, then previewed or printed.
    void Show(const TReportDocument& doc, bool preview);

private:
    const TGame& game_;
    TReportEnvironment env_;
    ui::WindowServices& windows_;
    QWidget* parent_;
};

// The roster presentation dialog of the game; OK stores the players' notes in the game and
// previews the sheet.
void RunRosterPresentation(TGame& game, TReportRunner& runner, QWidget* parent,
                           const std::function<void(QWidget*)>& translateForm = {});

// The print dialog's actions wired to a runner; the quarter choice opens the quarter dialog and,
// given the game to write the notes into, the roster choice the roster presentation.
TPrintDialogActions RunnerActions(TReportRunner& runner, QWidget* parent,
                                  std::function<void(QWidget*)> translateForm = {},
                                  TGame* rosterGame = nullptr);

} // namespace th::reports
