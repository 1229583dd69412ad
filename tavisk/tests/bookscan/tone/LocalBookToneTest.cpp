/*
 * Renders synthetic grey pages to a tone page and a packed black-and-white page, then writes them
 * as PNG files. The in-memory tests draw a page, render it with a coverage plane and compare grey
 * pixels or single bits, where a set bit is white. The file tests pass such results to the writers
 * inside a folder of their own, then read the files back or check that a failed write left no
 * file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "Refusal.h"
#include "bookscan/tone/LocalBookTone.h"
#include "bookscan/tone/ToneOutputFiles.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;

// Gives the text of the std::runtime_error that the call throws, or an empty string when it
// returns, so a refusal that does not happen shows as a mismatch. Other exceptions pass through,
// std::invalid_argument among them, as it is a std::logic_error.
std::string runtimeRefusal(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// A fresh folder per test, removed afterwards.
class ToneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tavisk-tone-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run never reaches TearDown and process ids are reused, so leftovers are cleared
    // first.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<std::string> filesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, and the tests compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root;
};

cv::Mat textGray(int width, int height) {
  cv::Mat gray(height, width, CV_8UC1, cv::Scalar(232));
  // Height 700 gives 13 baselines, from 60 to 660, and height 120 gives one. Height 80 gives none,
  // as 60 < 60 fails, so the 100 x 80 pages are plain paper.
  for (int y = 60; y < height - 20; y += 50)
    cv::putText(gray, "page tone text", {20, y}, cv::FONT_HERSHEY_SIMPLEX, 1.0, cv::Scalar(40), 2);
  return gray;
}

cv::Mat fullCoverageSized(cv::Size size) { return cv::Mat(size, CV_8UC1, cv::Scalar(255)); }

TEST(LocalBookTone, ChecksScaleAndDimensions) {
  const cv::Mat gray = textGray(100, 80);
  struct Case {
    cv::Mat gray, coverage;
    int scale;
    const char* message;
  };
  // The 40000-column page holds 12,000,000 pixels and the 3001-column one 12,004,000, so the wide
  // page is refused at the smaller area. Scale 0 in the latter is valid, which leaves its
  // dimensions as the cause.
  const std::vector<Case> cases = {
      {gray, fullCoverageSized(gray.size()), 3, "Binary scale must be 2, 4 or 8"},
      {gray, fullCoverageSized(gray.size()), -2, "Binary scale must be 2, 4 or 8"},
      {cv::Mat(1, 100, CV_8UC1), cv::Mat(1, 100, CV_8UC1), 2,
       "Invalid reading gray or coverage dimensions"},
      {cv::Mat(300, 40000, CV_8UC1), cv::Mat(300, 40000, CV_8UC1), 2,
       "Invalid reading gray or coverage dimensions"},
      {cv::Mat(4000, 3001, CV_8UC1), cv::Mat(4000, 3001, CV_8UC1), 0,
       "Invalid reading gray or coverage dimensions"},
      {gray, fullCoverageSized({100, 79}), 2, "Invalid reading gray or coverage dimensions"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runtimeRefusal([&] { renderToneAndBilevel(c.gray, c.coverage, c.scale); }),
              c.message);
}

TEST(LocalBookTone, ScaleZeroGivesNoBilevelPage) {
  const cv::Mat gray = textGray(100, 80);
  const ToneAndBilevel result = renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 0);
  EXPECT_EQ(result.tone.size(), gray.size());
  EXPECT_TRUE(result.bilevel.empty());
}

TEST(LocalBookTone, OnlyCoverageOfAtLeast250Renders) {
  cv::Mat gray(40, 40, CV_8UC1, cv::Scalar(232));
  gray(cv::Rect(4, 18, 4, 4)).setTo(60);  // two dark dots, one in each half
  gray(cv::Rect(28, 18, 4, 4)).setTo(60);
  cv::Mat coverage(gray.size(), CV_8UC1, cv::Scalar(249));
  coverage.colRange(20, 40).setTo(250);
  const ToneAndBilevel result = renderToneAndBilevel(gray, coverage, 0);
  // at() takes the row first: (20, 5) lies in the left dot, which comes out white, and (20, 29) in
  // the right one, which stays dark.
  EXPECT_EQ(result.tone.at<uint8_t>(20, 5), 255);
  EXPECT_LT(result.tone.at<uint8_t>(20, 29), 100);
}

TEST(LocalBookTone, BilevelPageIsPackedAtTheScale) {
  const cv::Mat gray = textGray(1000, 700);
  const ToneAndBilevel result = renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 4);
  // Eight output pixels share a byte: 1000 x 4 = 4000 pixels make 500 columns, and 700 x 4 = 2800
  // rows.
  EXPECT_EQ(result.bilevel.rows, 2800);
  EXPECT_EQ(result.bilevel.cols, 500);
  // Text becomes black bits, paper white ones.
  const cv::Mat black = result.bilevel != 255;
  EXPECT_GT(cv::countNonZero(black), 1000);
  EXPECT_EQ(result.bilevel.at<uint8_t>(5, 5), 255);
}

TEST(LocalBookTone, PartialLastByteKeepsItsLowBitsZero) {
  // Three white pixels at scale 2 set six bits, 11111100 or 0xFC; the two unused bits stay 0
  // although 0 means black inside the page.
  const cv::Mat tone(4, 3, CV_8UC1, cv::Scalar(255));
  const cv::Mat bilevel = renderDitheredBilevel(tone, 2);  // 6 bits in one byte
  ASSERT_EQ(bilevel.cols, 1);
  for (int y = 0; y < bilevel.rows; ++y) EXPECT_EQ(bilevel.at<uint8_t>(y, 0), 0xFC);
}

// Share of black bits over the output block of a source rectangle.
double blackShare(const cv::Mat& bilevel, const cv::Rect& source, int scale) {
  int black = 0, total = 0;
  for (int y = source.y * scale; y < (source.y + source.height) * scale; ++y) {
    for (int x = source.x * scale; x < (source.x + source.width) * scale; ++x) {
      // Pixels are packed from the highest bit down, so x = 10 is bit 5 of byte 1, and a clear bit
      // counts as black. The source rectangle must lie inside the page and must not be empty, or
      // the share becomes 0 / 0.
      black += ((bilevel.at<uint8_t>(y, x >> 3) >> (7 - (x & 7))) & 1) == 0;
      ++total;
    }
  }
  return static_cast<double>(black) / total;
}

TEST(LocalBookTone, DitherScreensOnlyTheTonesNearInk) {
  cv::Mat tone(60, 90, CV_8UC1, cv::Scalar(255));
  tone(cv::Rect(0, 0, 30, 60)).setTo(180);  // grey next to ink
  tone.col(0).setTo(100);
  tone(cv::Rect(40, 0, 10, 60)).setTo(180);  // grey far from any ink
  tone(cv::Rect(60, 0, 30, 60)).setTo(230);
  tone.col(89).setTo(100);
  // At scale 4 the first sample, source column 1 over 40 rows, is 4 x 160 = 640 output pixels, so
  // 5/16 means exactly 200 black ones.
  const cv::Mat bilevel = renderDitheredBilevel(tone, 4);
  // Weight 75/255 falls under 5 of the 16 dither thresholds.
  EXPECT_DOUBLE_EQ(blackShare(bilevel, {1, 10, 1, 40}, 4), 5.0 / 16.0);
  // These columns have the same tone of 180 but lie at least 42 columns from the ink at columns 0
  // and 89.
  EXPECT_DOUBLE_EQ(blackShare(bilevel, {42, 10, 6, 40}, 4), 0.0);
  EXPECT_DOUBLE_EQ(blackShare(bilevel, {62, 10, 20, 40}, 4), 0.0);
}

TEST(LocalBookTone, ReplacementMaskTakesTheSecondPage) {
  const cv::Mat first = textGray(200, 120);
  cv::Mat second(first.size(), CV_8UC1, cv::Scalar(90));
  const cv::Mat coverage = fullCoverageSized(first.size());
  const ToneAndBilevel plain = renderToneAndBilevel(first, coverage, 2);
  const cv::Mat empty = cv::Mat::zeros(first.size(), CV_8UC1);
  const ToneAndBilevel same = renderLocalBookTone(first, second, coverage, empty, 2);
  EXPECT_EQ(cv::countNonZero(same.tone != plain.tone), 0);
  EXPECT_EQ(cv::countNonZero(same.bilevel != plain.bilevel), 0);

  cv::Mat mask = empty.clone();
  mask.at<uint8_t>(5, 9) = 255;  // paper in the first page, dark in the second
  const ToneAndBilevel replaced = renderLocalBookTone(first, second, coverage, mask, 2);
  const ToneAndBilevel other = renderToneAndBilevel(second, coverage, 2);
  EXPECT_EQ(replaced.tone.at<uint8_t>(5, 9), other.tone.at<uint8_t>(5, 9));
  cv::Mat changedTone = replaced.tone != plain.tone;
  // The masked pixel may differ, so it is cleared before counting; anything left would mean that
  // the replacement spread to other pixels.
  changedTone.at<uint8_t>(5, 9) = 0;
  EXPECT_EQ(cv::countNonZero(changedTone), 0);
  for (int y = 0; y < plain.bilevel.rows; ++y) {
    for (int x = 0; x < first.cols * 2; ++x) {
      const auto bit = [&](const cv::Mat& m) {
        return (m.at<uint8_t>(y, x >> 3) >> (7 - (x & 7))) & 1;
      };
      // At scale 2, source row 5 becomes output rows 10 and 11, and source column 9 becomes
      // columns 18 and 19; just these four bits come from the second page.
      const bool inBlock = (y == 10 || y == 11) && (x == 18 || x == 19);
      EXPECT_EQ(bit(replaced.bilevel), inBlock ? bit(other.bilevel) : bit(plain.bilevel))
          << y << "," << x;
    }
  }
}

TEST(LocalBookTone, RefusesMismatchedPlanes) {
  const cv::Mat first = textGray(100, 80);
  const cv::Mat coverage = fullCoverageSized(first.size());
  const cv::Mat mask = cv::Mat::zeros(first.size(), CV_8UC1);
  const std::vector<std::pair<cv::Mat, cv::Mat>> cases = {
      {cv::Mat(79, 100, CV_8UC1), mask},
      {first, cv::Mat::zeros(first.size(), CV_32F)},
      {cv::Mat(first.size(), CV_8UC3), mask},
  };
  for (const auto& [second, replacement] : cases) {
    EXPECT_EQ(tavisk::testing::refusal(
                  [&] { renderLocalBookTone(first, second, coverage, replacement, 2); }),
              "Invalid local book tone dimensions or type");
  }
}

// Bit depth and colour type from the PNG header.
std::pair<int, int> pngDepthAndColour(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the header's length, type, width and height at 4
  // bytes apiece, which puts the bit depth at offset 24 and the colour type at 25. The buffer
  // starts as zeros, so a missing file gives depth 0 and fails the comparison.
  std::vector<char> header(26);
  in.read(header.data(), 26);
  return {static_cast<uint8_t>(header[24]), static_cast<uint8_t>(header[25])};
}

TEST_F(ToneFilesTest, WritesTheToneAndTheOneBitPage) {
  const cv::Mat gray = textGray(1000, 700);
  const ToneAndBilevel outputs = renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 4);
  const fs::path folder = root / "enhanced";
  writeToneOutputs(outputs, folder, 4);
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"binary.png", "tone.png"}));
  const cv::Mat tone = cv::imread((folder / "tone.png").string(), cv::IMREAD_UNCHANGED);
  EXPECT_EQ(cv::countNonZero(tone != outputs.tone), 0);
  EXPECT_EQ(pngDepthAndColour(folder / "tone.png"), std::make_pair(8, 0));
  EXPECT_EQ(pngDepthAndColour(folder / "binary.png"), std::make_pair(1, 0));
  const cv::Mat binary = cv::imread((folder / "binary.png").string(), cv::IMREAD_GRAYSCALE);
  ASSERT_EQ(binary.size(), cv::Size(4000, 2800));
  // Two opposite corners and one point inside: x = 1234 is bit 5 of byte 154, and x = 3999 is the
  // lowest bit of byte 499.
  for (const cv::Point p : {cv::Point(0, 0), cv::Point(1234, 567), cv::Point(3999, 2799)}) {
    const bool white = (outputs.bilevel.at<uint8_t>(p.y, p.x >> 3) >> (7 - (p.x & 7))) & 1;
    EXPECT_EQ(binary.at<uint8_t>(p), white ? 255 : 0);
  }
  EXPECT_EQ(cv::countNonZero(binary == 0) > 1000, true);
}

TEST_F(ToneFilesTest, ScaleZeroWritesOnlyTheTone) {
  const cv::Mat gray = textGray(100, 80);
  writeToneOutputs(renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 0), root / "page", 0);
  EXPECT_EQ(filesIn(root / "page"), std::vector<std::string>{"tone.png"});
}

TEST_F(ToneFilesTest, RefusesAnExistingDirectory) {
  const cv::Mat gray = textGray(100, 80);
  const ToneAndBilevel outputs = renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 2);
  writeToneOutputs(outputs, root / "page", 2);
  EXPECT_EQ(runtimeRefusal([&] { writeToneOutputs(outputs, root / "page", 2); }),
            "Use a new output directory");
  try {
    writeToneOutputs(outputs, root / "missing" / "page", 2);
    ADD_FAILURE() << "a page folder under a missing folder was written";
  } catch (const fs::filesystem_error& error) {
    // The rest of the text depends on the standard library. The search matches create_directory
    // but not create_directories, so only the last level may be created.
    EXPECT_NE(std::string(error.what()).find("create_directory"), std::string::npos);
  }
}

TEST_F(ToneFilesTest, FailedEncodingLeavesNoFileBehind) {
  // libpng refuses a zero-width header.
  EXPECT_EQ(
      runtimeRefusal([&] { writeBilevelPng(root / "binary.png", cv::Mat(4, 1, CV_8UC1), 0); }),
      "Cannot encode 1-bit PNG");
  EXPECT_EQ(runtimeRefusal([&] { writeCleanGrayPng(root / "tone.png", cv::Mat()); }),
            "Cannot encode clean gray");
  EXPECT_TRUE(filesIn(root).empty());
}

TEST_F(ToneFilesTest, RefusesRowsTooShortForTheWidth) {
  // 17 pixels need three bytes a row and the matrix has two. runtimeRefusal would not catch this
  // exception type.
  EXPECT_THROW(writeBilevelPng(root / "binary.png", cv::Mat(4, 2, CV_8UC1), 17),
               std::invalid_argument);
  EXPECT_TRUE(filesIn(root).empty());
}

TEST_F(ToneFilesTest, FailedWriteLeavesNoFileBehind) {
  const cv::Mat gray = textGray(400, 300);
  const ToneAndBilevel outputs = renderToneAndBilevel(gray, fullCoverageSized(gray.size()), 8);
  std::string bilevelFailure, toneFailure;
  {
    const FileSizeLimit limit(200);  // every write of either page fails
    bilevelFailure = runtimeRefusal(
        [&] { writeBilevelPng(root / "binary.png", outputs.bilevel, gray.cols * 8); });
    toneFailure = runtimeRefusal([&] { writeCleanGrayPng(root / "tone.png", outputs.tone); });
  }
  // Output may be buffered, so the write error can surface while rows are encoded or only when the
  // file is finished; both texts count.
  EXPECT_TRUE(bilevelFailure == "Cannot encode 1-bit PNG" ||
              bilevelFailure == "Cannot finish 1-bit PNG")
      << bilevelFailure;
  EXPECT_EQ(toneFailure, "Cannot save clean gray");
  EXPECT_TRUE(filesIn(root).empty());
}

}  // namespace
}  // namespace quendal::bookscan
