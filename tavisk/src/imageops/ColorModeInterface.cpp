// Exported colour-mode function: argument checks, the status codes and the summary log line.

#include <chrono>
#include <new>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/ProcessingControl.h"
#include "core/Image.h"
#include "core/ImageMat.h"
#include "core/Log.h"
#include "imageops/DocumentColorMode.h"
#include "imageops/ToBgrMat.h"
#include "tavisk/tavisk_color_mode.h"

namespace {

// Renders the effect and hands the result over through `out`, which is written on success alone.
// `start` comes from the caller, so the logged duration covers the conversion to BGR as well as
// the rendering.
int applyColorMode(const tavisk_image& image, tavisk_color_mode mode, tavisk_image** out,
                   std::chrono::steady_clock::time_point start) {
  using namespace tavisk;
  const cv::Mat result = renderDocumentColorMode(toBgrMat(image), mode);
  // The renderer may return one channel or several, and the format of the new image follows from
  // that.
  tavisk_image* made =
      imageFromMat(result, result.channels() > 1 ? TAVISK_IMAGE_BGR : TAVISK_IMAGE_GRAY8);
  writeLog(
      TAVISK_LOG_INFO, kImageEffectLog,
      "Document effect completed: mode=%d width=%d height=%d duration_ms=%.3f algorithm=%s",
      static_cast<int>(mode), image.width, image.height,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      colorModeAlgorithm(mode));
  if (made == nullptr) return -400;
  *out = made;
  return 0;
}

}  // namespace

extern "C" {

// Returns 0 on success, -1 for bad arguments, -400 when memory runs out, -401 for a 1-bit image,
// -402 without the detector model, -404 when processing was stopped and -403 for other failures.
TAVISK_API int tavisk_apply_color_mode(const tavisk_image* image, tavisk_color_mode mode,
                                       tavisk_image** out) {
  using namespace tavisk;
  // `*out` must start as null, so an image the caller still holds there is not overwritten. The
  // unsigned cast turns a negative mode into a huge number, which the same comparison rejects.
  if (out == nullptr || *out != nullptr || !isValidImage(image, true) ||
      static_cast<uint32_t>(mode) > 3u)
    return -1;
  const auto start = std::chrono::steady_clock::now();
  if (mode == TAVISK_COLOR_MODE_UNCHANGED) {
    tavisk_image* copy = image->cloneImage();
    if (copy == nullptr) return -400;
    *out = copy;
    return 0;
  }
  // Tested after the unchanged mode, so a 1-bit image can still be copied.
  if (image->format == TAVISK_IMAGE_BITONAL) return -401;
  try {
    return applyColorMode(*image, mode, out, start);
  } catch (const quendal::bookscan::ProcessingStopped&) {
    return -404;
  } catch (const DetectorModelUnavailable&) {
    return -402;
  } catch (const std::bad_alloc&) {
    return -400;
  } catch (const cv::Exception& error) {
    // OpenCV reports its own failed allocations this way, not as std::bad_alloc. This handler has
    // to precede the one for std::exception, the base class of cv::Exception.
    if (error.code == cv::Error::StsNoMem) return -400;
    writeLog(TAVISK_LOG_ERROR, kImageEffectLog, "Document effect failed: %s", error.what());
    return -403;
  } catch (const std::exception& error) {
    writeLog(TAVISK_LOG_ERROR, kImageEffectLog, "Document effect failed: %s", error.what());
    return -403;
  } catch (...) {
    return -403;
  }
}

}  // extern "C"
