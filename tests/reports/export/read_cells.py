#!/usr/bin/python3
"""Reads a workbook with openpyxl, independently of the program's own filler, and prints its
first sheet as JSON: the sheet name, every non-empty cell (value and whether it is bold), and
the problems a spreadsheet program would stumble over in the package itself (parts without a
content type, relationships pointing at nothing, the workbook part's type)."""

import json
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def package_facts(path):
    problems = []
    with zipfile.ZipFile(path) as z:
        names = set(z.namelist())
        if z.testzip() is not None:
            problems.append("corrupt entry")
        types = ET.fromstring(z.read("[Content_Types].xml"))
        defaults = {d.get("Extension").lower(): d.get("ContentType") for d in types.iter(CT + "Default")}
        overrides = {o.get("PartName").lstrip("/"): o.get("ContentType") for o in types.iter(CT + "Override")}
        for part in overrides:
            if part not in names:
                problems.append("content type for missing part " + part)
        for name in names:
            if name == "[Content_Types].xml" or name.endswith("/"):
                continue
            if name not in overrides and name.rsplit(".", 1)[-1].lower() not in defaults:
                problems.append("no content type for " + name)
        for name in names:
            if not name.endswith(".rels"):
                continue
            folder = posixpath.dirname(posixpath.dirname(name))
            for r in ET.fromstring(z.read(name)).iter(REL + "Relationship"):
                if r.get("TargetMode") == "External":
                    continue
                target = r.get("Target")
                part = target.lstrip("/") if target.startswith("/") else posixpath.normpath(posixpath.join(folder, target))
                if part not in names:
                    problems.append(name + " points at missing " + part)
        workbook_type = overrides.get("xl/workbook.xml", "")
        main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
        names = {d.get("name"): d.text for d in
                 ET.fromstring(z.read("xl/workbook.xml")).iter(main + "definedName")}
    return workbook_type, problems, names


def main():
    path = sys.argv[1]
    workbook_type, problems, defined_names = package_facts(path)
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            cells[c.coordinate] = {"v": c.value, "bold": bool(c.font and c.font.b),
                                   "italic": bool(c.font and c.font.i),
                                   "font": c.font.name if c.font else None,
                                   "format": c.number_format}
    others = {s.title: {c.coordinate: c.value for row in s.iter_rows() for c in row
                        if c.value is not None} for s in wb.worksheets[1:]}
    json.dump({"sheet": ws.title, "workbookType": workbook_type, "problems": problems,
               "cells": cells, "otherSheets": others, "definedNames": defined_names,
               "merged": sorted(str(r) for r in ws.merged_cells.ranges)},
              sys.stdout, ensure_ascii=False, default=str)


if __name__ == "__main__":
    main()
