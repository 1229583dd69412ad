#pragma once

#include <memory>
#include <vector>

#include "tavisk/tavisk_imageops.h"

namespace tavisk {

struct DetectionResultDeleter {
  void operator()(tavisk_detection_result* result) const;
};
using DetectionResultPtr = std::unique_ptr<tavisk_detection_result, DetectionResultDeleter>;

// A result record owning a copy of the quads (no array when there are none).
DetectionResultPtr makeDetectionResult(const std::vector<tavisk_detected_quad>& quads);

// Direction of the edge from corner 0 to corner 3 in degrees; 0 below four corners.
float quadAngle(const tavisk_point* corners, int pointCount);

}  // namespace tavisk
