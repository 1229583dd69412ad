/*
 * Image saves run through one chain: a target is either a fresh name in a folder or a path to
 * replace, the pixels go to a staged temporary file, and placeFile gives that file its final name.
 * saveImage, saveImageToFile and the TIFF page series meet in writeImage, which rescales the
 * image, makes the folder and picks an encoder; PDF branches off there to writePdf, which
 * exportToPdf enters directly. exportToExcel stages its own workbook. Along this chain a failure
 * gives an empty path or false plus saveError, and a placed file is announced by imageSaved.
 */
#include "services/OutputService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutexLocker>
#include <cmath>

#include "services/ImageProcessingService.h"
#include "services/OutputNaming.h"
#include "services/OutputTarget.h"
#include "utils/AppPaths.h"
#include "utils/BinaryImageEncoding.h"
#include "utils/StagedOutputFile.h"
#include "utils/XlsxWorkbook.h"

using BinaryImageEncoding::isKindSet;

namespace {

// Relative, so 2 percent: with a camera width of 4000, an image 3930 wide counts as a full frame
// (off by 0.0175) and one 3900 wide does not (0.025).
constexpr double kResolutionTolerance = 0.02;

// The book-page kinds that must not be stored lossily; JPEG output becomes PNG for them.
constexpr const char* kLosslessKinds[] = {
    BinaryImageEncoding::kNativeBilevel8Key, BinaryImageEncoding::kNativeToneKey,
    BinaryImageEncoding::kStandardBinaryKey, BinaryImageEncoding::kStampCompositeKey,
    BinaryImageEncoding::kBleachKey,         BinaryImageEncoding::kSolidBinary600Key,
};

// One matching kind is enough. Picture-tone pages are not in the list, so they may stay JPEG.
bool isLosslessPage(const QImage& image) {
  for (const char* key : kLosslessKinds) {
    if (isKindSet(image, key)) return true;
  }
  return false;
}

bool isOcrFormat(int format) {
  return format == FormatTxt || format == FormatXlsx || format == FormatDocx;
}

// PDF and the OCR formats leave writeImage before this is reached, so the default stands for JPEG.
const char* qtWriterName(OutputFormat format) {
  switch (format) {
    case FormatPng:
      return "PNG";
    case FormatBmp:
      return "BMP";
    case FormatTif:
      return "TIFF";
    default:
      return "JPG";
  }
}

// Uses QImageWriter because QImage::save returns only a bool, while the writer can say why it
// failed; *error is touched only on failure.
bool writeTiff(const QImage& image, const QString& path, QString* error) {
  QImageWriter writer(path, "TIFF");
  if (writer.write(image)) return true;
  *error = writer.errorString();
  return false;
}

}  // namespace

// The types are registered here too, which covers a null processing service. defaultFolder_ is
// const, so saving threads read it without the mutex.
OutputService::OutputService(ImageProcessingService* processing, QObject* parent)
    : QObject(parent), processing_(processing), defaultFolder_(AppPaths::defaultSaveDir()) {
  registerOutputParamMetaTypes();
}

QSize OutputService::virtualTargetSize() const {
  QMutexLocker lock(&resolutionMutex_);
  return virtualTarget_;
}

QSize OutputService::virtualRealSize() const {
  QMutexLocker lock(&resolutionMutex_);
  return virtualReal_;
}

// Until the first call both sizes are default-constructed and therefore empty, which makes
// applyVirtualResolution return images unchanged.
void OutputService::setVirtualResolution(const QSize& target, const QSize& real) {
  QMutexLocker lock(&resolutionMutex_);
  virtualTarget_ = target;
  virtualReal_ = real;
}

int OutputService::nextSequenceNumber(const QString& folderPath, NamingRule rule,
                                      const QString& prefix) {
  return OutputNaming::nextSequenceNumber(folderPath, rule, prefix);
}

QString OutputService::generateBaseName(NamingRule rule, const QString& prefix, int number) {
  return OutputNaming::baseName(rule, prefix, number);
}

QString OutputService::folderOrDefault(const QString& folder) const {
  return folder.isEmpty() ? defaultFolder_ : folder;
}

// The name is looked up, not reserved, and the folder is not created here.
QString OutputService::generateFilePath(const QString& folder, NamingRule rule, OutputFormat format,
                                        const QString& prefix, int number) const {
  // The prefix becomes part of the base name, so it has to be checked before a path is built from
  // it.
  if (OutputNaming::escapesFolder(prefix)) return {};
  return OutputNaming::firstFreePath(folderOrDefault(folder),
                                     OutputNaming::baseName(rule, prefix, number),
                                     OutputNaming::extensionFor(format));
}

// mkpath(".") creates the folder itself along with missing parents.
bool OutputService::ensureDirectoryExists(const QString& folderPath) {
  const QDir dir(folderPath);
  return dir.exists() || dir.mkpath(QStringLiteral("."));
}

// Rescales full camera frames only; an image whose size differs from the real size, such as a
// crop, keeps its pixels. With real 4000x3000, target 2000x1500 and an image of 3960x3000, the
// ratios 0.99 and 1.0 pass, the scale is 0.5 and the result is 1980x1500.
QImage OutputService::applyVirtualResolution(const QImage& image) const {
  const QSize target = virtualTargetSize();
  const QSize real = virtualRealSize();
  if (image.isNull() || isKindSet(image, BinaryImageEncoding::kFinalSamplingKey)) return image;
  if (target == real || target.isEmpty() || real.isEmpty()) return image;
  // Empty sizes have returned above, so neither divisor is zero.
  const double widthRatio = double(image.width()) / real.width();
  const double heightRatio = double(image.height()) / real.height();
  if (std::abs(widthRatio - 1) > kResolutionTolerance ||
      std::abs(heightRatio - 1) > kResolutionTolerance) {
    return image;
  }
  // The smaller ratio makes the frame fit inside the target with its proportions kept: real
  // 4000x3000 and target 1600x900 give 0.4 and 0.3, so 0.3 is used and the frame becomes 1200x900.
  const double scale =
      std::min(double(target.width()) / real.width(), double(target.height()) / real.height());
  // A change this small is not worth the blur of resampling.
  if (std::abs(scale - 1) < kResolutionTolerance) return image;
  // Both sides already carry the same scale, hence IgnoreAspectRatio below; the floor of 1 keeps a
  // very thin image from rounding to zero and becoming null.
  const int width = std::max(1L, std::lround(image.width() * scale));
  const int height = std::max(1L, std::lround(image.height() * scale));
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Returns the path really used, which for a new name can differ from the one the caller looked up
// first, so callers must report this result. It emits nothing itself; an empty result is theirs to
// report.
QString OutputService::placeFile(StagedOutputFile& staged, const OutputTarget& target) {
  if (!target.newName) return staged.commitReplacing() ? target.path : QString();
  // Another save may take the name between the look-up and the rename: then the next one.
  for (int attempt = 0; attempt <= OutputNaming::kMaxCollisionSuffix; ++attempt) {
    const QString path = target.currentPath();
    if (path.isEmpty()) return {};
    bool clashed = false;
    if (staged.commitExclusive(path, &clashed)) return path;
    // Only a clash is worth another name; any other failure ends the loop at once.
    if (!clashed) return {};
  }
  return {};
}

QString OutputService::saveImage(const QImage& image, const ImageProcessParams& params,
                                 int number) {
  const QString folder = folderOrDefault(params.savePath);
  if (OutputNaming::escapesFolder(params.customPrefix)) {
    emit saveError(tr("文件名前缀不能包含路径分隔符或“..”: %1").arg(params.customPrefix));
    return {};
  }
  int format = params.outputFormat;
  // Must come before extensionFor below, so that a page switched to PNG also gets the ".png" name.
  if (format == FormatJpg && isLosslessPage(image)) format = FormatPng;
  // OCR formats leave here as a one-image batch, because writeImage refuses them.
  if (isOcrFormat(format)) {
    return exportOcrToFile({image}, folder, NamingRule(params.namingRule), OutputFormat(format),
                           params.customPrefix, params.ocrLanguage, number);
  }
  const OutputTarget target = OutputTarget::fresh(
      folder, OutputNaming::baseName(params.namingRule, params.customPrefix, number),
      OutputNaming::extensionFor(format));
  return writeImage(image, target, OutputFormat(format), params.jpegQuality);
}

// The format argument, not the extension in filePath, chooses the encoder, and the JPEG-to-PNG
// switch of saveImage does not apply here.
bool OutputService::saveImageToFile(const QImage& image, const QString& filePath,
                                    OutputFormat format, int quality) {
  return !writeImage(image, OutputTarget::replacing(filePath), format, quality).isEmpty();
}

// Each failure on the way is reported once, by the step that finds it.
QString OutputService::writeImage(const QImage& original, const OutputTarget& target,
                                  OutputFormat format, int quality) {
  if (original.isNull()) {
    emit saveError(tr("图像为空，无法保存"));
    return {};
  }
  // Rescaling happens here, ahead of the format branches, so a single image saved as PDF gets it
  // too; pages passed to exportToPdf do not come this way.
  const QImage image = applyVirtualResolution(original);
  if (!target.newName && target.path.isEmpty()) {
    emit saveError(tr("保存路径为空"));
    return {};
  }
  const QString folder =
      target.newName ? QDir(target.folder).absolutePath() : QFileInfo(target.path).absolutePath();
  if (!ensureDirectoryExists(folder)) {
    emit saveError(tr("无法创建目录: %1").arg(folder));
    return {};
  }
  // writePdf does its own name look-up, staging and signals, so nothing may be staged before this
  // branch.
  if (format == FormatPdf) return writePdf({image}, target, quality);
  // For a new name this is empty when the plain name and its numbered alternatives are all taken.
  const QString aim = target.currentPath();
  if (isOcrFormat(format) || aim.isEmpty()) {
    // OCR files come from the OCR export, never from image bytes under their names.
    if (isOcrFormat(format)) qWarning() << "OCR output formats are written by exportOcrToFile";
    emit saveError(tr("保存失败: %1").arg(target.describe()));
    return {};
  }
  StagedOutputFile staged(aim);
  if (!staged.isValid()) {
    emit saveError(tr("保存失败: %1").arg(staged.errorString()));
    return {};
  }
  // writeImageBytes has already emitted saveError, so a second signal here would report the same
  // failure twice.
  if (!writeImageBytes(image, staged.temporaryPath(), aim, format, quality)) return {};
  const QString placed = placeFile(staged, target);
  if (placed.isEmpty()) {
    emit saveError(tr("保存失败: %1").arg(target.describe()));
    return {};
  }
  emit imageSaved(placed);
  return placed;
}

// PNG and TIFF are encoded by page kind, tested in order: picture tone, stamp composite, then
// whatever toPackedBinary can turn into a bilevel image. The rest, and JPEG and BMP from the
// start, go to writeGeneralImage.
bool OutputService::writeImageBytes(const QImage& image, const QString& temporary,
                                    const QString& shownPath, OutputFormat format, int quality) {
  if (format != FormatPng && format != FormatTif) {
    return writeGeneralImage(image, temporary, shownPath, format, quality);
  }
  const bool png = format == FormatPng;
  QString error;
  bool written = false;
  if (isKindSet(image, BinaryImageEncoding::kPictureToneKey)) {
    if (png) {
      // The tone writer is given 8-bit gray or RGB888 only; other pixel formats are converted to
      // RGB888 first.
      const bool ready =
          image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB888;
      written = BinaryImageEncoding::writeTonePng(
          ready ? image : image.convertToFormat(QImage::Format_RGB888), temporary, &error);
    } else {
      written = writeTiff(image, temporary, &error);
    }
  } else if (isKindSet(image, BinaryImageEncoding::kStampCompositeKey)) {
    written = png ? BinaryImageEncoding::writeStampPng(image, temporary, &error)
                  : writeTiff(image, temporary, &error);
    // Fills in the file name when the writer gave no reason. The text is read only if the write
    // failed, so setting it after a success does no harm.
    if (error.isEmpty()) error = shownPath;
  } else if (const QImage bilevel = BinaryImageEncoding::toPackedBinary(image); !bilevel.isNull()) {
    // The format is named explicitly, so the choice does not depend on the temporary file's
    // extension.
    written = bilevel.save(temporary, png ? "PNG" : "TIFF");
    error = shownPath;
  } else {
    return writeGeneralImage(image, temporary, shownPath, format, quality);
  }
  if (!written) emit saveError(tr("保存失败: %1").arg(error));
  return written;
}

// Messages carry shownPath because the temporary name would mean nothing to the user.
bool OutputService::writeGeneralImage(const QImage& image, const QString& temporary,
                                      const QString& shownPath, OutputFormat format, int quality) {
  if (processing_ != nullptr) {
    QString reason;
    if (processing_->saveImage(image, temporary, format, quality, &reason)) return true;
    emit saveError(tr("保存失败: %1（%2）").arg(shownPath, reason));
    return false;
  }
  if (image.save(temporary, qtWriterName(format), quality)) return true;
  emit saveError(tr("保存失败: %1").arg(shownPath));
  return false;
}

// A failed image does not stop the batch, and its number is not reused: starting at 5 with three
// images of which the second fails, the files are numbered 5 and 7 and two paths are returned.
QStringList OutputService::saveImages(const QList<QImage>& images, const ImageProcessParams& params,
                                      int startNumber) {
  if (images.isEmpty()) {
    emit saveError(tr("没有要保存的图像"));
    return {};
  }
  const QString folder = folderOrDefault(params.savePath);
  if (!ensureDirectoryExists(folder)) {
    emit saveError(tr("无法创建目录: %1").arg(folder));
    return {};
  }
  QStringList written;
  const int total = images.size();
  for (int i = 0; i < total; ++i) {
    // Sent before the image is saved, so (total, total) means the last image has started, not
    // finished.
    emit saveProgress(i + 1, total);
    const QString path = saveImage(images[i], params, startNumber + i);
    if (!path.isEmpty()) written << path;
  }
  // Also sent with an empty list when every image failed; the early returns above skip it.
  emit batchSaveCompleted(written);
  return written;
}

// Callers must have checked that there are images and that the folder exists.
QString OutputService::writePdf(const QList<QImage>& images, const OutputTarget& target,
                                int quality) {
  const QString aim = target.currentPath();
  if (aim.isEmpty()) {
    emit saveError(tr("保存失败: %1").arg(target.describe()));
    return {};
  }
  StagedOutputFile staged(aim);
  // Starts with the staging error, so an invalid staged file, which skips the writer below, still
  // has a reason to report; a later writing or placing failure supplies its own.
  QString error = staged.errorString();
  const auto progress = [this](int page, int pages) { emit saveProgress(page, pages); };
  QString placed;
  if (staged.isValid() &&
      BinaryImageEncoding::writePdf(images, staged.temporaryPath(), &error, quality, progress)) {
    placed = placeFile(staged, target);
    if (placed.isEmpty()) error = staged.errorString();
  }
  if (placed.isEmpty()) {
    emit saveError(tr("无法创建 PDF: %1").arg(error));
    return {};
  }
  emit imageSaved(placed);
  return placed;
}

bool OutputService::exportToPdf(const QList<QImage>& images, const QString& filePath, int quality) {
  if (images.isEmpty()) {
    emit saveError(tr("没有要导出的图像"));
    return false;
  }
  if (filePath.isEmpty()) {
    emit saveError(tr("保存路径为空"));
    return false;
  }
  const QString folder = QFileInfo(filePath).absolutePath();
  if (!ensureDirectoryExists(folder)) {
    emit saveError(tr("无法创建目录: %1").arg(folder));
    return false;
  }
  return !writePdf(images, OutputTarget::replacing(filePath), quality).isEmpty();
}

// Stops at the first page that fails. Pages written before it stay on disk and are already in
// writtenPaths, so false does not mean that nothing was written.
bool OutputService::exportToMultiPageTiff(const QList<QImage>& images, const QString& filePath,
                                          QStringList* writtenPaths) {
  if (images.isEmpty()) {
    emit saveError(tr("没有要导出的图像"));
    return false;
  }
  const QFileInfo requested(filePath);
  const QString folder = requested.absolutePath();
  if (!ensureDirectoryExists(folder)) {
    emit saveError(tr("无法创建目录: %1").arg(folder));
    return false;
  }
  qWarning() << "Multi-page TIFF not fully implemented, saving as separate files";
  QString base = requested.fileName();
  // Only a TIFF extension is cut off, at the last dot: "scan.v2.tif" becomes "scan.v2" and its
  // first page "scan.v2_001.tif", while a name with another extension keeps it whole.
  if (base.endsWith(QStringLiteral(".tif"), Qt::CaseInsensitive) ||
      base.endsWith(QStringLiteral(".tiff"), Qt::CaseInsensitive)) {
    base.truncate(base.lastIndexOf(QLatin1Char('.')));
  }
  const int total = images.size();
  for (int i = 0; i < total; ++i) {
    emit saveProgress(i + 1, total);
    // Pads to at least three digits: page 7 gives "007", page 1000 stays "1000".
    const QString page = QStringLiteral("%1_%2").arg(base).arg(i + 1, 3, 10, QLatin1Char('0'));
    const QString path = writeImage(
        images[i], OutputTarget::fresh(folder, page, QStringLiteral(".tif")), FormatTif, 100);
    if (path.isEmpty()) return false;
    if (writtenPaths) *writtenPaths << path;
  }
  return true;
}

// SkipEmptyParts drops empty parts but not blank ones, so each part is trimmed as well: ", ," is
// refused and " ,eng" accepted. Whether the OCR engine knows the language is not checked.
bool OutputService::validateOcrLanguages(const QString& languages) {
  for (const QString& part : languages.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (!part.trimmed().isEmpty()) return true;
  }
  emit saveError(tr("请先选择 OCR 识别语言"));
  return false;
}

// Either way the result is built in the staged file and replaces filePath only at the end, so a
// failure before that leaves an existing workbook as it was. When appending, the headers are
// ignored.
bool OutputService::exportToExcel(const QStringList& headers, const QList<QStringList>& rows,
                                  const QString& filePath) {
  const QString folder = QFileInfo(filePath).absolutePath();
  if (!ensureDirectoryExists(folder)) {
    emit saveError(tr("无法创建目录: %1").arg(folder));
    return false;
  }
  // Returns false so that each failing step can return it directly; the reason goes to the log,
  // while the signal names only the file.
  const auto failed = [&](const QString& reason) {
    qWarning() << "[Excel] export failed:" << filePath << reason;
    emit saveError(tr("Excel 导出失败: %1").arg(filePath));
    return false;
  };
  StagedOutputFile staged(filePath);
  if (!staged.isValid()) return failed(staged.errorString());
  QString error;
  if (QFileInfo::exists(filePath)) {
    // The rows go into the sheet inside the package; everything else in it stays as it was.
    if (!XlsxWorkbook::appendRows(filePath, rows, staged.temporaryPath(), &error))
      return failed(error);
    // The staged file takes the place of the old one, so the old permissions have to be copied
    // over or they would be lost.
    QFile::setPermissions(staged.temporaryPath(), QFile::permissions(filePath));
  } else {
    XlsxWorkbook::Workbook workbook;
    workbook.sheets << XlsxWorkbook::Sheet{};
    // Sheet rows and columns count from 1. Headers fill row 1 and data starts at row 2 even
    // without headers: rows[0][2] lands in row 2, column 3.
    for (int j = 0; j < headers.size(); ++j) {
      workbook.sheets[0].rows[1][j + 1] = {XlsxWorkbook::Cell::Text, headers[j], true};
    }
    for (int r = 0; r < rows.size(); ++r) {
      for (int j = 0; j < rows[r].size(); ++j) {
        workbook.sheets[0].rows[2 + r][j + 1] = {XlsxWorkbook::Cell::Text, rows[r][j], false};
      }
    }
    if (!XlsxWorkbook::write(staged.temporaryPath(), workbook, &error)) return failed(error);
  }
  if (!staged.commitReplacing()) return failed(staged.errorString());
  emit imageSaved(filePath);
  return true;
}
