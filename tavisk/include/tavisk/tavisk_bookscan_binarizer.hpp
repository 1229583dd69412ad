/* Black-and-white book pages from camera photographs: a pixel is ink when it is darker than the
 * local paper by enough for this page's own ink contrast, and it survives only when its
 * component looks like text of the page's measured size or lies on a detected text line. */
#ifndef TAVISK_BOOKSCAN_BINARIZER_HPP
#define TAVISK_BOOKSCAN_BINARIZER_HPP

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// Field order and types are shared with the desktop application.
struct BinarizationConfig {
  float faintInkRetention = 0.5f;        // 0 .. 1; higher keeps fainter ink
  float speckleRemoval = 0.5f;           // 0 .. 1; 0 keeps every small isolated component
  float bleedthroughSuppression = 0.5f;  // 0 .. 1; 0 keeps faint marks away from text
  bool repairStrokes = true;             // close short breaks inside strokes
  bool keepDiagnosticPlanes = false;     // fill paperLevel and the four diagnostic masks
};

struct BookBinarizationResult {
  cv::Mat binary;          // GRAY8: 0 ink, 255 paper
  cv::Mat normalizedGray;  // GRAY8: the paper-normalised page the decision was made on
  cv::Mat paperLevel;      // diagnostic: local paper level
  cv::Mat strongMask;      // diagnostic: strong ink candidates
  cv::Mat weakMask;        // diagnostic: weak candidates, rescued line pixels included
  cv::Mat removedMask;     // diagnostic: seed pixels that did not end as ink
  cv::Mat repairedMask;    // diagnostic: pixels added by the stroke repair
  std::string evidenceMethod = "book-ink-evidence-v4";
  float characterHeight = 0;
  float strokeWidth = 0;
  float scaleConfidence = 0;
  float referenceInkContrast = 0;  // the page's typical ink contrast, grey levels
  int64_t initialInkPixels = 0;
  int64_t removedInkPixels = 0;
  int64_t repairedInkPixels = 0;
  int64_t uncertainInkPixels = 0;
  double elapsedMs = 0;
};

class TAVISK_API BookBinarizer {
 public:
  // page: 8-bit grey, BGR or BGRA; coverage: empty (the whole page), CV_8UC1 or CV_32FC1 of the
  // page's size. Throws std::invalid_argument for a strength outside [0, 1] or a bad page or
  // coverage, and ProcessingStopped when the caller's run is stopped. The strengths are checked
  // first; an empty page then gives the default result, whose binary is empty.
  static BookBinarizationResult process(const cv::Mat& page, const cv::Mat& coverage,
                                        const BinarizationConfig& config);
  // process(...).binary.
  static cv::Mat binarize(const cv::Mat& page, const cv::Mat& coverage,
                          const BinarizationConfig& config);
};

}  // namespace quendal::bookscan

#endif
