// Feeds arbitrary bytes as a ZIP package to the in-process ZIP reader and unpacker and to the
// application's readers of Word and Excel packages: the entry list and every entry, unpacking
// into a folder, the workbook reader (and the writer that appends to what it read), the check of
// OCR exports, and the font fix of Word files, which unpacks, patches and packs again.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "archive/ZipPackage.h"
#include "archive/ZipUnpacker.h"
#include "services/OcrOutputCheck.h"
#include "services/OutputParams.h"
#include "utils/DocxFontFix.h"
#include "utils/XlsxWorkbook.h"

namespace {

// Each entry read opens the archive afresh; a few dozen show every layout.
constexpr size_t kMostEntriesRead = 32;

void readEntries(const std::string& archive) {
  std::vector<std::string> names;
  std::string error;
  if (!platform::archive::listZipEntries(archive, &names, &error)) return;
  if (names.size() > kMostEntriesRead) names.resize(kMostEntriesRead);
  std::string contents;
  for (const std::string& name : names) {
    platform::archive::readZipEntry(archive, name, &contents, &error);
  }
}

void unpack(const std::string& archive) {
  QDir folder(fuzzscratch::path(QStringLiteral("unpacked")));
  folder.removeRecursively();
  folder.mkpath(QStringLiteral("."));
  platform::archive::zipUnpacker()->unpack(archive, QFile::encodeName(folder.path()).toStdString());
  folder.removeRecursively();
}

void readWorkbook(const QString& archive) {
  XlsxWorkbook::Workbook workbook;
  QString error;
  if (!XlsxWorkbook::read(archive, &workbook, &error)) return;
  XlsxWorkbook::write(fuzzscratch::path(QStringLiteral("appended.xlsx")), workbook, &error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzscratch::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString archive = fuzzscratch::path(QStringLiteral("package.zip"));
  fuzzscratch::writeFile(archive, data, size);
  const std::string archiveName = QFile::encodeName(archive).toStdString();
  readEntries(archiveName);
  unpack(archiveName);
  readWorkbook(archive);
  for (const int format : {FormatDocx, FormatXlsx}) {
    OcrOutputValidation::validateOcrOutput(archive, format, QStringLiteral("ChinesePRC+English"));
  }
  DocxFontFix::patchOcrDocxFonts(archive, QStringLiteral("ChinesePRC Thai"));
  return 0;
}
