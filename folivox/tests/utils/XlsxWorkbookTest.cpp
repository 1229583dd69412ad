/*
 * Builds a minimal workbook from hand-written XML, appends rows to it and checks the result twice:
 * through XlsxWorkbook::read for the cell values and as raw sheet XML for prefix, row numbers and
 * dimension. The package is made with StoredZipWriter and its sheet is read back through the
 * archive code, so a fault in either also shows here. The file names are fixed, so a workbook
 * replaces the one built before it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TemporaryFolderTest.h"
#include "archive/ZipPackage.h"
#include "utils/StoredZipWriter.h"
#include "utils/XlsxWorkbook.h"

namespace {

class XlsxWorkbookTest : public folivox::testing::TemporaryFolderTest {
 protected:
  // A minimal workbook of one sheet whose XML is `sheet`, its elements in the prefix "x".
  QString workbookWith(const QByteArray& sheet) {
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rels = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // These are the parts that lead to the sheet: the root relationships name the workbook, and
    // the workbook's relationships resolve rId1 to the sheet file. The ids and targets must stay
    // in step.
    const std::pair<QString, QByteArray> parts[] = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/"
         "vnd.openxmlformats-package.relationships+xml\"/><Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+"
         "xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" +
                            office +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<x:workbook xmlns:x=\"" + main + "\" xmlns:r=\"" + office +
                                "\"><x:sheets><x:sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "</x:sheets></x:workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" + office +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet xmlns:x=\"" + main + "\">" +
             sheet + "</x:worksheet>"},
    };
    QStringList files;
    for (const auto& [name, content] : parts) {
      // The files mirror the package layout below "parts", so removing that prefix gives the entry
      // names.
      const QString file = path("parts/" + name);
      QDir().mkpath(QFileInfo(file).absolutePath());
      QFile out(file);
      EXPECT_TRUE(out.open(QIODevice::WriteOnly));
      // Each file is closed at the end of its pass, before the archive is written from it.
      out.write(content);
      files << file;
    }
    const QString workbook = path("book.xlsx");
    EXPECT_TRUE(StoredZipWriter::writeArchive(workbook, files, path("parts") + "/"));
    return workbook;
  }
  // Returns the XML as stored, since the prefix and the escapes are no longer visible once the
  // workbook has been parsed.
  static QString sheetXml(const QString& workbook) {
    std::string contents, error;
    platform::archive::readZipEntry(QFile::encodeName(workbook).toStdString(),
                                    "xl/worksheets/sheet1.xml", &contents, &error);
    return QString::fromStdString(contents);
  }
};

TEST_F(XlsxWorkbookTest, RowsFollowTheLastRowInTheSheetsOwnPrefix) {
  const struct {
    const char* name;
    QByteArray sheet;
    // The number the first appended row must get. Row 7 of the second case holds no value, only a
    // height and a styled cell, yet it counts as used, so appending starts at 8.
    int firstRow;
    // Two rows of up to two cells grow A1 to A1:B2. In the second case column C stays the widest
    // and only the last row moves, from 7 to 9.
    const char* dimension;
  } cases[] = {
      {"empty data element", "<x:dimension ref=\"A1\"/><x:sheetData/>", 1, "A1:B2"},
      {"formatted rows below the values",
       "<x:dimension ref='A1:C7'/><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\">"
       "<x:is><x:t>值</x:t></x:is></x:c></x:row><x:row r=\"7\" ht=\"30\" customHeight=\"1\">"
       "<x:c r=\"C7\" s=\"0\"/></x:row></x:sheetData>",
       8, "A1:C9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString workbook = workbookWith(c.sheet);
    QString error;
    // The literal is split after \x1d because the digit 1 would otherwise be read as part of the
    // escape.
    ASSERT_TRUE(XlsxWorkbook::appendRows(workbook,
                                         {{"a & <b>", "tab\there"},
                                          {"gs\x1d"
                                           "1",
                                           ""}},
                                         path("out.xlsx"), &error))
        << error.toStdString();
    XlsxWorkbook::Workbook read;
    ASSERT_TRUE(XlsxWorkbook::read(path("out.xlsx"), &read, &error)) << error.toStdString();
    const auto& rows = read.sheets[0].rows;
    // Row 1 is the first appended row when the sheet was empty, and otherwise the old value that
    // must still be there.
    EXPECT_EQ(rows.value(1).value(1).text, c.firstRow == 1 ? "a & <b>" : "值");
    EXPECT_EQ(rows.value(c.firstRow).value(1).text, "a & <b>");
    EXPECT_EQ(rows.value(c.firstRow).value(2).text, "tab\there");
    // XML holds no control characters: the workbook's own escape stands for them.
    EXPECT_EQ(rows.value(c.firstRow + 1).value(1).text, "gs_x001D_1");
    EXPECT_FALSE(rows.value(c.firstRow + 1).contains(2));  // an empty text writes no cell
    const QString xml = sheetXml(path("out.xlsx"));
    EXPECT_TRUE(xml.contains(QString("<x:row r=\"%1\">").arg(c.firstRow)));
    EXPECT_TRUE(xml.contains(QString("ref=\"%1\"").arg(c.dimension))) << xml.toStdString();
    // Both cases use the same paths, so the next one starts without these files.
    QFile::remove(path("book.xlsx"));
    QDir(path("parts")).removeRecursively();
  }
}

TEST_F(XlsxWorkbookTest, ALiteralEscapeFormAndAFullSheetAreHandled) {
  // 1048576, or 2^20, is the last row an xlsx sheet can have, so nothing can follow it.
  const QString workbook = workbookWith(
      "<x:sheetData><x:row r=\"1048576\"><x:c r=\"A1048576\" t=\"inlineStr\"><x:is><x:t>end</x:t>"
      "</x:is></x:c></x:row></x:sheetData>");
  QString error;
  EXPECT_FALSE(XlsxWorkbook::appendRows(workbook, {{"more"}}, path("out.xlsx"), &error));
  EXPECT_TRUE(error.contains("no room")) << error.toStdString();

  const QString plain = workbookWith("<x:sheetData/>");
  // Written as it is, the text "_x0041_" would be read back as the letter A. Its first underscore
  // is therefore escaped as _x005F_, which keeps the text literal.
  ASSERT_TRUE(XlsxWorkbook::appendRows(plain, {{"_x0041_"}}, path("out.xlsx"), &error));
  EXPECT_TRUE(sheetXml(path("out.xlsx")).contains(">_x005F_x0041_<"));
}

}  // namespace
