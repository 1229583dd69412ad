// The per-capture output options every module hands to the image-processing and output
// services: crop, rotation, colour effect, watermark, file format, naming and folder. Plain
// values, copied member-wise. The enumerations fix the integers these records carry.
#pragma once

#include <QColor>
#include <QMetaType>
#include <QPolygonF>
#include <QString>

// Crop selection; the values of CaptureProcessor::CropMode.
enum CropMode {
  CropNone = 0,
  CropAutoSingle = 1,       // automatic, one document
  CropAutoMulti = 2,        // automatic, every document
  CropCustomPolygon = 3,    // the user's four corners
  CropCustomRectangle = 4,  // the user's rectangle
};

enum OutputEffect {
  OutputEffectOriginal = 0,
  OutputEffectGray = 1,
  OutputEffectBlackWhite = 2,
  OutputEffectBlackWhiteStamps = 3,  // black and white, stamps kept in colour
};

// File formats; the extension of each is OutputNaming::extensionFor.
enum OutputFormat {
  FormatJpg = 0,
  FormatPng = 1,
  FormatBmp = 2,
  FormatTif = 3,
  FormatPdf = 4,
  FormatTxt = 5,   // OCR plain text
  FormatXlsx = 6,  // OCR Excel workbook
  FormatDocx = 7,  // OCR Word document
};

enum NamingRule {
  NamingSequence = 0,    // prefix and a running number
  NamingDateTime = 1,    // prefix and the local date and time
  NamingPrefixOnly = 2,  // the prefix alone
};

enum WatermarkPosition {
  WatermarkTiled = 0,  // repeated over the whole image
  WatermarkTopLeft = 1,
  WatermarkTopCenter = 2,
  WatermarkTopRight = 3,
  WatermarkMiddleLeft = 4,
  WatermarkCenter = 5,
  WatermarkMiddleRight = 6,
  WatermarkBottomLeft = 7,
  WatermarkBottomCenter = 8,
  WatermarkBottomRight = 9,
};

enum WatermarkStyle {
  WatermarkHorizontal = 0,
  WatermarkVertical = 1,
  WatermarkSlanted = 2,
};

// Drawn only when enabled and there is text or an image to draw; with both, the image wins.
struct WatermarkConfig {
  bool enabled = false;
  // "%y", "%mo", "%d", "%h", "%mi", "%s" become the date and time when it is drawn.
  QString text;
  QString fontName;  // empty: the SDK's default font
  double fontSize = 24.0;
  QColor color = Qt::white;  // with its alpha
  bool semiTransparent = false;
  int position = WatermarkBottomRight;  // WatermarkPosition
  int style = WatermarkHorizontal;      // WatermarkStyle
  int margin = 10;                      // pixels from the image edges
  QString imagePath;                    // drawn instead of the text when set
};

struct ImageProcessParams {
  int cropMode = CropNone;  // CropMode
  QPolygonF cropRegion;     // the user's selection in image pixels
  bool edgeRestore = false;
  bool edgeReplace = false;
  double rotation = 0;                      // degrees; within 1e-12 of 0 means none
  int outputEffect = OutputEffectOriginal;  // OutputEffect
  WatermarkConfig watermark;
  int outputFormat = FormatJpg;  // OutputFormat
  int jpegQuality = 95;
  int namingRule = NamingSequence;  // NamingRule
  QString customPrefix = QStringLiteral("IMG");
  QString savePath;                             // empty: the default output folder
  QString ocrLanguage = QStringLiteral("eng");  // comma-separated OCR engine languages
};

Q_DECLARE_METATYPE(CropMode)
Q_DECLARE_METATYPE(OutputEffect)
Q_DECLARE_METATYPE(OutputFormat)
Q_DECLARE_METATYPE(NamingRule)
Q_DECLARE_METATYPE(WatermarkPosition)
Q_DECLARE_METATYPE(WatermarkStyle)
Q_DECLARE_METATYPE(WatermarkConfig)
Q_DECLARE_METATYPE(ImageProcessParams)

// Registers the six enumerations and the two records under their names, for queued signals
// and properties. Idempotent; the image-processing service calls it when it is created.
void registerOutputParamMetaTypes();
