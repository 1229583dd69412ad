/*
 * Translates between Qt paths and the encoded byte strings of the platform's staged writer, which
 * does the actual file work.
 */
#include "utils/StagedOutputFile.h"

#include <QFileInfo>

// Made absolute here, so a later change of working directory cannot move the target.
StagedOutputFile::StagedOutputFile(const QString& finalPath)
    : staged_(QFile::encodeName(QFileInfo(finalPath).absoluteFilePath()).toStdString()) {}

QString StagedOutputFile::temporaryPath() const {
  return QFile::decodeName(QByteArray::fromStdString(staged_.path()));
}

QString StagedOutputFile::errorString() const {
  return QString::fromLocal8Bit(staged_.errorText().c_str());
}

bool StagedOutputFile::commitExclusive(const QString& path, bool* clashed) {
  return staged_.commitExclusive(
      QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString(), clashed);
}

int removeAbandonedStagedFiles(const QString& folder) {
  return platform::files::removeAbandonedStagedFiles(QFile::encodeName(folder).toStdString());
}
