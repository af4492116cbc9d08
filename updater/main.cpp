// THUpdate: replaces Tallyhoop in its own folder with the newer version from the update server.

#include "common/CommandLine.h"
#include "common/DesktopSession.h"
#include "common/Texts.h"
#include "updater/frmMain.h"

#include <QApplication>
#include <cstdio>

namespace {

// Built once, on the first call, as a function-local static and reused by every later call.
const th::CommandSyntax& Syntax() {
    static const th::CommandSyntax syntax{
        .program = "THUpdate",
        .description =
            "Replaces Tallyhoop in its own folder with the newer version on the update server "
            "(UPDATE_SERVER_NAME of the folder's tallyhoop.ini), keeping backups, and starts it "
            "again. Tallyhoop starts it when the operator accepts a newer version.",
        .options = {{.name = "--version", .help = "shows the program version and ends"}},
        .footer = "Exit status: 0 done (or nothing newer), 1 the update failed, 2 bad usage or no "
                  "display.\n"};
    return syntax;
}

} // namespace

int main(int argc, char** argv) {
    th::EnsureRuntimeDir();
    th::CommandArgs args;
    // A value in status means the command line ended the run, as with --version or bad usage, and
    // that value becomes the exit code.
    if (const auto status = th::ParseProgramCommandLine(Syntax(), argc, argv, args))
        return *status;
    // Checked before QApplication is created, and returns 2 to match the footer's status for no
    // display.
    if (!th::HasDisplay()) {
        std::fputs("THUpdate needs a display: run it on the desktop (Tallyhoop starts it there)\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    th::TfrmMain form(QCoreApplication::applicationDirPath().toStdString());
    // An error the operator was shown is also the exit status.
    bool failed = false;
    // The original handler is captured by value before showMessage is overwritten, so the wrapper
    // calls the previous handler instead of itself. Any Critical message sets failed, and it then
    // stays true.
    form.showMessage = [&failed, show = form.showMessage](QMessageBox::Icon icon,
                                                          const QString& text) {
        failed = failed || icon == QMessageBox::Critical;
        show(icon, text);
    };
    form.show();
    const int rc = app.exec();
    // A nonzero event loop result or any critical message gives 1, and otherwise 0.
    return rc != 0 || failed ? 1 : 0;
}
