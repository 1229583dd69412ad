// Excel workbooks as plain values: read from an .xlsx package in process (the ZIP reader and
// Qt's XML stream reader) and written whole with libxlsxwriter. Appending rows to a workbook
// is reading it, adding the rows and writing it again. What survives a round trip: sheet
// names and order, the active sheet, every cell's value (text, number or truth value; formulas
// as their last computed value) and bold cells. Stateless; any thread.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace XlsxWorkbook {

struct Cell {
  enum Kind { Text, Number, Boolean };
  Kind kind = Text;
  QString text;  // the value as written in the file (numbers in their XML form)
  bool bold = false;
};

struct Sheet {
  QString name;
  QMap<int, QMap<int, Cell>> rows;  // 1-based row, then 1-based column

  // The last row holding a cell; 0 for an empty sheet.
  int lastUsedRow() const { return rows.isEmpty() ? 0 : rows.lastKey(); }
};

struct Workbook {
  QList<Sheet> sheets;
  int activeSheet = 0;  // the sheet shown when the file is opened
};

// False with a reason when the file is not a readable workbook.
bool read(const QString& path, Workbook* workbook, QString* error);

// Writes the workbook to the path (a workbook without sheets gets one empty sheet). False with
// a reason when libxlsxwriter refuses it.
bool write(const QString& path, const Workbook& workbook, QString* error);

}  // namespace XlsxWorkbook
