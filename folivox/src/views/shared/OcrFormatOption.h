// The OCR formats of the document and book panels' format lists (rows 5 to 7: text, Excel and
// Word) and the languages option shown while one of them is chosen. They are offered only while
// the OCR engine is there; when it goes, a chosen OCR format gives way to JPG.
#pragma once

#include <QStringList>

class CheckableComboBox;
class QComboBox;
class QLabel;
class QString;

class OcrFormatOption {
 public:
  OcrFormatOption() = default;
  OcrFormatOption(QComboBox* formats, QLabel* languagesLabel, CheckableComboBox* languages);

  static bool isOcrFormat(int format) { return format >= 5 && format <= 7; }
  // The languages of a stored choice, comma separated.
  static QStringList languagesOf(const QString& text);

  // Offers or withdraws the OCR formats; withdrawn, an OCR choice becomes JPG (with the
  // format list's signal) and the languages are hidden.
  void applyAvailability(bool available);
  // Hides the withdrawn rows again after the list was refilled, which shows every row.
  void hideUnoffered();
  // The languages are shown with an OCR format only.
  void showLanguagesFor(int format);
  // An OCR format is chosen and no language is ticked yet.
  bool needsLanguages(int format) const;

 private:
  QComboBox* formats_ = nullptr;
  QLabel* languagesLabel_ = nullptr;
  CheckableComboBox* languages_ = nullptr;
  bool offered_ = false;
};
