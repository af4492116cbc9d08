#pragma once

// Every picture of a language bundle: its name, its size and how it is drawn. A part of the
// program adds its pictures by adding a list here.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace th::pictures {

// The "FORM" translation of a text in the language being drawn.
using Translate = std::function<QString(const char* text)>;

// Translate for a language from the shipped translations; a text without a row stays as it is.
Translate ShippedTranslate(const QString& language);

struct PictureSpec {
    const char* name;
    QSize size;
    std::function<void(QPainter& p, const Translate& tr)> draw;
};

// A picture drawn in a language: transparent ground, right to left for Hebrew.
QImage DrawPicture(const PictureSpec& spec, const QString& language, const Translate& tr);

// Text in a box, the font shrunk from pixelSize until it fits; left and right in flags are
// meant on the screen, in every language. A text that does not fit even at the smallest size
// is drawn anyway and kept for TakeUnfittedTexts.
void FitText(QPainter& p, const QRect& box, const QString& text, int pixelSize, bool bold = true,
             int flags = Qt::AlignCenter);

// The texts that did not fit their boxes since the last call, and forgets them.
std::vector<QString> TakeUnfittedTexts();

// Splash, side picture, shot marks and the application icon.
std::vector<PictureSpec> MainWindowPictures();

// The live console's pictures.
std::vector<PictureSpec> ConsolePictures();

// Every list, in bundle order.
std::vector<PictureSpec> AllPictures();

} // namespace th::pictures
