#include "services/CaptureFileOutput.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "utils/AppPaths.h"

namespace {

QString extensionOf(int format) {
  switch (format) {
    case CaptureFileOutput::Png:
      return QStringLiteral(".png");
    case CaptureFileOutput::Bmp:
      return QStringLiteral(".bmp");
    case CaptureFileOutput::Tif:
      return QStringLiteral(".tif");
    default:
      return QStringLiteral(".jpg");
  }
}

}  // namespace

QString ImageFileOutput::defaultFolder() const { return AppPaths::defaultSaveDir(); }

QString ImageFileOutput::generateFilePath(const QString& folder, int namingRule, int format,
                                          const QString& prefix, int sequence) const {
  const QDir dir(folder.isEmpty() ? defaultFolder() : folder);
  QString base;
  if (namingRule == 0) {
    const QString number = QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
    base = prefix.isEmpty() ? number : prefix + QLatin1Char('_') + number;
  } else if (namingRule == 1) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    base = prefix.isEmpty() ? stamp : prefix + QLatin1Char('_') + stamp;
  } else {
    base = prefix.isEmpty() ? QStringLiteral("IMG") : prefix;
  }
  const QString extension = extensionOf(format);
  QString path = dir.filePath(base + extension);
  for (int i = 1; i <= 999 && QFileInfo::exists(path); ++i) {
    path = dir.filePath(QStringLiteral("%1_%2%3").arg(base).arg(i).arg(extension));
  }
  return path;
}

int ImageFileOutput::nextSequenceNumber(const QString& folder, int namingRule,
                                        const QString& prefix) const {
  if (namingRule != 0) return 1;
  const QRegularExpression pattern(
      prefix.isEmpty() ? QStringLiteral("^(\\d+)$")
                       : QStringLiteral("^%1_(\\d+)$").arg(QRegularExpression::escape(prefix)));
  int highest = 0;
  const QDir dir(folder.isEmpty() ? defaultFolder() : folder);
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
    const QRegularExpressionMatch match = pattern.match(file.completeBaseName());
    if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
  }
  return highest + 1;
}

QImage ImageFileOutput::applyOutputEffect(const QImage& image, int effect) const {
  switch (effect) {
    case 1:
    case 4:
      return image.convertToFormat(QImage::Format_Grayscale8);
    case 2:
    case 5:
    case 3:  // stamps are not told apart here yet: plain black and white
      return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    default:
      return image.copy();
  }
}

bool ImageFileOutput::saveImageToFile(const QImage& image, const QString& path, int format,
                                      int quality) const {
  if (image.isNull() || path.isEmpty()) return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written beside the target and renamed over it: a failed write leaves no half file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const char* kind = format == Png ? "PNG" : format == Bmp ? "BMP" : format == Tif ? "TIFF" : "JPG";
  const QImage written = format == Jpg && image.hasAlphaChannel()
                             ? image.convertToFormat(QImage::Format_RGB32)
                             : image;
  if (!written.save(&file, kind, quality)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
