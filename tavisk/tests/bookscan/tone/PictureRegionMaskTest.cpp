/*
 * Checks how four-cornered picture regions become an 8-bit mask, 255 inside and 0 elsewhere. One
 * group of tests fills masks and counts or probes pixels, including a mask reused from another
 * page; the other feeds regions at the edge of what is accepted and compares the refusal texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bookscan/tone/PictureRegionMask.h"

namespace quendal::bookscan {
namespace {

// Corners run from the top left through the top right. w and h are distances between corners, so a
// filled rectangle covers w + 1 by h + 1 pixels.
PictureRegion rect(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::string maskRefusal(cv::Size size, const PictureRegions& regions) {
  try {
    pictureRegionMask(size, regions);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

TEST(PictureRegionMask, FillsRegionsAndLeavesTheRestZero) {
  // The first region spans columns 2 to 12 and rows 3 to 11, the second columns 8 to 28 and rows 6
  // to 26; they share columns 8 to 12 and rows 6 to 11.
  const cv::Mat mask = pictureRegionMask({40, 30}, {rect(2, 3, 10, 8), rect(8, 6, 20, 20)});
  ASSERT_EQ(mask.type(), CV_8UC1);
  ASSERT_EQ(mask.size(), cv::Size(40, 30));
  EXPECT_EQ(mask.at<uint8_t>(3, 2), 255);
  EXPECT_EQ(mask.at<uint8_t>(11, 12), 255);
  EXPECT_EQ(mask.at<uint8_t>(26, 28), 255);
  EXPECT_EQ(mask.at<uint8_t>(0, 0), 0);
  EXPECT_EQ(mask.at<uint8_t>(29, 39), 0);
  // Edges are inclusive: 11 x 9 and 21 x 21 pixels overlapping in 5 x 6.
  EXPECT_EQ(cv::countNonZero(mask), 11 * 9 + 21 * 21 - 5 * 6);
  EXPECT_EQ(cv::countNonZero(pictureRegionMask({2, 2}, {})), 0);
}

// A mask kept from an earlier page, of this size or another, holds this page's regions only.
TEST(PictureRegionMask, AReusedMaskKeepsNothingOfTheLastPage) {
  const cv::Mat expected = pictureRegionMask({40, 30}, {rect(2, 3, 10, 8)});
  for (const cv::Size last : {cv::Size(40, 30), cv::Size(17, 50)}) {
    // The old mask is filled with 255, so a pixel that is not cleared shows up in the comparison.
    cv::Mat mask(last, CV_8UC1, cv::Scalar(255));
    pictureRegionMask({40, 30}, {rect(2, 3, 10, 8)}, mask);
    EXPECT_EQ(cv::countNonZero(mask != expected), 0) << last;
  }
}

TEST(PictureRegionMask, Refusals) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string size = "Invalid picture region dimensions or count";
  const std::string corners = "Picture region requires four corners";
  const std::string outside = "Picture region is outside the source image";
  const std::string folded = "Picture region is folded or too small";
  struct Case {
    const char* name;
    cv::Size size;
    PictureRegions regions;
    std::string expected;
  };
  // Corners may reach size - 1, here 99, so 99.5 is already outside. NaN compares false with any
  // limit, so a check that only looks for values beyond the limits would let it through. The 4 by
  // 4 square has area 16 and passes, while 3 by 5 has 15 and is refused. Corners such as 10.4 and
  // 10.2 round to the same pixel as 10.
  const Case cases[] = {
      {"2x2 source", {2, 2}, {}, ""},
      {"1x2 source", {1, 2}, {}, size},
      {"2x1 source", {2, 1}, {}, size},
      {"64 regions", {100, 100}, PictureRegions(64, rect(10, 10, 4, 4)), ""},
      {"65 regions", {100, 100}, PictureRegions(65, rect(10, 10, 4, 4)), size},
      {"three corners", {100, 100}, {{{1, 1}, {20, 1}, {20, 20}}}, corners},
      {"corner at the last pixel", {100, 100}, {rect(90, 90, 9, 9)}, ""},
      {"corner half a pixel beyond",
       {100, 100},
       {{{90, 90}, {99.5f, 90}, {99, 99}, {90, 99}}},
       outside},
      {"negative corner", {100, 100}, {rect(-0.1f, 5, 10, 10)}, outside},
      {"NaN corner", {100, 100}, {{{nan, 5}, {20, 5}, {20, 20}, {5, 20}}}, outside},
      {"4 by 4 square", {100, 100}, {rect(10, 10, 4, 4)}, ""},
      {"3 by 5 rectangle", {100, 100}, {rect(10, 10, 3, 5)}, folded},
      {"self-crossing order", {100, 100}, {{{10, 10}, {30, 30}, {30, 10}, {10, 30}}}, folded},
      {"corners rounding together",
       {100, 100},
       {{{10, 10}, {10.4f, 10.2f}, {10, 30}, {9.6f, 10}}},
       folded},
      {"two corners rounding to one pixel",
       {100, 100},
       {{{10, 10}, {10.3f, 10.2f}, {30, 10}, {10, 30}}},
       folded},
      {"a corner on the line of its neighbours",
       {100, 100},
       {{{10, 10}, {20, 10}, {30, 10}, {20, 30}}},
       folded},
      {"ties round to even",
       {100, 100},
       {{{10.5f, 10}, {14.5f, 10}, {14.5f, 14}, {10.5f, 14}}},
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(maskRefusal(c.size, c.regions), c.expected) << c.name;
}

TEST(PictureRegionMask, HalvesRoundToEven) {
  // 10.5 -> 10 and 14.5 -> 14: columns 10 .. 14.
  const cv::Mat mask =
      pictureRegionMask({30, 30}, {{{10.5f, 10}, {14.5f, 10}, {14.5f, 14}, {10.5f, 14}}});
  // Rounding halves up would give columns 11 to 15 instead, so the probes at 10 and 15 tell the
  // two rules apart.
  EXPECT_EQ(mask.at<uint8_t>(12, 10), 255);
  EXPECT_EQ(mask.at<uint8_t>(12, 14), 255);
  EXPECT_EQ(mask.at<uint8_t>(12, 15), 0);
  EXPECT_EQ(mask.at<uint8_t>(12, 9), 0);
}

}  // namespace
}  // namespace quendal::bookscan
