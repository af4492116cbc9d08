/*
 * Draws the main window's pictures with QPainter: a splash, a tall side strip, four shot marks and
 * an application icon. Each is a PictureSpec that pairs a name from PictureNames.h with a pixel
 * size and a draw function. DrawBall and DrawCourtLines share the three colour constants and serve
 * the splash, the side strip and the icon, while DrawMade and DrawMissed draw the small marks at
 * four sizes. The draw functions use fixed pixel coordinates for their spec's size, so a changed
 * size needs matching coordinates. AllPictures puts this list ahead of ConsolePictures.
 */
#include "tools/pictures/PictureNames.h"
#include "tools/pictures/PictureSet.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace th::pictures {
namespace {

const QColor kOrange(232, 118, 34);
const QColor kDark(24, 28, 36);
const QColor kFloor(196, 142, 82);

// The gradient's centre sits a fifth of the width up and left of the middle, which gives the ball
// its highlight. The outline grows with the ball but stays at least 1 px: a 200 px ball gets about
// 7.1 px and a 90 px ball about 3.2 px. save/restore hands the caller back its pen and brush.
void DrawBall(QPainter& p, const QRectF& r) {
    p.save();
    QRadialGradient shade(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    shade.setColorAt(0, kOrange.lighter(130));
    shade.setColorAt(1, kOrange.darker(140));
    p.setBrush(shade);
    const double line = std::max(1.0, r.width() / 28);
    p.setPen(QPen(QColor(40, 20, 10), line));
    p.drawEllipse(r);
    // Without NoBrush the seam lines and arcs below would be filled with the gradient.
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    const double w = r.width();
    // Each arc box is centred on one edge of the ball, so only its inward half shows. Angles are
    // in sixteenths of a degree: the left seam runs from -60° to 60°, and the right one from 120°
    // to 240°.
    p.drawArc(QRectF(r.left() - w * 0.36, r.top() + w * 0.08, w * 0.72, w * 0.84), -60 * 16,
              120 * 16);
    p.drawArc(QRectF(r.right() - w * 0.36, r.top() + w * 0.08, w * 0.72, w * 0.84), 120 * 16,
              120 * 16);
    p.restore();
}

// Half-court lines seen from above, in the rectangle.
void DrawCourtLines(QPainter& p, const QRectF& r, const QColor& color) {
    p.save();
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // The key is a third of the width and 38% of the height, hanging from the top edge. Its circle
    // has radius keyW/2 and is centred on the key's bottom line. The three-point arc spans 180° to
    // 360°, so only its lower half shows.
    const double keyW = r.width() * 0.33, keyH = r.height() * 0.38;
    QRectF key(r.center().x() - keyW / 2, r.top(), keyW, keyH);
    p.drawRect(key);
    p.drawEllipse(QPointF(key.center().x(), key.bottom()), keyW / 2, keyW / 2);
    const double arc = r.width() * 0.88;
    p.drawArc(QRectF(r.center().x() - arc / 2, r.top() - arc / 2, arc, arc), 180 * 16, 180 * 16);
    p.restore();
}

void DrawSplash(QPainter& p, const Translate& tr) {
    const QRectF all(0, 0, 749, 324);
    QLinearGradient bg(all.topLeft(), all.bottomRight());
    bg.setColorAt(0, kDark);
    bg.setColorAt(1, QColor(52, 60, 78));
    p.fillRect(all, bg);
    // The court box runs from y -2 to 326, past the 324 px picture. With a 2 px pen, its top and
    // bottom border lines fall outside the image.
    DrawCourtLines(p, QRectF(420, -2, 330, 328), QColor(255, 255, 255, 40));
    DrawBall(p, QRectF(40, 62, 200, 200));

    p.setPen(Qt::white);
    QFont title("DejaVu Sans", 54, QFont::Bold);
    p.setFont(title);
    // The name is drawn directly, not through tr or FitText, so it is the same in every language.
    p.drawText(QRectF(270, 70, 460, 90), Qt::AlignLeft | Qt::AlignVCenter, "Tallyhoop");
    // The lines under the name start where the name does: on the right in a right-to-left
    // language.
    const int start = (p.layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignVCenter;
    p.setPen(kOrange.lighter(120));
    // FitText reads left and right as screen sides, so the start side has to be chosen here from
    // the painter's direction.
    FitText(p, QRect(274, 160, 460, 40), tr("Live basketball statistics"), 23, false, start);
    p.setPen(QColor(200, 205, 215));
    FitText(p, QRect(274, 270, 460, 30), tr("Version") + " " + QStringLiteral(TALLYHOOP_VERSION),
            15, false, start);
}

void DrawSide(QPainter& p, const Translate& tr) {
    const QRectF all(0, 0, 153, 593);
    QLinearGradient bg(all.topLeft(), all.bottomLeft());
    bg.setColorAt(0, kDark);
    bg.setColorAt(1, QColor(10, 10, 14));
    p.fillRect(all, bg);
    // The court spans rows 404 to 585, below kSideStretchRow, so repeating that row never cuts
    // into it.
    DrawCourtLines(p, QRectF(8, 404, 137, 181), QColor(255, 255, 255, 60));
    DrawBall(p, QRectF(31, 16, 90, 90));
    // Dialogs lower than the picture show its top 390 pixels: ball, subtitle and name fit there.
    // Taller windows repeat row kSideStretchRow (nothing but background) above the court.
    // The name reads bottom to top between the subtitle and the court, in every language.
    p.save();
    // DrawPicture sets right to left for Hebrew. Resetting it here keeps the rotated name from
    // being laid out mirrored.
    p.setLayoutDirection(Qt::LeftToRight);
    // After translate and rotate(-90), text x maps to screen y = 380 - x and text y to screen x =
    // 96 + y. The 200 x 52 box therefore covers screen x 52..104 and y 180..380, between the
    // subtitle (ending at 158) and row 390.
    p.translate(96, 380);
    p.rotate(-90);
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
    p.drawText(QRectF(0, -44, 200, 52), Qt::AlignCenter, "Tallyhoop");
    p.restore();
    p.setPen(kOrange.lighter(120));
    FitText(p, QRect(6, 114, 141, 44), tr("Live basketball statistics"), 12, false);
}

// The circle's diameter is the shorter side minus 2 px, and the pen is height/8 but at least 1.5.
// For the 20 x 11 marker that gives d = 9 and pen 1.5; for the 17 x 17 shot it gives d = 15 and
// pen about 2.1.
void DrawMade(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0, 120, 0), std::max(1.5, r.height() / 8)));
    p.setBrush(Qt::NoBrush);
    const double d = std::min(r.width(), r.height()) - 2;
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
}

void DrawMissed(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(200, 0, 0), std::max(1.5, r.height() / 8)));
    // The cross stays square in a wide box: for the 25 x 17 shot, d = 15 leaves 5 px free on each
    // side.
    const double d = std::min(r.width(), r.height()) - 2;
    const QPointF c = r.center();
    p.drawLine(c + QPointF(-d / 2, -d / 2), c + QPointF(d / 2, d / 2));
    p.drawLine(c + QPointF(-d / 2, d / 2), c + QPointF(d / 2, -d / 2));
}

void DrawIcon(QPainter& p, const Translate&) {
    p.setBrush(kDark);
    p.setPen(Qt::NoPen);
    // An 8 px margin on each side of the 256 px icon leaves room for the antialiased rounded
    // corners.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    DrawBall(p, QRectF(38, 38, 180, 180));
}

} // namespace

// Each size here must match the comment beside its name in PictureNames.h and the coordinates its
// draw function uses.
std::vector<PictureSpec> MainWindowPictures() {
    return {
        {kSplash, {749, 324}, DrawSplash},
        {kSide, {153, 593}, DrawSide},
        {kShotMade,
         {17, 17},
         [](QPainter& p, const Translate&) {
             DrawMade(p, {0, 0, 17, 17});
         }},
        {kShotMissed,
         {25, 17},
         [](QPainter& p, const Translate&) {
             DrawMissed(p, {0, 0, 25, 17});
         }},
        {kMarkerMade,
         {20, 11},
         [](QPainter& p, const Translate&) {
             DrawMade(p, {0, 0, 20, 11});
         }},
        {kMarkerMissed,
         {14, 9},
         [](QPainter& p, const Translate&) {
             DrawMissed(p, {0, 0, 14, 9});
         }},
        {kIcon, {256, 256}, DrawIcon},
    };
}

std::vector<PictureSpec> AllPictures() {
    std::vector<PictureSpec> all;
    // Each list is copied out of the initializer list, so its specs can be moved from the copy.
    for (auto list : {MainWindowPictures(), ConsolePictures()})
        for (auto& spec : list)
            all.push_back(std::move(spec));
    return all;
}

} // namespace th::pictures
