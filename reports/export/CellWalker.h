#pragma once

#include "reports/export/XlsxWorkbook.h"

#include <string_view>

namespace th::xlsx {

// Writes values left to right from a start cell: each write or skip moves one cell on.
class TCellWalker {
public:
    TCellWalker(TXlsxWorkbook& book, int row, int column) : book_(book), row_(row), col_(column) {}

    TCellWalker& Number(double value) {
        book_.SetNumber(row_, col_++, value);
        return *this;
    }
    TCellWalker& Text(std::string_view text, bool bold = false) {
        book_.SetText(row_, col_++, text, bold);
        return *this;
    }
    TCellWalker& Skip(int cells = 1) {
        col_ += cells;
        return *this;
    }

private:
    TXlsxWorkbook& book_;
    int row_;
    int col_;
};

} // namespace th::xlsx
