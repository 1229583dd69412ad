// Excel workbooks as plain values: read from an .xlsx package in process (the ZIP reader and
// Qt's XML stream reader) and new ones written whole with libxlsxwriter. Rows are appended to
// an existing workbook inside its package: the active sheet's XML gets the new rows and every
// other part stays byte for byte, so widths, formats, colours and all else survive.
// Stateless; any thread.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace XlsxWorkbook {

struct Cell {
  enum Kind { Text, Number, Boolean };
  Kind kind = Text;
  QString text;  // the value as written in the file (numbers in their XML form)
  bool bold = false;
};

struct Sheet {
  QString name;
  QString part;  // its XML inside the package ("xl/worksheets/sheet1.xml"), when read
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

// Writes the workbook at `path` to `destination` with the rows appended to its active sheet as
// text cells of the default format, from the row after the sheet's last row on (rows that
// only hold formatting count too: existing rows are never rewritten). Empty texts leave their
// cells out. False with a reason when the workbook cannot be read or the sheet has no room.
bool appendRows(const QString& path, const QList<QStringList>& rows, const QString& destination,
                QString* error);

}  // namespace XlsxWorkbook
