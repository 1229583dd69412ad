#!/usr/bin/env python3
"""Prints the desktop application's language menu as the program has it (its LanguageTable
source), one line per entry in menu order: the entry's translation file (".qm"), or "-" for the
built-in Simplified Chinese, then, tab-separated, the entry's translation of each MainWindow text
given as an argument ("-" for a text its .ts file lacks or while that file does not exist)."""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "folivox", "src", "views", "LanguageTable.cpp")
SOURCES = os.path.join(ROOT, "folivox", "translations")
ENTRY = re.compile(r'\{\s*QStringLiteral\("[^"]*"\),\s*QStringLiteral\(":/langs/[^"]*"\),\s*'
                   r'(?:QStringLiteral\("([^"]+)"\)|QString\(\))\s*\}')


def translation(ts_path, context_name, source):
    for context in ElementTree.parse(ts_path).getroot().iter("context"):
        if context.findtext("name") != context_name:
            continue
        for message in context.iter("message"):
            if message.findtext("source") == source:
                return message.findtext("translation") or "-"
    return "-"


def main(texts):
    with open(TABLE, encoding="utf-8") as table:
        files = ENTRY.findall(table.read())
    if not files:
        sys.exit(f"language_table: no entries found in {TABLE}")
    for qm in files:
        if not qm:
            print("\t".join(["-"] + texts))
            continue
        ts_path = os.path.join(SOURCES, os.path.splitext(qm)[0] + ".ts")
        present = os.path.exists(ts_path)
        shown = [translation(ts_path, "MainWindow", text) if present else "-" for text in texts]
        print("\t".join([qm] + shown))


if __name__ == "__main__":
    main(sys.argv[1:])
