#include "ui/main/WindowParts.h"

#include "ui/main/LanguagePictures.h"

#include <QLabel>
#include <QPainter>

namespace th::ui {

namespace {

// A strip taller than the picture keeps the picture's top at the top and its court at the
// bottom, with the picture's own background row repeated between: no bare band below it.
class SidePicture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QPixmap picture = pixmap();
        const QSizeF size = picture.deviceIndependentSize();
        const int split = pictures::kSideStretchRow;
        if (picture.isNull() || height() <= size.height() || size.height() <= split) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        const double ratio = picture.devicePixelRatio();
        const double x = (width() - size.width()) / 2;
        const double below = size.height() - split; // the court's part, from the split row down
        auto source = [&](double top, double rows) {
            return QRectF(0, top * ratio, picture.width(), rows * ratio);
        };
        p.drawPixmap(QRectF(x, 0, size.width(), split), picture, source(0, split));
        p.drawPixmap(QRectF(x, split, size.width(), height() - size.height()), picture,
                     source(split, 1));
        p.drawPixmap(QRectF(x, height() - below, size.width(), below), picture,
                     source(split, below));
    }
};

} // namespace

QLabel* NewSidePicture(QWidget* parent, const char* objectName) {
    auto* side = new SidePicture(parent);
    side->setObjectName(objectName);
    side->setAutoFillBackground(true);
    QPalette pal = side->palette();
    pal.setColor(QPalette::Window, Qt::black);
    side->setPalette(pal);
    side->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    side->setPixmap(LanguagePictures::Picture(pictures::kSide));
    side->setFixedWidth(153);
    // A smaller window shows the top of the picture.
    side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return side;
}

} // namespace th::ui
