#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace th::ui {

// The side picture on a black panel, as the main window and its dialogs show it on the left.
QLabel* NewSidePicture(QWidget* parent, const char* objectName = "imgSide");

// Runs a dialog modally. Tests replace it to look at the dialog instead.
using DialogRunner = int (*)(QDialog& dialog);
int ExecDialog(QDialog& dialog);
extern DialogRunner g_runDialog;

} // namespace th::ui
