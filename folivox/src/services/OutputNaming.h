// File names of the output files: base names by naming rule, extensions by format, the
// running number found in a folder, and the first free name of the collision rule
// ("IMG_001.jpg", then "IMG_001_1.jpg" ... "IMG_001_999.jpg"). Stateless; any thread.
#pragma once

#include <QString>

namespace OutputNaming {

// Numbered alternatives tried after the plain name.
inline constexpr int kMaxCollisionSuffix = 999;

// ".jpg", ".png", ".bmp", ".tif", ".pdf", ".txt", ".xlsx", ".docx"; ".jpg" for unknown values.
QString extensionFor(int format);

// Rule 0 (and unknown rules): prefix_NNN (at least three digits) or NNN; rule 1:
// prefix_yyyyMMdd_hhmmss or the date and time; rule 2: the prefix, "IMG" when empty.
QString baseName(int namingRule, const QString& prefix, int number);

// One more than the highest N among the folder's files named prefix_N.ext (N.ext without a
// prefix); 1 for other rules, an empty or missing folder, or no match.
int nextSequenceNumber(const QString& folder, int namingRule, const QString& prefix);

// The absolute path of the first of base+ext, base_1+ext ... base_999+ext in the folder at which
// nothing exists; empty when all are taken.
QString firstFreePath(const QString& folder, const QString& base, const QString& extension);

// True when the text could leave the output folder as part of a file name: it holds a path
// separator ("/" or "\") or "..".
bool escapesFolder(const QString& namePart);

}  // namespace OutputNaming
