#include "utils/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "archive/ZipPackage.h"

namespace XlsxWorkbook {
namespace {

// libxlsxwriter's limits: 1048576 rows, 16384 columns.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

class Package {
 public:
  explicit Package(const QString& path) : path_(QFile::encodeName(path).toStdString()) {}
  bool list(std::vector<std::string>* names, QString* error) const {
    std::string reason;
    if (platform::archive::listZipEntries(path_, names, &reason)) return true;
    *error = QString::fromStdString(reason);
    return false;
  }
  bool part(const QString& name, QByteArray* bytes, QString* error) const {
    std::string contents;
    std::string reason;
    if (!platform::archive::readZipEntry(path_, name.toStdString(), &contents, &reason)) {
      *error = QString::fromStdString(reason);
      return false;
    }
    *bytes = QByteArray::fromStdString(contents);
    return true;
  }

 private:
  std::string path_;
};

bool finish(const QXmlStreamReader& reader, const QString& part, QString* error) {
  if (!reader.hasError()) return true;
  *error = QStringLiteral("%1: %2").arg(part, reader.errorString());
  return false;
}

// "worksheets/sheet1.xml" relative to xl/, or an absolute "/xl/worksheets/sheet1.xml".
QString partPath(const QString& target) {
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  return QStringLiteral("xl/") + target;
}

// The text of every <t> inside the current element (a shared string or an inline string).
QString elementText(QXmlStreamReader& reader) {
  QString text;
  const QString end = reader.name().toString();
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == QLatin1String("t")) {
      text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (reader.isEndElement() && reader.name() == end) {
      break;
    }
  }
  return text;
}

QStringList readSharedStrings(const QByteArray& xml, QString* error, bool* ok) {
  QStringList strings;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == QLatin1String("si")) {
      strings << elementText(reader);
    }
  }
  *ok = finish(reader, QStringLiteral("xl/sharedStrings.xml"), error);
  return strings;
}

// Which cell formats (by index) are bold: cellXfs -> fontId -> <b/>.
QList<bool> readBoldFormats(const QByteArray& xml, QString* error, bool* ok) {
  QList<bool> boldFonts;
  QList<bool> boldFormats;
  QXmlStreamReader reader(xml);
  QString section;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const QStringRef name = reader.name();
      if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs") ||
          name == QLatin1String("cellStyleXfs")) {
        section = name.toString();
      } else if (section == QLatin1String("fonts") && name == QLatin1String("font")) {
        boldFonts << false;
      } else if (section == QLatin1String("fonts") && name == QLatin1String("b") &&
                 !boldFonts.isEmpty()) {
        const QStringRef value = reader.attributes().value(QLatin1String("val"));
        boldFonts.last() =
            value.isEmpty() || value == QLatin1String("1") || value == QLatin1String("true");
      } else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf")) {
        const int font = reader.attributes().value(QLatin1String("fontId")).toInt();
        boldFormats << (font >= 0 && font < boldFonts.size() && boldFonts[font]);
      }
    } else if (reader.isEndElement() && reader.name() == section) {
      section.clear();
    }
  }
  *ok = finish(reader, QStringLiteral("xl/styles.xml"), error);
  return boldFormats;
}

// "BC12" -> column 55, row 12; false for anything else.
bool parseReference(const QStringRef& reference, int* column, int* row) {
  int letters = 0;
  int value = 0;
  while (letters < reference.size() && reference.at(letters).isLetter()) {
    const QChar letter = reference.at(letters).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return false;
    value = value * 26 + (letter.unicode() - 'A' + 1);
    if (value > kMaxColumns) return false;
    ++letters;
  }
  bool converted = false;
  const int number = reference.mid(letters).toInt(&converted);
  if (letters == 0 || !converted || number < 1 || number > kMaxRows) return false;
  *column = value;
  *row = number;
  return true;
}

bool readSheet(const QByteArray& xml, const QString& part, const QStringList& strings,
               const QList<bool>& boldFormats, Sheet* sheet, QString* error) {
  QXmlStreamReader reader(xml);
  int row = 0;
  int column = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement()) continue;
    if (reader.name() == QLatin1String("row")) {
      bool converted = false;
      const int number = reader.attributes().value(QLatin1String("r")).toInt(&converted);
      row = converted ? number : row + 1;
      column = 0;
      continue;
    }
    if (reader.name() != QLatin1String("c")) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    int cellColumn = column + 1;
    int cellRow = row;
    if (attributes.hasAttribute(QLatin1String("r")) &&
        !parseReference(attributes.value(QLatin1String("r")), &cellColumn, &cellRow)) {
      *error = QStringLiteral("%1: bad cell reference").arg(part);
      return false;
    }
    if (cellRow < 1 || cellRow > kMaxRows || cellColumn > kMaxColumns) {
      *error = QStringLiteral("%1: cell outside the sheet").arg(part);
      return false;
    }
    column = cellColumn;
    const QString type = attributes.value(QLatin1String("t")).toString();
    const int style = attributes.value(QLatin1String("s")).toInt();
    Cell cell;
    cell.bold = style >= 0 && style < boldFormats.size() && boldFormats[style];
    QString value;
    bool hasValue = false;
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isEndElement() && reader.name() == QLatin1String("c")) break;
      if (!reader.isStartElement()) continue;
      if (reader.name() == QLatin1String("v")) {
        value = reader.readElementText();
        hasValue = true;
      } else if (reader.name() == QLatin1String("is")) {
        value = elementText(reader);
        hasValue = true;
      }
    }
    if (!hasValue) continue;  // a formatted empty cell holds nothing to keep
    if (type == QLatin1String("s")) {
      bool converted = false;
      const int index = value.toInt(&converted);
      if (!converted || index < 0 || index >= strings.size()) {
        *error = QStringLiteral("%1: shared string out of range").arg(part);
        return false;
      }
      cell.text = strings[index];
    } else {
      cell.text = value;
      if (type.isEmpty() || type == QLatin1String("n")) {
        cell.kind = Cell::Number;
      } else if (type == QLatin1String("b")) {
        cell.kind = Cell::Boolean;
      }
    }
    sheet->rows[cellRow][cellColumn] = cell;
  }
  return finish(reader, part, error);
}

struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const {
    if (workbook != nullptr) workbook_close(workbook);
  }
};

bool refused(lxw_error status, QString* error) {
  if (status == LXW_NO_ERROR) return false;
  *error = QString::fromUtf8(lxw_strerror(status));
  return true;
}

}  // namespace

bool read(const QString& path, Workbook* workbook, QString* error) {
  *workbook = {};
  const Package package(path);
  std::vector<std::string> names;
  if (!package.list(&names, error)) return false;
  const auto has = [&names](const char* name) {
    return std::find(names.begin(), names.end(), std::string(name)) != names.end();
  };

  QByteArray bytes;
  bool ok = true;
  QStringList strings;
  if (has("xl/sharedStrings.xml")) {
    if (!package.part(QStringLiteral("xl/sharedStrings.xml"), &bytes, error)) return false;
    strings = readSharedStrings(bytes, error, &ok);
    if (!ok) return false;
  }
  QList<bool> boldFormats;
  if (has("xl/styles.xml")) {
    if (!package.part(QStringLiteral("xl/styles.xml"), &bytes, error)) return false;
    boldFormats = readBoldFormats(bytes, error, &ok);
    if (!ok) return false;
  }

  // Relationship ids to sheet parts, then the sheets in workbook order.
  QHash<QString, QString> targets;
  if (!package.part(QStringLiteral("xl/_rels/workbook.xml.rels"), &bytes, error)) return false;
  {
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")) {
        targets.insert(reader.attributes().value(QLatin1String("Id")).toString(),
                       partPath(reader.attributes().value(QLatin1String("Target")).toString()));
      }
    }
    if (!finish(reader, QStringLiteral("xl/_rels/workbook.xml.rels"), error)) return false;
  }
  if (!package.part(QStringLiteral("xl/workbook.xml"), &bytes, error)) return false;
  QList<QPair<QString, QString>> sheetParts;  // name, part
  {
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
      reader.readNext();
      if (!reader.isStartElement()) continue;
      if (reader.name() == QLatin1String("workbookView")) {
        workbook->activeSheet = reader.attributes().value(QLatin1String("activeTab")).toInt();
      } else if (reader.name() == QLatin1String("sheet")) {
        const QXmlStreamAttributes attributes = reader.attributes();
        QString id;
        for (const QXmlStreamAttribute& attribute : attributes) {
          if (attribute.name() == QLatin1String("id")) id = attribute.value().toString();
        }
        sheetParts.append({attributes.value(QLatin1String("name")).toString(), targets.value(id)});
      }
    }
    if (!finish(reader, QStringLiteral("xl/workbook.xml"), error)) return false;
  }
  if (sheetParts.isEmpty()) {
    *error = QStringLiteral("xl/workbook.xml: no sheet");
    return false;
  }
  for (const auto& [name, part] : sheetParts) {
    Sheet sheet;
    sheet.name = name;
    if (part.isEmpty() || !package.part(part, &bytes, error)) {
      if (part.isEmpty()) *error = QStringLiteral("sheet %1 has no part").arg(name);
      return false;
    }
    if (!readSheet(bytes, part, strings, boldFormats, &sheet, error)) return false;
    workbook->sheets << sheet;
  }
  if (workbook->activeSheet < 0 || workbook->activeSheet >= workbook->sheets.size()) {
    workbook->activeSheet = 0;
  }
  return true;
}

bool write(const QString& path, const Workbook& workbook, QString* error) {
  const QByteArray file = QFile::encodeName(path);
  std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new(file.constData()));
  if (!book) {
    *error = QStringLiteral("cannot create the workbook");
    return false;
  }
  lxw_format* bold = workbook_add_format(book.get());
  format_set_bold(bold);
  QList<Sheet> sheets = workbook.sheets;
  if (sheets.isEmpty()) sheets << Sheet{};
  for (int index = 0; index < sheets.size(); ++index) {
    const Sheet& sheet = sheets[index];
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* worksheet =
        workbook_add_worksheet(book.get(), name.isEmpty() ? nullptr : name.constData());
    if (worksheet == nullptr) {
      *error = QStringLiteral("invalid sheet name: %1").arg(sheet.name);
      return false;
    }
    if (index == workbook.activeSheet) worksheet_activate(worksheet);
    for (auto row = sheet.rows.cbegin(); row != sheet.rows.cend(); ++row) {
      for (auto column = row->cbegin(); column != row->cend(); ++column) {
        const Cell& cell = column.value();
        const lxw_row_t r = lxw_row_t(row.key() - 1);
        const lxw_col_t c = lxw_col_t(column.key() - 1);
        lxw_format* format = cell.bold ? bold : nullptr;
        lxw_error status = LXW_NO_ERROR;
        bool converted = false;
        const double number = cell.text.toDouble(&converted);
        if (cell.kind == Cell::Number && converted) {
          status = worksheet_write_number(worksheet, r, c, number, format);
        } else if (cell.kind == Cell::Boolean) {
          status =
              worksheet_write_boolean(worksheet, r, c, cell.text == QLatin1String("1"), format);
        } else {
          const QByteArray text = cell.text.toUtf8();
          status = worksheet_write_string(worksheet, r, c, text.constData(), format);
        }
        if (refused(status, error)) return false;
      }
    }
  }
  lxw_workbook* closing = book.release();
  return !refused(workbook_close(closing), error);
}

}  // namespace XlsxWorkbook
