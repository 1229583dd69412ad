#pragma once

#include <QString>
#include <map>
#include <mutex>

// Numeric labels that keep the outputs of inputs sharing a base name apart (a/scan.jpg and
// b/scan.png would both give scan.tif). Safe to use from any thread.
class FileNameDisambiguator {
 public:
  // The label registered for exactly this path, or 0.
  int getLabel(const QString& filePath) const;

  // The path's label, registering it first when needed: 0 for the first path with its base
  // name, then the smallest positive label no other path with that base name holds. A path
  // keeps its label once given.
  int registerFile(const QString& filePath);

 private:
  mutable std::mutex m_mutex;  // guards m_labels
  std::map<QString, int> m_labels;
};
