#pragma once

#include "console/PlayedTimeCorrection.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace th {
class TGame;
}

namespace th::ui {

// Both teams' played-time rows side by side: per player the name, the time and an up-down,
// under each team its total on white (right) or yellow (wrong). The closing steps of the game
// dialogs and "Set played time" show it.
class MinutesPanel : public QWidget {
    Q_OBJECT
public:
    explicit MinutesPanel(QWidget* parent = nullptr);
    // Rebuilds the rows from the correction rows.
    void Show(console::PlayedTimeCorrection& rows,
              const std::function<std::string(std::string_view)>& tr);

private:
    void Fill(int side);
    void UpdateTotals();
    console::PlayedTimeCorrection* rows_ = nullptr;
    QVBoxLayout* boxes_[2] = {nullptr, nullptr};
    QLabel* totals_[2] = {nullptr, nullptr};
};

// "Set played time": the players' played times corrected by hand, sent and saved on OK.
class TfrmPlayedTime : public QDialog {
    Q_OBJECT
public:
    using Translate = std::function<std::string(std::string_view key)>;
    TfrmPlayedTime(TGame& game, const Translate& tr, QWidget* parent = nullptr);

    // A wrong total on OK is reported here; an error box by default.
    std::function<void(const std::string&)> error;

private:
    console::PlayedTimeCorrection rows_;
};

} // namespace th::ui
