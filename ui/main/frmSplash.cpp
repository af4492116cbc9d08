/*
 * Builds a frameless splash window holding one picture for the current language, or the program
 * name in large text when there is no picture, and shows it centred on the primary screen, painted
 * before start-up goes on.
 */
#include "ui/main/frmSplash.h"

#include "ui/main/LanguagePictures.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace th::ui {

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setWindowTitle("Tallyhoop");
    auto* image = new QLabel(this);
    image->setObjectName("imgSplash");
    QPixmap picture = LanguagePictures::Picture(pictures::kSplash);
    if (picture.isNull()) {
        // Without a bundle the window still says what is starting.
        image->setText("Tallyhoop");
        image->setAlignment(Qt::AlignCenter);
        QFont big = image->font();
        big.setPointSize(40);
        image->setFont(big);
    } else {
        image->setPixmap(picture);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    setFixedSize(749, 324);
}

void TfrmSplash::ShowNow() {
    // Without a primary screen the window stays where it was placed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Painting at once and letting pending events run makes the window appear even while the
    // caller goes on without returning to the event loop.
    repaint();
    QApplication::processEvents();
}

} // namespace th::ui
