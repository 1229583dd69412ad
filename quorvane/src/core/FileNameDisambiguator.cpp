#include "core/FileNameDisambiguator.h"

#include <QFileInfo>
#include <QRegularExpression>

int FileNameDisambiguator::getLabel(const QString& filePath) const {
  const std::lock_guard lock(m_mutex);
  const auto it = m_labels.find(filePath);
  return it == m_labels.end() ? 0 : it->second;
}

QString FileNameDisambiguator::labelledBaseName(const QString& filePath, int label) {
  const QString baseName = QFileInfo(filePath).completeBaseName();
  return label == 0 ? baseName : QStringLiteral("%1(%2)").arg(baseName).arg(label);
}

std::vector<QString> FileNameDisambiguator::namesWithoutPageParts(const QString& labelledName) {
  static const QRegularExpression halfSuffix(QStringLiteral("_[12][LR]$"));
  static const QRegularExpression pageSuffix(QStringLiteral("_page\\d{4,}$"));
  std::vector<QString> names{labelledName};
  QString rest = labelledName;
  if (const QRegularExpressionMatch half = halfSuffix.match(rest); half.hasMatch()) {
    rest.chop(half.capturedLength());
    names.push_back(rest);
  }
  if (const QRegularExpressionMatch page = pageSuffix.match(rest); page.hasMatch()) {
    rest.chop(page.capturedLength());
    names.push_back(rest);
  }
  return names;
}

// Two labelled names give a common output name when they are equal or one is the other with
// a page-part suffix.
bool FileNameDisambiguator::clashes(const QString& labelledName) const {
  if (m_takenStems.count(labelledName) != 0) return true;
  for (const QString& stem : namesWithoutPageParts(labelledName)) {
    if (m_takenNames.count(stem) != 0) return true;
  }
  return false;
}

int FileNameDisambiguator::registerFile(const QString& filePath) {
  const std::lock_guard lock(m_mutex);
  return registerLocked(filePath);
}

int FileNameDisambiguator::registerLocked(const QString& filePath) {
  if (const auto it = m_labels.find(filePath); it != m_labels.end()) return it->second;
  // Labels below the base name's next label are given or clash (forgetting one resets it).
  int& label = m_nextLabel[QFileInfo(filePath).completeBaseName()];
  QString name = labelledBaseName(filePath, label);
  while (clashes(name)) name = labelledBaseName(filePath, ++label);
  m_labels.emplace(filePath, label);
  m_takenNames.insert(name);
  for (const QString& stem : namesWithoutPageParts(name)) m_takenStems.insert(stem);
  return label++;
}

// Gives the path's name back; the base name's labels are then tried from 0 again.
void FileNameDisambiguator::forgetLocked(const QString& filePath) {
  const auto it = m_labels.find(filePath);
  if (it == m_labels.end()) return;
  const QString name = labelledBaseName(filePath, it->second);
  m_takenNames.erase(name);
  for (const QString& stem : namesWithoutPageParts(name)) {
    if (const auto taken = m_takenStems.find(stem); taken != m_takenStems.end()) {
      m_takenStems.erase(taken);
    }
  }
  m_nextLabel[QFileInfo(filePath).completeBaseName()] = 0;
  m_labels.erase(it);
}

void FileNameDisambiguator::registerFiles(const QStringList& filePaths) {
  const std::lock_guard lock(m_mutex);
  for (const QString& path : filePaths) forgetLocked(path);
  for (const QString& path : filePaths) registerLocked(path);
}
