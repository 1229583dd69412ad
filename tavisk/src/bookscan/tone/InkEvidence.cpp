/*
 * Measures character height, stroke width and paper brightness on a copy of the page with its
 * longer side at most 1400 pixels, then applies the paper level to the full-size grey. Each step
 * feeds the next: a coverage-weighted blur gives the background, pixels well below it form the
 * dark mask, the mask yields the text heights, and the page height caps the stroke width and sets
 * the tile size for the paper level. Heights and widths are divided by the scale, so the record
 * holds them in full-size pixels.
 */
#include "bookscan/tone/InkEvidence.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan {
namespace {

constexpr int kReducedSide = 1400;
constexpr int kCellSide = 128;
// Also the level given to all tiles when none has enough paper, which makes the gain in
// measureInkEvidence 1.
constexpr float kPaperTarget = 245.0f;

inline double nearestEven(double value) { return std::nearbyint(value); }

// A page that is already grey comes back as a header on the same pixels, so evidence.gray then
// shares the caller's buffer.
cv::Mat grayOf(const cv::Mat& page) {
  if (page.depth() == CV_8U) {
    if (page.channels() == 1) return page;
    cv::Mat gray;
    if (page.channels() == 3) {
      cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
      return gray;
    }
    if (page.channels() == 4) {
      cv::cvtColor(page, gray, cv::COLOR_BGRA2GRAY);
      return gray;
    }
  }
  throw std::invalid_argument("Book binarization requires 8-bit gray, BGR or BGRA input");
}

struct TextHeights {
  std::vector<float> global;
  std::vector<std::vector<float>> cells;  // row-major, cellsY x cellsX
};

// Heights of the text-like components of the dilated dark-candidate mask, in full-size pixels.
TextHeights textHeights(const cv::Mat& dark, double expected, double scale, int cellsX,
                        int cellsY) {
  // A box wider than high joins neighbouring letters more readily than neighbouring lines. With
  // expected 28 and scale 0.5 the half sizes are 3 and 2, a box of 7 x 5.
  const int halfWidth = std::max(1, static_cast<int>(nearestEven(expected * scale * 0.22)));
  const int halfHeight = std::max(1, static_cast<int>(nearestEven(expected * scale * 0.13)));
  const int dilationHeight = 2 * halfHeight + 1;
  cv::Mat dilated;
  cv::dilate(dark, dilated,
             cv::getStructuringElement(cv::MORPH_RECT, {2 * halfWidth + 1, dilationHeight}));
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(dilated, labels, stats, centroids, 8, CV_32S);
  TextHeights heights;
  heights.cells.resize(static_cast<size_t>(cellsX) * cellsY);
  for (int label = 1; label < count; ++label) {
    const int h = stats.at<int>(label, cv::CC_STAT_HEIGHT) - (dilationHeight - 1);
    const int width = stats.at<int>(label, cv::CC_STAT_WIDTH);
    // The limits are in reduced pixels: at h = 20, widths from 9 to 700 pass, which drops specks,
    // thin upright bars and long rules. The width still includes the dilation; h does not.
    if (h < 5 || h > 100 || width < 0.45 * h || width > 35.0 * h) continue;
    const float fullHeight = static_cast<float>(h / scale);
    const int cx = static_cast<int>(centroids.at<double>(label, 0));
    const int cy = static_cast<int>(centroids.at<double>(label, 1));
    // The cell is found by proportion, not by dividing by 128, and CellHeightLookup must use the
    // same proportion. With 1400 columns and 11 cells, cx = 467 falls in cell 3.
    const int column = std::clamp(cx * cellsX / dark.cols, 0, cellsX - 1);
    const int row = std::clamp(cy * cellsY / dark.rows, 0, cellsY - 1);
    heights.global.push_back(fullHeight);
    heights.cells[static_cast<size_t>(row) * cellsX + column].push_back(fullHeight);
  }
  return heights;
}

cv::Mat cellHeights(const TextHeights& heights, int cellsX, int cellsY, float pageHeight) {
  cv::Mat cells(cellsY, cellsX, CV_32F, cv::Scalar(pageHeight));
  for (int row = 0; row < cellsY; ++row) {
    for (int column = 0; column < cellsX; ++column) {
      std::vector<float> joined;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int r = row + dy;
          const int c = column + dx;
          if (r < 0 || c < 0 || r >= cellsY || c >= cellsX) continue;
          const auto& list = heights.cells[static_cast<size_t>(r) * cellsX + c];
          joined.insert(joined.end(), list.begin(), list.end());
        }
      }
      if (joined.size() < 3) continue;
      // The limits keep a few odd heights from pulling a cell far from the page: at pageHeight 30
      // the result stays within 15 to 54. Cells with fewer than three heights around them keep
      // pageHeight itself.
      cells.at<float>(row, column) = std::clamp(nthPercentile(std::move(joined), 0.75f, pageHeight),
                                                0.5f * pageHeight, 1.8f * pageHeight);
    }
  }
  return cells;
}

// Works from the distance of each dark pixel to the nearest non-dark one: the upper quartile p
// lies towards the middle of a stroke, so about 2p is its width. p = 2 at scale 0.5 gives (4 -
// 0.9) / 0.5 = 6.2, which a page height of 30 caps at 5.4. Without dark pixels p is 1.
float strokeWidthOf(const cv::Mat& dark, double scale, float pageHeight) {
  cv::Mat distance;
  cv::distanceTransform(dark, distance, cv::DIST_L2, 3, CV_32F);
  std::vector<float> values;
  for (int y = 0; y < dark.rows; ++y) {
    const uint8_t* d = dark.ptr<uint8_t>(y);
    const float* v = distance.ptr<float>(y);
    for (int x = 0; x < dark.cols; ++x)
      if (d[x] != 0) values.push_back(v[x]);
  }
  const float p = nthPercentile(std::move(values), 0.75f, 1.0f);
  const float width = static_cast<float>((2.0 * p - 0.9) / scale);
  const float upper = std::max(1.0f, 0.18f * pageHeight);
  return width > upper ? upper : std::max(width, 1.0f);
}

// Paper level per tile (80th percentile of the tile's paper pixels); tiles without enough paper
// take the level of the nearest known tile in breadth-first order.
cv::Mat tileLevels(const cv::Mat& gray, const cv::Mat& coverage, const cv::Mat& background,
                   int tile) {
  const int tilesX = (gray.cols + tile - 1) / tile;
  const int tilesY = (gray.rows + tile - 1) / tile;
  cv::Mat levels(tilesY, tilesX, CV_32F, cv::Scalar(0));
  std::vector<uint8_t> known(static_cast<size_t>(tilesX) * tilesY, 0);
  std::deque<int> queue;
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      int histogram[256] = {};
      int count = 0;
      for (int y = ty * tile; y < std::min((ty + 1) * tile, gray.rows); ++y) {
        const uint8_t* g = gray.ptr<uint8_t>(y);
        const float* c = coverage.ptr<float>(y);
        const float* b = background.ptr<float>(y);
        for (int x = tx * tile; x < std::min((tx + 1) * tile, gray.cols); ++x) {
          // Paper lies less than 8 below the background, while the dark mask needs at least 16.
          // Pixels in between count as neither, so soft stroke edges do not lower the level.
          if (c[x] >= 0.9f && b[x] - g[x] < 8.0f) {
            ++histogram[g[x]];
            ++count;
          }
        }
      }
      if (count < 8) continue;
      // The level is the first grey whose running count reaches the target: of 8 pixels, ceil(6.4)
      // = 7 makes it the seventh darkest.
      const int target = static_cast<int>(std::ceil(0.8 * count));
      int running = 0;
      int level = 0;
      for (; level < 255; ++level) {
        running += histogram[level];
        if (running >= target) break;
      }
      levels.at<float>(ty, tx) = static_cast<float>(level);
      const int index = ty * tilesX + tx;
      known[index] = 1;
      queue.push_back(index);
    }
  }
  if (queue.empty()) {
    levels.setTo(kPaperTarget);
    return levels;
  }
  while (!queue.empty()) {
    const int index = queue.front();
    queue.pop_front();
    const int tx = index % tilesX;
    const int ty = index / tilesX;
    const float level = levels.at<float>(ty, tx);
    const int neighbours[4][2] = {{tx + 1, ty}, {tx - 1, ty}, {tx, ty + 1}, {tx, ty - 1}};
    for (const auto& [nx, ny] : neighbours) {
      if (nx < 0 || ny < 0 || nx >= tilesX || ny >= tilesY) continue;
      const int next = ny * tilesX + nx;
      if (known[next]) continue;
      // Marked when queued, not when taken out, so a tile enters the queue once and keeps the
      // level that reached it first.
      known[next] = 1;
      levels.at<float>(ny, nx) = level;
      queue.push_back(next);
    }
  }
  return levels;
}

}  // namespace

void reportInkEvidence(const InkEvidence& evidence, BookBinarizationResult& result) {
  result.normalizedGray = evidence.normalizedGray;
  result.characterHeight = evidence.characterHeight;
  result.strokeWidth = evidence.strokeWidth;
  result.scaleConfidence = evidence.scaleConfidence;
}

cv::Mat checkBookCoverage(const cv::Mat& coverage, cv::Size size) {
  if (coverage.empty()) {
    // Filled in bands: the first touch of a large plane's pages is its main cost.
    cv::Mat whole = finishing::finishingPlane(size, CV_32F);
    finishing::forEachRowBand(size.height,
                              [&](int begin, int end) { whole.rowRange(begin, end).setTo(1.0f); });
    return whole;
  }
  cv::Mat result;
  if (coverage.size() == size && coverage.type() == CV_8UC1) {
    coverage.convertTo(result, CV_32F, 1.0 / 255.0);
  } else if (coverage.size() == size && coverage.type() == CV_32FC1) {
    // Cloned because the loop below writes into the plane and would otherwise change the caller's
    // coverage.
    result = coverage.clone();
  } else {
    throw std::invalid_argument("Book coverage must be same-sized CV_8U or CV_32F");
  }
  finishing::forEachRowBand(result.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      float* c = result.ptr<float>(y);
      for (int x = 0; x < result.cols; ++x) {
        // Values a rounding error above 1 pass and are then cut to exactly 1, the value
        // isWholeWeight compares with.
        if (!(std::isfinite(c[x]) && c[x] >= 0.0f && c[x] < 1.000001f))
          throw std::invalid_argument("Book coverage must be finite and within [0,1]");
        c[x] = std::min(c[x], 1.0f);
      }
    }
  });
  return result;
}

cv::Mat weightedSource(const cv::Mat& source, const cv::Mat& weight) {
  cv::Mat product = finishing::finishingPlane(source.size(), CV_32F);
  finishing::forEachRowBand(source.rows, [&](int begin, int end) {
    cv::Mat band = product.rowRange(begin, end);
    source.rowRange(begin, end).convertTo(band, CV_32F);
    cv::multiply(band, weight.rowRange(begin, end), band);
  });
  return product;
}

// The comparison is exact: one pixel below 1 is enough to require the second blur and the
// division.
bool isWholeWeight(const cv::Mat& weight) {
  double low = 0;
  cv::minMaxLoc(weight, &low);
  return low == 1.0;
}

// k must be odd. out must already be allocated, since only a view of it is written, and must be
// another plane than product: the blur reads product rows beyond its own region while other bands
// are being written.
void coverageWeightedBlurRegion(const cv::Mat& product, const cv::Mat& weight, int k,
                                const cv::Rect& region, bool wholeWeight, cv::Mat& out) {
  const double sigma = 0.3 * ((k - 1) * 0.5 - 1) + 0.8;
  // Views of the whole planes: the blur reads the true neighbours around the region and writes
  // its part of out.
  cv::Mat blurred = out(region);
  cv::GaussianBlur(product(region), blurred, {k, k}, sigma, sigma, cv::BORDER_REFLECT);
  // A weight of 1 everywhere blurs to 1 (up to the kernel's float rounding): no second blur.
  if (wholeWeight) return;
  cv::Mat blurredWeight;
  cv::GaussianBlur(weight(region), blurredWeight, {k, k}, sigma, sigma, cv::BORDER_REFLECT);
  for (int y = 0; y < region.height; ++y) {
    const float* w = blurredWeight.ptr<float>(y);
    float* o = blurred.ptr<float>(y);
    // Where no weight reaches the kernel both blurs are 0, and the floor turns 0 / 0 into 0.
    for (int x = 0; x < region.width; ++x) o[x] = o[x] / std::max(w[x], 0.00001f);
  }
}

cv::Mat coverageWeightedBlur(const cv::Mat& source, const cv::Mat& weight, int k) {
  const cv::Mat product = weightedSource(source, weight);
  const bool whole = isWholeWeight(weight);
  cv::Mat out = finishing::finishingPlane(source.size(), CV_32F);
  finishing::forEachRowBand(source.rows, [&](int begin, int end) {
    coverageWeightedBlurRegion(product, weight, k, {0, begin, source.cols, end - begin}, whole,
                               out);
  });
  return out;
}

float nthPercentile(std::vector<float> values, float q, float fallback) {
  if (values.empty()) return fallback;
  q = std::clamp(q, 0.0f, 1.0f);
  // For five values and q = 0.75, floor(4 * 0.75) = 3 picks the fourth smallest. nth_element
  // reorders the list, which is why it is taken by value.
  const auto index = static_cast<size_t>(std::floor(static_cast<float>(values.size() - 1) * q));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                   values.end());
  return values[index];
}

// Works out the cell of each column and row once, so at() needs only table reads. The stored map
// shares its pixels with the Mat passed in.
CellHeightLookup::CellHeightLookup(const cv::Mat& cellCharacterHeight, cv::Size pageSize)
    : cells(cellCharacterHeight), columnCell(pageSize.width), rowCell(pageSize.height) {
  const int columns = cells.cols;
  const int rows = cells.rows;
  // The product is formed in 64 bits so that it cannot overflow. x = 1000 on a page 3000 wide with
  // 11 cells gives 11000 / 3000 = 3.
  for (int x = 0; x < pageSize.width; ++x)
    columnCell[x] =
        std::min(static_cast<int>(static_cast<int64_t>(x) * columns / pageSize.width), columns - 1);
  for (int y = 0; y < pageSize.height; ++y)
    rowCell[y] =
        std::min(static_cast<int>(static_cast<int64_t>(y) * rows / pageSize.height), rows - 1);
}

InkEvidence measureInkEvidence(const cv::Mat& page, const cv::Mat& coverage) {
  InkEvidence evidence;
  if (page.empty()) return evidence;
  evidence.gray = grayOf(page);
  evidence.coverage = checkBookCoverage(coverage, page.size());

  // Capped at 1, so small pages are measured at their own size. A 2800 x 2000 page gets 0.5 and
  // becomes 1400 x 1000.
  const double scale =
      std::min(1.0, static_cast<double>(kReducedSide) / std::max(page.cols, page.rows));
  const cv::Size reducedSize(std::max(1, static_cast<int>(nearestEven(page.cols * scale))),
                             std::max(1, static_cast<int>(nearestEven(page.rows * scale))));
  cv::Mat gray = evidence.gray;
  cv::Mat cover = evidence.coverage;
  // At equal size gray and cover stay views of the evidence planes and are only read. Otherwise
  // resize allocates new planes for them and leaves the full-size ones untouched.
  if (reducedSize != page.size()) {
    cv::resize(evidence.gray, gray, reducedSize, 0, 0, cv::INTER_AREA);
    cv::resize(evidence.coverage, cover, reducedSize, 0, 0, cv::INTER_AREA);
  }

  // A first guess of the character height in full-size pixels, before anything is measured: 2000
  // on the shorter side gives 28.
  const double expected = std::clamp(std::min(page.cols, page.rows) * 0.014, 9.0, 44.0);
  // The kernel side has to be odd, hence the | 1: 28 * 0.5 * 1.7 = 23.8 rounds to 24 and becomes
  // 25.
  const int k = std::max(
      3, static_cast<int>(nearestEven(std::clamp(expected * scale * 1.7, 15.0, 45.0))) | 1);
  const cv::Mat background = coverageWeightedBlur(gray, cover, k);

  cv::Mat dark(gray.size(), CV_8UC1);
  for (int y = 0; y < gray.rows; ++y) {
    const uint8_t* g = gray.ptr<uint8_t>(y);
    const float* c = cover.ptr<float>(y);
    const float* b = background.ptr<float>(y);
    uint8_t* d = dark.ptr<uint8_t>(y);
    for (int x = 0; x < gray.cols; ++x) d[x] = c[x] >= 0.9f && b[x] - g[x] >= 16.0f ? 255 : 0;
  }

  const int cellsX = std::max(1, (gray.cols + kCellSide - 1) / kCellSide);
  const int cellsY = std::max(1, (gray.rows + kCellSide - 1) / kCellSide);
  TextHeights heights = textHeights(dark, expected, scale, cellsX, cellsY);
  evidence.scaleConfidence = std::min(1.0f, static_cast<float>(heights.global.size()) / 24.0f);
  const float pageHeight =
      std::clamp(nthPercentile(heights.global, 0.75f, static_cast<float>(expected)), 6.0f, 150.0f);
  evidence.characterHeight = pageHeight;
  evidence.cellCharacterHeight = cellHeights(heights, cellsX, cellsY, pageHeight);
  evidence.strokeWidth = strokeWidthOf(dark, scale, pageHeight);

  // In reduced pixels, like the planes it divides: a height of 30 at scale 0.5 gives 22.5, which
  // rounds to the even 22.
  const int tile = std::clamp(static_cast<int>(nearestEven(pageHeight * scale * 1.5)), 18, 64);
  cv::Mat levels = tileLevels(gray, cover, background, tile);
  cv::GaussianBlur(levels, levels, {3, 3}, 0.7, 0.7, cv::BORDER_REPLICATE);
  cv::Mat level = finishing::finishingPlane(page.size(), CV_32F);
  cv::resize(levels, level, page.size(), 0, 0, cv::INTER_LINEAR);
  evidence.paperLevel = finishing::finishingPlane(page.size(), CV_8U);
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    cv::Mat band = evidence.paperLevel.rowRange(begin, end);
    level.rowRange(begin, end).convertTo(band, CV_8U);
  });

  evidence.normalizedGray = finishing::finishingPlane(page.size(), CV_8UC1);
  finishing::forEachRowBand(page.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* g = evidence.gray.ptr<uint8_t>(y);
      const float* c = evidence.coverage.ptr<float>(y);
      const float* l = level.ptr<float>(y);
      uint8_t* out = evidence.normalizedGray.ptr<uint8_t>(y);
      for (int x = 0; x < page.cols; ++x) {
        // Level 200 gives 1.225, so paper at 200 reaches 245 and ink at 40 becomes 49. Level 120
        // would need 2.04 but stops at 1.5, which leaves its paper at 180.
        const float gain = std::clamp(kPaperTarget / std::max(l[x], 1.0f), 0.8f, 1.5f);
        out[x] = c[x] > 0.0f ? cv::saturate_cast<uint8_t>(g[x] * gain) : uint8_t{255};
      }
    }
  });
  return evidence;
}

}  // namespace quendal::bookscan
