/*
 * Paints report documents onto paged devices from their millimetre layout, and writes them to PDF
 * or sends them to a printer. RenderReport paginates the document, then for each copy and each
 * page paints the header, the body bands and the footer through PaintBand. PaintBand maps
 * millimetres to device dots with TPageGeometry, which also mirrors positions for right-to-left
 * documents. Text that is too large shrinks through FittingPointSize, which measures with one
 * shared font at a fixed 720 dpi. WriteReportPdf and PrintReport both set an A4 page with zero
 * margins, because the document's own margin is added while placing.
 */
#include "reports/ReportRenderer.h"

#include "common/SaveFile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace th::reports {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMinPointSize = 3.0;
constexpr double kPadMm = 0.4; // room kept between a text and its box's sides

QFont MakeFont(double pointSize, bool bold, bool underline = false) {
    QFont f(ReportFontFamily());
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setKerning(false);
    // Letter spacing switches ligatures off, so every letter stays a letter in the PDF text.
    f.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return f;
}

// Width and height of a text (several lines) in millimetres.
QSizeF TextSizeMm(const QString& text, double pointSize, bool bold) {
    static QFont font; // reused: constructing fonts per cell is the slow part
    static QString family;
    if (family.isEmpty())
        family = ReportFontFamily();
    font.setFamily(family);
    font.setBold(bold);
    // The pixel size is the point size times ten, rounded: 7 pt measures at 70 pixels. It is at
    // least 1, so very small sizes can still be measured.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 10))));
    font.setKerning(false);
    const QFontMetricsF fm(font);
    double width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The width is that of the widest line. The height is the number of lines times the line
    // height.
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    // Pixel sizes are set for 720 dots per inch, ten dots per point.
    const double dpi = 720.0;
    // For example, a width of 70 pixels is 70 * 25.4 / 720 ≈ 2.47 mm.
    return {width * kMmPerInch / dpi, lines.size() * fm.height() * kMmPerInch / dpi};
}

// Converts band-relative millimetres to device coordinates. It adds the left margin and the band's
// top, then scales by dots per millimetre.
struct TPageGeometry {
    const TReportDocument& Doc;
    double Dpm; // device dots per millimetre
    double ToDev(double mm) const { return mm * Dpm; }
    QRectF Place(const QRectF& box, double top) const {
        double x = box.x();
        // Reflects the box within the content width. With 283 mm of content, a box at x 0 that is
        // 10 mm wide lands at x 273.
        if (Doc.RightToLeft)
            x = Doc.ContentWidthMm() - box.x() - box.width();
        return {ToDev(Doc.MarginMm + x), ToDev(top + box.y()), ToDev(box.width()),
                ToDev(box.height())};
    }
    QPointF Point(const QPointF& p, double top) const {
        // A point is reflected without a width term, because a point has no width.
        const double x = Doc.RightToLeft ? Doc.ContentWidthMm() - p.x() : p.x();
        return {ToDev(Doc.MarginMm + x), ToDev(top + p.y())};
    }
};

Qt::Alignment Mirrored(Qt::Alignment a) {
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = a & Qt::AlignVertical_Mask;
    // Only the horizontal part swaps. Centred and justified alignments come back unchanged.
    if (h & Qt::AlignLeft)
        return Qt::AlignRight | v;
    if (h & Qt::AlignRight)
        return Qt::AlignLeft | v;
    return a;
}

void PaintBand(const TBand& band, double top, const TPageGeometry& g, QPainter& p) {
    // Fixed paint order: shades, then pictures, then lines, then text on top.
    p.setPen(Qt::NoPen);
    for (const TShade& s : band.Shades)
        p.fillRect(g.Place(s.Box, top), QColor(s.Gray, s.Gray, s.Gray));
    for (const TPicture& pic : band.Pictures)
        if (!pic.Image.isNull())
            p.drawImage(g.Place(pic.Box, top), pic.Image);
    for (const TLine& l : band.Lines) {
        p.setPen(QPen(l.Colour, g.ToDev(l.Width), l.Style));
        p.drawLine(g.Point(l.From, top), g.Point(l.To, top));
    }
    p.setPen(Qt::black);
    for (const TCell& c : band.Cells) {
        if (c.Frame) {
            p.setPen(QPen(Qt::black, g.ToDev(0.2)));
            p.drawRect(g.Place(c.Box, top));
        }
        // A frame is drawn even when the cell has no text.
        if (c.Text.isEmpty())
            continue;
        const double pt =
            FittingPointSize(c.Text, c.PointSize, c.Bold, c.Box.width(), c.Box.height());
        QFont font = MakeFont(pt, c.Bold, c.Underline);
        // Points are converted to pixels as pt / 72 inch, then to millimetres, then to dots. For
        // example, 7 pt at 600 dpi is about 58 dots.
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(g.ToDev(pt * kMmPerInch / 72.0)))));
        p.setFont(font);
        // The padding trims only the left and right sides, so vertical alignment still uses the
        // whole box height.
        const QRectF box = g.Place(c.Box, top).adjusted(g.ToDev(kPadMm), 0, -g.ToDev(kPadMm), 0);
        // Absolute: the mirroring is done here, right-to-left text must not flip it again.
        QTextOption option((g.Doc.RightToLeft ? Mirrored(c.Align) : c.Align) | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        // Numbers, pairs and Latin names keep their reading order inside a mirrored page.
        option.setTextDirection(c.Text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        p.drawText(box, c.Text, option);
    }
}

void PaintPageNumber(int page, int pages, const TPageGeometry& g, QPainter& p) {
    const TReportDocument& d = g.Doc;
    QFont font = MakeFont(5.5, false);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(g.ToDev(5.5 * kMmPerInch / 72.0)))));
    p.setFont(font);
    // The page number sits inside the bottom margin, starting 1 mm below its top edge, in a box
    // 3.5 mm high.
    const QRectF box(g.ToDev(d.MarginMm), g.ToDev(d.PageHeightMm() - d.MarginMm + 1.0),
                     g.ToDev(d.ContentWidthMm()), g.ToDev(3.5));
    p.drawText(box, QString("%1 / %2").arg(page).arg(pages),
               QTextOption(d.RightToLeft ? Qt::AlignLeft : Qt::AlignRight));
}

} // namespace

QString ReportFontFamily() {
    // The lookup runs only once. The first listed family that is installed wins; otherwise the
    // generic "Sans Serif" name is used.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"Verdana", "DejaVu Sans"})
            if (families.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
        return QString::fromLatin1("Sans Serif");
    }();
    return family;
}

double FittingPointSize(const QString& text, double pointSize, bool bold, double widthMm,
                        double heightMm) {
    const double roomW = widthMm - 2 * kPadMm;
    double pt = pointSize;
    // At most eight shrink steps. The loop stops as soon as the text fits or the size reaches
    // kMinPointSize.
    for (int i = 0; i < 8 && pt > kMinPointSize; ++i) {
        const QSizeF size = TextSizeMm(text, pt, bold);
        // The scale is the tighter of the width ratio and the height ratio. The height may
        // overflow the box by 5% before it forces any shrinking.
        const double scale =
            std::min(size.width() > roomW ? roomW / size.width() : 1.0,
                     size.height() > heightMm * 1.05 ? heightMm * 1.05 / size.height() : 1.0);
        if (scale >= 1.0)
            break;
        // Shrinks 2% more than the measured ratio to absorb rounding. For example, 7 pt text 40 mm
        // wide in 30 mm of room gives 7 * 0.75 * 0.98 ≈ 5.15 pt.
        pt = std::max(kMinPointSize, pt * scale * 0.98);
    }
    return pt;
}

void RenderReport(const TReportDocument& doc, QPainter& painter, QPagedPaintDevice& device,
                  int copies) {
    // Dots per millimetre come from the device's logical horizontal resolution. At 600 dpi that is
    // about 23.6.
    const double dpm = device.logicalDpiX() / kMmPerInch;
    const TPageGeometry g{doc, dpm};
    const auto pages = Paginate(doc);
    const int total = static_cast<int>(pages.size());
    bool first = true;
    // A copy count below 1 still prints once. Each copy repeats every page, numbered from 1 to
    // total.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int i = 0; i < total; ++i) {
            // newPage is called only between pages, because the open device already provides the
            // first page.
            if (!first)
                device.newPage();
            first = false;
            double top = doc.MarginMm;
            PaintBand(doc.PageHeader, top, g, painter);
            top += doc.PageHeader.Height;
            for (const TBand* band : pages[static_cast<size_t>(i)]) {
                PaintBand(*band, top, g, painter);
                top += band->Height;
            }
            // The footer is anchored to the bottom of the page, not placed after the last band, so
            // it stays in the same spot on short pages.
            PaintBand(doc.PageFooter, doc.PageHeightMm() - doc.MarginMm - doc.PageFooter.Height, g,
                      painter);
            PaintPageNumber(i + 1, total, g, painter);
        }
    }
}

void WriteReportPdf(const TReportDocument& doc, const std::filesystem::path& file) {
    QBuffer buffer;
    // The PDF is built in memory and written to the file in one atomic step, so a failed run
    // leaves no partial file.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(doc.Title);
        writer.setCreator(QStringLiteral("Tallyhoop"));
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.Orientation, QMarginsF()));
        QPainter painter(&writer);
        RenderReport(doc, painter, writer, 1); // a file needs no copies
    }
    const QByteArray& bytes = buffer.data();
    WriteFileAtomic(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool PrintReport(const TReportDocument& doc, QPrinter& printer) {
    printer.setDocName(doc.Title);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.Orientation, QMarginsF()));
    printer.setFullPage(true);
    printer.setCopyCount(1); // the copies are painted, so every printer gets them
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    RenderReport(doc, painter, printer, doc.Copies);
    // The result of ending the painter tells the caller whether the job finished.
    return painter.end();
}

} // namespace th::reports
