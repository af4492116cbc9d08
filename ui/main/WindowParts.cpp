#include "ui/main/WindowParts.h"

#include "ui/main/LanguagePictures.h"

#include <QDialog>
#include <QLabel>

namespace th::ui {

QLabel* NewSidePicture(QWidget* parent, const char* objectName) {
    auto* side = new QLabel(parent);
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

int ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

DialogRunner g_runDialog = ExecDialog;

} // namespace th::ui
