#include "imageops/DocumentCornerDetection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "core/Log.h"
#include "imageops/DocumentCornerModel.h"
#include "imageops/DocumentQuadCheck.h"

namespace tavisk {
namespace {

constexpr double kContextBorderRatio = 0.125;

// Rounded to the nearest integer (ties to even), at least 4.
int marginOf(double length, double ratio) {
  return std::max(4, static_cast<int>(std::nearbyint(length * ratio)));
}

// Per channel the upper median of the four corner patches.
cv::Scalar cornerColour(const cv::Mat& source) {
  const int side = std::max(1, std::min(source.rows, source.cols) / 32);
  const cv::Rect patches[] = {{0, 0, side, side},
                              {source.cols - side, 0, side, side},
                              {0, source.rows - side, side, side},
                              {source.cols - side, source.rows - side, side, side}};
  std::vector<uint8_t> values[3];
  for (const cv::Rect& patch : patches) {
    for (int y = patch.y; y < patch.y + patch.height; ++y) {
      const cv::Vec3b* row = source.ptr<cv::Vec3b>(y);
      for (int x = patch.x; x < patch.x + patch.width; ++x) {
        for (int c = 0; c < 3; ++c) values[c].push_back(row[x][c]);
      }
    }
  }
  cv::Scalar colour(0, 0, 0, 0);
  for (int c = 0; c < 3; ++c) {
    std::sort(values[c].begin(), values[c].end());
    colour[c] = values[c][values[c].size() / 2];
  }
  return colour;
}

void addRunCosts(DocumentCornerAttempt& to, const DocumentCornerAttempt& from) {
  to.modelCalls += from.modelCalls;
  to.inferenceMs += from.inferenceMs;
  to.postprocessMs += from.postprocessMs;
}

CornerQuad cornersOf(const tavisk_detected_quad& candidate) {
  CornerQuad quad;
  for (int i = 0; i < 4; ++i) quad[i] = {candidate.corners[i].x, candidate.corners[i].y};
  return quad;
}

// The gain that lifts a dim candidate's paper towards white, or 1.
double exposureGain(const cv::Mat& source, const cv::Rect& bounds) {
  const cv::Rect clipped = bounds & cv::Rect(0, 0, source.cols, source.rows);
  if (clipped.empty()) return 1.0;
  cv::Mat grey;
  cv::cvtColor(source(clipped), grey, cv::COLOR_BGR2GRAY);
  int histogram[256] = {};
  for (int y = 0; y < grey.rows; ++y) {
    const uint8_t* row = grey.ptr<uint8_t>(y);
    for (int x = 0; x < grey.cols; ++x) ++histogram[row[x]];
  }
  const double total = static_cast<double>(grey.total());
  int p2 = -1;
  int p90 = -1;
  double cumulative = 0;
  for (int level = 0; level < 256; ++level) {
    cumulative += histogram[level];
    if (p2 < 0 && cumulative >= 0.02 * total) p2 = level;
    if (p90 < 0 && cumulative >= 0.90 * total) p90 = level;
  }
  if (p90 >= 80 && p90 < 210 && p90 - p2 > 40) return 245.0 / p90;
  return 1.0;
}

bool foundFourCorners(const DocumentCornerAttempt& attempt) {
  return attempt.modelInferred && attempt.reason == kFourCornersFound;
}

}  // namespace

DocumentCornerAttempt inferWithContextRetry(const cv::Mat& source) {
  DocumentCornerAttempt first = inferDocumentCorners(source);
  const int missing = std::popcount(first.missingChannels);
  if (!first.modelInferred || first.runtimeFailed || missing == 0 || missing > 2) return first;
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "context_attempt=0 model_inferred=1 missing_channels=%u peaks=%.6f,%.6f,%.6f,%.6f",
           first.missingChannels, first.peaks[0], first.peaks[1], first.peaks[2], first.peaks[3]);

  const int vertical = marginOf(source.rows, kContextBorderRatio);
  const int horizontal = marginOf(source.cols, kContextBorderRatio);
  cv::Mat extended;
  cv::copyMakeBorder(source, extended, vertical, vertical, horizontal, horizontal,
                     cv::BORDER_CONSTANT, cornerColour(source));
  DocumentCornerAttempt retried = inferDocumentCorners(extended);
  retried.modelInferred = true;
  retried.contextRetries = 1;
  addRunCosts(retried, first);
  if (retried.reason == kFourCornersFound && retried.missingChannels == 0) {
    for (cv::Point2f& corner : retried.heatmapCorners) {
      corner -= cv::Point2f(static_cast<float>(horizontal), static_cast<float>(vertical));
    }
    retried.quad = retried.heatmapCorners;
  }
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "context_attempt=1 model_inferred=%d missing_channels=%u padding=%d,%d source=%dx%d "
           "reason=%s",
           1, retried.missingChannels, horizontal, vertical, source.cols, source.rows,
           retried.reason.c_str());
  return retried;
}

DocumentCornerAttempt detectSingleDocumentQuad(const cv::Mat& source,
                                               const tavisk_rect_detect_config& config) {
  DocumentCornerAttempt attempt = inferWithContextRetry(source);
  if (!foundFourCorners(attempt)) return attempt;
  attempt.edgeRefined = refineQuadEdges(source, attempt.quad, config);
  attempt.modelAccepted =
      validateDocumentQuad(attempt.quad, source.cols, source.rows, config, attempt.reason);
  if (attempt.modelAccepted) attempt.reason = "accepted-complete-single-document-quad";
  return attempt;
}

LegacyRoiAttempt::LegacyRoiAttempt(const cv::Mat& source, const CornerQuad& candidate,
                                   const tavisk_rect_detect_config& config)
    : sourceImage(source),
      candidateQuad(candidate),
      detectConfig(config),
      candidateBounds(
          cv::boundingRect(std::vector<cv::Point2f>(candidate.begin(), candidate.end()))) {}

DocumentCornerAttempt LegacyRoiAttempt::run(double marginRatio, bool sourceContext,
                                            double gain) const {
  const int horizontal = marginOf(candidateBounds.width, marginRatio);
  const int vertical = marginOf(candidateBounds.height, marginRatio);
  const cv::Rect region =
      cv::Rect(candidateBounds.x - horizontal, candidateBounds.y - vertical,
               candidateBounds.width + 2 * horizontal, candidateBounds.height + 2 * vertical) &
      cv::Rect(0, 0, sourceImage.cols, sourceImage.rows);
  DocumentCornerAttempt attempt;
  if (region.width < 8 || region.height < 8) {
    attempt.reason = "degenerate-legacy-ROI";
    return attempt;
  }
  cv::Mat view = sourceImage(region);
  if (gain > 1.0) {
    cv::Mat brightened;  // a copy: the view shares the caller's pixels
    view.convertTo(brightened, -1, gain);
    view = brightened;
  }
  attempt = sourceContext ? inferDocumentCorners(view) : inferWithContextRetry(view);
  if (!foundFourCorners(attempt)) return attempt;

  const cv::Point2f origin(static_cast<float>(region.x), static_cast<float>(region.y));
  for (int i = 0; i < 4; ++i) {
    attempt.quad[i] += origin;
    attempt.heatmapCorners[i] += origin;
  }
  attempt.edgeRefined = refineQuadEdges(sourceImage, attempt.quad, detectConfig);
  if (!validateDocumentQuad(attempt.quad, sourceImage.cols, sourceImage.rows, detectConfig,
                            attempt.reason)) {
    return attempt;
  }
  const double legacyArea = absoluteArea(candidateQuad);
  const double modelArea = absoluteArea(attempt.quad);
  const double overlap = intersectionArea(candidateQuad, attempt.quad);
  const double unionArea = legacyArea + modelArea - overlap;
  const double areaRatio = modelArea / std::max(legacyArea, 1.0);
  if (areaRatio < 0.5 || areaRatio > 2.0 || unionArea <= 0 || overlap / unionArea < 0.5) {
    attempt.reason = "refined-quad-does-not-match-legacy-instance";
    return attempt;
  }
  attempt.modelAccepted = true;
  attempt.reason = "accepted-legacy-ROI-DocAligner-refinement";
  return attempt;
}

DocumentCornerAttempt refineLegacyCandidate(const cv::Mat& source,
                                            const tavisk_detected_quad& candidate,
                                            const tavisk_rect_detect_config& config) {
  if (candidate.point_count != 4 || source.empty()) {
    DocumentCornerAttempt attempt;
    attempt.reason = "invalid-legacy-ROI-candidate";
    return attempt;
  }
  const CornerQuad corners = cornersOf(candidate);
  const LegacyRoiAttempt roi(source, corners, config);
  DocumentCornerAttempt first = roi.run(0.125, false, 1.0);
  if (!first.modelInferred || first.modelAccepted || first.runtimeFailed) return first;

  double gain = 1.0;
  if (first.missingChannels != 0 &&
      absoluteArea(corners) > 0.2 * static_cast<double>(source.rows) * source.cols) {
    gain = exposureGain(source, roi.bounds());
  }
  if (first.modelCalls >= 2 && gain == 1.0) return first;
  const cv::Rect& bounds = roi.bounds();
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "roi_retry=source_context missing_channels=%u exposure_gain=%.3f "
           "candidate=%d,%d,%d,%d",
           first.missingChannels, gain, bounds.x, bounds.y, bounds.width, bounds.height);
  DocumentCornerAttempt second = roi.run(gain > 1.0 ? 0.125 : 0.25, true, gain);
  addRunCosts(second, first);
  second.contextRetries = first.contextRetries + second.contextRetries + 1;
  return second;
}

void DocumentAttemptCollector::add(const DocumentCornerAttempt& attempt) {
  modelCallCount += attempt.modelCalls;
  if (attempt.runtimeFailed) {
    throw std::runtime_error("CPU-model-runtime-failed:" + attempt.reason);
  }
  if (!attempt.modelAccepted) {
    ++rejections;
    return;
  }
  const double area = absoluteArea(attempt.quad);
  for (const DocumentCornerAttempt& kept : acceptedAttempts) {
    const double smaller = std::min(area, absoluteArea(kept.quad));
    if (intersectionArea(attempt.quad, kept.quad) / std::max(smaller, 1.0) > 0.8) {
      ++duplicates;
      return;
    }
  }
  acceptedAttempts.push_back(attempt);
}

void orderAcceptedAttempts(std::vector<DocumentCornerAttempt>& accepted) {
  std::stable_sort(accepted.begin(), accepted.end(),
                   [](const DocumentCornerAttempt& a, const DocumentCornerAttempt& b) {
                     return absoluteArea(a.quad) > absoluteArea(b.quad);
                   });
}

void logDocumentAttempt(const char* mode, int roiIndex, const tavisk_image& source,
                        const DocumentCornerAttempt& attempt) {
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "mode=%s roi_index=%d model_inferred=%d model_accepted=%d legacy_fallback=0 "
           "model_calls=%d context_retries=%d edge_refined=%d missing_channels=%u source=%dx%d "
           "inference_ms=%.3f postprocess_ms=%.3f peaks=%.6f,%.6f,%.6f,%.6f model_path=%s "
           "reason=%s",
           mode, roiIndex, attempt.modelInferred ? 1 : 0, attempt.modelAccepted ? 1 : 0,
           attempt.modelCalls, attempt.contextRetries, attempt.edgeRefined ? 1 : 0,
           attempt.missingChannels, source.width, source.height, attempt.inferenceMs,
           attempt.postprocessMs, attempt.peaks[0], attempt.peaks[1], attempt.peaks[2],
           attempt.peaks[3], attempt.modelPath.c_str(), attempt.reason.c_str());
}

}  // namespace tavisk
