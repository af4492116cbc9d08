#include "data/ShippedTranslations.h"
#include "tools/pictures/PictureSet.h"

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <utility>

namespace th::pictures {

Translate ShippedTranslate(const QString& language) {
    auto texts = std::make_shared<std::map<std::string, QString>>();
    for (const auto& row : ShippedTranslations())
        if (row.type == "FORM" && row.language == language.toStdString() && !row.translated.empty())
            (*texts)[row.text] = QString::fromStdString(row.translated);
    return [texts](const char* text) {
        auto it = texts->find(text);
        return it != texts->end() ? it->second : QString::fromUtf8(text);
    };
}

QImage DrawPicture(const PictureSpec& spec, const QString& language, const Translate& tr) {
    QImage image(spec.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (language == "HEB")
        p.setLayoutDirection(Qt::RightToLeft);
    spec.draw(p, tr);
    return image;
}

namespace {
std::vector<QString> unfitted;
} // namespace

// The console is laid out the same in every language, so a header stays over its column: the
// alignment is absolute.
void FitText(QPainter& p, const QRect& box, const QString& text, int pixelSize, bool bold,
             int flags) {
    flags |= Qt::AlignAbsolute | Qt::TextWordWrap;
    QFont f("DejaVu Sans");
    f.setBold(bold);
    constexpr int kSmallest = 5;
    for (int size = pixelSize; size >= kSmallest; --size) {
        f.setPixelSize(size);
        const QRect need = QFontMetrics(f).boundingRect(box, flags, text);
        // A pixel spare on each side: antialiased glyph edges reach past the advance widths.
        if (need.width() <= box.width() - 2 && need.height() <= box.height())
            break;
        if (size == kSmallest)
            unfitted.push_back(text);
    }
    p.setFont(f);
    p.drawText(box, flags, text);
}

std::vector<QString> TakeUnfittedTexts() {
    return std::exchange(unfitted, {});
}

} // namespace th::pictures
