#pragma once

// Spread runs over scripted detections: a photo of two paper pages on a dark desk, optionally
// with a printed picture on the left page, run through processSpread with its folder, its
// captured log lines and the page reports of its "process.json".

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>
#include <string>

#include "GridModelFolder.h"
#include "ScriptedSpreadStageServices.h"
#include "bookscan/native/spread/SpreadRun.h"

namespace quendal::bookscan::native_spread {

// The left page's picture, in photo pixels.
inline const cv::Rect kLeftPicture(120, 160, 260, 200);

// Two 440 x 600 pages of plain paper on a dark desk; with a picture, the left page carries a
// printed photograph in a dark frame.
inline cv::Mat paperSpreadPhoto(bool picture) {
  cv::Mat photo(680, 1000, CV_8UC3, cv::Scalar::all(40));
  photo(cv::Rect(40, 40, 440, 600)).setTo(cv::Scalar(228, 232, 235));
  photo(cv::Rect(520, 40, 440, 600)).setTo(cv::Scalar(228, 232, 235));
  if (picture) {
    cv::Mat inside = photo(kLeftPicture);
    cv::randu(inside, cv::Scalar::all(60), cv::Scalar::all(200));
    cv::rectangle(photo, kLeftPicture, cv::Scalar::all(20), 4);
  }
  return photo;
}

inline DetectionResult paperSpreadDetection(cv::Size size) {
  DetectionResult detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = size.width;
  detection.sourceHeight = size.height;
  detection.method = "scripted";
  detection.message = "Two pages.";
  detection.pages = {rectanglePage({40, 40, 440, 600}), rectanglePage({520, 40, 440, 600})};
  return detection;
}

inline Polyline regionOf(const cv::Rect& box) {
  return {cv::Point2f(box.x, box.y), cv::Point2f(box.x + box.width, box.y),
          cv::Point2f(box.x + box.width, box.y + box.height),
          cv::Point2f(box.x, box.y + box.height)};
}

// Captures a standard stream for its lifetime.
class CapturedStream {
 public:
  explicit CapturedStream(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf()) {
    stream_.rdbuf(text_.rdbuf());
  }
  ~CapturedStream() { stream_.rdbuf(saved_); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostream& stream_;
  std::streambuf* saved_;
  std::ostringstream text_;
};

// What a run needs besides the photo, with the inputs the tests vary.
struct ScriptedSpreadRun {
  ScriptedSpreadStageServices services;
  testing::GridModelFolder models;  // the identity grid model for the picture candidate
  cv::Mat photo;
  std::filesystem::path processDirectory;  // empty: no files
  std::filesystem::path recognizerModel = TAVISK_RECOGNIZER_MODEL;
  std::string fingerModel;
  std::string sealModel;
  const FinalSamplingSource* externalFingerSource = nullptr;
  std::unique_ptr<qd_bookscan_picture_options> pictures;
  int binaryScale = 2;
  bool intermediateFiles = false;
  SpreadResult result;

  explicit ScriptedSpreadRun(bool picture) : photo(paperSpreadPhoto(picture)) {
    services.automatic = paperSpreadDetection(photo.size());
    if (picture) {
      pictures = std::make_unique<qd_bookscan_picture_options>();
      pictures->use_regions = true;
      pictures->regions = {regionOf(kLeftPicture)};
    }
  }

  void run() {
    processSpread(services, result, photo, models.path(), recognizerModel, binaryScale,
                  "spread.jpg", processDirectory, intermediateFiles, std::make_unique<StageTimer>(),
                  sealModel, pictures.get(), externalFingerSource, fingerModel);
  }

  // Every page's output larger than the page camera model renders.
  void oversizePages() {
    for (PageGeometry& page : services.automatic.pages) page.outputWidth = page.outputHeight = 3500;
  }

  // The run folder's "process.json", parsed as strict JSON.
  nlohmann::ordered_json processDocument() const {
    std::ifstream file(processDirectory / "process.json");
    return nlohmann::ordered_json::parse(file);
  }
};

// A folder name of its own for one test, removed with the object.
class SpreadRunFolder {
 public:
  SpreadRunFolder()
      : path(std::filesystem::temp_directory_path() /
             ("spread-run-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path);
  }
  ~SpreadRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  SpreadRunFolder(const SpreadRunFolder&) = delete;
  SpreadRunFolder& operator=(const SpreadRunFolder&) = delete;

  const std::filesystem::path path;
};

}  // namespace quendal::bookscan::native_spread
