// The book detector in a folder without libonnxruntime.so.1: the loader's status becomes the
// load error and every layout that can do without the model falls back to the classical path.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/detection/BookDetector.h"

namespace quendal::bookscan {
namespace {

TEST(BookDetectorWithoutRuntime, QuotesTheLoaderStatus) {
  const std::string model = std::string(TAVISK_TEST_MODEL_DIR) + "/book_colour.onnx";
  const BookDetector detector(BookDetectorConfig{960, model, 2, false});
  EXPECT_FALSE(detector.hasSession());
  EXPECT_EQ(detector.loadError(), "onnxruntime-load-failed:126");

  cv::Mat photo(480, 640, CV_8UC3, cv::Scalar::all(60));
  cv::rectangle(photo, cv::Rect(120, 90, 400, 300), cv::Scalar::all(225), cv::FILLED);
  const DetectionResult page = detector.detect(photo, Layout::SinglePage);
  EXPECT_TRUE(page.valid);
  EXPECT_EQ(page.method, "classical-opencv-model-unavailable");
  EXPECT_EQ(page.message,
            "Local detector unavailable: onnxruntime-load-failed:126 Classical fallback: "
            "Classical page boundary; review before accepting.");
  EXPECT_EQ(detector.detect(photo, Layout::DominantPage).message,
            "Dominant-page retry requires local segmentation; original image retained. "
            "onnxruntime-load-failed:126");
}

}  // namespace
}  // namespace quendal::bookscan
