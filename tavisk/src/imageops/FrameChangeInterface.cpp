// Exported frame-change detection and its records.

#include <exception>

#include "imageops/FrameChange.h"

using namespace tavisk;

extern "C" {

TAVISK_API tavisk_frame_change_config tavisk_create_default_frame_change_config(void) {
  return {0.95f, 1000, 10.0f};
}

TAVISK_API tavisk_frame_change_result* tavisk_detect_frame_change(
    const tavisk_image* previous, const tavisk_image* current,
    const tavisk_frame_change_config* config) {
  tavisk_image previousWork;
  tavisk_image currentWork;
  // The null test on config comes first because it is dereferenced below.
  if (config == nullptr || !normalizeImage(previous, previousWork) ||
      !normalizeImage(current, currentWork)) {
    return nullptr;
  }
  // C callers cannot handle C++ exceptions, so OpenCV's errors, which derive from std::exception,
  // become null, as do frames of unequal shape.
  try {
    // Ownership passes to the caller, who returns the record through
    // tavisk_free_frame_change_result.
    return detectFrameChange(previousWork, currentWork, *config).release();
  } catch (const std::exception&) {
    return nullptr;
  }
}

TAVISK_API void tavisk_free_frame_change_result(tavisk_frame_change_result* result) {
  // The temporary deletes the record at the end of the statement; null is accepted.
  std::unique_ptr<tavisk_frame_change_result>{result};
}

}  // extern "C"
