#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "quorvane/BookScanAPI.h"

class ProjectPages;
class StageSequence;
class ThumbnailPixmapCache;

// What the page interface keeps between its calls: the configuration, one set of stage filters
// with their per-page settings, the thumbnail cache and the work folder.
struct PageProcessingState {
  PageProcessingState();
  ~PageProcessingState();

  // The pages, the work folder (the temporary one unless set), the thumbnail cache and the
  // stage filters; once.
  void initialize();
  // The "Quorvane" folder inside `folder` (the temporary folder when empty) with its
  // "thumbnails" folder, made when missing; the thumbnail cache moves there.
  void setUpWorkDir(const QString& folder);

  BookScanAPI::ProcessingConfig config;
  std::function<void(int32_t, int32_t, const QString&)> progressCallback;
  std::shared_ptr<StageSequence> stages;
  std::shared_ptr<ProjectPages> pages;
  std::shared_ptr<ThumbnailPixmapCache> thumbnailCache;
  bool initialized = false;
  // Automatic, in the output stage's numbering; nothing changes it.
  int32_t dewarpingMode = 1;
  QString workDir;
  // Used by single-image processing with binarization.
  QString binarizationMethod = QStringLiteral("SAUVOLA");
  int32_t thresholdAdjustment = 6;
  int32_t windowSize = 250;
  double sauvolaCoef = 0.5;
  double wolfCoef = 0.45;
};
