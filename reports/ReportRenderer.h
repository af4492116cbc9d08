#pragma once

#include "reports/ReportDocument.h"

#include <QString>
#include <filesystem>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace th::reports {

// The report font: Verdana where installed, otherwise DejaVu Sans (same metrics class, and it
// covers Hungarian and Hebrew).
QString ReportFontFamily();

// Point size at which `text` fits a box `widthMm` wide and `heightMm` high (several lines
// when it holds line breaks), at most `pointSize`.
double FittingPointSize(const QString& text, double pointSize, bool bold, double widthMm,
                        double heightMm);

// Paints every page of the document `copies` times onto a device that the painter is already
// open on; `device` starts the next pages.
void RenderReport(const TReportDocument& doc, QPainter& painter, QPagedPaintDevice& device,
                  int copies = 1);

// Writes one copy of the document as PDF (atomically). Throws th::FileError naming the file.
void WriteReportPdf(const TReportDocument& doc, const std::filesystem::path& file);

// Sets the printer up for the document (page size, orientation, copies, title) and prints it.
// Returns false when the printer could not be started.
bool PrintReport(const TReportDocument& doc, QPrinter& printer);

} // namespace th::reports
