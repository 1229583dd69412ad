/*
 * Turns an .xlsx package into plain cell values, writes such values out as a new file, and adds
 * rows to an existing one by editing a single sheet's XML as text. read() loads the shared strings
 * and styles first, because cells refer to both by index, then follows the relationship ids to the
 * sheet parts. appendRows() builds on it: the parsed workbook tells which sheet is active,
 * findSheetData() locates the places to edit in the raw text, and ZipPartReplacer writes the
 * result. Failures travel back as false plus a reason in `error`, which success leaves untouched.
 */
#include "utils/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "archive/ZipPackage.h"
#include "utils/ZipPartReplacer.h"

namespace XlsxWorkbook {
namespace {

// libxlsxwriter's limits: 1048576 rows, 16384 columns.
constexpr int kMaxRows = 1048576;
// The last column is "XFD": 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384.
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
  // `bytes` is overwritten only on success, so read() can use one buffer for one part after
  // another.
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

// QXmlStreamReader reports atEnd() after a parse error as well, so a finished loop proves nothing
// until this check tells a complete document from a broken one.
bool finish(const QXmlStreamReader& reader, const QString& part, QString* error) {
  if (!reader.hasError()) return true;
  *error = QStringLiteral("%1: %2").arg(part, reader.errorString());
  return false;
}

// "worksheets/sheet1.xml" relative to xl/, or an absolute "/xl/worksheets/sheet1.xml".
QString partPath(const QString& target) {
  // ZIP entry names have no leading slash, so "/xl/worksheets/sheet1.xml" becomes
  // "xl/worksheets/sheet1.xml".
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  return QStringLiteral("xl/") + target;
}

// The text of every <t> inside the current element (a shared string or an inline string).
QString elementText(QXmlStreamReader& reader) {
  QString text;
  // Copied, because name() is a view of the current token and changes with the next readNext().
  const QString end = reader.name().toString();
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == QLatin1String("t")) {
      // Rich text spreads one string over several <t> elements, joined here in order.
      // readElementText() stops on </t>, so the loop still gets to see the outer end tag.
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
      // An empty <si/> still adds an empty string: cells address this list by position, and
      // dropping an entry would shift the later ones.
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
  // The list the reader is inside. <font> and <xf> also occur in other lists of the styles part,
  // and counting those would shift the indexes.
  QString section;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const QStringRef name = reader.name();
      if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs") ||
          name == QLatin1String("cellStyleXfs")) {
        section = name.toString();
      } else if (section == QLatin1String("fonts") && name == QLatin1String("font")) {
        // Regular until a <b> turns up inside this font; the branch below then changes the last
        // entry.
        boldFonts << false;
      } else if (section == QLatin1String("fonts") && name == QLatin1String("b") &&
                 !boldFonts.isEmpty()) {
        const QStringRef value = reader.attributes().value(QLatin1String("val"));
        // <b/> without val means bold, as do "1" and "true"; <b val="0"/> leaves the font regular.
        boldFonts.last() =
            value.isEmpty() || value == QLatin1String("1") || value == QLatin1String("true");
      } else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf")) {
        // A missing fontId reads as 0, the first font. The lookup relies on <fonts> coming before
        // <cellXfs>; an index past the list counts as not bold.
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
    // isLetter() accepts letters of other scripts too, hence the test for A to Z.
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return false;
    // Base 26 with digits from 1 to 26: in "BC", B gives 2, then 2 * 26 + 3 = 55.
    value = value * 26 + (letter.unicode() - 'A' + 1);
    // Tested inside the loop, so a long run of letters stops before `value` can overflow.
    if (value > kMaxColumns) return false;
    ++letters;
  }
  bool converted = false;
  const int number = reference.mid(letters).toInt(&converted);
  // Turns away "12" (no letters), "BC" (no digits) and "A0". The outputs are set only after this
  // test, so a failure leaves them alone.
  if (letters == 0 || !converted || number < 1 || number > kMaxRows) return false;
  *column = value;
  *row = number;
  return true;
}

// Walks the sheet as one stream: a <row> sets the position, and a <c> is consumed up to its end
// tag by the inner loop. `row` and `column` hold the last position seen, because the `r`
// attributes are optional and an element without one follows its predecessor.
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
      // An unnumbered <row> after row 4 is row 5. The number is not checked for range here; the
      // test on each cell does that.
      row = converted ? number : row + 1;
      column = 0;
      continue;
    }
    if (reader.name() != QLatin1String("c")) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    // The default is the place right of the previous cell: in row 3, a cell without `r` after C3
    // is D3. A reference overrides both coordinates.
    int cellColumn = column + 1;
    int cellRow = row;
    if (attributes.hasAttribute(QLatin1String("r")) &&
        !parseReference(attributes.value(QLatin1String("r")), &cellColumn, &cellRow)) {
      *error = QStringLiteral("%1: bad cell reference").arg(part);
      return false;
    }
    // Catches what parseReference() has not seen: a cell before any <row> (`row` is still 0), a
    // <row> number out of range, or a counted column past the last one.
    if (cellRow < 1 || cellRow > kMaxRows || cellColumn > kMaxColumns) {
      *error = QStringLiteral("%1: cell outside the sheet").arg(part);
      return false;
    }
    column = cellColumn;
    const QString type = attributes.value(QLatin1String("t")).toString();
    // A missing `s` reads as 0, the first format. An index past the list leaves the cell not bold.
    const int style = attributes.value(QLatin1String("s")).toInt();
    Cell cell;
    cell.bold = style >= 0 && style < boldFormats.size() && boldFormats[style];
    QString value;
    bool hasValue = false;
    // Children other than <v> and <is> are passed over, among them the formula in <f>, so a
    // formula cell is kept as its stored result.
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
      // The index comes from the file and must be tested before the list is accessed: with 10
      // strings, 0 to 9 are valid. Without a shared strings part the list is empty and any "s"
      // cell ends here.
      if (!converted || index < 0 || index >= strings.size()) {
        *error = QStringLiteral("%1: shared string out of range").arg(part);
        return false;
      }
      cell.text = strings[index];
    } else {
      cell.text = value;
      // No type means a number. Types not named here, such as inline strings and error values,
      // keep the default kind, Text.
      if (type.isEmpty() || type == QLatin1String("n")) {
        cell.kind = Cell::Number;
      } else if (type == QLatin1String("b")) {
        cell.kind = Cell::Boolean;
      }
    }
    // A row enters the map with its first kept cell, so a row that only holds formatting does not
    // count for lastUsedRow(). A repeated position replaces the earlier cell.
    sheet->rows[cellRow][cellColumn] = cell;
  }
  return finish(reader, part, error);
}

// "A" for 1, "AB" for 28.
QString columnName(int column) {
  QString name;
  // One is subtracted first because the digits run from 1 to 26. For 28, 27 % 26 = 1 gives "B" and
  // 27 / 26 = 1 gives "A"; 52 gives "Z", then "A", so "AZ".
  for (; column > 0; column = (column - 1) / 26) name.prepend(QChar('A' + (column - 1) % 26));
  return name;
}

// A text for a cell's <t>: markup escaped, and the characters XML cannot hold (control
// characters, as in GS1 codes) written in the workbook's own _xHHHH_ form; a literal text of
// that form gets its underscore escaped so it reads back as written.
QString cellText(const QString& text) {
  static const QRegularExpression escapeForm(QStringLiteral("^_x[0-9A-Fa-f]{4}_"));
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const ushort code = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out += c;
      // Both halves of the pair are copied together and `i` moves past the second, which would
      // otherwise be judged alone and replaced.
      out += text.at(++i);
    } else if (c.isSurrogate()) {
      out += QChar(QChar::ReplacementCharacter);
    } else if ((code < 0x20 && code != '\t' && code != '\n') || code == 0xFFFE || code == 0xFFFF) {
      // A vertical tab, 0x0B, becomes "_x000B_". Carriage return is included because XML parsing
      // would turn a raw one into a line feed; tab and line feed pass through.
      out += QStringLiteral("_x%1_").arg(QString::number(code, 16).toUpper(), 4, QLatin1Char('0'));
    } else if (c == QLatin1Char('_') && escapeForm.match(text.midRef(i, 7)).hasMatch()) {
      // The escape form is seven characters long, so seven are matched. "_x0041_" comes out as
      // "_x005F_x0041_": the underscore is replaced and the rest follows as ordinary characters.
      out += QStringLiteral("_x005F_");
    } else if (c == QLatin1Char('&')) {
      out += QStringLiteral("&amp;");
    } else if (c == QLatin1Char('<')) {
      out += QStringLiteral("&lt;");
    } else if (c == QLatin1Char('>')) {
      out += QStringLiteral("&gt;");
    } else {
      out += c;
    }
  }
  return out;
}

// Where the rows of a sheet's XML end, and what its tags look like.
struct SheetDataPlace {
  QString qualifiedName;  // "sheetData" or "x:sheetData"
  QString prefix;         // "" or "x:": new elements take the same
  int contentEnd = -1;    // where new rows go: the end tag, or the "/>" of an empty element
  bool selfClosing = false;
  int lastRow = 0;  // of the last <row> element
  // From the tag's "<" to just past its ">"; both stay -1 when the sheet has no <dimension>.
  int dimensionTagStart = -1;
  int dimensionTagEnd = -1;
  QString dimension;
};

// Parses only to learn positions. The edit is made on the text itself, so everything around it
// keeps its exact spelling. The reader is given the QString and not the bytes, so that
// characterOffset() can serve as an index into `text`.
bool findSheetData(const QString& text, const QString& part, SheetDataPlace* place,
                   QString* error) {
  QXmlStreamReader reader(text);
  int depth = 0;
  int dataDepth = -1;
  qint64 dataStartEnd = -1;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      ++depth;
      // Depth 2 is a direct child of the root element.
      if (depth == 2 && reader.name() == QLatin1String("dimension")) {
        place->dimensionTagEnd = int(reader.characterOffset());
        // The reader stands just past the tag's ">". XML allows no raw "<" inside a tag, so the
        // nearest one before that is the tag's start.
        place->dimensionTagStart = text.lastIndexOf(QLatin1Char('<'), place->dimensionTagEnd - 1);
        place->dimension = reader.attributes().value(QLatin1String("ref")).toString();
      } else if (depth == 2 && reader.name() == QLatin1String("sheetData")) {
        dataDepth = depth;
        dataStartEnd = reader.characterOffset();
        place->qualifiedName = reader.qualifiedName().toString();
        // New elements need the same prefix, or they would fall outside the sheet's namespace.
        if (!reader.prefix().isEmpty()) place->prefix = reader.prefix() + QLatin1Char(':');
      } else if (depth == dataDepth + 1 && reader.name() == QLatin1String("row")) {
        bool converted = false;
        const int number = reader.attributes().value(QLatin1String("r")).toInt(&converted);
        // Counts unnumbered rows the way readSheet() does, so both arrive at the same numbers.
        place->lastRow = converted ? number : place->lastRow + 1;
      }
    } else if (reader.isEndElement()) {
      // `depth` is lowered only after this test, so it still is the depth of the element being
      // closed.
      if (depth == dataDepth) {
        const qint64 end = reader.characterOffset();
        // The reader reports an end for <sheetData/> too, at the same offset as its start. The
        // last two characters are then the "/>"; otherwise the end tag's "</" is searched
        // backwards.
        place->selfClosing = end == dataStartEnd;
        place->contentEnd =
            place->selfClosing ? int(end) - 2 : text.lastIndexOf(QLatin1String("</"), int(end) - 1);
        break;
      }
      --depth;
    }
  }
  if (!finish(reader, part, error)) return false;
  // Makes sure that the two characters appendRows() is going to overwrite really are "/>". Without
  // a <sheetData>, contentEnd is still -1 and nothing is found.
  const bool found = place->selfClosing ? text.midRef(place->contentEnd, 2) == QLatin1String("/>")
                                        : place->contentEnd >= 0;
  if (!found) *error = QStringLiteral("%1: no sheet data").arg(part);
  return found;
}

// The rows as elements of the sheet's XML, numbered from `firstRow`.
QString rowElements(const QList<QStringList>& rows, int firstRow, const QString& prefix) {
  QString xml;
  for (int r = 0; r < rows.size(); ++r) {
    QString cells;
    // The number follows the list index, so a row without texts is left out but keeps its place:
    // with firstRow 6, texts in the first and third rows give rows 6 and 8.
    const QString number = QString::number(firstRow + r);
    for (int j = 0; j < rows[r].size(); ++j) {
      if (rows[r][j].isEmpty()) continue;
      // One arg() call puts in all values at once; with chained calls, a "%1" in a cell's text
      // would be taken for a placeholder. xml:space keeps leading and trailing spaces.
      cells += QStringLiteral(
                   "<%1c r=\"%2%3\" t=\"inlineStr\"><%1is><%1t xml:space=\"preserve\">"
                   "%4</%1t></%1is></%1c>")
                   .arg(prefix, columnName(j + 1), number, cellText(rows[r][j]));
    }
    if (!cells.isEmpty())
      xml += QStringLiteral("<%1row r=\"%2\">%3</%1row>").arg(prefix, number, cells);
  }
  return xml;
}

// The used range "A1:C5" grown to take in the last row and column written; empty when the
// range is not one the sheet could hold.
QString grownDimension(const QString& dimension, int lastRow, int lastColumn) {
  // A range of one cell has no colon, so both corners come from the same text: "A1" with last row
  // 3 and last column 2 becomes "A1:B3". A missing range is an empty text, which does not parse.
  const QStringList corners = dimension.split(QLatin1Char(':'));
  int firstColumn = 0;
  int firstRow = 0;
  int column = 0;
  int row = 0;
  if (corners.size() > 2 ||
      !parseReference(QStringRef(&corners.first()), &firstColumn, &firstRow) ||
      !parseReference(QStringRef(&corners.last()), &column, &row)) {
    return {};
  }
  return QStringLiteral("%1%2:%3%4")
      .arg(columnName(firstColumn))
      .arg(firstRow)
      .arg(columnName(std::max(column, lastColumn)))
      .arg(std::max(row, lastRow));
}

// Serves the early returns in write(): workbook_close() is also what frees the workbook.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const {
    if (workbook != nullptr) workbook_close(workbook);
  }
};

// True means failure, the reverse of finish(), so a caller can test it and leave at once.
bool refused(lxw_error status, QString* error) {
  if (status == LXW_NO_ERROR) return false;
  *error = QString::fromUtf8(lxw_strerror(status));
  return true;
}

}  // namespace

// `workbook` is emptied first and filled along the way, so after a failure it may hold some of the
// sheets.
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
  // A package without this part or without styles is no error; the lists just stay empty. The
  // relationships and the workbook part below are required.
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
          // Compared by local name because the attribute carries a namespace prefix, usually r:id.
          // `sheetId` is a different name and does not match.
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
    sheet.part = part;
    if (part.isEmpty() || !package.part(part, &bytes, error)) {
      // When the part is named but cannot be read, part() has already set the reason.
      if (part.isEmpty()) *error = QStringLiteral("sheet %1 has no part").arg(name);
      return false;
    }
    if (!readSheet(bytes, part, strings, boldFormats, &sheet, error)) return false;
    workbook->sheets << sheet;
  }
  // appendRows() indexes `sheets` with this value, so it has to be in range: an activeTab of 5
  // among three sheets becomes 0. The list is not empty here, so 0 exists.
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
    // With a null name the library assigns its own default, such as Sheet1.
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
        // Sheet counts rows and columns from 1, the library from 0.
        const lxw_row_t r = lxw_row_t(row.key() - 1);
        const lxw_col_t c = lxw_col_t(column.key() - 1);
        lxw_format* format = cell.bold ? bold : nullptr;
        lxw_error status = LXW_NO_ERROR;
        bool converted = false;
        const double number = cell.text.toDouble(&converted);
        // A Number cell whose text does not parse falls through to the string branch, so its text
        // is kept.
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
  // Ownership is given up before closing, or the closer would close a freed workbook again. The
  // call is made here because closing writes the file, and its status decides the result.
  lxw_workbook* closing = book.release();
  return !refused(workbook_close(closing), error);
}

bool appendRows(const QString& path, const QList<QStringList>& rows, const QString& destination,
                QString* error) {
  Workbook workbook;
  if (!read(path, &workbook, error)) return false;
  const Sheet& sheet = workbook.sheets[workbook.activeSheet];
  QByteArray bytes;
  // The part is loaded a second time, now as text to edit, because read() keeps the values and not
  // the XML.
  if (!Package(path).part(sheet.part, &bytes, error)) return false;
  // These are UTF-16 byte order marks. The XML reader copes with that encoding, but the text below
  // is decoded and written back as UTF-8.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    *error = QStringLiteral("%1: not UTF-8").arg(sheet.part);
    return false;
  }
  QString text = QString::fromUtf8(bytes);
  SheetDataPlace place;
  if (!findSheetData(text, sheet.part, &place, error)) return false;
  // The last row with a value and the last <row> element can differ. With 5 and 7, new rows start
  // at 8, and three of them end at 10.
  const int firstRow = std::max(sheet.lastUsedRow(), place.lastRow) + 1;
  const int lastRow = firstRow + int(rows.size()) - 1;
  if (lastRow > kMaxRows) {
    *error = QStringLiteral("%1: no room for %2 more rows").arg(sheet.part).arg(rows.size());
    return false;
  }
  const QString added = rowElements(rows, firstRow, place.prefix);
  // From the end backwards, so the earlier places stay where they were found.
  if (place.selfClosing) {
    // An empty <sheetData/> is opened up: its "/>" gives way to ">", the rows and an end tag with
    // the same qualified name.
    text.replace(place.contentEnd, 2, QStringLiteral(">%1</%2>").arg(added, place.qualifiedName));
  } else {
    text.insert(place.contentEnd, added);
  }
  int lastColumn = 0;
  for (const QStringList& row : rows) lastColumn = std::max(lastColumn, int(row.size()));
  const QString dimension = grownDimension(place.dimension, lastRow, lastColumn);
  // The stored range is optional: when it is missing or does not parse, the rows are still added
  // and the tag stays as it is.
  if (!added.isEmpty() && !dimension.isEmpty() && place.dimensionTagStart >= 0) {
    QString tag =
        text.mid(place.dimensionTagStart, place.dimensionTagEnd - place.dimensionTagStart);
    // Only the ref value changes, in either kind of quotes; other attributes keep their text.
    tag.replace(QRegularExpression(QStringLiteral("\\bref\\s*=\\s*(\"[^\"]*\"|'[^']*')")),
                QStringLiteral("ref=\"%1\"").arg(dimension));
    text.replace(place.dimensionTagStart, place.dimensionTagEnd - place.dimensionTagStart, tag);
  }
  return ZipPartReplacer::replaceParts(path, destination, {{sheet.part, text.toUtf8()}}, error);
}

}  // namespace XlsxWorkbook
