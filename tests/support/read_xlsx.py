"""Prints a workbook's cells as JSON, as a spreadsheet program would read them.

[{"name": sheet, "rows": [[{"v": value, "t": type, "f": number format}, ...], ...]}, ...]
type is openpyxl's data type ("s" text, "n" number, "f" formula, ...), or "d" for a date-time cell,
whose value is then written as "yyyy-mm-ddThh:mm:ss".
"""
import json
import sys

import openpyxl


def cell(c):
    if c.is_date:
        return {"v": c.value.isoformat(), "t": "d", "f": c.number_format}
    return {"v": c.value, "t": c.data_type, "f": c.number_format}


book = openpyxl.load_workbook(sys.argv[1])
json.dump([{"name": sheet.title, "rows": [[cell(c) for c in row] for row in sheet.iter_rows()]}
           for sheet in book.worksheets], sys.stdout, ensure_ascii=False)
