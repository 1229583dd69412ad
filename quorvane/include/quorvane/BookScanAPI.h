#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "quorvane/QuorvaneExport.h"

// The page library's interface to a host program: runs page images through the stage chain
// (fix orientation, split, deskew, content, margins, output) on the calling thread. The stage
// filters own widget panels, so the host must have made a QApplication first.
class QUORVANE_EXPORT BookScanAPI {
 public:
  struct ProcessingConfig {
    // The resolution of images whose own is unusable, and the output resolution.
    int32_t dpi = 300;
    QString outputFormat = QStringLiteral("tif");
    // Kept with the record; nothing reads it.
    QString fileNamePattern = QStringLiteral("{basename}_{page}.{ext}");
    // The stage switches, in stage order.
    bool enableFixOrientation = true;
    bool enablePageSplit = true;
    bool enableDeskew = true;
    bool enableSelectContent = true;
    bool enablePageLayout = true;
    bool enableOutput = true;
    // 1 manual, 2 disabled, any other value automatic.
    int32_t pageDetectionMode = 0;
    int32_t contentDetectionMode = 0;
    bool debugMode = false;
    // Kept with the record; nothing reads them.
    bool reservedFlagA = false;
    bool reservedFlagB = false;
    QString reservedText;
  };

  struct ProcessingResult {
    bool success = false;
    QString errorMessage;
    // Batch processing: the page files the output stage wrote, in input order.
    QStringList outputFiles;
    int32_t totalImages = 0;
    int32_t processedImages = 0;
  };

  BookScanAPI();
  ~BookScanAPI();
  BookScanAPI(const BookScanAPI&) = delete;
  BookScanAPI& operator=(const BookScanAPI&) = delete;

  // Copies every field; nothing is checked.
  void setConfig(const ProcessingConfig& config);

  // One page, in memory or from a file, into `output` (black and white when `binarize`).
  ProcessingResult processSingleImage(const QImage& input, QImage& output, bool binarize);
  ProcessingResult processSingleImage(const QString& imagePath, QImage& output, bool binarize);

 private:
  struct Impl;
  using ProgressCallback = std::function<void(int32_t step, int32_t total, const QString& text)>;
  // The batch calls are for the library's own test host.
  friend class BookScanBatchHost;

  const ProcessingConfig& config() const;

  ProcessingResult processImage(const QString& imagePath, const QString& outputDir);
  ProcessingResult processImages(const QStringList& imagePaths, const QString& outputDir);
  ProcessingResult processDirectory(const QString& inputDir, const QString& outputDir);

  void setDpi(int dpi);
  void setOutputFormat(const QString& format);
  void setBinarizationMethod(const QString& method);
  void setThresholdAdjustment(int adjustment);
  void setWindowSize(int size);
  void setSauvolaCoef(double coef);
  void setWolfCoef(double coef);
  void setProgressCallback(const ProgressCallback& callback);
  void enableDebugMode(bool enable);

  static QStringList supportedFormats();
  static bool isSupportedFormat(const QString& filePath);

  Impl* m_impl;
};
