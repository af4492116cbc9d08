#pragma once

#include "console/LiveConsole.h"
#include "console/PointerDevice.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QSocketNotifier;

namespace th::ui {

// The live console window: draws the console's view and hands every key, mouse press and
// second-pointer message to it. It keeps no rule of its own.
class TfrmTallyhoopScreenNew : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1000, kHeight = 687;

    // Opens the console on the game; the host answers its dialogs, the clock drives its timers.
    TfrmTallyhoopScreenNew(TGame& game, const console::ConsoleSettings& settings,
                           console::ConsoleHost& host, const console::ConsoleClock& clock,
                           QWidget* parent = nullptr);
    // Draws a console that is opened and owned elsewhere (the program's console session).
    explicit TfrmTallyhoopScreenNew(console::LiveConsole& console, QWidget* parent = nullptr);
    ~TfrmTallyhoopScreenNew() override;

    console::LiveConsole& Console() { return *console_; }
    // One message of the second pointer's driver (x + 65536 * y, button flags).
    void PointerMessage(uint32_t lParam, uint32_t wParam);
    // The sender stopped after a network error: the packet label turns red.
    void NetworkError();
    // Looks at the console's timers and redraws what changed.
    void PollTimers();
    // Copies the view into the labels and schedules a repaint.
    void Refresh();
    QLabel* Label(const std::string& name) const;
    // The second pointer's device (COMPORT setting); a missing or busy one shows a message
    // on the console and recording goes on with mouse and keyboard.
    void StartPointer(const std::string& comPort);
    void StopPointer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const std::string& name, int x, int y, int w, int h, Qt::Alignment align,
                     int pixelSize = 11, bool bold = false);
    void Build(TGame& game);
    void CreateTableRows(int side);
    void RefreshSide(int side);
    void SetStyle(const std::string& name, const QString& style);
    void SetText(const std::string& name, const std::string& text);
    const QPixmap& Picture(const std::string& name);

    class PanelLayer;
    std::unique_ptr<console::LiveConsole> owned_;
    console::LiveConsole* console_ = nullptr;
    PanelLayer* homePanel_ = nullptr;
    PanelLayer* awayPanel_ = nullptr;
    std::map<std::string, QLabel*> labels_;
    std::map<std::string, QPixmap> pictures_;
    std::unique_ptr<console::PointerDevice> pointer_;
    std::unique_ptr<QSocketNotifier> pointerNotifier_;
    QTimer poll_;
};

} // namespace th::ui
