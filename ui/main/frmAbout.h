#pragma once

#include <QDialog>

namespace th::ui {

class TApplicationAdapter;

// The About box: the side picture, the program name, its version and edition.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(TApplicationAdapter& system, QWidget* parent = nullptr);
};

} // namespace th::ui
