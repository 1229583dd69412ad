#pragma once

// Word documents from the OCR engine name Latin fonts and English language tags whatever the
// recognised script; this rewrites them inside the document and swaps the file in safely, so the
// user never ends up without a document.

#include <QString>

namespace DocxFontFix {

// True when the document was patched or needed no patch. On false the unpatched document is
// still at its path (or, should restoring fail too, under the backup name the log gives).
bool patchOcrDocxFonts(const QString& docxPath, const QString& language);

// The XML text with its font names and, by the languages named in the language text, its
// language tags and east-Asian fonts replaced.
QString patchFontXml(const QString& xml, const QString& language);

}  // namespace DocxFontFix
