// The book options of one capture: copied by value into every capture, review and import task
// and written into the side-car records. Enumerations are stored as int.
#pragma once

#include <QMetaType>
#include <QString>

enum class BookPageMode : int { SinglePage = 0, TwoPagesLeftToRight = 1, TwoPagesRightToLeft = 2, MergedSpread = 3 };
enum class BookPhotoMode : int { Manual = 0, Automatic = 1, Timed = 2 };
enum class BookScanMode : int { SinglePageScan = 0, MultiPageScan = 1 };
enum class BookOutputEffect : int { Original = 0, Grayscale = 1, BlackWhite = 2, BlackWhiteKeepStamps = 3 };
enum class BookBinaryQuality : int { Fine = 0, Standard = 1 };
enum class BookOutputFormat : int { Bmp = 0, Png = 1, Jpg = 2, Tif = 3, Pdf = 4, OcrText = 5, OcrExcel = 6, OcrWord = 7 };
enum class BookNamingMethod : int { Sequence = 0, DateTime = 1, NoSuffix = 2 };

// Older effect values 4, 5 and 6 name the effects 0, 1 and 2.
inline BookOutputEffect bookOutputEffect(int value) {
  return static_cast<BookOutputEffect>(value >= 4 && value <= 6 ? value - 4 : value);
}

struct BookEnhancementSettings {
  double faintInkRetention = 0.55;
  double speckleRemoval = 0.65;
  double bleedthroughSuppression = 0.65;
  bool repairStrokes = true;
};

struct BookScanParams {
  BookPageMode pageMode = BookPageMode::SinglePage;
  int singlePageSide = -1;  // -1 automatic, 0 left, 1 right
  BookPhotoMode photoMode = BookPhotoMode::Manual;
  BookScanMode scanMode = BookScanMode::SinglePageScan;
  int timedInterval = 5;  // seconds
  BookOutputEffect outputEffect = BookOutputEffect::Original;
  BookBinaryQuality binaryQuality = BookBinaryQuality::Fine;
  bool preservePictureTone = true;
  bool removeFingers = false;
  BookOutputFormat outputFormat = BookOutputFormat::Png;
  BookNamingMethod namingMethod = BookNamingMethod::Sequence;
  QString namePrefix = QStringLiteral("BOOK");
  int binaryThreshold = 128;  // kept and written back; nothing reads it
  QString ocrLanguage = QStringLiteral("ChinesePRC,English");
  BookEnhancementSettings enhancement;
};

Q_DECLARE_METATYPE(BookPageMode)
Q_DECLARE_METATYPE(BookPhotoMode)
Q_DECLARE_METATYPE(BookScanMode)
Q_DECLARE_METATYPE(BookOutputEffect)
Q_DECLARE_METATYPE(BookBinaryQuality)
Q_DECLARE_METATYPE(BookOutputFormat)
Q_DECLARE_METATYPE(BookNamingMethod)
