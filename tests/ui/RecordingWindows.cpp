/*
 * Logs each window-service call into the shared WindowRecord and answers it from there, so tests
 * can see the dialogs, windows, questions and messages the code produced without any of them being
 * shown.
 */
#include "tests/ui/RecordingWindows.h"

#include <QDialog>

namespace th::ui::test {

int RecordingWindows::RunDialog(QDialog& dialog) {
    record_.dialogs.push_back(dialog.objectName().toStdString());
    // Without onDialog the dialog counts as Rejected.
    return record_.onDialog ? record_.onDialog(dialog) : QDialog::Rejected;
}

void RecordingWindows::RunWindow(QWidget& window) {
    record_.shownWindows.push_back(window.objectName().toStdString());
    if (record_.onWindow)
        record_.onWindow(window);
}

bool RecordingWindows::Ask(QWidget*, const QString&, const QString& text) {
    record_.asked.push_back(text);
    return record_.answer;
}

// Any box kind other than Error or Warning goes to informations.
void RecordingWindows::Tell(QWidget*, Box box, const QString&, const QString& text) {
    (box == Box::Error     ? record_.errors
     : box == Box::Warning ? record_.warnings
                           : record_.informations)
        .push_back(text);
}

} // namespace th::ui::test
