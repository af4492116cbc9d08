#pragma once

#include "ui/masterdata/MasterListPresenter.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableView;

namespace th::ui {

class TApplicationAdapter;
class TMasterListModel;
class WindowServices;

// The list dialogs of players, clubs, leagues and games: a sortable table of the presenter's
// rows with a filter box, and the buttons new, modify and close. The edit dialog is opened
// through `edit` with the row's key (0 for a new row); it returns the saved key or 0.
class TfrmMasterList : public QDialog {
    Q_OBJECT
public:
    using Editor = std::function<int(QWidget* parent, int key)>;
    TfrmMasterList(TApplicationAdapter& system, WindowServices& windows, TListKind kind,
                   Editor edit, QWidget* parent = nullptr);
    ~TfrmMasterList() override;

    // Reads the rows again (filter and order kept) and selects the row of `key`.
    void Reload(int key = 0);
    int CurrentKey() const;
    int RowCount() const;
    QTableView* Table() const { return grdList_; }

private:
    void Edit(int key);
    void Select(int key);
    // After the rows changed: the model, the sort mark, the selection and, with `fit`, the
    // column widths (kept while the filter is typed, so the columns do not jump).
    void Show(int key, bool fit = true);
    void ShowError(const std::exception& e);

    WindowServices& windows_;
    TMasterListPresenter presenter_;
    Editor edit_;
    TMasterListModel* model_ = nullptr;
    QTableView* grdList_ = nullptr;
    QLineEdit* edFilter_ = nullptr;
};

} // namespace th::ui
