#include "core/FileNameDisambiguator.h"

#include <QFileInfo>
#include <set>

int FileNameDisambiguator::getLabel(const QString& filePath) const {
  const std::lock_guard lock(m_mutex);
  const auto it = m_labels.find(filePath);
  return it == m_labels.end() ? 0 : it->second;
}

int FileNameDisambiguator::registerFile(const QString& filePath) {
  const std::lock_guard lock(m_mutex);
  if (const auto it = m_labels.find(filePath); it != m_labels.end()) return it->second;
  const QString baseName = QFileInfo(filePath).completeBaseName();
  std::set<int> taken;
  for (const auto& [path, label] : m_labels) {
    if (QFileInfo(path).completeBaseName() == baseName) taken.insert(label);
  }
  int label = 0;
  while (taken.count(label)) ++label;
  m_labels.emplace(filePath, label);
  return label;
}
