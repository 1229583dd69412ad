// Written files read back by real readers: poppler's pdfinfo, libtiff's tiffinfo, unzip, and
// Debian's Python with openpyxl for workbooks.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include "ExternalTool.h"

namespace folivox::testing {

// The reader's output when it succeeded, else an empty text.
inline QString readerOutput(const QString& program, const QStringList& arguments) {
  const ToolRun run = runTool(program, arguments);
  return run.exitCode == 0 ? run.output : QString();
}

// "Pages:" of pdfinfo, or -1 when poppler cannot read the file.
inline int pdfPageCount(const QString& path) {
  for (const QString& line : readerOutput("pdfinfo", {path}).split('\n')) {
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

// Every sheet of the workbook as openpyxl reads it: {"active": name, "sheets": {name: rows}},
// a row being a list of [value, bold] pairs; null when openpyxl cannot read the file.
inline QJsonDocument readWorkbook(const QString& path) {
  static const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = {}
for sheet in book.worksheets:
    sheets[sheet.title] = [[[c.value, bool(c.font and c.font.b)] for c in row]
                           for row in sheet.iter_rows()]
print(json.dumps({"active": book.active.title, "sheets": sheets}))
)";
  return QJsonDocument::fromJson(readerOutput("/usr/bin/python3", {"-c", script, path}).toUtf8());
}

}  // namespace folivox::testing
