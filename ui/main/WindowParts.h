#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace th::ui {

// The side picture on a black panel, as the main window and its dialogs show it on the left.
QLabel* NewSidePicture(QWidget* parent, const char* objectName = "imgSide");

} // namespace th::ui
