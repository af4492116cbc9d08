/*
 * Edits the first worksheet of an .xlsx template in memory and writes a new package. The
 * constructor unpacks every zip entry into Parts, parses the content types, the workbook, its
 * relationships, the first sheet and the styles, and indexes the sheet's rows by number. Cell
 * finds or creates row and cell nodes in column order and widens the written range; SetNumber,
 * SetText, BoldStyleOf and RenameFirstSheet change only the parsed documents. Bytes then drops the
 * calculation chain, asks for a full recalculation, clears cached formula results, widens the used
 * range and zips every entry anew in the template's order; SaveAs writes those bytes.
 */
#include "reports/export/XlsxWorkbook.h"

#include "common/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <vector>
#include <zip.h>

namespace th::xlsx {

namespace fs = std::filesystem;

namespace {

// Relationship types compared with each relationship's Type attribute to find the workbook part,
// the styles part and the calculation chain that Bytes drops.
constexpr const char* kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kRelStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char* kRelCalcChain =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
// parse_declaration keeps each part's own XML declaration as a node, which save writes back
// because format_no_declaration only stops pugixml adding a default one; parse_ws_pcdata_single
// keeps whitespace-only text that is an element's only child, such as a cell text of one space.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// zip_discard closes the read-only archive without writing; as the unique_ptr's deleter it
// releases the archive when a later Damaged call throws.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Folder part of a part name ("xl/workbook.xml" -> "xl/").
std::string FolderOf(const std::string& part) {
    // A name without a slash lies at the package root and gives an empty folder.
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a relationship target names, relative to the source part's folder or absolute.
std::string ResolveTarget(const std::string& sourceFolder, std::string target) {
    // Example: folder "xl/" and target "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml";
    // target "/xl/styles.xml" gives "xl/styles.xml". "." and empty segments vanish, and ".." drops
    // the previous segment but never climbs above the root.
    std::string path = target.starts_with('/') ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> segments;
    std::stringstream in(path);
    for (std::string seg; std::getline(in, seg, '/');) {
        if (seg == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
    }
    std::string out;
    for (const std::string& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a root part "a.xml" gives
// "_rels/a.xml.rels".
std::string RelsPartOf(const std::string& part) {
    const std::string folder = FolderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

// Only characters XML 1.0 allows; others (control characters) are left out.
std::string XmlSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x20 up pass unchanged, so UTF-8 sequences survive; only lower control bytes
        // other than tab, newline and carriage return are dropped.
        if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            out += c;
    }
    return out;
}

std::string NumberText(double value) {
    // NaN and infinity have no spreadsheet number form and are written as 0.
    if (!std::isfinite(value))
        value = 0;
    char buf[32];
    // Without a format to_chars gives the shortest text that reads back to the same double, so 0.1
    // stays "0.1"; 32 bytes hold any such text.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Example: "B12" gives 12; a reference without digits leaves row at 0.
int RowOfRef(std::string_view ref) {
    size_t i = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])))
        ++i;
    int row = 0;
    std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return row;
}

} // namespace

// Letters count from 1 with no zero digit. Example: column 28 gives 'B' from (28-1)%26, then c
// becomes 1 and gives 'A', so "AB"; row 5 makes "AB5".
std::string CellRef(int row, int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// Example: "AB5" gives 1, then 1×26 + 2 = 28; lower case counts too, and the first non-letter ends
// the reading.
int ColumnOfRef(std::string_view ref) {
    int column = 0;
    for (char c : ref) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
    }
    return column;
}

struct TXlsxWorkbook::Parts {
    std::vector<std::pair<std::string, std::string>> entries; // name, bytes, in archive order
    std::string workbookPart, sheetPart, stylesPart;
    pugi::xml_document contentTypes, workbook, workbookRels, sheet, styles;
    pugi::xml_node sheetData;
    // Row number to row node, kept in step with sheetData's children so new rows can be placed in
    // order.
    std::map<int, pugi::xml_node> rows;
    std::map<int, int> boldStyles; // style index -> its bold twin
    // Only when set is the styles part written back by Bytes.
    bool stylesChanged = false;
    // Zero means no cell has been written; Bytes then leaves the dimension as it was.
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0; // range of written cells
};

TXlsxWorkbook::~TXlsxWorkbook() = default;

// Every template error goes through here, so the user's message always names the template file.
[[noreturn]] void TXlsxWorkbook::Damaged(const std::string& what) const {
    throw XlsxError("The spreadsheet template " + file_.string() + " is damaged (" + what +
                    "). Replace it with a workbook or template saved by a spreadsheet program.");
}

std::string TXlsxWorkbook::Part(const std::string& name) const {
    // A linear search over the unpacked entries; a missing part is reported as damage, so callers
    // always get bytes.
    for (const auto& [n, bytes] : parts_->entries)
        if (n == name)
            return bytes;
    Damaged("no part " + name);
}

TXlsxWorkbook::TXlsxWorkbook(const fs::path& file)
    : file_(file), parts_(std::make_unique<Parts>()) {
    std::error_code ec;
    // The error_code form does not throw, so a missing template and an unreadable one get their
    // own messages.
    if (!fs::is_regular_file(file, ec))
        throw XlsxError("The spreadsheet template " + file.string() +
                        " is missing. Reinstall the program or put the template back there.");
    std::string bytes;
    try {
        bytes = ReadFileBytes(file);
    } catch (const std::exception& e) {
        throw XlsxError("The spreadsheet template " + file.string() +
                        " cannot be read: " + e.what());
    }

    // Every part is read into memory; the package is small and is written anew on save.
    zip_error_t zerr;
    zip_error_init(&zerr);
    // With freep 0 the source reads from bytes without owning them; bytes is declared before zip,
    // so it outlives the archive.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    std::unique_ptr<zip_t, ZipCloser> zip(src ? zip_open_from_source(src, ZIP_RDONLY, &zerr)
                                              : nullptr);
    if (!zip) {
        // When opening fails the source still belongs to this code and is freed here; once opened
        // the archive owns it.
        if (src)
            zip_source_free(src);
        const std::string why = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        Damaged("not a zip package: " + why);
    }
    zip_error_fini(&zerr);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            Damaged("unreadable entry");
        std::string name = st.name;
        // Entries ending in "/" are folders and hold no part.
        if (name.ends_with('/'))
            continue;
        std::string data(static_cast<size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0);
        // A missing file handle or a short read both count as an entry that cannot be unpacked.
        const bool ok =
            f && zip_fread(f, data.data(), data.size()) == static_cast<zip_int64_t>(data.size());
        if (f)
            zip_fclose(f);
        if (!ok)
            Damaged("entry " + name + " cannot be unpacked");
        parts_->entries.emplace_back(std::move(name), std::move(data));
    }

    Parts& p = *parts_;
    // A part that is missing or not well-formed XML is reported as damage.
    auto parse = [this](pugi::xml_document& doc, const std::string& part) {
        const std::string text = Part(part);
        if (!doc.load_buffer(text.data(), text.size(), kParseFlags))
            Damaged("malformed " + part);
    };
    parse(p.contentTypes, "[Content_Types].xml");
    pugi::xml_document rootRels;
    parse(rootRels, "_rels/.rels");
    // The root relationship of the office-document type names the workbook; if there are several,
    // the last one wins.
    for (pugi::xml_node r : rootRels.child("Relationships").children("Relationship"))
        if (std::string_view(r.attribute("Type").value()) == kRelOfficeDocument)
            p.workbookPart = ResolveTarget("", r.attribute("Target").value());
    if (p.workbookPart.empty())
        Damaged("no workbook part");
    parse(p.workbook, p.workbookPart);
    parse(p.workbookRels, RelsPartOf(p.workbookPart));

    // Only the first sheet listed in the workbook is used; its r:id is matched with a workbook
    // relationship's Id to find the sheet part.
    const pugi::xml_node firstSheet = p.workbook.child("workbook").child("sheets").child("sheet");
    const std::string sheetRel = firstSheet.attribute("r:id").value();
    const std::string folder = FolderOf(p.workbookPart);
    for (pugi::xml_node r : p.workbookRels.child("Relationships").children("Relationship")) {
        if (sheetRel == r.attribute("Id").value())
            p.sheetPart = ResolveTarget(folder, r.attribute("Target").value());
        if (std::string_view(r.attribute("Type").value()) == kRelStyles)
            p.stylesPart = ResolveTarget(folder, r.attribute("Target").value());
    }
    if (p.sheetPart.empty())
        Damaged("no first sheet");
    parse(p.sheet, p.sheetPart);
    // Styles are optional at load; BoldStyleOf reports damage later if bold text needs them and
    // they are absent.
    if (!p.stylesPart.empty())
        parse(p.styles, p.stylesPart);

    pugi::xml_node ws = p.sheet.child("worksheet");
    p.sheetData = ws.child("sheetData");
    if (!ws)
        Damaged("first sheet is no worksheet");
    if (!p.sheetData) {
        // sheetData comes after these elements and before everything else.
        pugi::xml_node after;
        for (const char* name : {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"})
            if (pugi::xml_node n = ws.child(name))
                after = n;
        p.sheetData =
            after ? ws.insert_child_after("sheetData", after) : ws.prepend_child("sheetData");
    }
    // Existing rows are indexed by their r attribute; a row without one lands under 0, which Cell
    // never asks for.
    for (pugi::xml_node row : p.sheetData.children("row"))
        p.rows[row.attribute("r").as_int()] = row;
}

pugi::xml_node TXlsxWorkbook::Cell(int row, int column) {
    Parts& p = *parts_;
    // 1048576 rows and 16384 columns are the largest sheet an xlsx file can hold.
    if (row < 1 || column < 1 || row > 1048576 || column > 16384)
        throw XlsxError("cell " + std::to_string(row) + "/" + std::to_string(column) +
                        " is outside a sheet");
    auto it = p.rows.find(row);
    if (it == p.rows.end()) {
        // A new row goes before the next higher existing row, or at the end, so the rows stay in
        // ascending order.
        auto next = p.rows.upper_bound(row);
        pugi::xml_node node = next == p.rows.end()
                                  ? p.sheetData.append_child("row")
                                  : p.sheetData.insert_child_before("row", next->second);
        node.append_attribute("r") = row;
        it = p.rows.emplace(row, node).first;
    }
    pugi::xml_node rowNode = it->second;
    rowNode.remove_attribute("spans"); // a hint only; it would no longer be true

    // Zero means unset, so the first write sets both minimums.
    p.minRow = p.minRow ? std::min(p.minRow, row) : row;
    p.maxRow = std::max(p.maxRow, row);
    p.minCol = p.minCol ? std::min(p.minCol, column) : column;
    p.maxCol = std::max(p.maxCol, column);

    // Cells without an r attribute sit in the column after the previous one. The loop stops at the
    // column's cell, or at the first later one, before which the new cell goes: with cells in C
    // and E, writing D inserts before E.
    int implicit = 0;
    pugi::xml_node before;
    for (pugi::xml_node c : rowNode.children("c")) {
        pugi::xml_attribute r = c.attribute("r");
        const int col = r ? ColumnOfRef(r.value()) : implicit + 1;
        implicit = col;
        if (col == column)
            return c;
        if (col > column) {
            before = c;
            break;
        }
    }
    pugi::xml_node c =
        before ? rowNode.insert_child_before("c", before) : rowNode.append_child("c");
    c.append_attribute("r") = CellRef(row, column).c_str();
    // A new cell takes the row's or column's default style, so the template's formatting applies;
    // style 0 is left implicit.
    if (const int s = DefaultStyleOf(row, column); s > 0)
        c.append_attribute("s") = s;
    return c;
}

int TXlsxWorkbook::DefaultStyleOf(int row, int column) {
    Parts& p = *parts_;
    // A row marked customFormat gives its style first; otherwise the first col range holding the
    // column decides.
    if (auto it = p.rows.find(row);
        it != p.rows.end() && it->second.attribute("customFormat").as_bool())
        return it->second.attribute("s").as_int();
    for (pugi::xml_node col : p.sheet.child("worksheet").child("cols").children("col"))
        if (column >= col.attribute("min").as_int() && column <= col.attribute("max").as_int())
            return col.attribute("style").as_int();
    return 0;
}

namespace {

// Empties a cell of value, formula and type, keeping its position and format.
void ClearCell(pugi::xml_node c) {
    // The r and s attributes stay, so the cell keeps its place and its format.
    c.remove_attribute("t");
    while (pugi::xml_node child = c.first_child())
        c.remove_child(child);
}

} // namespace

void TXlsxWorkbook::SetNumber(int row, int column, double value) {
    pugi::xml_node c = Cell(row, column);
    ClearCell(c);
    // A cell without a t attribute holds a number.
    c.append_child("v").text().set(NumberText(value).c_str());
}

void TXlsxWorkbook::SetText(int row, int column, std::string_view text, bool bold) {
    pugi::xml_node c = Cell(row, column);
    ClearCell(c);
    if (bold) {
        // The cell's current style, 0 when it has none, is swapped for its bold twin; the s
        // attribute is created first if missing.
        const int s = BoldStyleOf(c.attribute("s").as_int());
        if (!c.attribute("s"))
            c.append_attribute("s");
        c.attribute("s") = s;
    }
    // Inline strings need no shared-string table, so that part stays unchanged.
    c.append_attribute("t") = "inlineStr";
    const std::string safe = XmlSafe(text);
    pugi::xml_node t = c.append_child("is").append_child("t");
    // Leading or trailing spaces, a leading tab or a newline get xml:space="preserve" so readers
    // keep the whitespace.
    if (!safe.empty() && (safe.front() == ' ' || safe.back() == ' ' || safe.front() == '\t' ||
                          safe.find('\n') != std::string::npos))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(safe.c_str());
}

// Results are cached per source style. Example: style 3 uses font 1, not bold, with 5 formats and
// 2 fonts: font 2 becomes a copy of font 1 with <b>, format 5 a copy of format 3 using font 2 with
// applyFont 1, and 3 maps to 5 from then on.
int TXlsxWorkbook::BoldStyleOf(int style) {
    Parts& p = *parts_;
    if (auto it = p.boldStyles.find(style); it != p.boldStyles.end())
        return it->second;
    pugi::xml_node ss = p.styles.child("styleSheet");
    pugi::xml_node fonts = ss.child("fonts");
    pugi::xml_node xfs = ss.child("cellXfs");
    if (!fonts || !xfs)
        Damaged("no cell formats in the styles");
    std::vector<pugi::xml_node> xfList, fontList;
    for (pugi::xml_node x : xfs.children("xf"))
        xfList.push_back(x);
    for (pugi::xml_node f : fonts.children("font"))
        fontList.push_back(f);
    // Example: style 0 in a styles part with no xf entries, or with no fonts, is reported as
    // damage.
    if (style < 0 || static_cast<size_t>(style) >= xfList.size() || fontList.empty())
        Damaged("cell format " + std::to_string(style) + " is not defined");
    const pugi::xml_node xf = xfList[static_cast<size_t>(style)];
    const int fontId = xf.attribute("fontId").as_int();
    if (fontId < 0 || static_cast<size_t>(fontId) >= fontList.size())
        Damaged("font " + std::to_string(fontId) + " is not defined");
    const pugi::xml_node font = fontList[static_cast<size_t>(fontId)];
    // A style whose font is already bold is its own twin.
    if (font.child("b")) {
        p.boldStyles[style] = style;
        return style;
    }
    // The same font and format with bold added, appended so existing indexes stay valid.
    pugi::xml_node boldFont = fonts.append_copy(font);
    // The new font's index is the old count, which the copied format's fontId receives just below.
    boldFont.prepend_child("b");
    fonts.attribute("count") = static_cast<unsigned>(fontList.size() + 1);
    // Appending keeps every existing format index valid for cells already styled.
    pugi::xml_node boldXf = xfs.append_copy(xf);
    boldXf.attribute("fontId") = static_cast<unsigned>(fontList.size());
    if (!boldXf.attribute("applyFont"))
        boldXf.append_attribute("applyFont");
    boldXf.attribute("applyFont") = 1;
    xfs.attribute("count") = static_cast<unsigned>(xfList.size() + 1);
    p.stylesChanged = true;
    const int bold = static_cast<int>(xfList.size());
    p.boldStyles[style] = bold;
    return bold;
}

void TXlsxWorkbook::RenameFirstSheet(std::string_view name) {
    std::string clean;
    // Characters a sheet name cannot hold become "_".
    for (char c : XmlSafe(name))
        clean += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
    // A sheet name cannot begin with an apostrophe, so leading ones are removed.
    while (clean.starts_with('\''))
        clean.erase(0, 1);
    // At most 31 characters, not cutting a UTF-8 sequence.
    size_t chars = 0, cut = clean.size();
    // Only bytes that begin a character are counted; the 32nd such byte is where the name is cut,
    // so 31 whole characters remain and a multi-byte character is never split.
    for (size_t i = 0; i < clean.size(); ++i)
        if ((static_cast<unsigned char>(clean[i]) & 0xC0) != 0x80 && ++chars == 32) {
            cut = i;
            break;
        }
    clean.resize(cut);
    // Nothing is renamed when no usable character is left.
    if (clean.empty())
        return;
    pugi::xml_node wb = parts_->workbook.child("workbook");
    pugi::xml_node sheet = wb.child("sheets").child("sheet");
    const std::string old = sheet.attribute("name").value();
    sheet.attribute("name") = clean.c_str();
    // Defined names (print areas, titles) follow the sheet.
    auto quoted = [](const std::string& n) {
        std::string q = "'";
        for (char c : n)
            q += c == '\'' ? std::string("''") : std::string(1, c);
        return q + "'!";
    };
    for (pugi::xml_node dn : wb.child("definedNames").children("definedName")) {
        std::string text = dn.text().get();
        // Quoted and unquoted references to the old name are both replaced by the quoted new one,
        // e.g. Sheet1!$A$1:$X$45 becomes 'Box'!$A$1:$X$45.
        for (const std::string& from : {quoted(old), old + "!"}) {
            for (size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + 1)) {
                text.replace(at, from.size(), quoted(clean));
            }
        }
        dn.text().set(text.c_str());
    }
}

std::string TXlsxWorkbook::Bytes(std::string_view workbookContentType) {
    Parts& p = *parts_;
    auto xml = [](const pugi::xml_document& doc) {
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        return out.str();
    };

    // The workbook type, and no calculation chain: the application rebuilds it, and a chain
    // naming a cell that now holds a value is a repair prompt in Excel.
    std::string calcChainPart;
    pugi::xml_node rels = p.workbookRels.child("Relationships");
    // The next sibling is taken before a removal, so removing r does not end the walk.
    for (pugi::xml_node r = rels.child("Relationship"); r;) {
        pugi::xml_node next = r.next_sibling("Relationship");
        if (std::string_view(r.attribute("Type").value()) == kRelCalcChain) {
            calcChainPart = ResolveTarget(FolderOf(p.workbookPart), r.attribute("Target").value());
            rels.remove_child(r);
        }
        r = next;
    }
    pugi::xml_node types = p.contentTypes.child("Types");
    for (pugi::xml_node o = types.child("Override"); o;) {
        pugi::xml_node next = o.next_sibling("Override");
        // Override part names are absolute; resolving them makes them comparable with the stored
        // part names.
        const std::string part = ResolveTarget("", o.attribute("PartName").value());
        // The workbook's content type is replaced by the caller's argument.
        if (part == p.workbookPart)
            o.attribute("ContentType") = std::string(workbookContentType).c_str();
        else if (!calcChainPart.empty() && part == calcChainPart)
            types.remove_child(o);
        o = next;
    }
    // Formulas show figures of the written values when the file is opened.
    pugi::xml_node wb = p.workbook.child("workbook");
    pugi::xml_node calcPr = wb.child("calcPr");
    // A new calcPr goes after the last of these elements present, or at the end of the workbook
    // element.
    if (!calcPr) {
        pugi::xml_node after;
        for (pugi::xml_node n : wb.children())
            for (std::string_view before :
                 {"sheets", "functionGroups", "externalReferences", "definedNames"})
                if (n.name() == before)
                    after = n;
        calcPr = after ? wb.insert_child_after("calcPr", after) : wb.append_child("calcPr");
    }
    if (!calcPr.attribute("fullCalcOnLoad"))
        calcPr.append_attribute("fullCalcOnLoad");
    calcPr.attribute("fullCalcOnLoad") = 1;

    // Cached results of formulas belong to the template's empty cells; without them the
    // spreadsheet program computes every formula from the written values when it opens the file.
    for (pugi::xml_node row : p.sheetData.children("row"))
        for (pugi::xml_node c : row.children("c"))
            if (c.child("f")) {
                c.remove_child("v");
                c.remove_attribute("t");
            }

    // The used range covers what was written.
    if (p.maxRow > 0) {
        // Example: an existing ref "A1:X45" and writes from B3 to Z50 give "A1:Z50"; the range is
        // only ever widened.
        pugi::xml_node ws = p.sheet.child("worksheet");
        pugi::xml_node dim = ws.child("dimension");
        if (!dim) {
            pugi::xml_node sheetPr = ws.child("sheetPr");
            dim = sheetPr ? ws.insert_child_after("dimension", sheetPr)
                          : ws.prepend_child("dimension");
        }
        int r0 = p.minRow, c0 = p.minCol, r1 = p.maxRow, c1 = p.maxCol;
        if (pugi::xml_attribute ref = dim.attribute("ref")) {
            const std::string text = ref.value();
            const size_t colon = text.find(':');
            const std::string a = text.substr(0, colon);
            const std::string b = colon == std::string::npos ? a : text.substr(colon + 1);
            // An unreadable existing ref is replaced by the written range alone.
            if (RowOfRef(a) > 0 && ColumnOfRef(a) > 0) {
                r0 = std::min(r0, RowOfRef(a));
                c0 = std::min(c0, ColumnOfRef(a));
                r1 = std::max(r1, RowOfRef(b));
                c1 = std::max(c1, ColumnOfRef(b));
            }
        } else {
            dim.append_attribute("ref");
        }
        dim.attribute("ref") = (CellRef(r0, c0) + ":" + CellRef(r1, c1)).c_str();
    }

    // Only these parts are written out from the parsed documents; every other entry is copied byte
    // for byte.
    std::map<std::string, std::string> changed = {{"[Content_Types].xml", xml(p.contentTypes)},
                                                  {p.workbookPart, xml(p.workbook)},
                                                  {RelsPartOf(p.workbookPart), xml(p.workbookRels)},
                                                  {p.sheetPart, xml(p.sheet)}};
    if (p.stylesChanged)
        changed[p.stylesPart] = xml(p.styles);

    // The new package is assembled in memory, in the template's entry order.
    zip_error_t zerr;
    zip_error_init(&zerr);
    // An empty growable buffer receives the archive; zip_source_keep adds a reference so
    // zip_close, which releases the archive's source, leaves it alive to be read back.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!out)
        throw XlsxError("out of memory while writing a workbook");
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &zerr);
    zip_error_fini(&zerr);
    // Discards a still-open archive and drops the buffer source before throwing.
    auto fail = [&](const std::string& what) -> void {
        if (z)
            zip_discard(z);
        zip_source_free(out);
        throw XlsxError("cannot build the workbook: " + what);
    };
    if (!z)
        fail("no archive");
    for (const auto& [name, bytes] : p.entries) {
        if (name == calcChainPart)
            continue;
        auto it = changed.find(name);
        const std::string& data = it == changed.end() ? bytes : it->second;
        // zip_source_buffer does not copy; the bytes in entries and changed stay alive until
        // zip_close reads them.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add did not take is still this code's to free.
            if (s)
                zip_source_free(s);
            fail(zip_strerror(z));
        }
    }
    if (zip_close(z) != 0)
        fail(zip_strerror(z));
    // zip_close has freed the archive, so z is cleared and fail cannot discard it again.
    z = nullptr;

    std::string result;
    zip_stat_t st;
    // The finished archive is read back from the kept buffer into the result string.
    if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0)
        fail("cannot read the archive back");
    result.resize(static_cast<size_t>(st.size));
    const zip_int64_t got = zip_source_read(out, result.data(), result.size());
    zip_source_close(out);
    zip_source_free(out);
    if (got != static_cast<zip_int64_t>(result.size()))
        throw XlsxError("cannot build the workbook: short read");
    return result;
}

void TXlsxWorkbook::SaveAs(const fs::path& file) {
    // The bytes are built first, so a build failure throws before the target file is touched; a
    // write failure is rewrapped as a message for the user.
    const std::string bytes = Bytes();
    try {
        WriteFileAtomic(file, bytes);
    } catch (const std::exception& e) {
        throw XlsxError(std::string("The workbook could not be saved: ") + e.what());
    }
}

} // namespace th::xlsx
