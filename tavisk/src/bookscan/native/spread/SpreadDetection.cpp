/*
 * Turns a photographed spread into one or two prepared pages. A detection is taken from the user
 * or from the detector; an automatic one is also repaired around pictures and has its gutter
 * checked. The detection is then reported, validated and used to find the crease, and for each
 * page a surface is built, its ink audited and its analysis image cut out. The caller's detection
 * is the shared state: the steps edit it in place, and the crease mask must be on a page before
 * its surface is built.
 */
#include "bookscan/native/spread/SpreadDetection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <string>

#include "bookscan/native/documents/DetectionDocuments.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/pictures/PictureOutlineRepair.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/SourceEvidenceCache.h"
#include "imageops/SetPixelScan.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDetectorModelFile = "detector.onnx";

// Photo sides must be below this value: 32766 passes, 32767 is refused.
constexpr int kSpreadRemapLimit = 32767;
constexpr double kAnalysisMarginShare = 0.04;  // of the support box side
constexpr double kAnalysisMarginFill = 0.92;   // the side's share of the grown side
constexpr int kSmallestAnalysisMargin = 2;

// Indexed by page, then by step in the order the page loop runs them; the page count check before
// that loop keeps the first index within two.
const char* const kPreparedPageLaps[2][3] = {
    {"page_1_surface", "page_1_ink_audit", "page_1_analysis"},
    {"page_2_surface", "page_2_ink_audit", "page_2_analysis"},
};

// create_directory returns false for a folder that already exists, so earlier results are not
// mixed with new ones; a missing parent makes it throw its own error.
void createDetectionDirectory(const fs::path& folder) {
  if (!fs::create_directory(folder)) throw std::runtime_error("Use a new output directory");
}

// Releases the crease masks the stage set on the detection's pages, on every exit.
class CreaseMaskRelease {
 public:
  explicit CreaseMaskRelease(DetectionResult& detection) : detection_(detection) {}
  ~CreaseMaskRelease() {
    for (PageGeometry& page : detection_.pages) page.creaseMask.release();
  }
  CreaseMaskRelease(const CreaseMaskRelease&) = delete;
  CreaseMaskRelease& operator=(const CreaseMaskRelease&) = delete;

 private:
  DetectionResult& detection_;
};

// The support box grown by its margins; the in-photo part copied under the support, white
// elsewhere, in one pass over the rows, a run of support or of its gap at a time.
PreparedPage cutAnalysisImage(const cv::Mat& image, const BookPageSurface& surface) {
  // The row loop reads the support with the photo's coordinates, one byte a pixel, so another size
  // or type would read wrong memory.
  if (surface.supportMask.size() != image.size() || surface.supportMask.type() != CV_8U)
    throw std::runtime_error("Invalid physical paper support");
  const cv::Rect box = tavisk::setPixelBox(surface.supportMask);
  if (box.width < 1 || box.height < 1) throw std::runtime_error("Missing physical paper support");
  const int mx = analysisMargin(box.width);
  const int my = analysisMargin(box.height);
  // The area may reach past the photo: a box at x = 10 with width 1000 has a margin of 44, so the
  // area starts at -34 and its first 34 columns are white.
  const cv::Rect area(box.x - mx, box.y - my, box.width + 2 * mx, box.height + 2 * my);
  PreparedPage page;
  // From the system, not the recycled pool: the cut's size changes from spread to spread, so the
  // pool would seldom hand a cut out again and would keep every one given back.
  page.analysis.create(area.size(), CV_8UC3);
  const cv::Mat& support = surface.supportMask;
  // Source columns of the area inside the photo.
  const int first = std::max(area.x, 0);
  const int end = std::min(area.x + area.width, image.cols);
  // A row of the cut is written by one worker alone and the inputs are only read, so the rows need
  // no locking.
  cv::parallel_for_(cv::Range(0, area.height), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      uchar* const row = page.analysis.ptr<uchar>(y);
      // From source column `from` to `to`, 3 bytes a pixel.
      const auto white = [&](int from, int to) {
        std::memset(row + 3 * (from - area.x), 255, 3 * size_t(to - from));
      };
      const int sy = area.y + y;
      if (sy < 0 || sy >= image.rows) {
        white(area.x, area.x + area.width);
        continue;
      }
      const uchar* in = image.ptr<uchar>(sy);
      const uchar* kept = support.ptr<uchar>(sy);
      white(area.x, first);
      // With support on columns 5 to 8 and x at 0, columns 0 to 4 turn white, x moves to 9 and 4
      // pixels (12 bytes) are copied. When no support is left, run equals end and the copy has
      // length zero.
      for (int x = first; x < end;) {
        const int run = tavisk::nextSetPixel(kept, x, end);
        white(x, run);
        x = tavisk::nextClearPixel(kept, run, end);
        std::memcpy(row + 3 * (run - area.x), in + 3 * run, 3 * size_t(x - run));
      }
      // Writes nothing when the area ends inside the photo, since end is then the area's own right
      // edge.
      white(end, area.x + area.width);
    }
  });
  // The support stays in photo size and coordinates, unlike the analysis image, so the two line up
  // only through the transform below.
  page.support = surface.supportMask;
  // A pure shift: with area.x = -34, analysis column 34 is source column 0.
  page.analysisToSource = cv::Matx33d(1, 0, area.x, 0, 1, area.y, 0, 0, 1);
  page.edges = surface.edges;
  return page;
}

void writePreparedPageFiles(const fs::path& folder, const fs::path& sourcePath, int number,
                            const cv::Mat& image, const PreparedPage& page, bool creaseFound,
                            const SourceInkAudit& audit) {
  const std::string stem = "page-" + std::to_string(number);
  const fs::path input = folder / (stem + ".png");
  const fs::path support = folder / (stem + "-source-support.png");
  writePng(input, page.analysis);
  writePng(support, page.support);
  PreparedPageDocument document;
  document.source = sourcePath.string();
  document.page = number;
  document.sourceSize = image.size();
  document.analysisSize = page.analysis.size();
  document.outputSize = cv::Size(page.outputWidth, page.outputHeight);
  document.analysisToSource = cv::Mat(page.analysisToSource).clone();
  document.input = input.string();
  document.sourceSupport = support.string();
  document.pairedCreaseVerified = creaseFound;
  document.sourceInkLossFraction = audit.sourceInkLossFraction;
  document.rawInkLossFraction = audit.rawInkLossFraction;
  writePreparedPageReport(folder / (stem + ".json"), document);
}

}  // namespace

PipelineConfig spreadDetectionConfig(const fs::path& modelDirectory) {
  PipelineConfig config;
  config.modelDirectory = modelDirectory.string();
  config.threads = 2;
  config.analysisSize = 960;
  config.pixelLimit = 12000000;
  config.textRefinement = true;
  // Without a detector model the partition can only report itself unavailable, so every
  // automatic spread would fail; the classical page finder takes its place then.
  std::error_code ignored;
  // The error_code overload returns false on a file system error instead of throwing, so an
  // unreadable path also selects the classical finder.
  config.experimentalPartition =
      !modelDirectory.empty() && fs::is_regular_file(modelDirectory / kDetectorModelFile, ignored);
  config.maxSide = 0;
  config.automaticProcessing = false;
  return config;
}

int analysisMargin(int side) {
  // A side of 1000 gives 43.48, rounded up to 44; a side of 20 gives 1 and is raised to 2.
  return std::max(kSmallestAnalysisMargin,
                  static_cast<int>(std::ceil(kAnalysisMarginShare * side / kAnalysisMarginFill)));
}

std::vector<PreparedPage> detectSpread(
    const SpreadStageServices& services, const fs::path& sourcePath, const cv::Mat& image,
    const fs::path& modelDirectory, const fs::path& detectionDirectory, bool writeIntermediateFiles,
    StageTimer& timer, DetectionResult& detection, const DetectionResult* manualDetection,
    const cv::Mat& pictureMask) {
  const bool withFiles = !detectionDirectory.empty();
  if (withFiles) createDetectionDirectory(detectionDirectory);
  if (image.cols >= kSpreadRemapLimit || image.rows >= kSpreadRemapLimit)
    throw std::runtime_error("Input exceeds remap limits");
  if (image.type() != CV_8UC3) throw std::invalid_argument("Spread detection requires BGR8 input");
  requirePictureMask(image, pictureMask);
  const SourceEvidenceCache evidenceCache(image);
  std::unique_ptr<SpreadDetector> detector =
      services.openDetector(spreadDetectionConfig(modelDirectory));
  reportStage("book-detection");
  // Holds a reference, so it releases the masks of whatever pages the detection has at exit,
  // including those assigned later and those left when a step throws.
  const CreaseMaskRelease releaseCreaseMasks(detection);

  if (manualDetection) {
    if (manualDetection->sourceWidth != image.cols || manualDetection->sourceHeight != image.rows)
      throw std::invalid_argument("Manual page dimensions do not match source");
    // Copied before validation, which therefore works on the run's own detection and leaves the
    // user's untouched.
    detection = *manualDetection;
    std::string message;
    if (!services.validateGeometry(detection, image.size(), message))
      throw std::invalid_argument(message);
  } else {
    detection = detector->detect(image, Layout::TwoPageSpread);
    if (detection.valid) repairPictureOutline(services, image, pictureMask, detection);
  }
  timer.lap("detect_and_initialize");

  if (!manualDetection && detection.valid) {
    std::string reason;
    // A failed check marks the detection invalid instead of throwing here, so the report below
    // still records the reason before the stage fails.
    if (!detector->preflightAutomaticGutter(image, detection, reason)) {
      detection.valid = false;
      detection.needsReview = true;
      detection.boundaryRisk = true;
      detection.message += " " + reason;
    }
  }
  timer.lap("gutter_preflight");
  throwIfStopped();

  if (withFiles) writeDetectionReport(detectionDirectory / "detection.json", detection);
  const size_t pageCount = detection.pages.size();
  // A user's detection may have one page or two, an automatic one must have exactly two.
  if (!detection.valid || pageCount < 1 || pageCount > 2 || (!manualDetection && pageCount != 2))
    throw std::runtime_error("Automatic detection did not produce two pages: " + detection.message);
  std::string message;
  // The picture repair may have rebuilt the geometry since detection, so an automatic result is
  // validated here before any surface is built from it.
  if (!services.validateGeometry(detection, image.size(), message))
    throw std::runtime_error(message);
  timer.lap("detection_report_and_validation");

  SpreadCreaseEvidence crease = services.analyzeSpreadCrease(image, detection);
  // Dark lines inside a picture must not count as crease, so the mask is cleared there before the
  // pages receive it.
  if (!pictureMask.empty() && !crease.creaseMask.empty()) crease.creaseMask.setTo(0, pictureMask);
  timer.lap("crease_evidence");

  std::vector<PreparedPage> prepared;
  prepared.reserve(pageCount);
  for (size_t index = 0; index < pageCount; ++index) {
    throwIfStopped();
    PageGeometry& geometry = detection.pages[index];
    // Both pages get the same full-photo mask; without a crease the page's mask is emptied, which
    // also drops one that came with the detection.
    geometry.creaseMask = crease.found ? crease.creaseMask : cv::Mat();
    const BookPageSurface surface = services.buildPageSurface(image, geometry);
    timer.lap(kPreparedPageLaps[index][0]);
    const SourceInkAudit audit = services.auditSourceInk(image, geometry, surface);
    timer.lap(kPreparedPageLaps[index][1]);
    PreparedPage page = cutAnalysisImage(image, surface);
    page.outputWidth = geometry.outputWidth;
    page.outputHeight = geometry.outputHeight;
    page.sourceInkLoss = audit.sourceInkLossFraction;
    if (withFiles && writeIntermediateFiles)
      writePreparedPageFiles(detectionDirectory, sourcePath, static_cast<int>(index) + 1, image,
                             page, crease.found, audit);
    // The move empties page, so its files have to be written before this.
    prepared.push_back(std::move(page));
    timer.lap(kPreparedPageLaps[index][2]);
  }
  return prepared;
}

}  // namespace quendal::bookscan::native_spread
