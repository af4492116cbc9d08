/*
 * Opens the master-data dialogs modally and returns when they close. OpenMasterList picks the edit
 * function that matches the list kind. It gives the list dialog a callback that runs that function
 * for a row's key. OpenJoin only builds the join form of the given kind. Both functions run their
 * dialog through WindowServices::RunDialog.
 */
#include "ui/masterdata/MasterDataWindows.h"

#include "ui/main/WindowServices.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/masterdata/frmMasterList.h"

namespace th::ui {

void OpenMasterList(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                    TListKind kind) {
    using EditFn = int (*)(TApplicationAdapter&, WindowServices&, QWidget*, int);
    EditFn edit = nullptr;
    switch (kind) {
    case TListKind::Players:
        edit = EditPlayerRow;
        break;
    case TListKind::Clubs:
        edit = EditClub;
        break;
    case TListKind::Leagues:
        edit = EditLeague;
        break;
    case TListKind::Games:
        edit = EditGame;
        break;
    }
    // The callback binds the chosen edit function to system and windows. The list therefore passes
    // only the widget to open over and the row's key, and it gets the edit function's int result
    // back unchanged.
    TfrmMasterList dialog(
        system, windows, kind,
        [&system, &windows, edit](QWidget* over, int key) {
            return edit(system, windows, over, key);
        },
        parent);
    windows.RunDialog(dialog);
}

void OpenJoin(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
              TfrmJoin::Kind kind) {
    TfrmJoin dialog(system, windows, kind, parent);
    windows.RunDialog(dialog);
}

} // namespace th::ui
