/*
 * Checks decodeCornerHeatmaps against a slow reference decoder written out in the test. Synthetic
 * blobs are drawn into one float buffer holding four channels, and the function under test decodes
 * that buffer once per source size. The reference then decodes each channel alone, and the two
 * must agree on which channels have a corner and where it lies. A second test feeds maps too weak
 * to hold a corner.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "imageops/HeatmapDecoding.h"

namespace {

using namespace tavisk;

// The decoding done the plain way: the whole map resized to the source, masked, Otsu over the
// whole mask, the largest external contour.
std::optional<cv::Point2f> plainCentre(const cv::Mat& map, cv::Size source) {
  cv::Mat resized;
  cv::resize(map, resized, source, 0, 0, cv::INTER_LINEAR);
  cv::Mat mask(source, CV_8U);
  for (int y = 0; y < source.height; ++y) {
    const float* in = resized.ptr<float>(y);
    uint8_t* out = mask.ptr<uint8_t>(y);
    for (int x = 0; x < source.width; ++x) {
      // Values under 0.3 become 0 and the rest are truncated, so 0.5 gives 127 and the smallest
      // value kept lands at 76.
      out[x] = in[x] < 0.3f ? 0 : static_cast<uint8_t>(in[x] * 255.0f);
    }
  }
  // With THRESH_OTSU the 0 passed as threshold is ignored. The level comes from the histogram of
  // the whole mask, zeros included, so the size of the background counts.
  cv::threshold(mask, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::optional<cv::Moments> best;
  int count = 0;
  for (const auto& contour : contours) {
    // One or two points enclose no area.
    if (contour.size() < 3) continue;
    const cv::Moments m = cv::moments(contour);
    if (!best || m.m00 > best->m00) {
      best = m;
      // A larger contour restarts the count, so areas 12, 12, 20 end with a count of 1, while 20,
      // 20 ends with 2 and yields no centre.
      count = 1;
    } else if (m.m00 == best->m00) {
      ++count;
    }
  }
  if (!best || count != 1) return std::nullopt;
  // The small term keeps the division defined when a contour of three or more points has zero
  // area.
  return cv::Point2f(static_cast<float>(best->m10 / (best->m00 + 1e-5)),
                     static_cast<float>(best->m01 / (best->m00 + 1e-5)));
}

TEST(HeatmapDecoding, WindowedDecodingMatchesTheWholeFrameResize) {
  cv::RNG random(7);
  for (const cv::Size source : {cv::Size(640, 480), cv::Size(1001, 333), cv::Size(2400, 1800)}) {
    std::vector<float> maps(4 * kHeatmapSide * kHeatmapSide, 0.0f);
    std::vector<cv::Mat> channels;
    for (int k = 0; k < 4; ++k) {
      // The Mat is only a header over the buffer, so drawing and blurring write straight into
      // maps. The vector must not be resized while the headers are in use.
      cv::Mat channel(kHeatmapSide, kHeatmapSide, CV_32F,
                      maps.data() + k * kHeatmapSide * kHeatmapSide);
      // A main blob, a weaker one, and for channel 3 a blob on the map's edge.
      cv::circle(channel, {random.uniform(8, 120), random.uniform(8, 120)}, 4, 1.0, -1);
      cv::circle(channel, {random.uniform(8, 120), random.uniform(8, 120)}, 2, 0.6, -1);
      if (k == 3) cv::circle(channel, {127, 60}, 5, 0.9, -1);
      cv::GaussianBlur(channel, channel, {7, 7}, 1.5);
      channels.push_back(channel);
    }
    DocumentCornerAttempt attempt;
    decodeCornerHeatmaps(maps.data(), source, attempt);
    for (int k = 0; k < 4; ++k) {
      const std::optional<cv::Point2f> plain = plainCentre(channels[k], source);
      // Bit k set means channel k gave no corner. Both decoders must agree on this before their
      // positions can be compared.
      ASSERT_EQ(plain.has_value(), (attempt.missingChannels & (1u << k)) == 0) << k;
      if (!plain) continue;
      EXPECT_NEAR(attempt.heatmapCorners[k].x, plain->x, 0.05) << source << " channel " << k;
      EXPECT_NEAR(attempt.heatmapCorners[k].y, plain->y, 0.05) << source << " channel " << k;
    }
  }
}

TEST(HeatmapDecoding, EmptyChannelIsMissing) {
  std::vector<float> maps(4 * kHeatmapSide * kHeatmapSide, 0.1f);
  DocumentCornerAttempt attempt;
  decodeCornerHeatmaps(maps.data(), {300, 200}, attempt);
  // A flat 0.1 leaves all four channels without a corner, so bits 0 to 3 are set: 1 + 2 + 4 + 8 =
  // 15. The peak is still reported for a missing channel.
  EXPECT_EQ(attempt.missingChannels, 15u);
  EXPECT_FLOAT_EQ(attempt.peaks[2], 0.1f);
}

}  // namespace
