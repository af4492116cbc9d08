// The live console's pictures: the background with its painted buttons, the courts drawn from
// the shot-zone masks the console reads clicks from, the button faces, clock digits, period
// pictures and the small markers. Button places come from the console's own layout tables.

#include "console/CourtGeometry.h"
#include "console/HitRegions.h"
#include "console/ScreenLayout.h"
#include "tools/pictures/ConsolePictureNames.h"
#include "tools/pictures/PictureSet.h"

#include <QFont>
#include <QPainterPath>

namespace th::pictures {
namespace {

using console::PaintedPicture;
using console::Rect;

const QColor kPanel(22, 27, 38);
const QColor kPanelLine(70, 80, 100);
const QColor kTable(244, 240, 228);
const QColor kHeader(110, 110, 110);
const QColor kText(240, 240, 240);
const QColor kAccent(232, 146, 0);

QRect ToQRect(const Rect& r, int dx = 0, int dy = 0) {
    return QRect(r.left + dx, r.top + dy, r.right - r.left + 1, r.bottom - r.top + 1);
}

const PaintedPicture& Painted(const char* name) {
    for (const PaintedPicture& p : console::PaintedPictures())
        if (std::string(p.name) == name)
            return p;
    static const PaintedPicture none{"", {}, {}};
    return none;
}

void Arrow(QPainter& p, const QRect& r, int direction /*0 up 1 down 2 left 3 right*/,
           bool doubled = false) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    const QPointF c = QRectF(r).center();
    const double w = r.width() * 0.32, h = r.height() * (doubled ? 0.2 : 0.28);
    auto one = [&](double shift) {
        QPolygonF tri;
        switch (direction) {
        case 0:
            tri << QPointF(c.x(), c.y() - h + shift) << QPointF(c.x() - w, c.y() + h + shift)
                << QPointF(c.x() + w, c.y() + h + shift);
            break;
        case 1:
            tri << QPointF(c.x(), c.y() + h + shift) << QPointF(c.x() - w, c.y() - h + shift)
                << QPointF(c.x() + w, c.y() - h + shift);
            break;
        case 2:
            tri << QPointF(c.x() - w, c.y()) << QPointF(c.x() + w, c.y() - h)
                << QPointF(c.x() + w, c.y() + h);
            break;
        default:
            tri << QPointF(c.x() + w, c.y()) << QPointF(c.x() - w, c.y() - h)
                << QPointF(c.x() - w, c.y() + h);
            break;
        }
        p.drawPolygon(tri);
    };
    if (doubled) {
        one(-h * 0.9);
        one(h * 0.9);
    } else {
        one(0);
    }
    p.restore();
}

// The painted buttons of a picture: face colour first (the tests find the faces by it), then
// the symbol or the translated caption.
void PaintButtons(QPainter& p, const Translate& tr, const PaintedPicture& pic) {
    for (const console::PaintedButton& b : pic.buttons) {
        const QRect r = ToQRect(b.bounds);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(r, kButtonFace);
        p.restore();
        const std::string c = b.caption;
        p.setPen(kText);
        if (c == "pageup")
            Arrow(p, r, 0, true);
        else if (c == "up")
            Arrow(p, r, 0);
        else if (c == "down")
            Arrow(p, r, 1);
        else if (c == "pagedown")
            Arrow(p, r, 1, true);
        else if (c == "previous")
            Arrow(p, r, 2);
        else if (c == "next")
            Arrow(p, r, 3);
        else if (c == "turn")
            FitText(p, r, QString::fromUtf8("\u21BB"), 12);
        else if (c == "exit")
            FitText(p, r, QString::fromUtf8("\u2715"), 16);
        else if (c == "print")
            FitText(p, r.adjusted(1, 2, -1, -2), tr("Print"), 10);
        else if (c == "printall")
            FitText(p, r.adjusted(1, 2, -1, -2), tr("Print all"), 10);
        else
            FitText(p, r, tr(b.caption), 10);
    }
}

void DrawScreen(QPainter& p, const Translate& tr) {
    p.fillRect(QRect(0, 0, 1000, 688), kPanel);
    // Table areas: home bottom left, away top right.
    p.fillRect(QRect(12, 286, 274, 330), kTable);
    p.fillRect(QRect(714, 3, 274, 330), kTable);
    // Parameter frames' surroundings: the button blocks.
    p.setPen(QPen(kPanelLine, 1));
    p.setBrush(QColor(32, 38, 52));
    p.drawRoundedRect(QRect(15, 172, 267, 105), 4, 4);
    p.drawRoundedRect(QRect(716, 340, 267, 105), 4, 4);
    // Scoreboard strip.
    p.setBrush(QColor(10, 12, 18));
    p.drawRoundedRect(QRect(336, 3, 330, 52), 5, 5);
    // Clock and period box.
    p.drawRoundedRect(QRect(455, 495, 92, 50), 5, 5);
    // Defence mode frames.
    p.setBrush(QColor(40, 48, 66));
    p.drawRoundedRect(QRect(309, 500, 95, 56), 4, 4);
    p.drawRoundedRect(QRect(599, 500, 95, 56), 4, 4);
    p.setPen(QColor(170, 180, 200));
    FitText(p, QRect(311, 540, 91, 14), tr("Defense"), 10, false);
    FitText(p, QRect(601, 540, 91, 14), tr("Defense"), 10, false);
    // Team-foul slots.
    p.setPen(QPen(kPanelLine, 1));
    p.setBrush(Qt::NoBrush);
    for (int x : {310, 334, 358, 382, 406, 678, 654, 630, 606, 582})
        p.drawEllipse(QRect(x, 566, 17, 17));
    // Column headers of both tables: on court and bench blocks.
    p.setPen(kHeader);
    struct Column {
        const char* key;
        int home, away, width;
        int align;
    };
    const Column cols[] = {
        {"M.", 14, 716, 16, Qt::AlignRight},  {"Játékos", 36, 739, 92, Qt::AlignLeft},
        {"P.", 129, 832, 20, Qt::AlignRight}, {"D%", 151, 854, 22, Qt::AlignRight},
        {"L.", 177, 880, 16, Qt::AlignRight}, {"A.", 193, 897, 16, Qt::AlignRight},
        {"F.", 211, 914, 16, Qt::AlignRight}, {"IBM", 230, 933, 19, Qt::AlignRight}};
    for (int block = 0; block < 2; ++block) {
        const int homeY = block == 0 ? 288 : 395, awayY = block == 0 ? 6 : 113;
        for (const Column& c : cols) {
            FitText(p, QRect(c.home, homeY, c.width, 13), tr(c.key), 11, true,
                    c.align | Qt::AlignVCenter);
            FitText(p, QRect(c.away, awayY, c.width, 13), tr(c.key), 11, true,
                    c.align | Qt::AlignVCenter);
        }
    }
    FitText(p, QRect(36, 600, 92, 13), tr("Csapat"), 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    FitText(p, QRect(739, 318, 92, 13), tr("Csapat"), 11, true, Qt::AlignLeft | Qt::AlignVCenter);
    // Row separators.
    p.setPen(QColor(215, 208, 190));
    for (int row = 1; row <= 15; ++row) {
        const int hy = console::RowTop(1, row) + 14, ay = console::RowTop(2, row) + 14;
        p.drawLine(14, hy, 284, hy);
        p.drawLine(716, ay, 986, ay);
    }
    // Foul-type area captions.
    p.setPen(QColor(170, 180, 200));
    FitText(p, QRect(14, 618, 240, 13), tr("Foul type"), 11, false, Qt::AlignLeft);
    FitText(p, QRect(756, 618, 240, 13), tr("Foul type"), 11, false, Qt::AlignLeft);
    PaintButtons(p, tr, Painted("SCREEN"));
}

void DrawHistory(QPainter& p, const Translate& tr) {
    p.fillRect(QRect(0, 0, 262, 163), QColor(250, 248, 240));
    p.setPen(QPen(kPanelLine, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, 260, 161));
    p.setPen(QColor(225, 220, 205));
    for (int line = 1; line <= 9; ++line)
        p.drawLine(4, 4 + 16 * line - 1, 244, 4 + 16 * line - 1);
    PaintButtons(p, tr, Painted("HISTORY"));
}

// The court: the floor, each zone of the mask tinted, and a line wherever the zone changes,
// so the picture shows exactly the zones a click is read from.
void DrawCourt(QPainter& p, console::CourtOrientation o, const Translate& tr) {
    p.fillRect(QRect(0, 0, 423, 422), QColor(196, 142, 82));
    const console::ZoneMask mask = console::RenderZoneMask(o);
    const int left =
        (o == console::coVertical ? console::kVerticalMaskLeft : console::kHorizontalMaskLeft) -
        287;
    const int top =
        (o == console::coVertical ? console::kVerticalMaskTop : console::kHorizontalMaskTop) - 74;
    QImage zones(mask.width, mask.height, QImage::Format_ARGB32);
    zones.fill(Qt::transparent);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const console::ShotZone z = console::ZoneOfColour(mask.At(x, y));
            const bool edge = (x + 1 < mask.width && mask.At(x + 1, y) != mask.At(x, y)) ||
                              (y + 1 < mask.height && mask.At(x, y + 1) != mask.At(x, y));
            QColor c;
            switch (z) {
            case console::szDunk:
                c = QColor(170, 60, 40, 150);
                break;
            case console::szClose:
                c = QColor(214, 120, 60, 120);
                break;
            case console::szMidRange:
                c = QColor(224, 170, 110, 90);
                break;
            case console::szThree:
                c = QColor(200, 150, 96, 60);
                break;
            default:
                c = Qt::transparent;
                break;
            }
            if (edge)
                c = QColor(255, 255, 255);
            zones.setPixelColor(x, y, c);
        }
    p.drawImage(left, top, zones);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(left - 1, top - 1, mask.width + 1, mask.height + 1));
    // The centre line between the two halves.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    if (o == console::coVertical)
        p.drawLine(left, top + mask.height / 2, left + mask.width, top + mask.height / 2);
    else
        p.drawLine(left + mask.width / 2, top, left + mask.width / 2, top + mask.height);
    PaintButtons(p, tr, Painted(o == console::coVertical ? "COURT_VE" : "COURT_HO"));
}

// A 32 x 47 button picture: the face of the layout, a caption, and the hint of its key.
void DrawButton(QPainter& p, const QString& big, const QString& small, const QColor& accent) {
    const Rect face = Painted("GOMB").buttons.front().bounds;
    const QRect r = ToQRect(face);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kButtonFace);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 3), accent);
    p.restore();
    p.setPen(kText);
    p.save();
    // A number such as "+15" reads left to right in every language.
    if (!big.isRightToLeft())
        p.setLayoutDirection(Qt::LeftToRight);
    FitText(p, QRect(r.left() + 1, r.top() + 4, r.width() - 2, 18), big, 13);
    p.restore();
    p.setPen(QColor(200, 210, 230));
    // Room for two lines of small text: most captions wrap.
    FitText(p, QRect(r.left() + 1, r.top() + 22, r.width() - 2, r.height() - 23), small, 8, false);
}

QImage Digit(int d) {
    QImage img(14, 25, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(10, 12, 18));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f("DejaVu Sans Mono");
    f.setBold(true);
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(QColor(255, 70, 40));
    p.drawText(QRect(0, 0, 14, 25), Qt::AlignCenter, QString::number(d));
    return img;
}

} // namespace

std::vector<PictureSpec> ConsolePictures() {
    std::vector<PictureSpec> v;
    v.push_back({kScreen, {1000, 688}, DrawScreen});
    v.push_back({kHistory, {262, 163}, DrawHistory});
    v.push_back({kCourtVertical, {423, 422}, [](QPainter& p, const Translate& tr) {
                     DrawCourt(p, console::coVertical, tr);
                 }});
    v.push_back({kCourtHorizontal, {423, 422}, [](QPainter& p, const Translate& tr) {
                     DrawCourt(p, console::coHorizontal, tr);
                 }});
    // Statistic buttons: the abbreviation big, the word small. Numbers are not translated.
    struct Button {
        const char* name;
        const char* big;
        const char* small;
        QColor accent;
        bool translateBig = true;
    };
    const Button buttons[] = {
        {"GOMB1", "DR", "Def. reb.", QColor(60, 160, 90)},
        {"GOMB2", "ST", "Steal", QColor(60, 160, 90)},
        {"GOMB3", "FA", "Foul drawn", QColor(60, 160, 90)},
        {"GOMB4", "AS", "Assist", QColor(60, 160, 90)},
        {"GOMB5", "SR", "Shot blocked", QColor(200, 70, 60)},
        {"GOMB6", "OR", "Off. reb.", QColor(60, 160, 90)},
        {"GOMB7", "TO", "Turnover", QColor(200, 70, 60)},
        {"GOMB8", "PF", "Foul", QColor(200, 70, 60)},
        {"GOMB9", "BS", "Block", QColor(60, 160, 90)},
        {"GOMB10", "+1", "Next minute", QColor(80, 120, 200), false},
        {"GOMB11", "END", "Period end", QColor(200, 150, 40)},
        {"MENTES", "SAVE", "Save", QColor(80, 120, 200)},
        {"TECH", "TF", "Technical", QColor(200, 70, 60)},
        {"RECOVER", "REC", "Recover", QColor(60, 160, 90)},
        {kPlusFifteen, "+15", "+15 sec", QColor(80, 120, 200), false},
    };
    for (const Button& b : buttons)
        v.push_back({b.name, {32, 47}, [b](QPainter& p, const Translate& tr) {
                         DrawButton(p, b.translateBig ? tr(b.big) : QString(b.big), tr(b.small),
                                    b.accent);
                     }});
    const char* turnovers[9][2] = {
        {"TRAVEL", "Travelling"},   {"OUTOFB", "Out of bounds"}, {"BACKC", "Back court"},
        {"BALLH", "Ball handling"}, {"BADP", "Bad pass"},        {"3SEC", "3 sec"},
        {"5SEC", "5 sec"},          {"8SEC", "8 sec"},           {"24SEC", "24 sec"}};
    for (const auto& t : turnovers)
        v.push_back({t[0], {32, 47}, [t](QPainter& p, const Translate& tr) {
                         DrawButton(p, QString(), tr(t[1]), QColor(200, 70, 60));
                     }});
    static const char* const periodNames[5] = {"NEGYED1", "NEGYED2", "NEGYED3", "NEGYED4",
                                               "NEGYEDH"};
    for (int q = 1; q <= 5; ++q)
        v.push_back({periodNames[q - 1], {39, 11}, [q](QPainter& p, const Translate& tr) {
                         p.fillRect(QRect(0, 0, 39, 11), QColor(10, 12, 18));
                         p.setPen(kAccent);
                         // The number goes into the translated text, so each language
                         // places it; pasted beside a right-to-left word it would be mirrored.
                         FitText(p, QRect(0, 0, 39, 11), q <= 4 ? tr("Q%1").arg(q) : tr("OT"), 10);
                     }});
    v.push_back({kBunteto, {43, 9}, [](QPainter& p, const Translate& tr) {
                     p.fillRect(QRect(0, 0, 43, 9), QColor(60, 160, 90));
                     p.setPen(Qt::white);
                     FitText(p, QRect(0, 0, 43, 9), tr("Free throw"), 8);
                 }});
    v.push_back({kTimeout, {43, 9}, [](QPainter& p, const Translate& tr) {
                     p.fillRect(QRect(0, 0, 43, 9), QColor(80, 120, 200));
                     p.setPen(Qt::white);
                     FitText(p, QRect(0, 0, 43, 9), tr("Time-out"), 8);
                 }});
    v.push_back({kTurnoverPanel, {232, 142}, [](QPainter& p, const Translate& tr) {
                     p.fillRect(QRect(0, 0, 232, 142), QColor(40, 48, 66));
                     p.setPen(QPen(kAccent, 2));
                     p.drawRect(QRect(1, 1, 230, 140));
                     p.setPen(kText);
                     FitText(p, QRect(6, 6, 220, 20), tr("Turnover type"), 13);
                 }});
    for (int d = 0; d <= 9; ++d) {
        static const char* const digitNames[10] = {"DIGIT0", "DIGIT1", "DIGIT2", "DIGIT3",
                                                   "DIGIT4", "DIGIT5", "DIGIT6", "DIGIT7",
                                                   "DIGIT8", "DIGIT9"};
        v.push_back({digitNames[d], {14, 25}, [d](QPainter& p, const Translate&) {
                         p.drawImage(0, 0, Digit(d));
                     }});
    }
    auto disc = [](const char* name, int size, QColor c) {
        return PictureSpec{name, {size, size}, [size, c](QPainter& p, const Translate&) {
                               p.setPen(QPen(c.darker(150), 1));
                               p.setBrush(c);
                               p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
                           }};
    };
    v.push_back(disc(kBall, 32, QColor(232, 118, 34)));
    v.push_back(disc(kBallGrey, 32, QColor(120, 120, 120)));
    v.push_back(disc(kTeamFoul, 18, QColor(220, 40, 40)));
    v.push_back(disc(kMarkRed, 10, QColor(210, 40, 40)));
    v.push_back(disc(kMarkGreen, 10, QColor(40, 170, 60)));
    v.push_back(disc(kMade, 8, QColor(40, 200, 60)));
    v.push_back({kMissed, {10, 10}, [](QPainter& p, const Translate&) {
                     p.setPen(QPen(QColor(220, 30, 30), 2));
                     p.drawLine(1, 1, 8, 8);
                     p.drawLine(8, 1, 1, 8);
                 }});
    v.push_back({kCursor, {11, 19}, [](QPainter& p, const Translate&) {
                     QPolygonF arrow;
                     arrow << QPointF(0.5, 0.5) << QPointF(0.5, 16) << QPointF(4.5, 12.5)
                           << QPointF(7.5, 18.5) << QPointF(9.5, 17.5) << QPointF(6.5, 11.5)
                           << QPointF(10.5, 11.5);
                     p.setPen(QPen(Qt::black, 1));
                     p.setBrush(QColor(255, 220, 0));
                     p.drawPolygon(arrow);
                 }});
    return v;
}

} // namespace th::pictures
