/*
 * Finds document quads by letting the corner model judge the classical detector's proposals, and
 * returns the classical result alone when the model is unavailable or throws. detectDocumentQuads
 * probes the model first and then either falls back or runs detectWithModel. There each attempt
 * passes through one collector, which writes into the ModelPathCounts owned by the caller, and the
 * accepted list becomes the result. A single-result request tries the whole frame before the
 * proposals; other requests reach the whole frame only as a recovery step.
 */
#include "imageops/DocumentQuadDetector.h"

#include <algorithm>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "core/ImageMat.h"
#include "core/Log.h"
#include "imageops/DocumentCornerDetection.h"
#include "imageops/DocumentCornerModel.h"
#include "imageops/DocumentQuadCheck.h"
#include "imageops/LegacyQuadDetector.h"

namespace tavisk {
namespace {

// Serves twice: as the number of proposals requested from the classical detector and as the
// ceiling on returned quads, whatever the caller's max_results.
constexpr int kMaxResults = 64;

// Counters of the model path, read by its summary line and by the fallback's.
struct ModelPathCounts {
  // The collector is built from references to these members, so the struct must outlive it, and
  // whatever was counted before an exception can still be read afterwards.
  int modelCalls = 0;
  int rejected = 0;
  int duplicates = 0;
  std::vector<DocumentCornerAttempt> accepted;
};

// A three-channel image is returned without conversion; one channel is expanded from grey, and any
// other count is converted as BGRA.
cv::Mat bgrOf(const tavisk_image& work) {
  const cv::Mat pixels = matOverImage(work);
  if (pixels.channels() == 3) return pixels;
  cv::Mat bgr;
  cv::cvtColor(pixels, bgr, pixels.channels() == 1 ? cv::COLOR_GRAY2BGR : cv::COLOR_BGRA2BGR);
  return bgr;
}

double largestArea(const std::vector<DocumentCornerAttempt>& attempts) {
  double largest = 0.0;
  for (const DocumentCornerAttempt& attempt : attempts) {
    largest = std::max(largest, absoluteArea(attempt.quad));
  }
  return largest;
}

// Keeps the head of the list, so the order of accepted decides which quads survive. The clamp
// comes before the cast to size_t because a negative limit would turn into a huge one: -1 gives 0
// quads, and 100 with 70 accepted gives 64.
DetectionResultPtr resultOf(const std::vector<DocumentCornerAttempt>& accepted, int maxResults) {
  const int limit = std::clamp(maxResults, 0, kMaxResults);
  const size_t count = std::min(accepted.size(), static_cast<size_t>(limit));
  std::vector<tavisk_detected_quad> quads(count);
  for (size_t i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c)
      quads[i].corners[c] = {accepted[i].quad[c].x, accepted[i].quad[c].y};
    quads[i].point_count = 4;
    quads[i].angle = quadAngle(quads[i].corners, 4);
  }
  return makeDetectionResult(quads);
}

// Steps 3 to 11: the model on the classical proposals (and the whole frame when it fits).
DetectionResultPtr detectWithModel(const tavisk_image& work,
                                   const tavisk_rect_detect_config& config, const char* mode,
                                   bool single, ModelPathCounts& counts) {
  const cv::Mat source = bgrOf(work);
  tavisk_rect_detect_config proposalConfig = config;
  // The caller's limit must not reach the proposals: with max_results 1 the candidate count could
  // not show whether the image holds several. Edge refinement is off for the proposals only; the
  // model attempts still receive the caller's config.
  proposalConfig.max_results = kMaxResults;
  proposalConfig.refine_edges = 0;
  const DetectionResultPtr proposals = detectLegacyQuads(&work, &proposalConfig, true);
  const int candidates = proposals ? proposals->count : 0;
  DocumentAttemptCollector collector(counts.modelCalls, counts.rejected, counts.accepted,
                                     counts.duplicates);

  bool frameAccepted = false;
  // With at most one proposal the whole frame is tried first, and an accepted attempt skips the
  // proposal loop.
  if (single && candidates <= 1) {
    const DocumentCornerAttempt attempt = detectSingleDocumentQuad(source, config);
    logDocumentAttempt("single", -1, work, attempt);
    collector.add(attempt);
    frameAccepted = attempt.modelAccepted;
  }
  double largestRefused = 0.0;
  if (!frameAccepted) {
    for (int i = 0; i < candidates; ++i) {
      const tavisk_detected_quad& candidate = proposals->quads[i];
      const DocumentCornerAttempt attempt = refineLegacyCandidate(source, candidate, config);
      logDocumentAttempt(single ? "single_roi" : "multi_roi", i, work, attempt);
      collector.add(attempt);
      if (!attempt.modelAccepted) {
        // The size of a refusal is measured on the classical proposal's own corners, not on the
        // quad the model attempt produced.
        CornerQuad corners;
        for (int c = 0; c < 4; ++c) corners[c] = {candidate.corners[c].x, candidate.corners[c].y};
        largestRefused = std::max(largestRefused, absoluteArea(corners));
      }
    }
  }
  const double largestAccepted = largestArea(counts.accepted);
  const double frameArea = static_cast<double>(work.width) * work.height;
  // With nothing accepted, the whole frame is run unless the single branch above already did so.
  // Otherwise it is run when a refused proposal outweighs what was accepted. In a 1000 x 800 frame
  // with a largest accepted area of 120000, the limit is max(180000, 160000): a refused 200000
  // triggers recovery, a refused 170000 does not.
  const bool recover = counts.accepted.empty()
                           ? (!single || candidates > 1)
                           : largestRefused > std::max(1.5 * largestAccepted, 0.2 * frameArea);
  if (recover) {
    const DocumentCornerAttempt attempt = detectSingleDocumentQuad(source, config);
    logDocumentAttempt(single ? "single_recovery" : "multi_recovery", -1, work, attempt);
    collector.add(attempt);
  }
  // Has to precede resultOf, which in this mode keeps just the first entry.
  if (single && counts.accepted.size() > 1) orderAcceptedAttempts(counts.accepted);

  DetectionResultPtr result = resultOf(counts.accepted, config.max_results);
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "mode=%s legacy_candidates=%d proposal_mode=independent_instances ROI_model_calls=%d "
           "model_inferred=%d model_accepted=%d accepted_count=%d rejected_count=%d "
           "duplicate_count=%d fallback_count=0 legacy_fallback=0 result_count=%d "
           "native_multi_model=0 source=%dx%d",
           mode, candidates, counts.modelCalls, counts.modelCalls > 0 ? 1 : 0,
           result->count > 0 ? 1 : 0, result->count, counts.rejected, counts.duplicates,
           result->count, work.width, work.height);
  return result;
}

}  // namespace

DetectionResultPtr detectDocumentQuads(const tavisk_image& work,
                                       const tavisk_rect_detect_config& config) {
  // Only exactly 1 selects single mode; zero or a negative limit runs as multi, and the model path
  // then returns no quads.
  const bool single = config.max_results == 1;
  const char* mode = single ? "single_summary" : "multi";
  std::string modelStatus;
  if (!probeDocumentCornerModel(modelStatus)) {
    // The fallback uses the caller's config unchanged, including its limit and edge setting. This
    // call is outside the try below, so its exceptions reach the caller.
    DetectionResultPtr result = detectLegacyQuads(&work, &config, false);
    if (!result) return result;
    writeLog(TAVISK_LOG_INFO, "DocAligner",
             "mode=%s legacy_candidates=%d ROI_model_calls=0 model_inferred=0 model_accepted=0 "
             "accepted_count=0 rejected_count=0 duplicate_count=0 fallback_count=%d "
             "legacy_fallback=1 result_count=%d reason=%s",
             mode, result->count, result->count, result->count, modelStatus.c_str());
    return result;
  }

  // Declared outside the try so that the handler can still report how many model calls ran before
  // the failure.
  ModelPathCounts counts;
  try {
    return detectWithModel(work, config, mode, single, counts);
  } catch (const std::exception& modelError) {
    const int modelInferred = counts.modelCalls > 0 ? 1 : 0;
    try {
      // Quads accepted before the exception are dropped; the answer is wholly classical, which is
      // why the line below logs accepted_count=0.
      DetectionResultPtr result = detectLegacyQuads(&work, &config, false);
      if (!result) return result;
      writeLog(TAVISK_LOG_WARN, "DocAligner",
               "mode=%s legacy_candidates=%d ROI_model_calls=%d model_inferred=%d "
               "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
               "fallback_count=%d legacy_fallback=1 result_count=%d reason=backend-exception:%s",
               mode, result->count, counts.modelCalls, modelInferred, result->count, result->count,
               modelError.what());
      return result;
    } catch (const std::exception& legacyError) {
      writeLog(TAVISK_LOG_ERROR, "DocAligner",
               "mode=%s legacy_candidates=0 ROI_model_calls=%d model_inferred=%d "
               "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
               "fallback_count=0 legacy_fallback=1 result_count=0 "
               "reason=legacy-detector-failed:%s",
               mode, counts.modelCalls, modelInferred, legacyError.what());
      // When both detectors throw, the caller gets null and not an exception.
      return nullptr;
    }
  }
}

}  // namespace tavisk
