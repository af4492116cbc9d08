#pragma once

// The master-data windows the main window opens, each run modally.

#include "data/DataRows.h"
#include "ui/masterdata/frmJoin.h"

class QWidget;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

// The list of players, clubs, leagues or games, whose rows open their edit forms.
void OpenMasterList(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                    TListKind kind);
// One of the two joining forms.
void OpenJoin(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
              TfrmJoin::Kind kind);

} // namespace th::ui
