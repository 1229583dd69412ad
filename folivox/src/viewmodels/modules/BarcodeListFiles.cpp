/*
 * Builds the list files' paths and rows, appends codes to the text list and turns a code's text
 * into a file stem. The functions share no state, and only appendTextLines touches the disk;
 * excelRows merely prepares cells, in the column order of excelHeaders, for the caller to write.
 */
#include "viewmodels/modules/BarcodeListFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BarcodeListFiles {

QString textListPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("Barcodes.txt"));
}

QString excelListPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("Barcodes.xlsx"));
}

QStringList excelHeaders() { return {QStringLiteral("Format"), QStringLiteral("Content")}; }

QList<QStringList> excelRows(const QList<BarcodeResult>& results) {
  QList<QStringList> rows;
  for (const BarcodeResult& result : results) rows.append({result.format, result.text});
  return rows;
}

bool appendTextLines(const QString& path, const QList<BarcodeResult>& results, QString* error) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    // The reason given here is the folder that could not be made, not a system message.
    if (error != nullptr) *error = folder;
    return false;
  }
  QFile file(path);
  // Append keeps the lines of earlier scans; Text writes the line ends the platform uses.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  QByteArray lines;
  for (const BarcodeResult& result : results) lines += result.text.toUtf8() + '\n';
  // One write, so a full disk leaves whole lines or none of this scan's.
  if (file.write(lines) != lines.size() || !file.flush()) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  return true;
}

// "A/B:1." becomes "A_B_1": two characters are replaced and the last dot is trimmed. The fallback
// is returned as it is, without this filtering.
QString fileStemFromCode(const QString& codeText, const QString& fallback) {
  static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
  QString stem;
  stem.reserve(codeText.size());
  for (const QChar c : codeText) {
    const bool control =
        c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
    stem.append(control || kRefused.contains(c) ? QChar('_') : c);
  }
  if (stem.size() > kMaxCodeNameLength) {
    int cut = kMaxCodeNameLength;
    // Lengths count UTF-16 units: when the 100th is the first half of a pair, 99 are kept.
    if (stem.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
    stem.truncate(cut);
  }
  // Trimming follows the cut, which can leave a dot or blank at the new end. For a text of dots
  // and blanks alone, first passes last and the length below is 0.
  int first = 0;
  int last = stem.size() - 1;
  const auto trimmed = [](QChar c) { return c == QChar('.') || c.isSpace(); };
  while (first <= last && trimmed(stem.at(first))) ++first;
  while (last >= first && trimmed(stem.at(last))) --last;
  stem = stem.mid(first, last - first + 1);
  return stem.isEmpty() ? fallback : stem;
}

}  // namespace BarcodeListFiles
