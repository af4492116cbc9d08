#pragma once

#include "reports/PrintDialogPresenter.h"
#include "reports/ReportEnvironment.h"

#include <array>
#include <functional>
#include <string>

class QWidget;

namespace th {
class TGame;
}

namespace th::reports {

struct TReportDocument;

// Modal preview of a document; the user prints from there.
void PreviewDocument(const TReportDocument& doc, QWidget* parent);

// Runs reports of a game in the window: preview (modal, printing from there) or straight to
// the default printer. One report at a time; it returns when the report is done.
class TReportRunner {
public:
    TReportRunner(const TGame& game, TReportEnvironment env, QWidget* parent);

    void Run(const TReportJob& job);
    void RunQuarters(const std::array<bool, 5>& periods);
    // Modal preview of a document; the user prints from there.
    void Preview(const TReportDocument& doc);
    void Print(const TReportDocument& doc);
    const TReportEnvironment& Environment() const { return env_; }

    // Told about notices (missing pictures) and print failures, one line each.
    std::function<void(const std::string&)> Message;
    // When set, what goes to the printer goes into numbered PDF files in this folder instead.
    std::string PrintFolder;
    // Replaces the modal preview, for tests: receives the document instead.
    std::function<void(const TReportDocument&, bool preview)> Sink;

    // Notices told, then previewed or printed (or handed to the sink).
    void Show(const TReportDocument& doc, bool preview);

private:
    const TGame& game_;
    TReportEnvironment env_;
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
