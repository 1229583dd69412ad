#!/usr/bin/env python3
"""Prints the text of a Word document (one paragraph a line) or of an Excel workbook (one cell
a line, row by row), read with python-docx and openpyxl: a reader independent of the writer.

    read_office_text.py FILE.docx|FILE.xlsx"""

import sys


def main():
    path = sys.argv[1]
    if path.endswith(".docx"):
        import docx

        lines = [paragraph.text for paragraph in docx.Document(path).paragraphs]
    else:
        import openpyxl

        sheet = openpyxl.load_workbook(path, read_only=True).active
        lines = [str(cell) for row in sheet.iter_rows(values_only=True) for cell in row if cell]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
