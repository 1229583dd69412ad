#pragma once

// The documents of a spread run's detection: "detection.json" and one prepared page document
// ("page-n.json") per page.

#include <filesystem>
#include <opencv2/core.hpp>
#include <string>

#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan::native_spread {

// What a prepared page document records of one page.
struct PreparedPageDocument {
  std::string source;  // UTF-8
  int page = 0;        // 1 or 2
  cv::Size sourceSize;
  cv::Size analysisSize;
  cv::Size outputSize;
  cv::Mat analysisToSource;   // 3 x 3 double
  std::string input;          // UTF-8 path of the page's analysis PNG
  std::string sourceSupport;  // UTF-8 path of the page's support PNG
  bool pairedCreaseVerified = false;
  double sourceInkLossFraction = 0;
  double rawInkLossFraction = 0;
};

void writeDetectionDocument(cv::FileStorage& document, const DetectionResult& detection);
void writePreparedPageDocument(cv::FileStorage& document, const PreparedPageDocument& page);

// The two documents as files.
void writeDetectionReport(const std::filesystem::path& path, const DetectionResult& detection);
void writePreparedPageReport(const std::filesystem::path& path, const PreparedPageDocument& page);

}  // namespace quendal::bookscan::native_spread
