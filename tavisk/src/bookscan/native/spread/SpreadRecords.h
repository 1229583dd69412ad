#pragma once

// The records a spread run hands between its stages and to its page driver: the run's result
// with its two pages, the prepared pages of the book detection, the finger stage's working set
// and the bundle of run data both page calls share.

#include <array>
#include <filesystem>
#include <future>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/fingers/FinalSamplingSource.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"
#include "tavisk/tavisk_bookscan_spread.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan::native_observation {
struct TextRecognitionModel;
}

namespace quendal::bookscan::native_spread {

// One detected page made ready for the page driver.
struct PreparedPage {
  cv::Mat analysis;  // BGR8: the support box grown by its margin, white off the support
  cv::Mat support;   // CV_8U of the source size: the page's physical paper
  cv::Matx33d analysisToSource = cv::Matx33d::eye();  // translation by the analysis origin
  int32_t outputWidth = 0;
  int32_t outputHeight = 0;
  double sourceInkLoss = 0;
  std::array<Polyline, 4> edges;  // the surface's physical edges: top, right, bottom, left
};

// One finished output page, in page coordinates unless stated.
struct SpreadPage {
  cv::Mat pageImage;  // BGR8
  cv::Mat coverage;   // GRAY8
  cv::Mat tone;       // GRAY8
  cv::Mat bilevel;    // empty at binary scale 0
  std::string statusText;
  double minimumJacobian = 0;
  int32_t textRows = 0;
  StampSupport stamps;         // boxes are copied whole
  cv::Mat pictureSupport;      // CV_8U
  cv::Mat outerPaperEdgeMask;  // CV_8U
  int32_t outerBandX = 0;
};

// The run's output; moved into the caller's result object, never copied.
struct SpreadResult {
  SpreadResult() = default;
  SpreadResult(SpreadResult&&) = default;
  SpreadResult& operator=(SpreadResult&&) = default;
  SpreadResult(const SpreadResult&) = delete;
  SpreadResult& operator=(const SpreadResult&) = delete;

  DetectionResult detection;
  std::vector<Polyline> pictureRegions;   // four corners each, source pixels
  std::array<SpreadPage, 2> outputPages;  // page 1 (left), page 2 (right)
  FinalSamplingSource fingerSource;
};

// What the finger stage works on; every member refers to the run's own data.
struct FingerStageContext {
  std::shared_future<void>& fingerDone;  // not valid: the run has no automatic finger repair
  bool& fingerRan;
  std::shared_future<void>& stampsDone;  // not valid: the run has no stamp stage
  const cv::Mat& image;                  // BGR8 source photo
  const cv::Mat& pictureMask;            // CV_8U of the source size, or empty
  const cv::Mat& stampMask;              // the stamp stage's mask, read after stampsDone
  SpreadResult& result;
  const std::string& fingerModel;
  std::promise<void>& fingerPromise;  // completes fingerDone
};

// The run data both page calls share, built once per run. A page takes only its own prepared
// page and writes only its own SpreadPage and its own entries of pageSucceeded,
// inferenceSeconds and pageReports; the stamp data are read only after stampsDone, fingerSource
// after fingerDone.
struct SpreadPageContext {
  // Each page's share of the one text recognition model both read with at the same time; each
  // page moves its own out when it starts, so the model goes once neither page reads.
  std::array<std::shared_ptr<native_observation::TextRecognitionModel>, 2>& recognitionModels;
  const std::filesystem::path& processDirectory;  // empty: the pages write no files
  SpreadResult& result;
  std::vector<PreparedPage>& preparedPages;  // each page moves its own out when it starts
  const cv::Mat& pictureMask;                // GRAY8 of the source size; empty without pictures
  const bool& picturesTouchPages;
  const cv::Mat& image;  // BGR8 source photo
  const std::filesystem::path& modelDirectory;
  const bool& writeIntermediateFiles;
  FingerStageContext& fingerStage;
  std::shared_future<void>& fingerDone;
  const FinalSamplingSource* const& externalFingerSource;  // or null
  const cv::Mat& creaseMask;  // verified sampling crease; empty unless two pages
  std::shared_future<void>& stampsDone;
  StampSupport& stampSupport;
  const qd_bookscan_picture_options* const& pictureOptions;  // or null
  cv::Mat& stampLabels;    // GRAY8 of the source size: k + 1 on box k
  const int& binaryScale;  // 0, 2, 4 or 8
  std::array<bool, 2>& pageSucceeded;
  std::array<double, 2>& inferenceSeconds;
  std::array<std::string, 2>& pageReports;  // page reports as JSON text
};

}  // namespace quendal::bookscan::native_spread
