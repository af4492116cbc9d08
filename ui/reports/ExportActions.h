#pragma once

#include "reports/PrintDialogPresenter.h"
#include "reports/export/ExportEnvironment.h"

class QWidget;

namespace th::reports {

// The print dialog's "Excel export" and "FIBA export" wired to the spreadsheet exports: a save
// dialog for an .xlsx file, then the workbook from the installation's template. An export that
// fails says why and leaves the dialog open.
void WireExports(TPrintDialogActions& actions, const TGame& game, TExportEnvironment env,
                 QWidget* parent);

} // namespace th::reports
