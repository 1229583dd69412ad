#pragma once

// Where a photograph of an open book enters detection: the page and spine model when it can be
// used, the classical fallback otherwise, and the result mapped back to and checked against the
// photograph. detect never throws; every failure is a result whose message says what happened.

#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

struct BookDetectorConfig {
  int32_t analysisSize = 960;  // longest side of the image detection works on
  std::string modelPath;       // UTF-8; empty: no model
  int32_t threads = 1;         // ONNX Runtime intra-operation threads
  bool experimentalPartition = false;
};

class BookDetector {
 public:
  // Clamps the settings and opens the model; a model that cannot be used becomes the load
  // error instead of an exception.
  explicit BookDetector(BookDetectorConfig config);

  // image: 8-bit gray, BGR or BGRA. Pixel coordinates of the image passed in.
  DetectionResult detect(const cv::Mat& image, Layout layout) const;

  const BookDetectorConfig& config() const { return settings; }
  const std::string& loadError() const;
  bool hasSession() const;

  struct Impl;

 private:
  BookDetectorConfig settings;
  std::shared_ptr<const Impl> impl;  // shared by copies, with the session in it
};

// The analysis image size: the longer side brought down to `analysisSize` (never enlarged),
// each side rounded with halves to even.
cv::Size analysisImageSize(cv::Size photograph, int analysisSize);

// Checks every quad corner, outline point and spine point against the W x H photograph (a
// thousandth of a pixel of slack), clamps them into it and tests each quad for a convex,
// clockwise outline of at least 16 square pixels. False on the first failure.
bool clampDetectionToImage(DetectionResult& result, int width, int height);

}  // namespace quendal::bookscan
