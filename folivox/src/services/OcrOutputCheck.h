// The check of an OCR file after the engine wrote it: a text file must hold recognised text, a
// Word or Excel file must be a readable OOXML package whose content XML holds recognised text,
// and the script found must not contradict the languages asked for. Stateless; any thread.
#pragma once

#include <QString>
#include <QtGlobal>

struct OcrOutputCheck {
  bool ok = false;
  qint64 fileSize = 0;
  int entryCount = 0;    // entries of the package listing
  int contentBytes = 0;  // the text file, or the content XML plus the shared strings
  int characters = 0;    // not white space
  int letters = 0;
  int digits = 0;
  int cyrillic = 0;
  int latin = 0;  // A-Z and a-z only
  int cjk = 0;
  QString reason;  // English; empty when ok
};

namespace OcrOutputValidation {

// The check of the file at the path written for the output format (5 text, 6 Excel, 7 Word).
OcrOutputCheck validateOcrOutput(const QString& path, int outputFormat, const QString& languages);

// Adds the text's characters to the check's counters, one UTF-16 unit at a time.
void countScripts(const QString& text, OcrOutputCheck& check);

// True, with the reason, when Cyrillic was asked for (and CJK was not) but the text is CJK.
bool scriptContradictsLanguages(const OcrOutputCheck& check, const QString& languages,
                                QString* reason);

// The short Chinese text shown to the user for a reason.
QString ocrFailureText(const QString& reason);

}  // namespace OcrOutputValidation
