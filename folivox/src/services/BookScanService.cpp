#include "services/BookScanService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString BookScanService::sealModelPath() {
  static const QString kModelFile = QStringLiteral("seal_detector.onnx");
  const QString explicitPath = qEnvironmentVariable("QUENDAL_BOOKSCAN_SEAL_MODEL");
  if (!explicitPath.isEmpty()) return explicitPath;
  const QString modelDir = qEnvironmentVariable("QUENDAL_BOOKSCAN_MODEL_DIR");
  if (!modelDir.isEmpty()) return QDir(modelDir).filePath(kModelFile);
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString beside = programDir.filePath(QStringLiteral("bookscan-models/") + kModelFile);
  if (QFileInfo::exists(beside)) return beside;
  const QString bundled =
      programDir.filePath(QStringLiteral("../Resources/bookscan-models/") + kModelFile);
  return QFileInfo::exists(bundled) ? QDir::cleanPath(bundled) : beside;
}
