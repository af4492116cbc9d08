#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace th::reports {

// The program's UTF-8 texts as Qt text.
inline QString S2Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One text in a band, placed in millimetres from the band's top left corner. A text that does
// not fit its box is printed in a smaller size, never cut.
struct TCell {
    QRectF Box; // mm
    QString Text;
    double PointSize = 7.0;
    bool Bold = false;
    bool Underline = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
    bool Frame = false;
    std::string Tag; // what the text is (a column's id), for finding it again
};

struct TLine {
    QPointF From; // mm
    QPointF To;
    double Width = 0.2; // mm
    QColor Colour = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;
};

struct TPicture {
    QRectF Box; // mm
    QImage Image;
};

struct TShade {
    QRectF Box; // mm
    int Gray = 235;
};

// A horizontal strip of a page: page header, group header, one row, footer.
struct TBand {
    double Height = 5.0; // mm
    std::vector<TShade> Shades;
    std::vector<TCell> Cells;
    std::vector<TLine> Lines;
    std::vector<TPicture> Pictures;

    TCell& Text(double x, double w, const QString& text, double pt = 7.0,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);
    // A text over a part of the band's height.
    TCell& TextAt(const QRectF& box, const QString& text, double pt = 7.0,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);
    void HLine(double x1, double x2, double y, double width = 0.2);
};

// A whole report: page setup, the bands that repeat on every page and the body bands in print
// order. Pages are cut between body bands.
struct TReportDocument {
    QString Title; // print job and PDF title
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
    double MarginMm = 7.0;
    bool RightToLeft = false; // mirrors every band for right-to-left reading
    TBand PageHeader;
    TBand PageFooter;
    std::vector<TBand> Bands;
    int Copies = 1;
    // Things the reader should know, each said once (a missing picture file, for example).
    std::vector<std::string> Notices;

    double PageWidthMm() const;
    double PageHeightMm() const;
    double ContentWidthMm() const { return PageWidthMm() - 2 * MarginMm; }
    void Notice(const std::string& text);
};

// Body bands of each page, in order.
std::vector<std::vector<const TBand*>> Paginate(const TReportDocument& doc);

} // namespace th::reports
