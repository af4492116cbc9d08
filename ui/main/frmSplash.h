#pragma once

#include <QWidget>

namespace th::ui {

// The borderless start picture shown while the program starts.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    // Shows it centred and paints it at once.
    void ShowNow();
};

} // namespace th::ui
