"""Independent reader for the tests: prints a workbook as JSON (openpyxl for .xlsx, xlrd for .xls)."""
import json
import sys


def rgb(color):
    if color is None or color.type != "rgb" or not isinstance(color.rgb, str):
        return None
    return color.rgb[-6:].upper()


def shared_strings_as_stored(xml_source):
    """openpyxl's shared-string reader without its partial decoding of "_x005F_"."""
    from openpyxl.cell.text import Text
    from openpyxl.xml.constants import SHEET_MAIN_NS
    from openpyxl.xml.functions import iterparse
    return [Text.from_tree(node).content for _, node in iterparse(xml_source) if node.tag == '{%s}si' % SHEET_MAIN_NS]


def dump_xlsx(path):
    import openpyxl
    import openpyxl.reader.excel
    from openpyxl.utils.escape import unescape  # decodes every "_xHHHH_" of a cell text once, shared or inline
    openpyxl.reader.excel.read_string_table = shared_strings_as_stored
    book = openpyxl.load_workbook(path)
    out = {"sheets": book.sheetnames, "active": book.sheetnames.index(book.active.title), "cells": {}, "widths": {},
           "hidden": [ws.title for ws in book.worksheets if ws.sheet_state != "visible"]}
    for ws in book.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and c.style_id == 0:
                    continue
                value = c.value
                if isinstance(value, str):
                    value = unescape(value)
                if hasattr(value, "isoformat"):
                    value = value.isoformat()
                fill = rgb(c.fill.fgColor) if c.fill is not None and c.fill.fill_type == "solid" else None
                cells[c.coordinate] = {"v": value, "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b),
                                       "color": rgb(c.font.color), "fill": fill, "fmt": c.number_format}
        out["cells"][ws.title] = cells
        out["widths"][ws.title] = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    return out


def dump_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    out = {"sheets": book.sheet_names(), "active": next((i for i, s in enumerate(book.sheets()) if s.sheet_visible), 0),
           "cells": {}, "widths": {}, "hidden": [s.name for s in book.sheets() if s.visibility]}
    for i in range(book.nsheets):
        if book.sheet_by_index(i).sheet_selected:
            out["active"] = i
    for ws in book.sheets():
        cells = {}
        for r in range(ws.nrows):
            for c in range(ws.ncols):
                cell = ws.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                color = book.colour_map.get(font.colour_index)
                fill = None
                if xf.background.fill_pattern == 1:
                    fc = book.colour_map.get(xf.background.pattern_colour_index)
                    fill = "%02X%02X%02X" % fc if fc else None
                value = cell.value
                if cell.ctype == xlrd.XL_CELL_BOOLEAN:
                    value = bool(value)
                name = xlrd.formula.cellname(r, c)
                cells[name] = {"v": value, "font": font.name, "size": font.height / 20, "bold": bool(font.bold),
                               "color": ("%02X%02X%02X" % color) if color else None, "fill": fill,
                               "fmt": book.format_map[xf.format_key].format_str}
        out["cells"][ws.name] = cells
        out["widths"][ws.name] = {xlrd.formula.colname(c): info.width / 256 for c, info in ws.colinfo_map.items()}
    return out


path = sys.argv[1]
with open(path, "rb") as f:
    head = f.read(8)
print(json.dumps(dump_xls(path) if head.startswith(b"\xd0\xcf\x11\xe0") else dump_xlsx(path)))
