/*
 * Builds and frees the result record and its separately allocated quad array, and computes a
 * quad's angle.
 */
#include "imageops/DetectionResult.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavisk {

void DetectionResultDeleter::operator()(tavisk_detection_result* result) const {
  if (result == nullptr) return;
  // Each temporary frees at the end of its own statement, so quads is read before the record goes.
  std::unique_ptr<tavisk_detected_quad[]>{result->quads};
  std::unique_ptr<tavisk_detection_result>{result};
}

DetectionResultPtr makeDetectionResult(const std::vector<tavisk_detected_quad>& quads) {
  auto record = std::make_unique<tavisk_detection_result>();
  // Smart pointers hold both allocations until the end, so a failed one leaks nothing.
  std::unique_ptr<tavisk_detected_quad[]> array;
  if (!quads.empty()) {
    array = std::make_unique<tavisk_detected_quad[]>(quads.size());
    std::copy(quads.begin(), quads.end(), array.get());
  }
  record->count = static_cast<int32_t>(quads.size());
  record->quads = array.release();
  return DetectionResultPtr(record.release());
}

float quadAngle(const tavisk_point* corners, int pointCount) {
  if (pointCount < 4) return 0.0f;
  // Corner 0 at (0, 0) and corner 3 at (10, 10) give 45 degrees.
  const double radians = std::atan2(static_cast<double>(corners[3].y) - corners[0].y,
                                    static_cast<double>(corners[3].x) - corners[0].x);
  return static_cast<float>(radians) * static_cast<float>(180.0 / std::numbers::pi);
}

}  // namespace tavisk
