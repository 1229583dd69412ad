#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <set>
#include <vector>

// Numeric labels that keep the outputs of inputs sharing a base name apart (a/scan.jpg and
// b/scan.png would both give scan.tif). Safe to use from any thread.
class FileNameDisambiguator {
 public:
  // The label registered for exactly this path, or 0.
  int getLabel(const QString& filePath) const;

  // The path's label, registering it first when needed: the smallest label (0 for none) that
  // makes its labelled base name differ from every other registered path's, so a/scan.jpg,
  // b/scan.jpg and c/scan(1).png give scan, scan(1) and scan(1)(1). Page-part names count too:
  // once scan.tif is registered, scan_page0001.tif is labelled, since page 1 of the first
  // would be named like the whole second. A path keeps its label (but see registerFiles).
  int registerFile(const QString& filePath);

  // Registers a batch's inputs in input order, so the first of several inputs sharing a base
  // name keeps the plain name however many workers name pages later, in whatever order. The
  // batch decides its inputs' labels: one named before it (registered by a naming call) gets
  // its label from its place in the batch, as if that call had not come first.
  void registerFiles(const QStringList& filePaths);

 private:
  // The base name as output names use it: "scan", or "scan(2)" with label 2.
  static QString labelledBaseName(const QString& filePath, int label);
  // The name and what it is without a trailing page-part suffix ("_page0003", "_1L", both).
  static std::vector<QString> namesWithoutPageParts(const QString& labelledName);
  bool clashes(const QString& labelledName) const;
  int registerLocked(const QString& filePath);
  void forgetLocked(const QString& filePath);

  mutable std::mutex m_mutex;  // guards the members below
  std::map<QString, int> m_labels;
  std::set<QString> m_takenNames;       // the labelled base names given
  std::multiset<QString> m_takenStems;  // those names without their page-part suffixes
  std::map<QString, int> m_nextLabel;   // per base name: labels below are given or clash
};
