#pragma once

// The outcome of one document-corner attempt: filled by an inference of the model and completed
// by the attempts built on it (whole frame, around a classical candidate, retries).

#include <array>
#include <cstdint>
#include <opencv2/core/types.hpp>
#include <string>

namespace tavisk {

using CornerQuad = std::array<cv::Point2f, 4>;

struct DocumentCornerAttempt {
  bool modelInferred = false;
  bool modelAccepted = false;
  bool edgeRefined = false;
  bool runtimeFailed = false;  // `reason` holds the error's message
  int32_t modelCalls = 0;
  int32_t contextRetries = 0;
  uint32_t missingChannels = 0;  // bit k: heatmap channel k gave no unique corner
  CornerQuad quad{};             // source pixels
  CornerQuad heatmapCorners{};   // in channel order; (0, 0) for a missing channel
  std::array<float, 4> peaks{};
  std::string modelPath;
  std::string reason;
  double inferenceMs = 0.0;
  double postprocessMs = 0.0;
};

// Outcome texts that later steps compare against.
inline constexpr const char kFourCornersFound[] = "four-complete-author-heatmap-corners";

}  // namespace tavisk
