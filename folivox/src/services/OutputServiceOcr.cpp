// The OCR file export of OutputService: recognition on the OCR thread into a staged file, the
// output check (and, for Word, the font fix and a second check), then the file is placed under
// its new name. A file that fails any step is removed, so nothing is left behind.
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "services/ImageProcessingService.h"
#include "services/OcrOutputCheck.h"
#include "services/OutputService.h"
#include "services/OutputTarget.h"
#include "utils/DocxFontFix.h"
#include "utils/StagedOutputFile.h"

namespace {

// The recogniser's kind numbers are not OutputFormat values: Excel is 6 there and 2 here, Word 7
// and 1, and the rest, plain text included, map to 0.
int ocrKindFor(OutputFormat format) {
  switch (format) {
    case FormatXlsx:
      return 2;
    case FormatDocx:
      return 1;
    default:
      return 0;
  }
}

// Existence is looked up at the time of logging, while the size and the counts come from the
// finished check.
void logCheck(const char* stage, const QString& path, int format, const OcrOutputCheck& check) {
  qInfo().noquote() << stage << "path=" << path << "format=" << format
                    << "exists=" << QFileInfo::exists(path) << "size=" << check.fileSize
                    << "entries=" << check.entryCount << "contentBytes=" << check.contentBytes
                    << "characters=" << check.characters << "letters=" << check.letters
                    << "digits=" << check.digits << "cyrillic=" << check.cyrillic
                    << "latin=" << check.latin << "cjk=" << check.cjk << "ok=" << check.ok
                    << "reason=" << check.reason;
}

// True means nothing is left at the path, so a file that was never created counts as removed.
bool removeFile(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }

}  // namespace

// Works on the temporary file until the last step, so the final name does not appear in the folder
// before the content has passed its checks.
QString OutputService::exportOcrToFile(const QList<QImage>& images, const QString& folder,
                                       NamingRule rule, OutputFormat format, const QString& prefix,
                                       const QString& languages, int number) {
  // This case is only logged; the caller sees just the empty path, without saveError.
  if (images.isEmpty() || processing_ == nullptr) {
    qWarning() << "[OCR][OutputService] invalid request images=" << images.size()
               << "procService=" << processing_;
    return {};
  }
  if (!validateOcrLanguages(languages)) return {};
  // Checked here as well as in saveImage, since this method is public and can be called directly.
  if (OutputNaming::escapesFolder(prefix)) {
    emit saveError(tr("文件名前缀不能包含路径分隔符或“..”: %1").arg(prefix));
    return {};
  }
  const QString outputFolder = folderOrDefault(folder);
  if (!ensureDirectoryExists(outputFolder)) {
    qWarning() << "[OCR][OutputService] ensureDirectoryExists failed:" << outputFolder;
    return {};
  }
  const OutputTarget target =
      OutputTarget::fresh(outputFolder, OutputNaming::baseName(rule, prefix, number),
                          OutputNaming::extensionFor(format));
  const QString outputPath = target.currentPath();
  const int ocrKind = ocrKindFor(format);
  qInfo() << "[OCR][OutputService] export start images=" << images.size() << "format=" << format
          << "ocrFmt=" << ocrKind << "language=" << languages << "outputPath=" << outputPath;
  // The staged file needs some path even when no free name was found; the description fills in,
  // and the test below returns before anything is written.
  StagedOutputFile staged(outputPath.isEmpty() ? target.describe() : outputPath);
  const QString written = staged.temporaryPath();
  if (outputPath.isEmpty() || !staged.isValid()) {
    emit saveError(tr("保存失败: %1").arg(target.describe()));
    return {};
  }

  // Recognition can write part of the file before it fails. The size is read first, because the
  // removal runs inside the log statement; taking that statement out would take the removal with
  // it.
  if (!processing_->ocrBatchToFile(images, written, ocrKind, languages)) {
    const qint64 size = QFileInfo(written).size();
    qWarning() << "[OCR][OutputService] removed partial output path=" << written << "size=" << size
               << "removed=" << removeFile(written);
    qWarning() << "[OCR][OutputService] export failed:" << outputPath;
    emit saveError(tr("OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用"));
    return {};
  }

  // The format is passed along because the path checked here is the temporary one. Here too the
  // removal on failure is part of the log statement.
  OcrOutputCheck check = OcrOutputValidation::validateOcrOutput(written, format, languages);
  logCheck("[OCR][Validation] initial", written, format, check);
  if (!check.ok) {
    qWarning() << "[OCR][Validation] removed invalid output path=" << written
               << "removed=" << removeFile(written);
    qWarning().noquote() << "[OCR][OutputService]"
                         << tr("OCR 导出结果无效: %1 (%2)").arg(outputPath, check.reason);
    emit saveError(
        tr("OCR 失败：%1，未保存文件").arg(OcrOutputValidation::ocrFailureText(check.reason)));
    return {};
  }

  // The font fix rewrites a document that has already passed, so the earlier result no longer
  // vouches for it and the check is repeated.
  if (format == FormatDocx) {
    const bool patched = DocxFontFix::patchOcrDocxFonts(written, languages);
    qInfo() << "[OCR][DocxFontFix] completed path=" << written << "patchedOrNotNeeded=" << patched;
    // Only the second check decides: an unpatched document that still reads is kept.
    check = OcrOutputValidation::validateOcrOutput(written, format, languages);
    logCheck("[OCR][Validation] after font patch", written, format, check);
    if (!check.ok) {
      const qint64 size = QFileInfo(written).size();
      qWarning() << "[OCR][Validation] removed invalid post-processed output path=" << written
                 << "size=" << size << "removed=" << removeFile(written);
      qWarning().noquote() << "[OCR][OutputService]"
                           << tr("OCR Word 后处理结果无效: %1 (%2)").arg(outputPath, check.reason);
      emit saveError(tr("OCR Word 失败：%1，未保存文件")
                         .arg(OcrOutputValidation::ocrFailureText(check.reason)));
      return {};
    }
  }

  // The name was looked up before recognition, which may take long. If IMG_001.docx has been taken
  // meanwhile, the file becomes IMG_001_1.docx, so placed rather than outputPath is reported from
  // here on.
  const QString placed = placeFile(staged, target);
  if (placed.isEmpty()) {
    emit saveError(tr("保存失败: %1").arg(target.describe()));
    return {};
  }
  qInfo() << "[OCR][OutputService] export verified:" << placed
          << "size=" << QFileInfo(placed).size();
  emit imageSaved(placed);
  return placed;
}
