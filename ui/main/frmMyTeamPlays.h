#pragma once

#include "ui/main/MainSystem.h"

#include <QDialog>
#include <vector>

namespace th::ui {

class TApplicationAdapter;

// "My Team plays": the coming games of the operator's team in a grid.
class TfrmMyTeamPlays : public QDialog {
    Q_OBJECT
public:
    TfrmMyTeamPlays(TApplicationAdapter& system, const std::vector<MyTeamGame>& games,
                    QWidget* parent = nullptr);
};

} // namespace th::ui
