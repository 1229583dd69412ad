#include "imageops/DocumentColorMode.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/tone/CleanTone.h"
#include "bookscan/tone/PaperNormalization.h"
#include "bookscan/tone/PictureDetection.h"
#include "bookscan/tone/PictureRegionMask.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "bookscan/tone/StampDetection.h"
#include "bookscan/tone/StampPreservation.h"
#include "core/ElapsedTime.h"
#include "core/Log.h"
#include "core/RecycledMatAllocator.h"

namespace tavisk {
namespace {

namespace bookscan = quendal::bookscan;
using Clock = std::chrono::steady_clock;

// The detector model as a UTF-8 path, or DetectorModelUnavailable after the given log line.
std::string usableModelPath(const char* unavailableFormat) {
  const std::filesystem::path path = bookscan::sealDetectorModelPath();
  if (path.empty() || !bookscan::detail::isRegularModelFile(path)) {
    const std::string text = path.string();
    writeLog(TAVISK_LOG_ERROR, kImageEffectLog, unavailableFormat, text.c_str());
    throw DetectorModelUnavailable(text);
  }
  return path.string();
}

// Printed pictures keep their unprocessed grey in the clean page.
void protectPictures(const cv::Mat& page, const cv::Mat& gray, cv::Mat& clean) {
  if (page.cols < 32 || page.rows < 32) return;
  const std::string path = usableModelPath("Picture protection model unavailable: %s");
  const auto start = Clock::now();
  const bookscan::PictureRegions regions = bookscan::detectPictures(page, path);
  if (!regions.empty()) {
    thread_local cv::Mat maskOfThread;  // kept for the thread's next page, like the planes
    bookscan::pictureRegionMask(page.size(), regions, maskOfThread);
    gray.copyTo(clean, maskOfThread);
  }
  writeLog(TAVISK_LOG_INFO, kImageEffectLog,
           "Semantic picture protection: count=%zu duration_ms=%.3f", regions.size(),
           millisecondsSince(start));
}

struct StampView {
  cv::Rect rect;
  bool hasInk = false;
  cv::Mat mask;
  std::vector<bookscan::StampBox> boxes;
};

// The whole page and, for a landscape page (likely a spread), its two overlapping sides.
std::vector<StampView> stampViews(cv::Size size) {
  std::vector<cv::Rect> rects{{0, 0, size.width, size.height}};
  if (size.width > size.height) {
    const int side = std::min(static_cast<int>(std::ceil(0.56 * size.width)), size.width);
    rects.emplace_back(0, 0, side, size.height);
    rects.emplace_back(size.width - side, 0, side, size.height);
  }
  std::vector<StampView> views(rects.size());
  for (size_t i = 0; i < rects.size(); ++i) views[i].rect = rects[i];
  return views;
}

cv::Mat keepStamps(const cv::Mat& page, const cv::Mat& bw, const cv::Mat& coverage) {
  const std::string path = usableModelPath("Seal model unavailable: %s");
  const auto start = Clock::now();
  bookscan::preloadSealDetector(path);  // the views below share the one cached model
  const bookscan::StampInkScreen screen(page, coverage);
  const cv::Mat& ink = screen.ink();
  const double screenMs = millisecondsSince(start);

  std::vector<StampView> views = stampViews(page.size());
  size_t inferred = 0;
  for (StampView& view : views) {
    view.hasInk = cv::countNonZero(ink(view.rect)) > 0;
    inferred += view.hasInk ? 1 : 0;
  }
  // Only views with coloured ink run the detector.
  bookscan::parallelFor(
      static_cast<int>(views.size()),
      [&](int i) {
        StampView& view = views[static_cast<size_t>(i)];
        if (!view.hasInk) {
          view.mask = cv::Mat::zeros(view.rect.size(), CV_8UC1);
          return;
        }
        bookscan::StampSupport found =
            bookscan::detectStamps(page(view.rect), coverage(view.rect), path);
        view.mask = std::move(found.mask);
        view.boxes = std::move(found.boxes);
      },
      2);

  cv::Mat stampMask = std::move(views[0].mask);  // the views' masks are not read again
  size_t count = views[0].boxes.size();
  for (size_t i = 1; i < views.size(); ++i) {
    cv::Mat inside = stampMask(views[i].rect);
    cv::bitwise_or(inside, views[i].mask, inside);
    count += views[i].boxes.size();
  }
  const double detectionMs = millisecondsSince(start);
  cv::Mat result = screen.preserve(bw, stampMask);
  writeLog(TAVISK_LOG_INFO, kImageEffectLog,
           "Semantic stamp detection: count=%zu duration_ms=%.3f context_views=%zu "
           "inferred_views=%zu ink_pruned_views=%zu color_screen_ms=%.3f",
           count, detectionMs, views.size(), inferred, views.size() - inferred, screenMs);
  return result;
}

}  // namespace

cv::Mat renderDocumentColorMode(const cv::Mat& page, tavisk_color_mode mode) {
  // The planes between the steps are kept for the thread's next page: touching fresh memory for
  // each of them would cost as much as the arithmetic. What a mode returns is always its own;
  // the grey and black-and-white pages take a buffer an earlier, released page gave back.
  thread_local cv::Mat grayOfThread;
  thread_local cv::Mat coverageOfThread;
  thread_local cv::Mat normalizedOfThread;
  thread_local cv::Mat cleanOfThread;
  thread_local cv::Mat binaryOfThread;
  cv::Mat& gray = grayOfThread;
  cv::Mat& coverage = coverageOfThread;
  cv::Mat& normalized = normalizedOfThread;
  cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
  coverage.create(page.size(), CV_8UC1);
  coverage.setTo(255);
  bookscan::normalizePaper(gray, coverage, normalized);
  switch (mode) {
    case TAVISK_COLOR_MODE_CLEAN_GRAY: {
      cv::Mat clean = recycledMat();
      bookscan::cleanTone(normalized, coverage, clean);
      protectPictures(page, gray, clean);
      return clean;
    }
    case TAVISK_COLOR_MODE_BLACK_WHITE: {
      bookscan::cleanTone(normalized, coverage, cleanOfThread);
      cv::Mat binary = recycledMat();
      bookscan::standardBinary(cleanOfThread, binary);
      return binary;
    }
    case TAVISK_COLOR_MODE_BLACK_WHITE_STAMPS:
      bookscan::cleanTone(normalized, coverage, cleanOfThread);
      bookscan::standardBinary(cleanOfThread, binaryOfThread);
      return keepStamps(page, binaryOfThread, coverage);
    default:
      throw std::invalid_argument("Unknown colour mode");
  }
}

const char* colorModeAlgorithm(tavisk_color_mode mode) {
  return mode == TAVISK_COLOR_MODE_CLEAN_GRAY ? "accepted-book-clean-gray-v1"
                                              : "accepted-book-tone-standard-v1";
}

}  // namespace tavisk
