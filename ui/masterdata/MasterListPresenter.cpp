/*
 * Keeps the rows of one master-data table for a list dialog. Reload fetches the rows from the
 * store in the current sort order and rewrites the birth-date cells for display. It then calls
 * Filter, which rebuilds shown_ as the indices of the rows that match the typed text. Every
 * accessor takes a row number among the shown rows and maps it through shown_ into rows_. SortBy
 * and SetFilter change the state and refresh it. The constructor finds the check and birth columns
 * by field name once.
 */
#include "ui/masterdata/MasterListPresenter.h"

#include "ui/masterdata/MasterDataForms.h"

namespace th::ui {

TMasterListPresenter::TMasterListPresenter(TdmMain& store, TListKind kind)
    : store_(store), kind_(kind) {
    const auto& fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // A column is found by its field name. When the field is missing, the index stays -1 and
        // the check or birth-date handling is skipped.
        if (fields[i] == "MusorLetezik")
            checkColumn_ = int(i);
        else if (fields[i] == "Szuletes")
            birthColumn_ = int(i);
    }
    // Players and clubs show their order by name; leagues and games keep their own.
    if (kind == TListKind::Players || kind == TListKind::Clubs)
        sortColumn_ = 0;
}

const char* TMasterListPresenter::ObjectName() const {
    switch (kind_) {
    case TListKind::Players:
        return "frmNewPlayer";
    case TListKind::Clubs:
        return "frmNewTeam";
    case TListKind::Leagues:
        return "frmNewLiga";
    case TListKind::Games:
        break;
    }
    return "frmGameList";
}

const char* TMasterListPresenter::Caption() const {
    switch (kind_) {
    case TListKind::Players:
        return "Játékos";
    case TListKind::Clubs:
        return "Egyesület";
    case TListKind::Leagues:
        return "Liga";
    case TListKind::Games:
        break;
    }
    return "Musor";
}

const std::vector<std::string>& TMasterListPresenter::Fields() const {
    return TdmMain::ListFields(kind_);
}

void TMasterListPresenter::Reload() {
    rows_ = store_.ListRows(kind_, sortColumn_, ascending_);
    if (birthColumn_ >= 0)
        for (TListRow& r : rows_)
            r.cells[size_t(birthColumn_)] = BirthDateText(r.cells[size_t(birthColumn_)]);
    Filter();
}

void TMasterListPresenter::SortBy(int column) {
    if (column < 0 || column >= int(Fields().size()))
        return;
    // A click on the column already sorted turns the order round, and a click on any other column
    // starts ascending. For example, with column 2 ascending, SortBy(2) gives column 2 descending,
    // and SortBy(0) then gives column 0 ascending.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    Reload();
}

void TMasterListPresenter::SetFilter(const QString& typed) {
    typed_ = typed;
    Filter();
}

void TMasterListPresenter::Filter() {
    shown_.clear();
    // When the text is empty or only spaces, every row is shown in stored order and FilterMatches
    // is not called.
    const bool all = typed_.trimmed().isEmpty();
    std::vector<QString> texts;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (all) {
            shown_.push_back(r);
            continue;
        }
        texts.clear();
        for (size_t c = 0; c < rows_[r].cells.size(); ++c)
            if (int(c) != checkColumn_) // "I"/"N" is no text to find
                texts.push_back(QString::fromStdString(rows_[r].cells[c]));
        if (FilterMatches(texts, typed_))
            shown_.push_back(r);
    }
}

int TMasterListPresenter::KeyAt(size_t row) const {
    // at() throws std::out_of_range for a row number at or past RowCount().
    return rows_[shown_.at(row)].key;
}

const std::string& TMasterListPresenter::Cell(size_t row, int column) const {
    return rows_[shown_.at(row)].cells.at(size_t(column));
}

bool TMasterListPresenter::Checked(size_t row) const {
    return checkColumn_ >= 0 && Cell(row, checkColumn_) == "I";
}

// This is a linear search over the shown rows only. A key whose row is loaded but filtered out
// gives -1.
int TMasterListPresenter::RowOf(int key) const {
    for (size_t r = 0; r < shown_.size(); ++r)
        if (rows_[shown_[r]].key == key)
            return int(r);
    return -1;
}

} // namespace th::ui
