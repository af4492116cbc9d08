#pragma once

#include "reports/PrintDialogPresenter.h"
#include "reports/export/ExportEnvironment.h"

class QString;
class QWidget;

namespace th::ui {
class WindowServices;
}

namespace th::reports {

// A save dialog (object name "SaveFileDialog") run through `windows`; the chosen file, or
// empty when cancelled.
QString AskSaveFile(ui::WindowServices& windows, QWidget* parent, const QString& title,
                    const QString& proposed, const QString& filter);

// The print dialog's "Excel export" and "FIBA export" wired to the spreadsheet exports: a save
// dialog for an .xlsx file, then the workbook from the installation's template. An export that
// fails says why and leaves the dialog open. The save dialog and the boxes go through `windows`.
void WireExports(TPrintDialogActions& actions, const TGame& game, TExportEnvironment env,
                 ui::WindowServices& windows, QWidget* parent);

} // namespace th::reports
