#pragma once

// Every picture of a language bundle: its name, its size and how it is drawn. A part of the
// program adds its pictures by adding a list here.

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

// Splash, side picture, shot marks and the application icon.
std::vector<PictureSpec> MainWindowPictures();

// The live console's pictures.
std::vector<PictureSpec> ConsolePictures();

// Every list, in bundle order.
std::vector<PictureSpec> AllPictures();

} // namespace th::pictures
