/*
 * Runs tavisk_apply_color_mode through the public C interface on small drawn pages and checks
 * status codes, result formats, pixels and log lines. The fixture collects log lines in log_ and
 * selects the detector model through the TAVISK_SEAL_MODEL environment variable; it starts from a
 * path that does not exist, so a test that needs detection calls useModel first. apply wraps a
 * matrix as an image, runs one mode and passes ownership of the output to the test. The
 * environment, the log callback, the detector cache and the thread's control outlive a fixture, so
 * TearDown resets them before the next test. The final test checks the alpha blending of toBgrMat
 * without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/tone/SealDetectorCache.h"
#include "core/Image.h"
#include "core/ImageMat.h"
#include "imageops/ToBgrMat.h"
#include "tavisk/tavisk.h"

namespace {

std::string testModel(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx")).string();
}

// The lock lets one thread add lines while another searches them.
struct LogLines {
  std::mutex mutex;
  std::vector<std::string> lines;

  // Matches any part of a line. Lines pile up over a whole test, so a match may stem from an
  // earlier call in the same test.
  bool has(const std::string& text) {
    std::lock_guard lock(mutex);
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

void collect(tavisk_log_level, const char* module, const char* message, void* user) {
  auto* log = static_cast<LogLines*>(user);
  std::lock_guard lock(log->mutex);
  // Joins module and text, so that a test can look for "image-effect: Document effect completed"
  // as one string.
  log->lines.push_back(std::string(module) + ": " + message);
}

struct ImageDeleter {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using ImagePtr = std::unique_ptr<tavisk_image, ImageDeleter>;

// A non-zero format changes the label alone; the bytes stay as they are. A BGR page labelled RGB
// is therefore read with red and blue swapped, and its red stamp counts as blue.
ImagePtr imageOf(const cv::Mat& mat, int format = 0) {
  tavisk_image* image = tavisk::copyMatToImage(mat);
  if (format != 0) image->format = format;
  return ImagePtr(image);
}

// Black text on white paper with a red ring stamp over part of it.
cv::Mat stampedPage(int width = 480, int height = 640) {
  cv::Mat page(height, width, CV_8UC3, cv::Scalar(235, 235, 235));
  for (int line = 0; line < 8; ++line)
    cv::putText(page, "Folivox quendal", {30, 80 + line * 60}, cv::FONT_HERSHEY_SIMPLEX, 1.1,
                cv::Scalar(20, 20, 20), 2);
  // On the default 480x640 page the ring is centred at (320, 320) with radius 70, so its 8-pixel
  // stroke stays right of column 240. The tests rely on this when they take the left 150 columns
  // as plain text.
  cv::circle(page, {width * 2 / 3, height / 2}, 70, cv::Scalar(40, 40, 210), 8);
  cv::putText(page, "OK", {width * 2 / 3 - 30, height / 2 + 15}, cv::FONT_HERSHEY_SIMPLEX, 1.4,
              cv::Scalar(40, 40, 210), 4);
  return page;
}

class ColorModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tavisk_set_log_callback(collect, &log_);
    // Starts without a model, so a mode that turns out to need one fails with -402.
    useModel("");
  }
  void TearDown() override {
    // The callback holds a pointer to log_, which is destroyed with the fixture, so it has to be
    // removed first.
    tavisk_set_log_callback(nullptr, nullptr);
    unsetenv("TAVISK_SEAL_MODEL");
    // Empties the cache so that a detector loaded in this test does not carry over into the next
    // one.
    quendal::bookscan::releaseSealDetectorCache();
    // A test here sets at most one control, so four clears are enough even if it ended before its
    // own clear. Clearing with none set has to be allowed, as this runs after each fixture test.
    for (int i = 0; i < 4; ++i) qd_bookscan_clear_control();
  }
  // An empty name stands for a model file that is not there.
  void useModel(const std::string& name) {
    modelPath_ = name.empty() ? "/nonexistent/seal_detector.onnx" : testModel(name);
    setenv("TAVISK_SEAL_MODEL", modelPath_.c_str(), 1);
  }
  // The output pointer starts as null because the call refuses one that is occupied. The result is
  // replaced on failure too, so an image left from an earlier call cannot be taken for output of
  // this one. The input is freed on return, and the result has to stay valid without it.
  int apply(const cv::Mat& mat, int mode, ImagePtr& result, int format = 0) {
    const ImagePtr input = imageOf(mat, format);
    tavisk_image* out = nullptr;
    const int status =
        tavisk_apply_color_mode(input.get(), static_cast<tavisk_color_mode>(mode), &out);
    result.reset(out);
    return status;
  }

  LogLines log_;
  std::string modelPath_;
};

TEST_F(ColorModeTest, ArgumentsAreCheckedFirst) {
  const ImagePtr input = imageOf(cv::Mat(40, 40, CV_8UC1, cv::Scalar(200)));
  tavisk_image* out = nullptr;
  EXPECT_EQ(tavisk_apply_color_mode(input.get(), TAVISK_COLOR_MODE_BLACK_WHITE, nullptr), -1);
  EXPECT_EQ(tavisk_apply_color_mode(nullptr, TAVISK_COLOR_MODE_BLACK_WHITE, &out), -1);
  // 4 and -1 lie just outside the range of modes at either end.
  EXPECT_EQ(tavisk_apply_color_mode(input.get(), static_cast<tavisk_color_mode>(4), &out), -1);
  EXPECT_EQ(tavisk_apply_color_mode(input.get(), static_cast<tavisk_color_mode>(-1), &out), -1);
  // An output pointer that already holds an image is refused and left as it was; overwriting it
  // would lose the caller's image.
  tavisk_image* occupied = input.get();
  EXPECT_EQ(tavisk_apply_color_mode(input.get(), TAVISK_COLOR_MODE_UNCHANGED, &occupied), -1);
  EXPECT_EQ(occupied, input.get());
  EXPECT_EQ(out, nullptr);
}

TEST_F(ColorModeTest, UnchangedIsADeepCopyAlsoOfBitonalImages) {
  const ImagePtr bitonal(tavisk::createBitonalImage(20, 10));
  // A row of 20 one-bit pixels ends in the middle of a byte. The comparison below runs over the
  // full size, so the unused bits at the row ends must be copied as well.
  std::memset(bitonal->data, 0xA5, static_cast<size_t>(bitonal->size));
  tavisk_image* out = nullptr;
  ASSERT_EQ(tavisk_apply_color_mode(bitonal.get(), TAVISK_COLOR_MODE_UNCHANGED, &out), 0);
  const ImagePtr copy(out);
  EXPECT_EQ(copy->format, TAVISK_IMAGE_BITONAL);
  EXPECT_NE(copy->data, bitonal->data);
  EXPECT_EQ(std::memcmp(copy->data, bitonal->data, static_cast<size_t>(copy->size)), 0);
  // `copy` owns the first output now. With the old pointer still in place the next call would give
  // -1 for an occupied output, not the -401 for a bitonal input.
  out = nullptr;
  EXPECT_EQ(tavisk_apply_color_mode(bitonal.get(), TAVISK_COLOR_MODE_CLEAN_GRAY, &out), -401);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ColorModeTest, BlackWhiteNeedsNoModelAndGivesOnly0And255) {
  ImagePtr result;
  ASSERT_EQ(apply(stampedPage(), TAVISK_COLOR_MODE_BLACK_WHITE, result), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_GRAY8);
  const cv::Mat bw = tavisk::matOverImage(*result);
  // Counts the pixels that are neither 0 nor 255. The check after it asks for real black text,
  // since a blank white page would pass this one.
  EXPECT_EQ(cv::countNonZero((bw != 0) & (bw != 255)), 0);
  EXPECT_GT(cv::countNonZero(bw == 0), 500);
  EXPECT_TRUE(log_.has("image-effect: Document effect completed: mode=2 width=480 height=640"));
  EXPECT_TRUE(log_.has("algorithm=accepted-book-tone-standard-v1"));
}

TEST_F(ColorModeTest, CleanGrayOnSmallImagesNeedsNoModel) {
  ImagePtr result;
  // The smaller side decides: 31x500 is handled without a model although it is long, while 32x32
  // already needs one and gives -402.
  EXPECT_EQ(apply(cv::Mat(500, 31, CV_8UC3, cv::Scalar(200, 200, 200)), 1, result), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_GRAY8);
  EXPECT_TRUE(log_.has("algorithm=accepted-book-clean-gray-v1"));
  EXPECT_EQ(apply(cv::Mat(32, 32, CV_8UC3, cv::Scalar(200, 200, 200)), 1, result), -402);
  // The first call filled `result`, so null here shows that the failed call produced no image.
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(log_.has("Picture protection model unavailable: " + modelPath_));
}

TEST_F(ColorModeTest, StampsWithoutAModelAreUnavailable) {
  ImagePtr result;
  // Stamp mode has no such lower limit: even 8x8 pixels ask for the model.
  EXPECT_EQ(apply(cv::Mat(8, 8, CV_8UC3, cv::Scalar(200, 200, 200)), 3, result), -402);
  EXPECT_TRUE(log_.has("Seal model unavailable: " + modelPath_));
}

TEST_F(ColorModeTest, AnOverlongModelPathCountsAsMissing) {
  // The path has 4097 + 10 = 4107 characters. It must end as a missing model (-402), not as a
  // faulty one (-403).
  setenv("TAVISK_SEAL_MODEL", (std::string(4097, 'x') + "/seal.onnx").c_str(), 1);
  ImagePtr result;
  EXPECT_EQ(apply(cv::Mat(40, 40, CV_8UC3, cv::Scalar(200, 200, 200)), 3, result), -402);
}

// A model file that is there but breaks its contract is a failure of the call, not a missing
// model: -403 with the loader's text in the error line.
TEST_F(ColorModeTest, AFaultyModelFailsWithItsText) {
  // The process id in the name keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path longer =
      std::filesystem::temp_directory_path() /
      ("tavisk-colormode-" + std::to_string(::getpid()) + "-longer.onnx");
  std::filesystem::copy_file(testModel("seal_red"), longer,
                             std::filesystem::copy_options::overwrite_existing);
  // One extra byte changes the file size and leaves the rest intact, so the size check has to
  // catch it. The temporary stream closes at the end of this statement, before the model is
  // loaded.
  std::ofstream(longer, std::ios::app | std::ios::binary) << 'x';
  struct Case {
    std::string model;
    int mode;
    std::string text;
  };
  // The last case uses mode 1, which shows that clean grey loads the same kind of model. The
  // 200x260 page is large enough for that mode to need it.
  const Case cases[] = {
      {longer.string(), 3, "Incompatible seal detection model size"},
      {testModel("bad_scale_name"), 3, "Incompatible seal detector input names"},
      {testModel("bad_image_size"), 1, "Seal detector requires RGB 480x480 input"},
  };
  for (const Case& c : cases) {
    setenv("TAVISK_SEAL_MODEL", c.model.c_str(), 1);
    ImagePtr result;
    // The checks in this loop do not end the test on failure, so the temporary model is still
    // removed afterwards.
    EXPECT_EQ(apply(stampedPage(200, 260), c.mode, result), -403) << c.text;
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(log_.has("image-effect: Document effect failed: " + c.text)) << c.text;
  }
  std::filesystem::remove(longer);
}

TEST_F(ColorModeTest, ResultFormatsFollowTheMode) {
  const cv::Mat rgb = stampedPage(200, 260);
  ImagePtr result;
  // Black and white runs before a model is selected, as it needs none. The stamp mode further down
  // returns BGR even though the input is labelled RGB.
  ASSERT_EQ(apply(rgb, 2, result, TAVISK_IMAGE_RGB), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_GRAY8);
  useModel("seal_red");
  ASSERT_EQ(apply(rgb, 3, result, TAVISK_IMAGE_RGB), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_BGR);
  ASSERT_EQ(apply(rgb, 1, result, TAVISK_IMAGE_RGB), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_GRAY8);
}

TEST_F(ColorModeTest, StampStaysInColourOnABlackAndWhitePage) {
  useModel("seal_red");
  const cv::Mat page = stampedPage();
  ImagePtr result;
  ASSERT_EQ(apply(page, TAVISK_COLOR_MODE_BLACK_WHITE_STAMPS, result), 0);
  ASSERT_EQ(result->format, TAVISK_IMAGE_BGR);
  const cv::Mat out = tavisk::matOverImage(*result);
  // The ring's right edge is red, the text black, the paper white.
  const cv::Vec3b ring = out.at<cv::Vec3b>(page.rows / 2, page.cols * 2 / 3 + 70);
  // The sampled point is row 320, column 320 + 70 = 390, in the middle of the stroke. The limits
  // leave room for a shade that differs from the drawn (40, 40, 210).
  EXPECT_GT(ring[2], 150);
  EXPECT_LT(ring[1], 120);
  EXPECT_EQ(out.at<cv::Vec3b>(10, 10), cv::Vec3b(255, 255, 255));
  cv::Mat gray;
  cv::cvtColor(out.colRange(0, 150), gray, cv::COLOR_BGR2GRAY);
  EXPECT_GT(cv::countNonZero(gray == 0), 300);
  cv::Mat channels[3];
  cv::split(out.colRange(0, 150), channels);
  EXPECT_EQ(cv::countNonZero(channels[0] != channels[2]), 0);  // no colour on the text
  EXPECT_TRUE(log_.has("Semantic stamp detection: count="));
  EXPECT_TRUE(log_.has("context_views=1 inferred_views=1 ink_pruned_views=0"));
  EXPECT_FALSE(log_.has("count=0 "));
}

// The planes a thread keeps between pages never reach a result: each mode gives the same
// pixels again after the other modes ran on a page of another size, and a result stays as it
// was while later pages are processed.
TEST_F(ColorModeTest, ModesGiveTheSamePixelsAfterOtherPages) {
  useModel("seal_red");
  const cv::Mat page = stampedPage();
  const cv::Mat other = stampedPage(300, 200);
  // `first` keeps the result images alive and `kept` holds separate copies of their pixels. A
  // later page that wrote into an earlier result would make the two differ.
  ImagePtr first[3];
  cv::Mat kept[3];
  for (int mode = 1; mode <= 3; ++mode) {
    ASSERT_EQ(apply(page, mode, first[mode - 1]), 0);
    kept[mode - 1] = tavisk::matOverImage(*first[mode - 1]).clone();
  }
  for (int mode = 1; mode <= 3; ++mode) {
    ImagePtr between;
    // The smaller page goes through each of the three modes before the first repeat, so whatever
    // the thread keeps has been used at another size by then.
    ASSERT_EQ(apply(other, mode, between), 0);
  }
  for (int mode = 1; mode <= 3; ++mode) {
    ImagePtr again;
    ASSERT_EQ(apply(page, mode, again), 0);
    const cv::Mat repeated = tavisk::matOverImage(*again);
    const cv::Mat original = tavisk::matOverImage(*first[mode - 1]);
    // NORM_INF is the largest single difference, so 0 means that the pixels are identical.
    EXPECT_EQ(cv::norm(repeated, kept[mode - 1], cv::NORM_INF), 0) << "mode " << mode;
    EXPECT_EQ(cv::norm(original, kept[mode - 1], cv::NORM_INF), 0) << "mode " << mode;
  }
}

TEST_F(ColorModeTest, GreyPagesRunNoDetector) {
  useModel("seal_red");
  cv::Mat gray;
  cv::cvtColor(stampedPage(1000, 600), gray, cv::COLOR_BGR2GRAY);
  ImagePtr result;
  ASSERT_EQ(apply(gray, 3, result), 0);
  EXPECT_EQ(result->format, TAVISK_IMAGE_BGR);
  EXPECT_TRUE(log_.has("count=0 "));
  // This landscape page has three views, and all three are dropped before the model runs: 0
  // inferred + 3 pruned = 3. The result is still BGR, as the mode demands, though the input is
  // grey.
  EXPECT_TRUE(log_.has("context_views=3 inferred_views=0 ink_pruned_views=3"));
}

TEST_F(ColorModeTest, ACancelOnTheCallingThreadStopsTheMode) {
  useModel("seal_red");
  const uint8_t cancel = 1;
  // The flag is passed by address and is already set, so the call must stop without any help from
  // outside. The variable has to live until the control is cleared.
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  ImagePtr result;
  EXPECT_EQ(apply(stampedPage(), 3, result), -404);
  EXPECT_EQ(result, nullptr);
  qd_bookscan_clear_control();
}

TEST_F(ColorModeTest, ACancelDuringStampDetectionStopsTheMode) {
  useModel("seal_red");
  // One variable serves as the cancel flag and as the callback's user pointer: the stage report
  // sets the flag that the running call then reads.
  uint8_t cancel = 0;
  // A portrait page has one view, detected on the calling thread, which hears the stage report.
  qd_bookscan_set_control(
      &cancel, 0,
      [](const char* stage, void* user) {
        if (std::string(stage) == "book-stamp-detection") *static_cast<uint8_t*>(user) = 1;
      },
      &cancel);
  ImagePtr result;
  EXPECT_EQ(apply(stampedPage(), 3, result), -404);
  // Proves that the detection stage was reached; a stop at an earlier point would give the same
  // -404. The missing summary line shows that the detection step did not finish.
  EXPECT_EQ(cancel, 1);
  EXPECT_FALSE(log_.has("Semantic stamp detection"));
  qd_bookscan_clear_control();
}

TEST_F(ColorModeTest, ATimeLimitStopsTheMode) {
  useModel("seal_red");
  // The time limit passes while the page is cleaned, before the detector runs.
  qd_bookscan_set_control(nullptr, 1, nullptr, nullptr);
  ImagePtr result;
  EXPECT_EQ(apply(stampedPage(), 3, result), -404);
  qd_bookscan_clear_control();
}

TEST_F(ColorModeTest, PicturesKeepTheirGrey) {
  useModel("seal_pictures");
  cv::Mat page(400, 300, CV_8UC3, cv::Scalar(225, 225, 225));
  // A mid-grey photo in the upper left where the model reports a picture.
  cv::rectangle(page, {40, 60, 80, 120}, cv::Scalar(120, 120, 120), cv::FILLED);
  ImagePtr result;
  ASSERT_EQ(apply(page, 1, result), 0);
  const cv::Mat out = tavisk::matOverImage(*result);
  // Row 120, column 80 is the centre of the rectangle, which covers columns 40 to 119 and rows 60
  // to 179. The grey must come through as exactly 120, not be whitened like paper.
  EXPECT_EQ(out.at<uint8_t>(120, 80), 120);
  EXPECT_TRUE(log_.has("Semantic picture protection: count=2 "));
}

TEST(ToBgrMat, CompositesAlphaOverWhite) {
  cv::Mat bgra(1, 3, CV_8UC4);
  // Alpha 0 must give pure white whatever colour is stored, and alpha 255 must leave the colour as
  // it is.
  bgra.at<cv::Vec4b>(0, 0) = {10, 20, 30, 0};
  bgra.at<cv::Vec4b>(0, 1) = {0, 100, 200, 128};
  bgra.at<cv::Vec4b>(0, 2) = {1, 2, 3, 255};
  const ImagePtr image = imageOf(bgra);
  const cv::Mat page = tavisk::toBgrMat(*image);
  EXPECT_EQ(page.at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
  EXPECT_EQ(page.at<cv::Vec3b>(0, 1)[0], 127);
  // Adding 127 before dividing rounds to the nearest value: 12800 + 32385 + 127 = 45312, and 45312
  // / 255 gives 177. The blue channel is 0, so 32512 / 255 leaves 127 of the white.
  EXPECT_EQ(page.at<cv::Vec3b>(0, 1)[1], (128 * 100 + 255 * 127 + 127) / 255);
  EXPECT_EQ(page.at<cv::Vec3b>(0, 2), cv::Vec3b(1, 2, 3));
}

}  // namespace
