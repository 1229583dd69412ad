/*
 * Turns save settings into a target path and writes the image there. The naming methods leave the
 * rules to OutputNaming and share one fallback folder, so the number from nextSequenceNumber fits
 * the path from generateFilePath when both get the same folder. No state is kept between calls.
 */
#include "services/CaptureFileOutput.h"

#include <QDir>
#include <QFileInfo>

#include "services/OutputNaming.h"
#include "utils/AppPaths.h"
#include "utils/StagedOutputFile.h"

QString ImageFileOutput::defaultFolder() const { return AppPaths::defaultSaveDir(); }

QString ImageFileOutput::generateFilePath(const QString& folder, int namingRule, int format,
                                          const QString& prefix, int sequence) const {
  // A prefix that would lead out of the folder gives an empty path, which saveImageToFile answers
  // with false.
  if (OutputNaming::escapesFolder(prefix)) return {};
  return OutputNaming::firstFreePath(folder.isEmpty() ? defaultFolder() : folder,
                                     OutputNaming::baseName(namingRule, prefix, sequence),
                                     OutputNaming::extensionFor(format));
}

int ImageFileOutput::nextSequenceNumber(const QString& folder, int namingRule,
                                        const QString& prefix) const {
  return OutputNaming::nextSequenceNumber(folder.isEmpty() ? defaultFolder() : folder, namingRule,
                                          prefix);
}

QImage ImageFileOutput::applyOutputEffect(const QImage& image, int effect) const {
  switch (effect) {
    case 1:
    case 4:
      return image.convertToFormat(QImage::Format_Grayscale8);
    case 2:
    case 5:
    case 3:  // stamps are not told apart here yet: plain black and white
      // A fixed threshold decides each pixel by itself, so no dither pattern appears.
      return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    default:
      return image.copy();
  }
}

bool ImageFileOutput::saveImageToFile(const QImage& image, const QString& path, int format,
                                      int quality) const {
  if (image.isNull() || path.isEmpty()) return false;
  // The staged file lies beside the target, so the folder must exist first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written beside the target and renamed over it: a failed write leaves no half file.
  const char* kind = format == Png ? "PNG" : format == Bmp ? "BMP" : format == Tif ? "TIFF" : "JPG";
  // JPEG stores no alpha channel, so it is dropped before writing.
  const QImage written = format == Jpg && image.hasAlphaChannel()
                             ? image.convertToFormat(QImage::Format_RGB32)
                             : image;
  return writeStaged(path, [&](QFile& file) { return written.save(&file, kind, quality); });
}
