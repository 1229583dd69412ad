// The barcode module's files named after their contents: the result lists Barcodes.txt and
// Barcodes.xlsx in the save folder, and file names made from a code's text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "services/BarcodeService.h"

namespace BarcodeListFiles {

inline constexpr int kMaxCodeNameLength = 100;

QString textListPath(const QString& folder);
QString excelListPath(const QString& folder);
// The header row and one row (format, text) per code of the Excel list.
QStringList excelHeaders();
QList<QStringList> excelRows(const QList<BarcodeResult>& results);

// Appends one line per code to the text list, as UTF-8 whatever the locale, creating the
// folder when it is missing. False (with the reason) when the file cannot be written.
bool appendTextLines(const QString& path, const QList<BarcodeResult>& results, QString* error);

// A file name from a code's text: characters that file systems refuse, and control
// characters, become "_", the text is cut to 100 characters and trimmed of dots and blanks;
// `fallback` when nothing is left.
QString fileStemFromCode(const QString& codeText, const QString& fallback);

}  // namespace BarcodeListFiles
