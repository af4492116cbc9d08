#pragma once

// A small filler for Office Open XML workbooks: it opens a workbook or template, writes values
// into the cells of its first sheet, and saves the result as a workbook. Every part it does not
// write (headings, formulas, formats, other sheets, pictures) is kept as it was.

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace th::xlsx {

// A workbook could not be read or written; the message names the file and says what to do.
class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Content types of the workbook part.
inline constexpr std::string_view kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";

// "A1"-style reference of a 1-based row and column.
std::string CellRef(int row, int column);
// 1-based column of a reference's letters ("AB7" -> 28); 0 when there are none.
int ColumnOfRef(std::string_view ref);

class TXlsxWorkbook {
public:
    // Reads the whole package; throws XlsxError naming `file` when it is missing or is no
    // readable workbook.
    explicit TXlsxWorkbook(const std::filesystem::path& file);
    ~TXlsxWorkbook();
    TXlsxWorkbook(const TXlsxWorkbook&) = delete;
    TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

    // Cells of the first sheet, rows and columns from 1. A written cell loses any formula it
    // held and keeps its format; a new cell takes its row's or column's format.
    void SetNumber(int row, int column, double value);
    void SetText(int row, int column, std::string_view text, bool bold = false);
    // The first sheet's name, made fit for a sheet tab (31 characters, no []:*?/\).
    void RenameFirstSheet(std::string_view name);

    // The package as a workbook (or as a template) with every change applied.
    std::string Bytes(std::string_view workbookContentType = kWorkbookContentType);
    // Writes Bytes() to `file` under a temporary name that replaces it only when complete.
    void SaveAs(const std::filesystem::path& file);

private:
    struct Parts;
    pugi::xml_node Cell(int row, int column);
    int BoldStyleOf(int style);
    int DefaultStyleOf(int row, int column);
    std::string Part(const std::string& name) const;
    [[noreturn]] void Damaged(const std::string& what) const;

    std::filesystem::path file_;
    std::unique_ptr<Parts> parts_;
};

} // namespace th::xlsx
