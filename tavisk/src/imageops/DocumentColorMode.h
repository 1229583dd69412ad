#pragma once

// The document looks of the colour modes, made by the book pipeline's page finishing applied to
// the whole image as one page.

#include <opencv2/core.hpp>
#include <stdexcept>

#include "tavisk/tavisk_color_mode.h"

namespace tavisk {

inline constexpr const char* kImageEffectLog = "image-effect";

// The stamp and picture detector model is missing; already logged.
class DetectorModelUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Modes 1 to 3 of a BGR8 page: GRAY8 for clean grey and black and white, BGR8 with stamps.
// Throws DetectorModelUnavailable, ProcessingStopped or what the finishing services throw.
cv::Mat renderDocumentColorMode(const cv::Mat& page, tavisk_color_mode mode);

// The algorithm label of a mode's log line.
const char* colorModeAlgorithm(tavisk_color_mode mode);

}  // namespace tavisk
