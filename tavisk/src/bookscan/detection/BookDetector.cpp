/*
 * Finds the pages and spine of a photographed book and reports them in the photograph's own
 * pixels. Construction clamps the settings and tries to open the model, keeping a failure as text.
 * Detection then works on a reduced image, runs the session if there is one, and falls back to the
 * classical detector only where the layout and settings allow it. Either result is scaled back to
 * the photograph and, if valid, checked against its bounds. Exceptions from these steps end up as
 * messages in the result.
 */
#include "bookscan/detection/BookDetector.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <opencv2/imgproc.hpp>

#include "bookscan/detection/ClassicalPageDetection.h"
#include "bookscan/detection/NeuralPageSegmentation.h"
#include "bookscan/detection/PageQuadGeometry.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {

// Members are destroyed last to first, so the session has to stay declared after the environment
// it was created with.
struct BookDetector::Impl {
  std::string loadError;
  std::unique_ptr<tavisk::onnx::Environment> environment;
  std::unique_ptr<tavisk::onnx::Session> session;  // released before the environment
};

namespace {

constexpr const char* kBadImage = "Detection requires a nonempty 8-bit gray, BGR, or BGRA image.";
constexpr const char* kTooSmall = "Image is too small for reliable page geometry.";
constexpr const char* kOutsidePhoto =
    " Detected page geometry extends outside the photo or is degenerate; retain the original and "
    "adjust the visible boundary manually.";
constexpr double kSlack = 0.001;

void openModel(BookDetector::Impl& state, const BookDetectorConfig& config) {
  try {
    std::string status;
    if (!tavisk::ensureOnnxRuntime(status)) {
      state.loadError = status;
      return;
    }
    auto environment = std::make_unique<tavisk::onnx::Environment>(ORT_LOGGING_LEVEL_WARNING,
                                                                   "quendal-book-detector");
    environment->disableTelemetry();
    // Paths are UTF-8 and so are Linux file names: no conversion.
    auto session = std::make_unique<tavisk::onnx::Session>(
        *environment, std::filesystem::path(config.modelPath),
        tavisk::onnx::sequentialSettingsWithoutSpinning(config.threads));
    // Both objects are handed over only once both exist, so a failed open leaves no session and
    // hasSession stays false.
    state.environment = std::move(environment);
    state.session = std::move(session);
  } catch (const std::exception& error) {
    state.loadError = error.what();
  }
}

// A three-channel image is returned as is and shares its pixels with the caller's, so the result
// must not be written to.
cv::Mat toBgr(const cv::Mat& image) {
  if (image.channels() == 3) return image;
  cv::Mat bgr;
  cv::cvtColor(image, bgr, image.channels() == 1 ? cv::COLOR_GRAY2BGR : cv::COLOR_BGRA2BGR);
  return bgr;
}

cv::Point2f scaled(const cv::Point2f& p, double sx, double sy) {
  return {static_cast<float>(p.x * sx), static_cast<float>(p.y * sy)};
}

// The axes have separate factors because each analysis side was rounded on its own. Output sizes
// are computed after the corners have moved, so they count photograph pixels.
void mapToPhotograph(DetectionResult& result, double sx, double sy) {
  for (PageGeometry& page : result.pages) {
    for (cv::Point2f& corner : page.quad) corner = scaled(corner, sx, sy);
    for (cv::Point2f& point : page.outline) point = scaled(point, sx, sy);
    const cv::Size size = quadOutputSize(page.quad);
    page.outputWidth = size.width;
    page.outputHeight = size.height;
  }
  for (cv::Point2f& point : result.spine) point = scaled(point, sx, sy);
}

// With a width of 100, x = 99.0005 is pulled back to 99 and x = 99.01 is refused. The finite test
// is needed because NaN would pass every comparison after it.
bool clampPoint(cv::Point2f& p, int width, int height) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -kSlack || p.y < -kSlack ||
      p.x > width - 1 + kSlack || p.y > height - 1 + kSlack)
    return false;
  p.x = std::clamp(p.x, 0.0f, float(width - 1));
  p.y = std::clamp(p.y, 0.0f, float(height - 1));
  return true;
}

// Shoelace sum. With y pointing down, a quad that runs clockwise on screen is positive: a 10 x 10
// square gives 100, and -100 when its corners run the other way.
double signedArea(const Quad& quad) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f& previous = quad[(i + 3) % 4];
    const cv::Point2f& current = quad[i];
    sum += double(previous.x) * current.y - double(previous.y) * current.x;
  }
  return sum / 2;
}

void failWith(DetectionResult& result, const std::string& message) {
  result.valid = false;
  result.pages.clear();
  result.spine.clear();
  result.message = message;
}

}  // namespace

cv::Size analysisImageSize(cv::Size photograph, int analysisSize) {
  // A 4000 x 3000 photograph at size 960 gives s = 0.24 and so 960 x 720. The lower limit of 1
  // keeps a very thin image from losing a side.
  const double s =
      std::min(1.0, double(analysisSize) / std::max(photograph.width, photograph.height));
  return {std::max(1, int(std::nearbyint(photograph.width * s))),
          std::max(1, int(std::nearbyint(photograph.height * s)))};
}

bool clampDetectionToImage(DetectionResult& result, int width, int height) {
  // A false return can leave some points already clamped, so the caller has to discard the
  // geometry, as detect does.
  if (result.pages.empty() || result.pages.size() > 2) return false;
  for (PageGeometry& page : result.pages) {
    for (cv::Point2f& corner : page.quad)
      if (!clampPoint(corner, width, height)) return false;
    for (cv::Point2f& point : page.outline)
      if (!clampPoint(point, width, height)) return false;
    // The convexity test accepts both directions; the signed area then refuses anticlockwise quads
    // along with tiny ones.
    if (!cv::isContourConvex(std::vector<cv::Point2f>(page.quad.begin(), page.quad.end())) ||
        signedArea(page.quad) < 16)
      return false;
  }
  for (cv::Point2f& point : result.spine)
    if (!clampPoint(point, width, height)) return false;
  return true;
}

BookDetector::BookDetector(BookDetectorConfig config) : settings(std::move(config)) {
  auto state = std::make_shared<Impl>();
  settings.analysisSize = std::clamp(settings.analysisSize, 256, 2048);
  settings.threads = std::clamp(settings.threads, 1, 16);
  // The model opens after the clamping above, since it takes its thread count from the settings.
  if (!settings.modelPath.empty()) openModel(*state, settings);
  impl = std::move(state);
}

const std::string& BookDetector::loadError() const { return impl->loadError; }

bool BookDetector::hasSession() const { return impl->session != nullptr; }

DetectionResult BookDetector::detect(const cv::Mat& image, Layout layout) const {
  const auto start = std::chrono::steady_clock::now();
  DetectionResult result;
  const int channels = image.channels();
  if (image.empty() || image.depth() != CV_8U ||
      (channels != 1 && channels != 3 && channels != 4)) {
    result.message = kBadImage;
  } else if (image.cols < 80 || image.rows < 80) {
    result.message = kTooSmall;
  } else {
    try {
      const cv::Mat bgr = toBgr(image);
      const cv::Size analysis = analysisImageSize(bgr.size(), settings.analysisSize);
      std::string error = impl->loadError;
      if (impl->session) {
        try {
          result = segmentPagesAndSpine(bgr, analysis, layout, 1.0, *impl->session,
                                        settings.experimentalPartition);
        } catch (const std::exception& failure) {
          // A stop raised inside the model step is reported here; the caller's run control
          // still holds it and stops at its next check.
          error = failure.what();
          result = DetectionResult{};
        }
      }
      // Reached without a session or after a failed run. With an empty model path there is no
      // error text either, so the classical result keeps its own method and message.
      if (!impl->session || !error.empty()) {
        if (layout == Layout::DominantPage) {
          result.method = "onnx-dominant-page-unavailable";
          result.message =
              "Dominant-page retry requires local segmentation; original image retained. " + error;
        } else if (settings.experimentalPartition) {
          result.experimentalPartition = true;
          result.method = "onnx-paper-spine-partition-experimental-unavailable";
          result.partitionReason = "neural_model_unavailable";
          result.message =
              "Experimental neural partition unavailable: " + error + "; original image retained.";
        } else {
          cv::Mat reduced = bgr;
          // Area averaging takes in all source pixels when shrinking, which keeps fine print from
          // turning into false patterns.
          if (analysis != bgr.size()) cv::resize(bgr, reduced, analysis, 0, 0, cv::INTER_AREA);
          result = detectClassical(reduced, layout, 1.0);
          if (!error.empty()) {
            result.method += "-model-unavailable";
            result.message =
                "Local detector unavailable: " + error + " Classical fallback: " + result.message;
          }
        }
      }
      // The factors come from the rounded analysis size: 4000 / 960 takes x = 480 to 2000.
      mapToPhotograph(result, double(bgr.cols) / analysis.width,
                      double(bgr.rows) / analysis.height);
      if (result.valid && !clampDetectionToImage(result, bgr.cols, bgr.rows))
        failWith(result, result.message + kOutsidePhoto);
    } catch (const std::exception& failure) {
      failWith(result, std::string("Detection failed; retain the original: ") + failure.what());
    }
  }
  // Set after all branches because the steps above may replace the whole result; refused images
  // get their size and time too.
  result.sourceWidth = image.cols;
  result.sourceHeight = image.rows;
  result.elapsedMs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count()) /
                     1e6;
  return result;
}

}  // namespace quendal::bookscan
