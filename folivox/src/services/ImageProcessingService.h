// Image operations the modules and the output service need beyond the capture processor:
// watermark, output effects, rotation, perspective crop, corner detection, frame change, merges,
// ID-card pages, saving through the SDK's writer and the whole pipeline over the output
// parameters. Everything but OCR runs on the calling thread (usually a pool thread), with no
// shared state, and reports through the signals on that thread. OCR runs on the service's one
// OCR thread, started on first use.
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QStringList>
#include <QThread>

#include "services/OutputParams.h"

class OcrWorker;

struct FrameChangeResult {
  bool changed = false;
  float similarity = 1.0f;  // share of unchanged pixels; 1 when nothing was compared
  int changedPixels = 0;
  float meanDifference = 0;  // mean absolute grey difference
};

// The SDK's frame-change settings, in its order.
struct FrameChangeOptions {
  float similarityThreshold = 0.95f;
  int minChangedPixels = 1000;
  float pixelThreshold = 10;
};

class ImageProcessingService : public QObject {
  Q_OBJECT

 public:
  // The ID-card page: A4 at 300 dpi, each side fitted into a card of 1011 x 638 pixels.
  static constexpr int kIdPageWidth = 2480;
  static constexpr int kIdPageHalfHeight = 1754;
  static constexpr int kIdCardWidth = 1011;
  static constexpr int kIdCardHeight = 638;

  explicit ImageProcessingService(QObject* parent = nullptr);
  ~ImageProcessingService() override;

  QImage addWatermark(const QImage& image, const WatermarkConfig& config);
  QImage applyOutputEffect(const QImage& image, int effect);
  QImage applyPaperEffect(const QImage& image, OutputEffect effect);
  QImage toGrayscale(const QImage& image);
  QImage toBlackWhite(const QImage& image);
  QImage rotateImage(const QImage& image, double degrees);
  // Exactly four corners, top-left, top-right, bottom-right, bottom-left; edges repaired.
  QImage perspectiveCrop(const QImage& image, const QPolygonF& corners);
  QPolygonF detectDocumentCorners(const QImage& image);
  FrameChangeResult detectFrameChange(const QImage& first, const QImage& second,
                                      const FrameChangeOptions& options);
  QImage mergeSideBySide(const QImage& first, const QImage& second, int gap);
  QImage mergeTopBottom(const QImage& first, const QImage& second, int gap);
  // One side: a 2480 x 1754 page; with a back: 2480 x 3508, one side centred in each half.
  QImage composeIdCard(const QImage& front, const QImage& back = QImage());
  // Written through a temporary file beside the path and renamed into place. PDF (4) is a
  // one-page PDF document. A failure also sets `error` (when given) to the reason.
  bool saveImage(const QImage& image, const QString& filePath, OutputFormat format, int quality,
                 QString* error = nullptr);
  // Rotation, crop, effect and watermark, in that order; emits processingCompleted.
  QImage processImage(const QImage& image, const ImageProcessParams& params);

  // Both return at once; the answers arrive as ocrAvailabilityChecked / ocrLanguagesLoaded.
  void checkOcrAvailability();
  void loadOcrLanguages();
  // Blocks the calling thread until the OCR thread has written the file (format: 0 text,
  // 1 Word, 2 Excel). True only for a file that exists with a size above 0.
  bool ocrBatchToFile(const QList<QImage>& images, const QString& outputPath, int format,
                      const QString& language);

  bool isOcrThreadRunning() const { return ocrThread_->isRunning(); }

  // The watermark text with its date and time fields replaced by the current local time.
  static QString expandWatermarkText(const QString& text);

 signals:
  void ocrAvailabilityChecked(bool available);
  void ocrLanguagesLoaded(const QStringList& languages);
  void processingProgress(int progress, const QString& step);
  void processingCompleted(const QImage& result);
  void processingError(const QString& error);

 private:
  void startOcrThread();
  // Crops by the crop mode; `progress` is the base, raised by 20 when a crop runs.
  QImage cropByMode(const QImage& image, const ImageProcessParams& params, int& progress);

  QThread* ocrThread_;
  OcrWorker* ocrWorker_;
};
