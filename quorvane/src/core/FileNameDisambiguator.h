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

  // The path's label, registering it first when needed: the smallest label (0 for none) that
  // makes its labelled base name differ from every other registered path's, so a/scan.jpg,
  // b/scan.jpg and c/scan(1).png give scan, scan(1) and scan(1)(1). A path keeps its label.
  int registerFile(const QString& filePath);

 private:
  // The base name as output names use it: "scan", or "scan(2)" with label 2.
  static QString labelledBaseName(const QString& filePath, int label);

  mutable std::mutex m_mutex;  // guards m_labels
  std::map<QString, int> m_labels;
};
