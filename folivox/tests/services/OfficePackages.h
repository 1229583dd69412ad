// Small Word and Excel packages for the tests, stored with the application's own ZIP writer.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "utils/StoredZipWriter.h"

namespace folivox::testing {

using PackageParts = std::map<QString, QByteArray>;

inline bool writePackage(const QString& path, const PackageParts& parts) {
  QTemporaryDir folder;
  for (const auto& [name, content] : parts) {
    const QString file = folder.filePath(name);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) return false;
  }
  // Each QFile closed at the end of its loop pass, so the parts are flushed to disk before they
  // are zipped.
  return StoredZipWriter::zipDirectory(path, folder.path());
}

// The text goes into the XML unescaped, so it must hold no ampersand or angle bracket.
inline QByteArray wordDocument(const QString& text) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>"
         "<w:r><w:t>" +
         text.toUtf8() + "</w:t></w:r></w:p></w:body></w:document>";
}

inline PackageParts wordPackage(const QString& text) {
  return {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", wordDocument(text)}};
}

// A workbook of one sheet whose cells are inline strings (cells) and shared strings (shared).
inline PackageParts excelPackage(const QString& cells, const QString& shared) {
  PackageParts parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"xl/workbook.xml",
       "<workbook><sheets><sheet name=\"Sheet1\" sheetId=\"1\" "
       "r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet><sheetData><row r=\"1\">" +
           (cells.isEmpty()
                ? QByteArray()
                : "<c r=\"A1\" t=\"inlineStr\"><is><t>" + cells.toUtf8() + "</t></is></c>") +
           (shared.isEmpty() ? QByteArray() : QByteArray("<c r=\"B1\" t=\"s\"><v>0</v></c>")) +
           "</row></sheetData></worksheet>"},
  };
  // This is the same test that adds cell B1 above. B1 holds index 0, which points at the single
  // entry written here, so the cell and its table come together or not at all.
  if (!shared.isEmpty()) {
    parts["xl/sharedStrings.xml"] = "<sst><si><t>" + shared.toUtf8() + "</t></si></sst>";
  }
  return parts;
}

}  // namespace folivox::testing
