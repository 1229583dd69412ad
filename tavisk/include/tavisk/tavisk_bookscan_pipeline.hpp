// The book pipeline's C++ interface for the desktop application's book module: the driver
// class, its settings and the records it exchanges. The application allocates the pipeline
// object itself and reads the records member by member, so member order and widths are an
// interface: do not reorder. Caller and library share one toolchain.
#ifndef TAVISK_BOOKSCAN_PIPELINE_HPP
#define TAVISK_BOOKSCAN_PIPELINE_HPP

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// The outcome of one text-geometry stage.
struct TextGeometryCorrection {
  bool applied = false;
  bool alignedRows = false;
  cv::Mat correction;  // CV_32FC2 correction grid
  int32_t textRows = 0;
  int32_t validationRows = 0;
  double curvatureMedianBefore = 0;
  double curvatureMedianAfter = 0;
  double curvatureP90Before = 0;
  double curvatureP90After = 0;
  double alignmentMedianBefore = 0;
  double alignmentMedianAfter = 0;
  double alignmentP90Before = 0;
  double alignmentP90After = 0;
  double maxDisplacement = 0;
  bool localApplied = false;
  int32_t localCorrectedRows = 0;
  int32_t localProtectedShortRows = 0;
  int32_t localWithheldPoints = 0;
  std::string localValidationMode = "not-attempted";
  std::string reason;
};

struct UVDocResult {
  bool success = false;
  bool usedModel = false;
  cv::Mat image;     // CV_8UC3 flattened page
  cv::Mat coverage;  // CV_32F source-sampling support, same size as image
  cv::Mat grid;      // CV_32FC2 flattening grid
  std::string status;
  double inferenceMs = 0;
  double samplingMs = 0;
  TextGeometryCorrection textCorrection;
  double textGeometryMs = 0;
  bool boundaryConstrained = false;
  bool contentRisk = false;
  std::string message;
  double invalidFraction = 0;
  double sourceContentLossFraction = 0;
  double geometryMs = 0;
  double minJacobian = 0;
  double priorWeight = 0;
  double preparationMs = 0;
  std::vector<std::pair<float, float>> retargetIntervals;
};

// Source-photo pixels, x to the right, y downward.
using Polyline = std::vector<cv::Point2f>;

struct PipelineConfig {
  std::string modelDirectory;  // UTF-8; empty: no model file is used
  int32_t threads = 2;
  int32_t analysisSize = 960;
  int64_t pixelLimit = 12000000;
  bool textRefinement = true;
  bool experimentalPartition = false;
  int32_t maxSide = 0;
  bool automaticProcessing = false;
};

enum class Layout : int32_t { Automatic = 0, SinglePage = 1, TwoPageSpread = 2, DominantPage = 3 };

// One page. Boundaries run clockwise: 0 top (left to right), 1 right (top to bottom), 2 bottom
// (right to left), 3 left (bottom to top); each ends where the next begins. In a spread the
// first page's inner edge is boundary 1 and the second page's boundary 3.
struct PageGeometry {
  Polyline outline;
  std::array<cv::Point2f, 4> quad{};  // top-left, top-right, bottom-right, bottom-left
  int32_t outputWidth = 0;
  int32_t outputHeight = 0;
  std::array<Polyline, 4> boundaries;
  cv::Mat creaseMask;
  Polyline analysisInnerEdge;
  int32_t analysisInnerEdgeIndex = -1;
};

struct DetectionResult {
  bool valid = false;
  bool needsReview = true;
  bool partial = false;
  int32_t sourceWidth = 0;
  int32_t sourceHeight = 0;
  std::vector<PageGeometry> pages;  // reading order: left page first
  Polyline spine;
  std::string method;
  std::string message;
  double elapsedMs = 0;
  bool experimentalPartition = false;
  bool partitionCandidate = false;
  bool boundaryRisk = false;
  std::string partitionReason;
  double partitionElapsedMs = 0;
  double partitionSideContrast = 0;
  double partitionSpineMean = 0;     // mean spine probability along the partition's spine path
  double partitionSpineSupport = 0;  // share of that path with spine probability >= 0.5
};

struct ProcessResult {
  DetectionResult detection;
  std::vector<UVDocResult> pages;
  bool success = false;
  bool usedFallback = false;
  std::string message;
  double elapsedMs = 0;
  double geometryMs = 0;
  double modelLoadMs = 0;

  ProcessResult() = default;
  ProcessResult(ProcessResult&&) = default;
  // Self-assignment must leave the result as it is; the member moves alone would empty it.
  ProcessResult& operator=(ProcessResult&& other) noexcept {
    if (this != &other) {
      detection = std::move(other.detection);
      pages = std::move(other.pages);
      success = other.success;
      usedFallback = other.usedFallback;
      message = std::move(other.message);
      elapsedMs = other.elapsedMs;
      geometryMs = other.geometryMs;
      modelLoadMs = other.modelLoadMs;
    }
    return *this;
  }
};

// The driver: built once per configuration and reused for many photos. Geometry validation is
// its gate: every page geometry passes it before it is prepared, processed or taken from the
// user's editor.
class TAVISK_API BookPipeline {
 public:
  // Throws std::invalid_argument "Invalid book pipeline resource limits" for a setting out of
  // range, before anything is allocated.
  explicit BookPipeline(const PipelineConfig& config);
  BookPipeline();
  ~BookPipeline();
  BookPipeline(const BookPipeline&) = delete;
  BookPipeline& operator=(const BookPipeline&) = delete;

  // photo: 8-bit grey, BGR or BGRA. The pages found, with complete physical edges and one
  // common sampling size; a preparation or sampling failure is flagged for review in the
  // result. A stop of the run control is thrown (ProcessingStopped).
  DetectionResult detect(const cv::Mat& photo, Layout layout);

  // photo: BGR8. Flattened pages, or the photo itself as the only page with a message that says
  // why; never throws for a processing failure (a cancel or time limit included). given: a
  // detection the user reviewed, used instead of a new one. Not safe for concurrent calls.
  ProcessResult process(const cv::Mat& photo, Layout layout,
                        const DetectionResult* given = nullptr);

  // Checks each automatic gutter of a spread with a quick grid-model pass; a page whose pass
  // fails gets its earlier inner edge back and is flagged for review. True: detection is ready
  // and message holds the notes. False: message says why. A stop is thrown.
  bool preflightAutomaticGutter(const cv::Mat& source, DetectionResult& detection,
                                std::string& message);

  // source: BGR8. True: detection holds the prepared geometry and message is empty. False:
  // message says why and detection is unchanged.
  static bool preparePageGeometry(const cv::Mat& source, DetectionResult& detection,
                                  std::string& message);

  // True when every check passes (message untouched); false replaces message with the
  // explanation of the first failed check.
  static bool validateGeometry(const DetectionResult& detection, int32_t sourceWidth,
                               int32_t sourceHeight, std::string& message);

  struct Impl;

 private:
  Impl* impl;
};

// The desktop application allocates the object itself.
static_assert(sizeof(BookPipeline) == 8, "BookPipeline holds only its Impl pointer");

}  // namespace quendal::bookscan

#endif  // TAVISK_BOOKSCAN_PIPELINE_HPP
