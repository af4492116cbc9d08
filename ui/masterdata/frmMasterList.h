#pragma once

#include "ui/masterdata/MasterDataForms.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSqlQueryModel;
class QTableView;

namespace th::ui {

class TApplicationAdapter;

// The list dialogs of players, clubs, leagues and games: a sortable table on the data module
// with a filter box, and the buttons new, modify and close. The edit dialog is opened through
// `edit` with the row's key (0 for a new row); it returns the saved key or 0.
class TfrmMasterList : public QDialog {
    Q_OBJECT
public:
    using Editor = std::function<int(QWidget* parent, int key)>;
    TfrmMasterList(TApplicationAdapter& system, TListKind kind, Editor edit,
                   QWidget* parent = nullptr);

    // Reads the rows again (filter and order kept) and selects the row of `key`.
    void Reload(int key = 0);
    int CurrentKey() const;
    int RowCount() const;
    QTableView* Table() const { return grdList_; }

    std::function<void(const QString&)> showError; // replaced by tests

private:
    void Edit(int key);
    void Select(int key);

    TApplicationAdapter& system_;
    const TListSpec& spec_;
    Editor edit_;
    QSqlQueryModel* model_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
    QTableView* grdList_ = nullptr;
    QLineEdit* edFilter_ = nullptr;
    int sortColumn_ = -1;
    bool ascending_ = true;
};

} // namespace th::ui
