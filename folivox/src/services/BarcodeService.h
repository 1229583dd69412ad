// Barcode reading for the barcode module: limits the image's size, has the SDK read it and,
// for a thorough multi-code read, rescans the bands of the image that look like rows of linear
// codes. Stateless: safe from several thread-pool tasks at once.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPolygonF>
#include <QRect>
#include <QString>

struct BarcodeResult {
  int tag = 0;
  QString text;  // trimmed, never empty
  QString rawText;
  QString format;  // the SDK's format name, such as "QRCode" or "EAN-13"
  QPolygonF points;
  QRect bounds;
  float confidence = 1.0f;
  QDateTime recognizedAt;
  QDateTime lastSeenAt;
};
Q_DECLARE_METATYPE(BarcodeResult)
Q_DECLARE_METATYPE(QList<BarcodeResult>)

class BarcodeService : public QObject {
  Q_OBJECT

 public:
  explicit BarcodeService(QObject* parent = nullptr);

  // maxSymbols 1 asks for one code; 0 for as many as the SDK returns.
  QList<BarcodeResult> recognize(const QImage& image, bool tryHarder, int maxSymbols) const;
  bool isAvailable() const;
  // One entry per format and text, as often as the larger of its two counts; a result of
  // `second` stands for its key. The order is not defined; equal keys are adjacent.
  static QList<BarcodeResult> mergeResults(const QList<BarcodeResult>& first,
                                           const QList<BarcodeResult>& second);

 private:
  static QList<BarcodeResult> scanWithSdk(const QImage& image, bool tryHarder, int maxSymbols);
  static void scanBarcodeBands(QList<BarcodeResult>& results, const QImage& image);
};
