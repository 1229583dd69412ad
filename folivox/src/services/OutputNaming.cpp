/*
 * Builds output file names and finds unused paths for them. nextSequenceNumber reads back the
 * pattern that baseName writes for numbered files, so the two must change together. No file is
 * created here, so a path from firstFreePath was free only when it was looked at.
 */
#include "services/OutputNaming.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "services/OutputParams.h"

namespace OutputNaming {

QString extensionFor(int format) {
  switch (format) {
    case FormatPng:
      return QStringLiteral(".png");
    case FormatBmp:
      return QStringLiteral(".bmp");
    case FormatTif:
      return QStringLiteral(".tif");
    case FormatPdf:
      return QStringLiteral(".pdf");
    case FormatTxt:
      return QStringLiteral(".txt");
    case FormatXlsx:
      return QStringLiteral(".xlsx");
    case FormatDocx:
      return QStringLiteral(".docx");
    default:
      return QStringLiteral(".jpg");
  }
}

// Number 7 with prefix "scan" gives "scan_007", and without a prefix "007". Three digits are a
// minimum, so 1234 stays "1234".
QString baseName(int namingRule, const QString& prefix, int number) {
  QString suffix;
  switch (namingRule) {
    case NamingDateTime:
      suffix = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
      break;
    case NamingPrefixOnly:
      return prefix.isEmpty() ? QStringLiteral("IMG") : prefix;
    default:
      suffix = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
      break;
  }
  return prefix.isEmpty() ? suffix : QStringLiteral("%1_%2").arg(prefix, suffix);
}

// Takes the highest number found plus one, whatever the extension, and leaves gaps unfilled:
// scan_007.jpg and scan_012.png give 13. A name like scan_012_1.jpg does not match the pattern.
int nextSequenceNumber(const QString& folder, int namingRule, const QString& prefix) {
  if (namingRule != NamingSequence || folder.isEmpty()) return 1;
  const QDir dir(folder);
  if (!dir.exists()) return 1;
  const QRegularExpression pattern(
      prefix.isEmpty()
          ? QStringLiteral("^(\\d+)\\.\\w+$")
          : QStringLiteral("^%1_(\\d+)\\.\\w+$").arg(QRegularExpression::escape(prefix)));
  int highest = 0;
  for (const QString& name : dir.entryList(QDir::Files, QDir::Unsorted)) {
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch()) continue;
    bool converted = false;
    const int value = match.captured(1).toInt(&converted);
    // Digits too large for an int fail to convert and are ignored.
    if (converted) highest = std::max(highest, value);
  }
  if (highest < 1) return 1;
  // The largest int is returned unchanged, since adding one would overflow.
  return highest == std::numeric_limits<int>::max() ? highest : highest + 1;
}

// If scan_007.jpg is taken, scan_007_1.jpg is tried next. The result is an empty string once the
// last allowed suffix is taken too, so callers must test for it.
QString firstFreePath(const QString& folder, const QString& base, const QString& extension) {
  const QDir dir(folder);
  // A dangling symbolic link counts as taken: writing there would follow it.
  const auto taken = [](const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
  };
  const QString plain = dir.absoluteFilePath(base + extension);
  if (!taken(plain)) return plain;
  for (int n = 1; n <= kMaxCollisionSuffix; ++n) {
    const QString numbered =
        dir.absoluteFilePath(QStringLiteral("%1_%2%3").arg(base).arg(n).arg(extension));
    if (!taken(numbered)) return numbered;
  }
  return {};
}

// Both separators count on every platform, and two dots count anywhere, so "a..b" is reported as
// well.
bool escapesFolder(const QString& namePart) {
  return namePart.contains(QLatin1Char('/')) || namePart.contains(QLatin1Char('\\')) ||
         namePart.contains(QStringLiteral(".."));
}

}  // namespace OutputNaming
