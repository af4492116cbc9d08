// Writes the spreadsheet templates of the installation: tallyhoop.xltx (box score), fiba.xltx
// (league format) and tallyhoop_player_report.xltx (player statistics over games). The exports
// write values into fixed cells; these templates give them headings, formats, column widths and
// the formulas around them.
//
// usage: th-xlsx-templates OUTDIR

#include "common/SaveFile.h"
#include "reports/export/XlsxWorkbook.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace fs = std::filesystem;
using th::xlsx::CellRef;

namespace {

// Holds one handle for each format a template uses. MakeFormats registers them with a single
// workbook, so the handles belong to that workbook and are valid only until it is closed. Each
// Write function therefore builds its own set.
struct Formats {
    lxw_format* title;
    lxw_format* team;
    lxw_format* group;   // a heading over several columns
    lxw_format* heading; // a column heading
    lxw_format* number;
    lxw_format* name;
    lxw_format* percent; // a ratio shown as percent
    lxw_format* realPct; // a percentage already times 100
    lxw_format* sum;     // totals row
    lxw_format* sumPct;
    lxw_format* label; // bold label
    lxw_format* headingFit; // a heading that may hold a longer translated word
    lxw_format* colNumber;  // column defaults, outside the tables: no borders
    lxw_format* colName;
    lxw_format* colPercent;
};

// All heading formats share one fill and thin borders. Table body cells get hairline borders, and
// totals get thin lines only above and below. The col* formats have no borders, so columns outside
// the tables stay plain.
Formats MakeFormats(lxw_workbook* wb) {
    Formats f{};
    f.title = workbook_add_format(wb);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    f.team = workbook_add_format(wb);
    format_set_bold(f.team);
    format_set_font_size(f.team, 12);
    f.group = workbook_add_format(wb);
    format_set_bold(f.group);
    format_set_align(f.group, LXW_ALIGN_CENTER);
    format_set_bg_color(f.group, 0xD9E1F2);
    format_set_border(f.group, LXW_BORDER_THIN);
    f.heading = workbook_add_format(wb);
    format_set_bold(f.heading);
    format_set_align(f.heading, LXW_ALIGN_CENTER);
    format_set_bg_color(f.heading, 0xD9E1F2);
    format_set_border(f.heading, LXW_BORDER_THIN);
    f.number = workbook_add_format(wb);
    format_set_align(f.number, LXW_ALIGN_CENTER);
    format_set_border(f.number, LXW_BORDER_HAIR);
    f.name = workbook_add_format(wb);
    format_set_border(f.name, LXW_BORDER_HAIR);
    f.percent = workbook_add_format(wb);
    // "0%" shows a ratio times 100, so 0.456 shows as 46%. realPct's "0.0" shows a value that is
    // already a percentage, so 45.6 shows as 45.6.
    format_set_num_format(f.percent, "0%");
    format_set_align(f.percent, LXW_ALIGN_CENTER);
    format_set_border(f.percent, LXW_BORDER_HAIR);
    f.realPct = workbook_add_format(wb);
    format_set_num_format(f.realPct, "0.0");
    format_set_align(f.realPct, LXW_ALIGN_CENTER);
    format_set_border(f.realPct, LXW_BORDER_HAIR);
    f.sum = workbook_add_format(wb);
    format_set_bold(f.sum);
    format_set_align(f.sum, LXW_ALIGN_CENTER);
    format_set_top(f.sum, LXW_BORDER_THIN);
    format_set_bottom(f.sum, LXW_BORDER_THIN);
    f.sumPct = workbook_add_format(wb);
    format_set_bold(f.sumPct);
    format_set_num_format(f.sumPct, "0%");
    format_set_align(f.sumPct, LXW_ALIGN_CENTER);
    format_set_top(f.sumPct, LXW_BORDER_THIN);
    format_set_bottom(f.sumPct, LXW_BORDER_THIN);
    f.label = workbook_add_format(wb);
    format_set_bold(f.label);
    f.headingFit = workbook_add_format(wb);
    format_set_bold(f.headingFit);
    format_set_align(f.headingFit, LXW_ALIGN_CENTER);
    format_set_bg_color(f.headingFit, 0xD9E1F2);
    format_set_border(f.headingFit, LXW_BORDER_THIN);
    // Shrink to fit lets a longer translated team heading stay inside a narrow column.
    format_set_shrink(f.headingFit);
    f.colNumber = workbook_add_format(wb);
    format_set_align(f.colNumber, LXW_ALIGN_CENTER);
    f.colName = workbook_add_format(wb);
    f.colPercent = workbook_add_format(wb);
    format_set_num_format(f.colPercent, "0%");
    format_set_align(f.colPercent, LXW_ALIGN_CENTER);
    return f;
}

// Zero-based row and column for libxlsxwriter from the 1-based ones the exports use.
lxw_row_t R(int row) {
    // R(1) gives 0. Calls that pass 0 straight to libxlsxwriter are already zero-based and must
    // not go through R or C.
    return static_cast<lxw_row_t>(row - 1);
}
lxw_col_t C(int column) {
    return static_cast<lxw_col_t>(column - 1);
}

// Width and format column by column: libxlsxwriter keeps one entry per first column, so a later
// call for a column replaces an earlier one instead of overlapping it.
void Columns(lxw_worksheet* ws, int first, int last, double width, lxw_format* f) {
    // Setting one column per call avoids ranges that overlap, so a later call for a column
    // replaces the setting from an earlier one.
    for (int col = first; col <= last; ++col)
        worksheet_set_column(ws, C(col), C(col), width, f);
}

std::string Ref(int row, int column) {
    return CellRef(row, column);
}

void Formula(lxw_worksheet* ws, int row, int column, const std::string& formula, lxw_format* f) {
    worksheet_write_formula(ws, R(row), C(column), formula.c_str(), f);
}

// "=IF(N(att)=0,"",made/att)": blank for an empty row or no attempts.
std::string Ratio(int row, int madeCol, int attCol) {
    // N() turns a blank or a text into 0. An empty attempts cell therefore gives "" instead of a
    // division error, and 3 made of 4 gives 0.75.
    return "=IF(N(" + Ref(row, attCol) + ")=0,\"\"," + Ref(row, madeCol) + "/" + Ref(row, attCol) +
           ")";
}

// Blank while the row has nothing in [first, last], else the expression.
std::string WhenFilled(int row, int first, int last, const std::string& expr) {
    // COUNT counts only numeric cells, so a row whose cells hold only blanks or texts stays empty.
    return "=IF(COUNT(" + Ref(row, first) + ":" + Ref(row, last) + ")=0,\"\"," + expr + ")";
}

void Headings(lxw_worksheet* ws, int row, const std::vector<const char*>& texts, int firstColumn,
              lxw_format* f) {
    int col = firstColumn;
    for (const char* t : texts) {
        // An empty text writes a blank cell that still carries the format, so the heading fill and
        // border stay continuous.
        if (*t)
            worksheet_write_string(ws, R(row), C(col), t, f);
        else
            worksheet_write_blank(ws, R(row), C(col), f);
        ++col;
    }
}

void Group(lxw_worksheet* ws, int row, int first, int last, const char* text, lxw_format* f) {
    // A group over a single column is written as a plain cell instead of a merged range.
    if (first == last)
        worksheet_write_string(ws, R(row), C(first), text, f);
    else
        worksheet_merge_range(ws, R(row), C(first), R(row), C(last), text, f);
}

// --- Box score -------------------------------------------------------------------------------
// Rows: A1 title, A3 home team, 5-6 headings, 7 team totals, 8-21 players; A22 away team,
// 24-25 headings, 26 totals, 27-40 players; period table G42:I47. Columns A..AK, with the
// percentages and points in the columns the export steps over.

void BoxScoreHeadings(lxw_worksheet* ws, const Formats& f, int row) {
    // The groups sit over 1-based columns 5..26. The 37 headings on the next row run from column 1
    // to 37 (A..AK). Each shot zone has M, A, % and Pts, and free throws have no Pts under the
    // group.
    Group(ws, row, 5, 8, "Close", f.group);
    Group(ws, row, 9, 12, "Mid-range", f.group);
    Group(ws, row, 13, 16, "Three", f.group);
    Group(ws, row, 17, 19, "Field goals", f.group);
    Group(ws, row, 20, 23, "Free throws", f.group);
    Group(ws, row, 24, 26, "Rebounds", f.group);
    Headings(ws, row + 1, {"No.", "Player", "Pts", "Min",  "M",    "A",   "%",    "Pts", "M",  "A",
                           "%",   "Pts",    "M",   "A",    "%",    "Pts", "M",    "A",   "%",  "M",
                           "A",   "%",      "Pts", "D",    "O",    "T",   "St",   "TO",  "PF", "FD",
                           "As",  "Bl",     "BlR", "Tech", "Dunk", "Val", "Start"},
             1, f.heading);
}

void BoxScoreFormulas(lxw_worksheet* ws, const Formats& f, int row, bool totals) {
    lxw_format* num = totals ? f.sum : f.number;
    lxw_format* pct = totals ? f.sumPct : f.percent;
    const std::string e = Ref(row, 5), i = Ref(row, 9), m = Ref(row, 13), t = Ref(row, 20);
    // Points are 2 per close or mid-range make, 3 per three and 1 per free throw. For example, 3,
    // 2, 1 and 4 made give 6+4+3+4 = 17. The cell stays blank while columns 5..21 are empty.
    Formula(ws, row, 3, WhenFilled(row, 5, 21, "2*" + e + "+2*" + i + "+3*" + m + "+" + t), num);
    Formula(ws, row, 7, Ratio(row, 5, 6), pct);
    Formula(ws, row, 8, WhenFilled(row, 5, 5, "2*" + e), num);
    Formula(ws, row, 11, Ratio(row, 9, 10), pct);
    Formula(ws, row, 12, WhenFilled(row, 9, 9, "2*" + i), num);
    Formula(ws, row, 15, Ratio(row, 13, 14), pct);
    Formula(ws, row, 16, WhenFilled(row, 13, 13, "3*" + m), num);
    // Field goals made and attempted add the three zones' made columns (5, 9, 13) and attempt
    // columns (6, 10, 14). The ratio in column 19 is then built from these sums.
    Formula(ws, row, 17, WhenFilled(row, 5, 14, e + "+" + i + "+" + m), num);
    Formula(ws, row, 18,
            WhenFilled(row, 5, 14, Ref(row, 6) + "+" + Ref(row, 10) + "+" + Ref(row, 14)), num);
    Formula(ws, row, 19, Ratio(row, 17, 18), pct);
    Formula(ws, row, 22, Ratio(row, 20, 21), pct);
    Formula(ws, row, 23, WhenFilled(row, 20, 20, t), num);
}

void BoxScoreSide(lxw_worksheet* ws, const Formats& f, int nameRow, int headingRow, int totalsRow) {
    worksheet_write_blank(ws, R(nameRow), C(1), f.team);
    BoxScoreHeadings(ws, f, headingRow);
    // Columns the export leaves empty in the totals row are given the sum format as blanks.
    // Together with the formulas below, this styles every column from 1 to 37.
    worksheet_write_string(ws, R(totalsRow), C(2), "Team", f.sum);
    worksheet_write_blank(ws, R(totalsRow), C(1), f.sum);
    worksheet_write_blank(ws, R(totalsRow), C(4), f.sum);
    for (int col = 24; col <= 37; ++col)
        worksheet_write_blank(ws, R(totalsRow), C(col), f.sum);
    for (int col : {5, 6, 9, 10, 13, 14, 20, 21})
        worksheet_write_blank(ws, R(totalsRow), C(col), f.sum);
    BoxScoreFormulas(ws, f, totalsRow, true);
    // There are fourteen player rows under the totals row: rows 8..21 for the home side and 27..40
    // for the away side.
    for (int row = totalsRow + 1; row <= totalsRow + 14; ++row) {
        for (int col = 1; col <= 37; ++col) {
            // These five columns must stay the ones that BoxScoreFormulas fills with Ratio.
            const bool pct = col == 7 || col == 11 || col == 15 || col == 19 || col == 22;
            worksheet_write_blank(ws, R(row), C(col),
                                  col == 2 ? f.name : pct ? f.percent : f.number);
        }
        BoxScoreFormulas(ws, f, row, false);
    }
}

void WriteBoxScore(lxw_workbook* wb) {
    const Formats f = MakeFormats(wb);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Box score");
    worksheet_write_blank(ws, 0, 0, f.title);
    // Order matters because a later call replaces an earlier one: all of 5..37 get width 5 first,
    // then 8..9 are widened and the percent columns get their own format. Reversing these calls
    // would undo the overrides.
    Columns(ws, 1, 1, 5, f.colNumber);
    Columns(ws, 2, 2, 26, f.colName);
    Columns(ws, 3, 3, 5, f.colNumber);
    Columns(ws, 4, 4, 6, f.colNumber);
    Columns(ws, 5, 37, 5, f.colNumber);
    Columns(ws, 8, 9, 7, f.colNumber); // also the period table's team columns
    for (int col : {7, 11, 15, 19, 22})
        Columns(ws, col, col, 6, f.colPercent);
    // The home side uses rows 3, 5 and 7, and the away side rows 22, 24 and 26. These are the
    // fixed rows the export writes into.
    BoxScoreSide(ws, f, 3, 5, 7);
    BoxScoreSide(ws, f, 22, 24, 26);
    worksheet_write_string(ws, R(42), C(7), "Period", f.heading);
    // The export writes team names into the two headings beside "Period", so these cells use the
    // shrinking format.
    worksheet_write_blank(ws, R(42), C(8), f.headingFit);
    worksheet_write_blank(ws, R(42), C(9), f.headingFit);
    for (int row = 43; row <= 46; ++row)
        for (int col = 7; col <= 9; ++col)
            worksheet_write_blank(ws, R(row), C(col), f.number);
    worksheet_write_string(ws, R(47), C(7), "Total", f.sum);
    // The literal ranges must follow the table's place: rows 43..46 in columns H and I. Moving the
    // table means rewriting them.
    Formula(ws, 47, 8, "=SUM(H43:H46)", f.sum);
    Formula(ws, 47, 9, "=SUM(I43:I46)", f.sum);
    // Zero rows and two columns frozen keep the number and name columns visible while scrolling
    // right.
    worksheet_freeze_panes(ws, 0, 2);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 1);
}

// --- League format ---------------------------------------------------------------------------
// Home players from row 9, away players from row 29, columns B..T; team totals under each.

void LeagueSide(lxw_worksheet* ws, const Formats& f, int titleRow, const char* title) {
    // A title row of 7 gives headings on row 8, players on 9..23 and totals on 24. A title row of
    // 27 gives 28, 29..43 and 44.
    const int headingRow = titleRow + 1, first = titleRow + 2, last = first + 14, sumRow = last + 1;
    worksheet_merge_range(ws, R(titleRow), C(2), R(titleRow), C(3), title, f.team);
    // The 23 headings start at column 2, so they cover 2..24. The four percentages fall in 21..24.
    Headings(ws, headingRow,
             {"No", "Name", "FGM", "FGA", "Min", "2PM", "2PA", "3PM", "3PA", "FTM", "FTA", "OR",
              "DR", "TR",   "AS",  "PF",  "TO",  "ST",  "PTS", "FG%", "2P%", "3P%", "FT%"},
             2, f.heading);
    auto rowFormulas = [&](int row, lxw_format* num, lxw_format* pct) {
        // FGM is 2PM + 3PM (columns 7 and 9), and FGA is 2PA + 3PA (columns 8 and 10). Both stay
        // blank until a value appears in 7..10.
        Formula(ws, row, 4, WhenFilled(row, 7, 10, Ref(row, 7) + "+" + Ref(row, 9)), num);
        Formula(ws, row, 5, WhenFilled(row, 7, 10, Ref(row, 8) + "+" + Ref(row, 10)), num);
        Formula(ws, row, 21, Ratio(row, 4, 5), pct);
        Formula(ws, row, 22, Ratio(row, 7, 8), pct);
        Formula(ws, row, 23, Ratio(row, 9, 10), pct);
        Formula(ws, row, 24, Ratio(row, 11, 12), pct);
    };
    for (int row = first; row <= last; ++row) {
        for (int col = 2; col <= 24; ++col)
            worksheet_write_blank(ws, R(row), C(col),
                                  col == 3 ? f.name : col >= 21 ? f.percent : f.number);
        rowFormulas(row, f.number, f.percent);
    }
    worksheet_write_blank(ws, R(sumRow), C(2), f.sum);
    worksheet_write_string(ws, R(sumRow), C(3), "Totals", f.sum);
    // Minutes in column 6 are left blank rather than summed. Columns 4 and 5 of this row get their
    // sums from rowFormulas adding the summed 2P and 3P columns.
    worksheet_write_blank(ws, R(sumRow), C(6), f.sum);
    for (int col = 7; col <= 20; ++col)
        Formula(ws, sumRow, col, "=SUM(" + Ref(first, col) + ":" + Ref(last, col) + ")", f.sum);
    // The totals row's percentages are worked out from the summed made and attempted values, not
    // averaged. For example, 10 of 20 and 0 of 5 give 10/25 = 40%, not 25%.
    rowFormulas(sumRow, f.sum, f.sumPct);
}

void WriteLeague(lxw_workbook* wb) {
    const Formats f = MakeFormats(wb);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Box score");
    // Row 0 is zero-based here, so the title merges B1:C1.
    worksheet_merge_range(ws, 0, C(2), 0, C(3), "Box score", f.title);
    // Column A is a narrow margin with no format.
    Columns(ws, 1, 1, 2, nullptr);
    Columns(ws, 2, 2, 5, f.colNumber);
    Columns(ws, 3, 3, 28, f.colName);
    Columns(ws, 4, 20, 5.5, f.colNumber);
    Columns(ws, 6, 6, 6.5, f.colNumber);
    Columns(ws, 21, 24, 6.5, f.colPercent);
    LeagueSide(ws, f, 7, "Home team");
    LeagueSide(ws, f, 27, "Away team");
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 1);
}

// --- Player statistics -----------------------------------------------------------------------
// One row per player from row 5, 32 columns from A.

void WritePlayerReport(lxw_workbook* wb) {
    const Formats f = MakeFormats(wb);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Player statistics");
    worksheet_write_string(ws, 0, 0, "Player statistics", f.title);
    // These calls use 1-based rows: groups on row 3, headings on row 4, and the export's player
    // rows from row 5. Unlike the box score, each zone here has only M, A and %.
    Group(ws, 3, 5, 7, "Close", f.group);
    Group(ws, 3, 8, 10, "Mid-range", f.group);
    Group(ws, 3, 11, 13, "Three", f.group);
    Group(ws, 3, 14, 16, "Field goals", f.group);
    Group(ws, 3, 17, 19, "Free throws", f.group);
    Group(ws, 3, 20, 22, "Rebounds", f.group);
    Headings(ws, 4, {"No.", "Player", "Pts", "Time", "M",  "A",  "%",   "M",    "A",    "%",  "M",
                     "A",   "%",      "M",   "A",    "%",  "M",  "A",   "%",    "D",    "O",  "T",
                     "St",  "TO",     "PF",  "FD",   "As", "Bl", "BlR", "Tech", "Dunk", "Val"},
             1, f.heading);
    // Column defaults here use the bordered table formats, because the number of player rows is
    // not fixed.
    Columns(ws, 1, 1, 5, f.number);
    Columns(ws, 2, 2, 26, f.name);
    Columns(ws, 3, 32, 5, f.number);
    Columns(ws, 4, 4, 6, f.number);
    for (int col : {7, 10, 13, 16, 19})
        Columns(ws, col, col, 6, f.realPct);
    // Four rows and two columns are frozen, so the headings and the player's number and name stay
    // in view.
    worksheet_freeze_panes(ws, 4, 2);
    worksheet_set_landscape(ws);
    // A height of 0 pages fits the sheet to one page wide with as many pages as the players need.
    worksheet_fit_to_pages(ws, 1, 0);
}

// Writes a workbook with libxlsxwriter to a temporary file, then reloads it through TXlsxWorkbook
// and writes its bytes with the template content type to the final name. The final file is written
// only after the build succeeds, and the temporary file is removed on both success and exception.
bool Make(const fs::path& outDir, const char* name, void (*build)(lxw_workbook*)) {
    const fs::path out = outDir / name;
    const fs::path tmp = outDir / (std::string(name) + ".build.xlsx");
    lxw_workbook* wb = workbook_new(tmp.string().c_str());
    if (!wb) {
        std::cerr << "th-xlsx-templates: cannot create " << tmp.string() << "\n";
        return false;
    }
    build(wb);
    // workbook_close both writes the file and frees wb, so wb must not be used after this line.
    if (const lxw_error err = workbook_close(wb); err != LXW_NO_ERROR) {
        std::cerr << "th-xlsx-templates: " << tmp.string() << ": " << lxw_strerror(err) << "\n";
        return false;
    }
    try {
        // The generator writes workbooks; the installation ships templates.
        th::xlsx::TXlsxWorkbook book(tmp);
        th::WriteFileAtomic(out, book.Bytes(th::xlsx::kTemplateContentType));
    } catch (const std::exception& e) {
        std::cerr << "th-xlsx-templates: " << e.what() << "\n";
        fs::remove(tmp);
        return false;
    }
    fs::remove(tmp);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: th-xlsx-templates OUTDIR\n";
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    // A failure here is ignored; it shows up when workbook_new cannot create its file.
    fs::create_directories(dir, ec);
    // && stops at the first template that fails, so later templates are not written and the exit
    // status is 1.
    const bool ok = Make(dir, "tallyhoop.xltx", WriteBoxScore) &&
                    Make(dir, "fiba.xltx", WriteLeague) &&
                    Make(dir, "tallyhoop_player_report.xltx", WritePlayerReport);
    return ok ? 0 : 1;
}
