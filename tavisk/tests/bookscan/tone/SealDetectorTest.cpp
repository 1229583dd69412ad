/*
 * Exercises the seal detector from the model file to boxes in image pixels. Loading checks the
 * file and returns a shared model from a cache, and running that model turns an image into scored
 * boxes, either stamps or pictures. The fixture gives a test its own folder for model copies and
 * empties the cache afterwards, as several tests compare model pointers. The last test needs no
 * model and checks the box arithmetic alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SealModels.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/SealDetector.h"
#include "bookscan/tone/SealDetectorCache.h"

namespace quendal::bookscan::detail {
namespace {

namespace fs = std::filesystem;

class SealDetectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tavisk-seal-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The cache outlives a test, so without this a later test could start with a model already
    // loaded.
    releaseSealDetectorCache();
    fs::remove_all(folder_);
  }
  // Tests that change a model's size or modification time work on a copy, which leaves the shared
  // model file as it is.
  fs::path copyOf(const std::string& model, const std::string& name) {
    const fs::path target = folder_ / name;
    fs::copy_file(sealModel(model), target, fs::copy_options::overwrite_existing);
    return target;
  }

  fs::path folder_;
};

std::string loadError(const std::string& path) {
  try {
    loadSealDetector(path);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST_F(SealDetectorTest, EachContractRuleHasItsText) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"", "Stamp preservation requires the seal detection model"},
      {(folder_ / "absent.onnx").string(), "Seal detection model is missing"},
      {(folder_ / "no-folder" / "seal.onnx").string(), "Seal detection model is missing"},
      {folder_.string(), "Seal detection model is missing"},
      {sealModel("bad_three_inputs"), "Incompatible seal detector input/output count"},
      {sealModel("bad_one_output"), "Incompatible seal detector input/output count"},
      {sealModel("bad_double_input"), "Seal detector requires float inputs"},
      {sealModel("bad_image_size"), "Seal detector requires RGB 480x480 input"},
      {sealModel("bad_scale_shape"), "Incompatible seal detector scale input"},
      {sealModel("bad_scale_name"), "Incompatible seal detector input names"},
      {sealModel("seal_rows"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.path), c.expected) << c.path;
}

TEST_F(SealDetectorTest, ADanglingLinkIsMissing) {
  fs::create_symlink(folder_ / "nowhere.onnx", folder_ / "link.onnx");
  EXPECT_EQ(loadError((folder_ / "link.onnx").string()), "Seal detection model is missing");
}

TEST_F(SealDetectorTest, SizeIsCheckedOnEveryLoadEvenWhenCached) {
  const fs::path path = copyOf("seal_rows", "seal.onnx");
  ASSERT_NE(loadSealDetector(path.string()), nullptr);
  // One byte too many here, then one too few below: the size must match exactly, also after a
  // successful load of the same path.
  std::ofstream(path, std::ios::app | std::ios::binary) << 'x';
  EXPECT_EQ(loadError(path.string()), "Incompatible seal detection model size");
  fs::resize_file(path, kSealDetectorModelBytes - 1);
  EXPECT_EQ(loadError(path.string()), "Incompatible seal detection model size");
}

TEST_F(SealDetectorTest, CacheIsKeyedByPathAndModificationTime) {
  const fs::path path = copyOf("seal_rows", "seal.onnx");
  // Holding the pointer keeps this model alive, so a later model cannot get the same address and
  // pass for it.
  const std::shared_ptr<Model> first = loadSealDetector(path.string());
  EXPECT_EQ(loadSealDetector(path.string()), first);
  EXPECT_EQ(loadSealDetector((folder_.string() + "//seal.onnx")), first);  // same path elements

  // The explicit step of five seconds does not depend on how finely the file system stores times.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  const std::shared_ptr<Model> touched = loadSealDetector(path.string());
  EXPECT_NE(touched, first);

  const fs::path other = copyOf("seal_rows", "Seal.onnx");
  // With equal modification times, the path is the only part of the key that differs.
  fs::last_write_time(other, fs::last_write_time(path));
  EXPECT_NE(loadSealDetector(other.string()), touched);  // letter case counts
}

TEST_F(SealDetectorTest, AFailedLoadKeepsTheCachedModel) {
  const std::shared_ptr<Model> cached = loadSealDetector(sealModel("seal_rows"));
  EXPECT_NE(loadError(sealModel("bad_scale_name")), "");
  EXPECT_EQ(loadSealDetector(sealModel("seal_rows")), cached);
}

TEST_F(SealDetectorTest, ReleaseStartsOverAndAHeldModelKeepsWorking) {
  const std::shared_ptr<Model> held = loadSealDetector(sealModel("seal_rows"));
  const void* environment = held->environment.get();
  releaseSealDetectorCache();
  // The environment lives on with the model that was made in it.
  EXPECT_EQ(runSealDetector(*held, cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255)), false).size(),
            2u);
  const std::shared_ptr<Model> reloaded = loadSealDetector(sealModel("seal_rows"));
  // The held model keeps its environment alive, so neither address can be reused and the two
  // comparisons are meaningful.
  EXPECT_NE(reloaded, held);
  EXPECT_NE(reloaded->environment.get(), environment);
}

TEST_F(SealDetectorTest, ScaleFactorIsHeightRatioThenWidthRatio) {
  const auto model = loadSealDetector(sealModel("seal_scale"));
  // The image has 1000 rows and 2000 columns, so the ratios to the 480 x 480 input are 0.48 for
  // height and 0.24 for width. Unequal sides make a swapped order visible as 240 x 480.
  const auto boxes =
      runSealDetector(*model, cv::Mat(1000, 2000, CV_8UC3, cv::Scalar::all(0)), false);
  ASSERT_EQ(boxes.size(), 1u);  // x2 = 1000 x 0.48, y2 = 1000 x 0.24
  EXPECT_FLOAT_EQ(boxes[0].width, 480.0f);
  EXPECT_FLOAT_EQ(boxes[0].height, 240.0f);
}

TEST_F(SealDetectorTest, RowsAreFilteredAndClipped) {
  const auto model = loadSealDetector(sealModel("seal_rows"));
  const cv::Mat image(300, 400, CV_8UC3, cv::Scalar::all(255));
  const auto stamps = runSealDetector(*model, image, false);
  ASSERT_EQ(stamps.size(), 2u);  // NaN, score 1.2, 7.9 pixels wide, low score and class 3 dropped
  EXPECT_FLOAT_EQ(stamps[0].x, 40.0f);
  EXPECT_FLOAT_EQ(stamps[0].y, 30.0f);
  EXPECT_FLOAT_EQ(stamps[0].width, 160.0f);
  EXPECT_FLOAT_EQ(stamps[0].height, 120.0f);
  EXPECT_FLOAT_EQ(stamps[0].score, 0.9f);
  EXPECT_FLOAT_EQ(stamps[1].x + stamps[1].width, 400.0f);  // x2 clipped to the width
  EXPECT_FLOAT_EQ(stamps[1].score, 0.3f);

  // The last argument selects what is kept: the same model and image gave two stamps with false
  // and give one picture with true.
  const auto pictures = runSealDetector(*model, image, true);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_FLOAT_EQ(pictures[0].score, 0.5f);
}

TEST_F(SealDetectorTest, BoxOutputShapeIsChecked) {
  const cv::Mat image(100, 100, CV_8UC3, cv::Scalar::all(255));
  EXPECT_TRUE(runSealDetector(*loadSealDetector(sealModel("seal_empty")), image, false).empty());
  EXPECT_EQ(runSealDetector(*loadSealDetector(sealModel("seal_max_rows")), image, false).size(),
            4096u);
  for (const char* name : {"bad_box_rows", "bad_box_columns"}) {
    const auto model = loadSealDetector(sealModel(name));
    try {
      runSealDetector(*model, image, false);
      // Reaching this line means the output was accepted, which would otherwise pass unnoticed.
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Incompatible seal detector box output") << name;
    }
  }
}

TEST_F(SealDetectorTest, LoadAndInferenceStopOnACancel) {
  // The model is loaded before the cancel is set, since loading stops on a cancel too, even for a
  // model already in the cache.
  const auto model = loadSealDetector(sealModel("seal_rows"));
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(loadSealDetector(sealModel("seal_rows")), ProcessingStopped);
  EXPECT_THROW(runSealDetector(*model, cv::Mat(50, 50, CV_8UC3), false), ProcessingStopped);
  // The control would otherwise still point to the local cancel flag after the test returns.
  qd_bookscan_clear_control();
}

TEST(DetectorBoxGeometry, PixelRectsAndOverlap) {
  // Edges widen to whole pixels: x runs from 1.5 to 4.7, so 1 to 5 gives width 4, and y from 2.5
  // to 6.6, so 2 to 7 gives height 5.
  EXPECT_EQ(boxToPixelRect({1.5f, 2.5f, 3.2f, 4.1f, 0}, {100, 100}), cv::Rect(1, 2, 4, 5));
  EXPECT_EQ(boxToPixelRect({-5, -5, 20, 20, 0}, {10, 8}), cv::Rect(0, 0, 10, 8));
  // A box wholly outside is clamped to the far corner and becomes empty.
  EXPECT_EQ(boxToPixelRect({50, 50, 20, 20, 0}, {10, 8}), cv::Rect(10, 8, 0, 0));
  // A width of -3 puts the second edge at 2, left of 5; the edges are put in order, which gives x
  // 2 and width 3.
  EXPECT_EQ(boxToPixelRect({5, 5, -3, 2, 0}, {100, 100}), cv::Rect(2, 5, 3, 2));
  EXPECT_FLOAT_EQ(boxIoU({0, 0, 10, 10, 0}, {5, 0, 10, 10, 0}), 50.0f / 150.0f);
  EXPECT_FLOAT_EQ(boxIoU({0, 0, 10, 10, 0}, {20, 20, 5, 5, 0}), 0.0f);
  // Overlap and union are both 0.25, so the plain ratio would be 1; dividing by at least 1 gives
  // 0.25.
  EXPECT_FLOAT_EQ(boxIoU({0, 0, 0.5f, 0.5f, 0}, {0, 0, 0.5f, 0.5f, 0}), 0.25f);  // union below 1
  EXPECT_FLOAT_EQ(rectIoU({0, 0, 10, 10}, {0, 0, 10, 10}), 1.0f);
}

}  // namespace
}  // namespace quendal::bookscan::detail
