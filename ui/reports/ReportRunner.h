#pragma once

#include "reports/PrintDialogPresenter.h"
#include "reports/ReportEnvironment.h"

#include <array>
#include <functional>

class QWidget;

namespace th {
class TGame;
}

namespace th::reports {

struct TReportDocument;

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

    // Told about notices (missing pictures) and print failures, one line each.
    std::function<void(const std::string&)> Message;
    // Replaces the modal preview, for tests: receives the document instead.
    std::function<void(const TReportDocument&, bool preview)> Sink;

private:
    void Show(const TReportDocument& doc, bool preview);

    const TGame& game_;
    TReportEnvironment env_;
    QWidget* parent_;
};

// The print dialog's actions wired to a runner; the quarter choice opens the quarter dialog.
TPrintDialogActions RunnerActions(TReportRunner& runner, QWidget* parent,
                                  std::function<void(QWidget*)> translateForm = {});

} // namespace th::reports
