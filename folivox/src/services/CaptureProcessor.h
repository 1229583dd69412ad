// Turns one captured frame into the finished document image (or images): crops it by the
// capture's crop mode, makes every crop safe at its edges, refuses crops that would cut a
// document badly and applies the image effect through the SDK's colour modes. It also holds
// the book-page effects of the book module. No state between captures: any thread may call,
// several captures may run at once; progress is emitted on the calling thread.
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include "services/DetectionResult.h"
#include "services/DocumentDetector.h"
#include "utils/TaviskImageBridge.h"

struct CaptureParams {
  int cropMode = 0;  // CaptureProcessor::CropMode
  int hasCustomRegion = 0;
  QPolygonF customRegion;               // crop modes 3 and 4, frame pixels
  DetectionResult detection;            // crop mode 1: made already on this frame
  MultiDetectionResult multiDetection;  // crop mode 2: made already on this frame
  int effect = 0;                       // CaptureProcessor::ImageEffect
  int bilevelThreshold = 128;
  bool edgeRestore = false;
  bool edgeReplace = false;
};

struct CaptureResult {
  bool success = false;
  QImage image;            // the only image, or the first of `images`
  QVector<QImage> images;  // crop mode 2 only
  QString errorMessage;    // translated, when success is false
  // The crops before the effect, in the order of `images` (the only one for the other modes).
  QVector<QImage> unprocessedImages;
};

// Strengths of the book module's ink effects, handed to the SDK as they are.
struct BookEffectStrengths {
  double faintInkRetention = 0.5;
  double speckleRemoval = 0.5;
  double bleedthroughSuppression = 0.5;
  bool repairStrokes = true;
};

class CaptureProcessor : public QObject {
  Q_OBJECT

 public:
  enum CropMode {
    NoCrop = 0,
    AutoCropSingle = 1,
    AutoCropMulti = 2,
    CustomPolygon = 3,
    CustomRectangle = 4,
  };
  Q_ENUM(CropMode)
  enum ImageEffect {
    EffectOriginal = 0,
    EffectGrayscale = 1,
    EffectBinary = 2,
    EffectBinaryKeepStamps = 3,
    EffectBleachGray = 4,
    EffectBleachBinary = 5,
    EffectBookScanColor = 6,
    EffectBookScanGray = 7,
    EffectBookScanBinary = 8,
  };
  Q_ENUM(ImageEffect)

  // Automatic multi-document detection works on a copy at most this wide.
  static constexpr int kDetectionWidth = 640;

  explicit CaptureProcessor(QObject* parent = nullptr) : QObject(parent) {}

  void setDetector(DocumentDetector* detector) { detector_ = detector; }
  DocumentDetector* detector() const { return detector_; }

  CaptureResult process(const QImage& frame, const CaptureParams& params);

  QImage applyEffect(const QImage& image, int effect, int threshold);
  QImage applyCleanPaperEffect(const QImage& image, ImageEffect effect);
  // Exactly four corners, mapped in order to the output's top-left, top-right, bottom-right and
  // bottom-left; anything else gives a copy. Null when the edges cannot be corrected safely.
  static QImage cropPerspective(const QImage& image, const QPolygonF& corners);
  QImage cropRect(const QImage& image, const QRectF& rect);
  // The edge correction after every crop; takes over `image`. Null when the SDK refuses.
  static QImage repairEdges(SharedTaviskImage image, QImage::Format format);
  // A crop the size of the whole frame is believed only when the document fills 85 % of it.
  static bool isCropAcceptable(const QImage& source, const QImage& crop,
                               const DetectionResult& detection);

  // Book-page operations; they throw std::invalid_argument or std::runtime_error on failure.
  QImage renderBookPageEffect(const QImage& page, int effect, const QImage& coverage,
                              const BookEffectStrengths& strengths, QJsonObject* record,
                              const QImage& support, bool preserveStamps, const QImage& stampSource,
                              const QJsonObject& priorStamps);
  QImage composeBinaryWithStamps(const QImage& binary, const QImage& page, const QImage& coverage,
                                 const QImage& stampSource, const QJsonObject& priorStamps,
                                 QJsonObject* record);
  QImage packStandardBinary(const QImage& page, QJsonObject* record);
  static QImage toGrayscale(const QImage& image);
  void blendSpreadSeam(QImage& left, QImage& right);
  static QImage expandBilevelToRgb(const QImage& image);

 signals:
  void progressChanged(int progress, const QString& step);

 private:
  // Crop mode 2; the rejection flag is set when a detected document's crop was refused.
  QVector<QImage> cropMultiple(const QImage& frame, const CaptureParams& params, bool* rejected);
  // The SDK's colour modes; `status` receives the SDK's answer (0 when no mode ran).
  QImage colourMode(const QImage& image, int mode, const char* failure, int* status);
  QImage renderEffect(const QImage& image, int effect, int* status);
  // Why the effect left no image, for the user.
  static QString effectFailureText(int effect, int status);

  QPointer<DocumentDetector> detector_;
};
