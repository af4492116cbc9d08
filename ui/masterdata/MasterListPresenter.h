#pragma once

// A list dialog of the master data without its window: every row of one table, sorted by the
// clicked column and narrowed by the filter box.

#include "data/DataModule.h"

#include <QString>
#include <string>
#include <vector>

namespace th::ui {

class TMasterListPresenter {
public:
    // No rows until the first Reload.
    TMasterListPresenter(TdmMain& store, TListKind kind);

    TListKind Kind() const { return kind_; }
    // The dialog's object name and caption.
    const char* ObjectName() const;
    const char* Caption() const;
    // The field of each column; each names its display label.
    const std::vector<std::string>& Fields() const;
    // The column shown as a check box ("I" ticked), or -1.
    int CheckColumn() const { return checkColumn_; }

    // Reads every row again; the order and the filter stay. DataError reaches the caller.
    void Reload();
    // A click on a column's heading sorts by it; a second click turns the order round.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; } // -1: the list's own order
    bool Ascending() const { return ascending_; }
    // The filter box's text: the rows holding it in any of their texts are shown.
    void SetFilter(const QString& typed);

    // The rows shown.
    size_t RowCount() const { return shown_.size(); }
    int KeyAt(size_t row) const;
    // A cell's text as shown (a birth date as "yyyy.mm.dd").
    const std::string& Cell(size_t row, int column) const;
    bool Checked(size_t row) const;
    // The row of `key` among those shown, or -1.
    int RowOf(int key) const;

private:
    void Filter();

    TdmMain& store_;
    TListKind kind_;
    int checkColumn_ = -1, birthColumn_ = -1;
    int sortColumn_ = -1;
    bool ascending_ = true;
    QString typed_;
    std::vector<TListRow> rows_;
    std::vector<size_t> shown_;
};

} // namespace th::ui
