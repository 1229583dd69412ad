/*
 * Unpacks a Word document into a temporary folder, rewrites font names and language tags in three
 * of its XML parts, and packs it again only if some part changed. The text changes are plain
 * string replacements in patchFontXml; patchPart applies them to one file. Until the two renames
 * near the end of patchOcrDocxFonts the document itself is not touched, so each earlier failure
 * can simply return false.
 */
#include "utils/DocxFontFix.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "archive/ZipUnpacker.h"
#include "utils/StoredZipWriter.h"

namespace DocxFontFix {
namespace {

const char* const kParts[] = {"word/styles.xml", "word/document.xml", "word/fontTable.xml"};

enum class PartResult { Unchanged, Patched, WriteFailed };

// Rewrites one unpacked part in place. A part that is missing or cannot be opened counts as
// Unchanged, so a document without a font table is no failure. The file is opened for writing only
// when its text differs.
PartResult patchPart(const QString& partPath, const QString& language) {
  QFile part(partPath);
  if (!part.open(QIODevice::ReadOnly)) return PartResult::Unchanged;
  const QString original = QString::fromUtf8(part.readAll());
  part.close();
  const QString patched = patchFontXml(original, language);
  if (patched == original) return PartResult::Unchanged;
  // A part written only in part would be packed into the document: every step is checked.
  const QByteArray bytes = patched.toUtf8();
  if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) return PartResult::WriteFailed;
  const bool written = part.write(bytes) == bytes.size() && part.flush();
  part.close();
  if (!written || part.error() != QFileDevice::NoError) return PartResult::WriteFailed;
  return PartResult::Patched;
}

}  // namespace

QString patchFontXml(const QString& xml, const QString& language) {
  QString text = xml;
  // These two replacements must come before the east-Asian ones, which look for Tahoma. For a
  // Japanese text w:eastAsia="Times New Roman" first becomes w:eastAsia="Tahoma" and then
  // w:eastAsia="MS Gothic".
  text.replace(QStringLiteral("Times New Roman"), QStringLiteral("Tahoma"));
  text.replace(QStringLiteral("Default Metrics Font"), QStringLiteral("Tahoma"));
  if (language.contains(QLatin1String("Thai"), Qt::CaseInsensitive)) {
    const QString thai = QStringLiteral(R"(w:val="th-TH" w:eastAsia="th-TH" w:bidi="th-TH")");
    text.replace(QStringLiteral(R"(w:val="en-US" w:eastAsia="en-US" w:bidi="en-US")"), thai);
    text.replace(QStringLiteral(R"(w:val="en-US" w:eastAsia="th-TH" w:bidi="en-US")"), thai);
    text.replace(QStringLiteral(R"(w:val="en-US" w:eastAsia="th-TH" w:bidi="th-TH")"), thai);
  }
  const QString tahoma = QStringLiteral(R"(w:eastAsia="Tahoma")");
  const std::pair<const char*, const char*> eastAsian[] = {
      {"Chinese", R"(w:eastAsia="Microsoft YaHei")"},
      {"Japanese", R"(w:eastAsia="MS Gothic")"},
      {"Korean", R"(w:eastAsia="Malgun Gothic")"},
  };
  // When the language text names several of these, the first in the table wins: for "Japanese,
  // Chinese" the Chinese row replaces every w:eastAsia="Tahoma", and the Japanese row then finds
  // none left.
  for (const auto& [name, font] : eastAsian) {
    if (language.contains(QLatin1String(name), Qt::CaseInsensitive)) {
      text.replace(tahoma, QString::fromLatin1(font));
    }
  }
  return text;
}

bool patchOcrDocxFonts(const QString& docxPath, const QString& language) {
  if (docxPath.isEmpty() || !QFileInfo::exists(docxPath)) {
    qWarning() << "[DocxFontFix] input docx does not exist:" << docxPath;
    return false;
  }
  QTemporaryDir unpacked;
  if (!unpacked.isValid()) {
    qWarning() << "[DocxFontFix] failed to create temp dir";
    return false;
  }
  const int code = platform::archive::zipUnpacker()->unpack(
      QFile::encodeName(QDir::toNativeSeparators(docxPath)).toStdString(),
      QFile::encodeName(QDir::toNativeSeparators(unpacked.path())).toStdString());
  if (code != 0) {
    qWarning() << "[DocxFontFix] tar extract failed code=" << code << docxPath;
    return false;
  }

  bool changed = false;
  for (const char* part : kParts) {
    const QString partPath = unpacked.filePath(QString::fromLatin1(part));
    const PartResult result = patchPart(partPath, language);
    if (result == PartResult::WriteFailed) {
      qWarning() << "[DocxFontFix] failed to write part:" << partPath << docxPath;
      return false;
    }
    changed = changed || result == PartResult::Patched;
  }
  if (!changed) {
    qInfo() << "[DocxFontFix] no font patch needed:" << docxPath;
    return true;
  }

  // Packed beside the document, so the later rename stays within one folder and need not copy
  // between file systems.
  const QString repacked = docxPath + QStringLiteral(".tmp");
  QFile::remove(repacked);
  if (!StoredZipWriter::zipDirectory(repacked, unpacked.path())) {
    qWarning() << "[DocxFontFix] zip repack failed:" << docxPath;
    QFile::remove(repacked);
    return false;
  }
  // QFile::rename does not overwrite an existing file. A backup left by an earlier run must
  // therefore go first, and the document must be moved aside before the new one can take its name.
  const QString backup = docxPath + QStringLiteral(".fontfix.bak");
  if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
    qWarning() << "[DocxFontFix] failed to remove stale backup:" << backup;
    QFile::remove(repacked);
    return false;
  }
  if (!QFile::rename(docxPath, backup)) {
    qWarning() << "[DocxFontFix] failed to preserve original docx:" << docxPath;
    QFile::remove(repacked);
    return false;
  }
  if (!QFile::rename(repacked, docxPath)) {
    qWarning() << "[DocxFontFix] failed to replace docx:" << docxPath;
    QFile::remove(repacked);
    const bool restored = QFile::rename(backup, docxPath);
    qWarning() << "[DocxFontFix] original restore result:" << restored << docxPath;
    return false;
  }
  // The patched document is already in place, so a backup that cannot be deleted is only logged
  // and the result is still true.
  if (!QFile::remove(backup)) {
    qWarning() << "[DocxFontFix] failed to remove backup:" << backup;
  }
  qInfo() << "[DocxFontFix] patched fonts language=" << language << docxPath;
  return true;
}

}  // namespace DocxFontFix
