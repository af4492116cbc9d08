/*
 * Lays out report bands one cell and line at a time, and splits a document's body bands into
 * pages. Cells and lines are appended in call order, and the renderer paints each kind in that
 * order. Paginate fills each page's room with whole bands, top to bottom, and never splits a band.
 */
#include "reports/ReportDocument.h"

#include <algorithm>

namespace th::reports {

TCell& TBand::Text(double x, double w, const QString& text, double pt, Qt::Alignment align,
                   bool bold) {
    // The box spans the band's full height from its top, so the default vertical centring centres
    // the text in the row.
    return TextAt(QRectF(x, 0, w, Height), text, pt, align, bold);
}

TCell& TBand::TextAt(const QRectF& box, const QString& text, double pt, Qt::Alignment align,
                     bool bold) {
    TCell c;
    c.Box = box;
    c.Text = text;
    c.PointSize = pt;
    c.Align = align;
    c.Bold = bold;
    Cells.push_back(std::move(c));
    // The reference lets callers set Tag or Frame. It is invalidated by the next push into Cells.
    return Cells.back();
}

void TBand::HLine(double x1, double x2, double y, double width) {
    Lines.push_back({QPointF(x1, y), QPointF(x2, y), width});
}

double TReportDocument::PageWidthMm() const {
    return Orientation == QPageLayout::Landscape ? 297.0 : 210.0;
}

double TReportDocument::PageHeightMm() const {
    return Orientation == QPageLayout::Landscape ? 210.0 : 297.0;
}

void TReportDocument::Notice(const std::string& text) {
    // Linear search. The first occurrence is kept and exact duplicates are dropped.
    if (std::find(Notices.begin(), Notices.end(), text) == Notices.end())
        Notices.push_back(text);
}

std::vector<std::vector<const TBand*>> Paginate(const TReportDocument& doc) {
    // The room is the page height less both margins, the header and the footer. For example,
    // portrait 297 - 14 - 34 - 12 = 237 mm.
    const double room =
        doc.PageHeightMm() - 2 * doc.MarginMm - doc.PageHeader.Height - doc.PageFooter.Height;
    // Starts with one empty page, so a document without bands still renders one page with its
    // header and footer.
    std::vector<std::vector<const TBand*>> pages(1);
    double used = 0;
    for (const TBand& band : doc.Bands) {
        // A band taller than the whole room still goes alone onto a page instead of forcing
        // endless new pages. The 1e-6 tolerance keeps an exact fit on the current page despite
        // rounding.
        if (used + band.Height > room + 1e-6 && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(&band);
        used += band.Height;
    }
    return pages;
}

} // namespace th::reports
