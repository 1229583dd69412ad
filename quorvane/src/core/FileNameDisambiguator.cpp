#include "core/FileNameDisambiguator.h"

#include <QFileInfo>
#include <set>

int FileNameDisambiguator::getLabel(const QString& filePath) const {
  const std::lock_guard lock(m_mutex);
  const auto it = m_labels.find(filePath);
  return it == m_labels.end() ? 0 : it->second;
}

QString FileNameDisambiguator::labelledBaseName(const QString& filePath, int label) {
  const QString baseName = QFileInfo(filePath).completeBaseName();
  return label == 0 ? baseName : QStringLiteral("%1(%2)").arg(baseName).arg(label);
}

int FileNameDisambiguator::registerFile(const QString& filePath) {
  const std::lock_guard lock(m_mutex);
  if (const auto it = m_labels.find(filePath); it != m_labels.end()) return it->second;
  std::set<QString> taken;
  for (const auto& [path, label] : m_labels) taken.insert(labelledBaseName(path, label));
  int label = 0;
  while (taken.count(labelledBaseName(filePath, label))) ++label;
  m_labels.emplace(filePath, label);
  return label;
}
