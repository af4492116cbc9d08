#include "updater/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    th::TfrmMain form(QCoreApplication::applicationDirPath().toStdString());
    form.show();
    return app.exec();
}
