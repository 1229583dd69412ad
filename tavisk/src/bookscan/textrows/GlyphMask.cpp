/*
 * Finds dark marks on a BGR page with an Otsu threshold and 8-connected labelling, keeps those of
 * glyph-like size in a mask, and takes the median height from a stricter subset of them.
 */
#include "bookscan/textrows/GlyphMask.h"

#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {

cv::Mat labelGlyphLikeComponents(const cv::Mat& page, std::vector<double>& heights) {
  cv::Mat grey, ink, labels, stats, centroids;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  std::vector<uint8_t> glyphLike(static_cast<size_t>(std::max(count, 1)), 0);
  heights.clear();
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH);
    const int h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    const int a = stats.at<int>(i, cv::CC_STAT_AREA);
    if (a < 3 || a > 3000 || h < 3 || h > 60 || w > 80) continue;
    glyphLike[static_cast<size_t>(i)] = 1;
    // Stricter than the mask test: a 4 x 4 dot of area 16 stays in the mask but does not enter the
    // height sample.
    if (h >= 9 && h <= 45 && a >= 30) heights.push_back(h);
  }
  cv::Mat mask(page.size(), CV_8U);
  for (int y = 0; y < page.rows; ++y) {
    const int* label = labels.ptr<int>(y);
    uint8_t* out = mask.ptr<uint8_t>(y);
    // Label 0, the background, keeps flag 0 because the loop above starts at 1; the mask therefore
    // holds 0 and 1, not 255.
    for (int x = 0; x < page.cols; ++x) out[x] = glyphLike[static_cast<size_t>(label[x])];
  }
  return mask;
}

GlyphMask buildGlyphMask(const cv::Mat& page) {
  std::vector<double> heights;
  GlyphMask result;
  result.mask = labelGlyphLikeComponents(page, heights);
  result.medianGlyphHeight = percentile(heights, 0.5);
  return result;
}

}  // namespace quendal::bookscan
