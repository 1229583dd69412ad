/*
 * Exercises the finger-removal models from loading to mask decoding, using small test model
 * folders that each misbehave in one way. Loading hands out a shared, cached set; the detector
 * turns an RGB image into a finger probability per pixel, while the decoder first needs an image
 * embedding and then a box and a point. The cache tests empty the cache around themselves, because
 * it outlives a single test. A StageRecorder in scope carries the cancel flag, which reaches the
 * load or the run without being passed as an argument.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "FingerScenes.h"
#include "StageRecorder.h"
#include "bookscan/fingers/FingerRemovalModels.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

using detail::loadFingerRemovalModels;
using testing::fingerModelFolder;

class FingerModelCacheTest : public ::testing::Test {
 protected:
  // Without this, a set cached by an earlier test would be returned at once, and the test would
  // not see a real load.
  void SetUp() override { releaseFingerRemovalModels(); }
  void TearDown() override { releaseFingerRemovalModels(); }
};

TEST_F(FingerModelCacheTest, OneFolderIsCachedAtATime) {
  const auto first = loadFingerRemovalModels(fingerModelFolder("finger_good"));
  // Equality here means the same loaded set, not equal contents: the second call has to come from
  // the cache.
  EXPECT_EQ(loadFingerRemovalModels(fingerModelFolder("finger_good")), first);
  EXPECT_EQ(first->detector.outputNames, (std::vector<std::string>{"out"}));
  EXPECT_EQ(first->decoder.outputNames,
            (std::vector<std::string>{"iou_predictions", "low_res_masks"}));

  // This folder loads without complaint; its mask shape is refused only when a mask is decoded.
  const auto other = loadFingerRemovalModels(fingerModelFolder("finger_bad_mask"));
  EXPECT_NE(other, first);
  const auto again = loadFingerRemovalModels(fingerModelFolder("finger_good"));
  EXPECT_NE(again, first);  // reopened: only the last folder is kept

  releaseFingerRemovalModels();
  EXPECT_NE(loadFingerRemovalModels(fingerModelFolder("finger_good")), again);
}

TEST_F(FingerModelCacheTest, AMissingFileNamesItsPathAndKeepsTheCache) {
  const auto cached = loadFingerRemovalModels(fingerModelFolder("finger_good"));
  const std::string folder = fingerModelFolder("finger_no_decoder");
  try {
    loadFingerRemovalModels(folder);
    FAIL() << "loaded without a decoder";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Finger removal model missing: " +
                  (std::filesystem::path(folder) / "mobile_sam.decoder.onnx").string());
  }
  // The failed load must not have evicted the earlier set, so the same one comes back.
  EXPECT_EQ(loadFingerRemovalModels(fingerModelFolder("finger_good")), cached);
  // A folder name that is a file is missing models too, not a file-system failure.
  EXPECT_THROW(loadFingerRemovalModels(fingerModelFolder("finger_good/finger-research.onnx")),
               std::runtime_error);
}

TEST_F(FingerModelCacheTest, ALoadStopsOnARequestedCancel) {
  testing::StageRecorder control;
  // The flag is already set when loading starts, and the cache is empty, so the load cannot end
  // early by returning a cached set.
  control.cancel = 1;
  try {
    loadFingerRemovalModels(fingerModelFolder("finger_good"));
    FAIL() << "not stopped";
  } catch (const ProcessingStopped& stopped) {
    EXPECT_STREQ(stopped.what(), kCancelledMessage);
  }
}

TEST(FingerDetector, AWideImageFillsTheTopOfTheCanvas) {
  const cv::Mat rgb(500, 1000, CV_8UC3, cv::Scalar(210, 150, 120));
  const cv::Mat canvas = detail::fingerDetectorCanvas(rgb);
  ASSERT_EQ(canvas.size(), cv::Size(384, 384));
  // The longer side sets the scale: 1000 x 500 times 0.384 gives 384 x 192. Row 191 is therefore
  // the last image row, and rows 192 to 383 hold the padding colour.
  EXPECT_EQ(canvas.at<cv::Vec3b>(191, 383), cv::Vec3b(210, 150, 120));
  EXPECT_EQ(canvas.at<cv::Vec3b>(192, 0), cv::Vec3b(124, 116, 104));
  EXPECT_EQ(canvas.at<cv::Vec3b>(383, 383), cv::Vec3b(124, 116, 104));

  const auto models = loadFingerRemovalModels(fingerModelFolder("finger_good"));
  const cv::Mat probability = detail::detectFingerProbability(*models, rgb);
  ASSERT_EQ(probability.size(), cv::Size(1000, 500));
  ASSERT_EQ(probability.type(), CV_32F);
  // The bottom right image pixel maps to the last row above the padding. It would read wrong if
  // the padded rows were scaled back together with the image.
  EXPECT_GT(probability.at<float>(499, 999), 0.99f);  // red well above blue: finger

  const cv::Mat paper(500, 1000, CV_8UC3, cv::Scalar(230, 230, 228));
  // Red exceeds blue by only 2 here, against 90 in the skin colour above.
  EXPECT_LT(detail::detectFingerProbability(*models, paper).at<float>(250, 500), 0.01f);
}

TEST(FingerDetector, AnOutputOfAnotherShapeIsRefused) {
  const auto models = loadFingerRemovalModels(fingerModelFolder("finger_wrong_shape"));
  const cv::Mat rgb(200, 300, CV_8UC3, cv::Scalar(200, 200, 200));
  try {
    detail::detectFingerProbability(*models, rgb);
    FAIL() << "accepted [1,2,192,192]";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Incompatible finger detector output");
  }
}

TEST(FingerDetector, ACancelDuringARunEndsIt) {
  // Loaded before the recorder and the thread exist, so the 100 ms delay runs against the
  // detection and not against opening the files.
  const auto models = loadFingerRemovalModels(fingerModelFolder("finger_slow"));
  const cv::Mat rgb(200, 300, CV_8UC3, cv::Scalar(200, 200, 200));
  testing::StageRecorder control;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The flag is a plain byte that another thread reads during the run, so the store goes through
    // atomic_ref.
    std::atomic_ref<uint8_t>(control.cancel).store(1);
  });
  try {
    detail::detectFingerProbability(*models, rgb);
    // Joined before FAIL, which returns from the test: destroying a thread that is still joinable
    // terminates the program.
    canceller.join();
    FAIL() << "the run was not stopped";
  } catch (const ProcessingStopped& stopped) {
    canceller.join();
    EXPECT_STREQ(stopped.what(), kCancelledMessage);
  }
}

TEST(FingerDecoder, TheMaskOfThePromptComesBackInImagePixels) {
  const auto models = loadFingerRemovalModels(fingerModelFolder("finger_good"));
  const cv::Mat rgb(500, 1000, CV_8UC3, cv::Scalar(200, 200, 200));
  const detail::FingerImageEmbedding embedding = detail::encodeFingerImage(*models, rgb);
  // The longer side is brought to 1024, a factor of 1.024, so 500 rows become 512.
  EXPECT_EQ(embedding.encodedSize, cv::Size(1024, 512));
  const cv::Mat logits =
      detail::decodeFingerMask(*models, embedding, cv::Rect(100, 100, 200, 100), {200, 150});
  ASSERT_EQ(logits.size(), cv::Size(1000, 500));
  EXPECT_GT(logits.at<float>(150, 200), 0.5f);
  // The test decoder's ellipse: 75 x 37.5 pixels about the box centre.
  EXPECT_GT(logits.at<float>(150, 270), 0.0f);
  // The box centre is (200, 150) and at() takes the row first. Column 270 lies 70 pixels from the
  // centre, within 75; column 285 lies 85 away, outside.
  EXPECT_LT(logits.at<float>(150, 285), 0.0f);
  EXPECT_LT(logits.at<float>(105, 110), 0.0f);  // box corner, outside the ellipse
}

TEST(FingerDecoder, UnusableMaskOutputsAreRefused) {
  const struct {
    const char* folder;
    const char* message;
  } cases[] = {{"finger_no_low_res", "Finger decoder lacks low-resolution masks"},
               {"finger_bad_mask", "Invalid finger decoder mask shape"}};
  const cv::Mat rgb(300, 400, CV_8UC3, cv::Scalar(200, 200, 200));
  for (const auto& c : cases) {
    const auto models = loadFingerRemovalModels(fingerModelFolder(c.folder));
    // Encoding stays outside the try block, since both folders have to get through it; only the
    // decoding may be refused.
    const detail::FingerImageEmbedding embedding = detail::encodeFingerImage(*models, rgb);
    try {
      detail::decodeFingerMask(*models, embedding, cv::Rect(10, 10, 50, 50), {30, 30});
      ADD_FAILURE() << c.folder;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.folder;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
