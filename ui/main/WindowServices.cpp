/*
 * Implements the window services with Qt: a dialog runs its own exec loop, a plain window runs in
 * a local event loop that ends once it stays hidden, and questions and messages use the standard
 * message boxes with the given parent and title.
 */
#include "ui/main/WindowServices.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>

namespace th::ui {

int ModalWindows::RunDialog(QDialog& dialog) {
    return dialog.exec();
}

void ModalWindows::RunWindow(QWidget& window) {
    QEventLoop loop;
    struct HideWatch : QObject {
        QEventLoop* loop = nullptr;
        // It quits the loop on every Hide event but returns false, so the window still gets the
        // event.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    window.installEventFilter(&watch);
    window.show();
    // A refused close keeps the window up; minimising keeps it visible too.
    do
        loop.exec();
    while (window.isVisible());
    // The filter object lives on this stack frame, so it is taken off the window before the
    // function returns.
    window.removeEventFilter(&watch);
}

bool ModalWindows::Ask(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void ModalWindows::Tell(QWidget* parent, Box box, const QString& title, const QString& text) {
    switch (box) {
    case Box::Information:
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
        break;
    case Box::Warning:
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
        break;
    case Box::Error:
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        break;
    }
}

} // namespace th::ui
