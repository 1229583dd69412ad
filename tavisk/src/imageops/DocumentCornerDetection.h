#pragma once

// Attempts of the document-corner model that yield accepted document quads: the whole frame,
// the region around a classical candidate (with its retries), the collector of accepted quads
// and the per-attempt log line.

#include <opencv2/core.hpp>
#include <vector>

#include "core/Image.h"
#include "imageops/DocumentCornerAttempt.h"
#include "tavisk/tavisk_imageops.h"

namespace tavisk {

// One inference, and a second one on the frame extended by a border in its corners' colour
// when two or three corners were found.
DocumentCornerAttempt inferWithContextRetry(const cv::Mat& source);

// An attempt for one document filling the frame.
DocumentCornerAttempt detectSingleDocumentQuad(const cv::Mat& source,
                                               const tavisk_rect_detect_config& config);

// An attempt around one candidate of the classical detector, checked against its polygon.
DocumentCornerAttempt refineLegacyCandidate(const cv::Mat& source,
                                            const tavisk_detected_quad& candidate,
                                            const tavisk_rect_detect_config& config);

// The two runs of one candidate share this.
class LegacyRoiAttempt {
 public:
  LegacyRoiAttempt(const cv::Mat& source, const CornerQuad& candidate,
                   const tavisk_rect_detect_config& config);

  // With `sourceContext` one inference; without it the inference with its context retry.
  DocumentCornerAttempt run(double marginRatio, bool sourceContext, double exposureGain) const;
  const cv::Rect& bounds() const { return candidateBounds; }

 private:
  const cv::Mat& sourceImage;
  CornerQuad candidateQuad;
  const tavisk_rect_detect_config& detectConfig;
  cv::Rect candidateBounds;  // smallest integer rectangle holding the candidate's corners
};

// Counts the attempts of one detection and keeps the accepted quads that overlap no earlier one.
class DocumentAttemptCollector {
 public:
  DocumentAttemptCollector(int& modelCalls, int& rejectedCount,
                           std::vector<DocumentCornerAttempt>& accepted, int& duplicateCount)
      : modelCallCount(modelCalls),
        rejections(rejectedCount),
        acceptedAttempts(accepted),
        duplicates(duplicateCount) {}

  // Raises "CPU-model-runtime-failed:" + reason for an attempt that failed at run time.
  void add(const DocumentCornerAttempt& attempt);

 private:
  int& modelCallCount;
  int& rejections;
  std::vector<DocumentCornerAttempt>& acceptedAttempts;
  int& duplicates;
};

// Largest absolute area first; equal areas keep their order.
void orderAcceptedAttempts(std::vector<DocumentCornerAttempt>& accepted);

// The information line of one attempt; `roiIndex` is -1 for whole-frame attempts.
void logDocumentAttempt(const char* mode, int roiIndex, const tavisk_image& source,
                        const DocumentCornerAttempt& attempt);

}  // namespace tavisk
