/*
 * Finds the dark strip along each side of a page and overpaints it with a paper colour measured
 * nearby. For each side in turn, repairSide walks the lines through a SideReader: isWideBand votes
 * for refusal, measureBand records a width and colour per line, and paint writes them. Analysis
 * reads the input while painting goes to a clone, so one side's paint never alters the
 * measurements of the next. The corners come last because fillCorner needs the stored bands of
 * both adjoining sides.
 */
#include "imageops/CropEdgeRepair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "core/ImageMat.h"

namespace tavisk {
namespace {

enum class Side { Left, Right, Top, Bottom };

using Colour = std::array<double, 3>;

// Width alone decides whether a band exists: measureBand can return a filled colour with width 0
// when a later test fails. Colour entries follow the image's channel order, unused ones staying 0.
struct LineBand {
  int width = 0;  // 0: no band
  Colour colour{};
};

struct SideRepair {
  bool painted = false;
  std::vector<LineBand> lines;
};

// Reads the page along one side: line i, depth d from that side's edge inwards.
class SideReader {
 public:
  SideReader(const cv::Mat& image, const cv::Mat& grey, Side side)
      : image(image), greyImage(grey), side(side) {}

  int lineCount() const { return vertical() ? image.rows : image.cols; }

  cv::Point at(int line, int depth) const {
    switch (side) {
      case Side::Left:
        return {depth, line};
      case Side::Right:
        return {image.cols - 1 - depth, line};
      case Side::Top:
        return {line, depth};
      case Side::Bottom:
      default:
        return {line, image.rows - 1 - depth};
    }
  }

  int grey(int line, int depth) const { return greyImage.at<uint8_t>(at(line, depth)); }

  bool coloured(int line, int depth) const { return isColoured(image, at(line, depth)); }

  uint8_t channel(int line, int depth, int c) const {
    const cv::Point p = at(line, depth);
    return image.ptr<uint8_t>(p.y)[p.x * image.channels() + c];
  }

  // Tests the spread of the first three channels: 40, 60, 91 is coloured with a spread of 51.
  // One-channel pages have no coloured pixels.
  static bool isColoured(const cv::Mat& image, cv::Point p) {
    if (image.channels() < 3) return false;
    const uint8_t* px = image.ptr<uint8_t>(p.y) + p.x * image.channels();
    const int high = std::max({px[0], px[1], px[2]});
    const int low = std::min({px[0], px[1], px[2]});
    return high - low > 50;
  }

 private:
  bool vertical() const { return side == Side::Left || side == Side::Right; }

  const cv::Mat& image;
  const cv::Mat& greyImage;
  Side side;
};

// Needs a non-empty vector and reorders it. An even count yields the higher middle value: 1, 2, 3,
// 4 gives 3.
int upperMedian(std::vector<int>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double upperMedian(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Rounding matters for corner averages, which may end in .5; in the default rounding mode ties go
// to even, so 200.5 becomes 200.
uint8_t toByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// A band darker than the paper at depth D that turns to paper before depth 2D + 8 without a
// run of paper near the edge: painting it could hide content.
bool isWideBand(const SideReader& reader, int line, int depthLimit) {
  // Stays inside the image: a shorter side of 24 gives depth limit 4 and far 16, one of 1600 gives
  // 80 and 168.
  const int far = 2 * depthLimit + 8;
  const int w = reader.grey(line, far);
  if (w < 175 || reader.coloured(line, far) || reader.coloured(line, 0)) return false;
  if (reader.grey(line, 0) >= w - 45 || reader.grey(line, depthLimit) >= w - 35) return false;
  int run = 0;
  for (int depth = 0; depth <= depthLimit; ++depth) {
    if (!reader.coloured(line, depth) && reader.grey(line, depth) >= w - 22) {
      if (++run == 5) return false;
    } else {
      run = 0;
    }
  }
  return true;
}

LineBand measureBand(const SideReader& reader, int line, int depthLimit, int channels) {
  LineBand band;
  const int reach = depthLimit + 8;
  int brightest = 0;
  for (int depth = 1; depth <= reach; ++depth) {
    if (!reader.coloured(line, depth)) brightest = std::max(brightest, reader.grey(line, depth));
  }
  // The floor lies 12 below the brightest sample but never under 160: brightest 230 gives 218,
  // brightest 165 gives 160. Darker band pixels thus stay out of the colour medians.
  const int paperFloor = std::max(std::max(brightest, 160) - 12, 160);
  const int used = std::min(channels, 3);
  std::array<std::vector<double>, 3> values;
  for (int depth = 1; depth <= reach; ++depth) {
    if (reader.coloured(line, depth) || reader.grey(line, depth) < paperFloor) continue;
    for (int c = 0; c < used; ++c) values[c].push_back(reader.channel(line, depth, c));
  }
  if (values[0].size() < 5) return band;
  for (int c = 0; c < used; ++c) band.colour[c] = upperMedian(values[c]);
  const double paper =
      channels == 1 ? band.colour[0]
                    : 0.114 * band.colour[0] + 0.587 * band.colour[1] + 0.299 * band.colour[2];
  if (reader.grey(line, 0) > paper - 28) return band;
  int lastDark = 0;
  int bright = 0;
  // A band ends at five uncoloured pixels in a row that are not dark: dark at depths 0 to 2 and
  // paper at 3 to 7 gives width 3. The four extra depths let a band whose last dark pixel is at
  // depthLimit - 1 still complete its run.
  for (int depth = 0; depth <= depthLimit + 4; ++depth) {
    if (reader.grey(line, depth) < paper - 22) {
      if (depth >= depthLimit) return band;
      lastDark = depth;
      bright = 0;
    } else if (reader.coloured(line, depth)) {
      bright = 0;
    } else if (bright == 4) {
      band.width = lastDark + 1;
      return band;
    } else {
      ++bright;
    }
  }
  return band;
}

// Coloured pixels stay, judged on the input rather than on the partly painted target. A fourth
// channel is not written.
void paint(cv::Mat& target, const cv::Mat& input, cv::Point p, const Colour& colour) {
  if (SideReader::isColoured(input, p)) return;
  uint8_t* px = target.ptr<uint8_t>(p.y) + p.x * target.channels();
  for (int c = 0; c < std::min(target.channels(), 3); ++c) px[c] = toByte(colour[c]);
}

// Analyses one side and paints it into `target`; false when the page must be refused.
bool repairSide(const cv::Mat& input, const cv::Mat& grey, Side side, int depthLimit,
                cv::Mat& target, SideRepair& repair) {
  const SideReader reader(input, grey, side);
  const int n = reader.lineCount();
  repair.lines.assign(static_cast<size_t>(n), LineBand{});
  int wide = 0;
  int banded = 0;
  for (int line = 0; line < n; ++line) {
    if (isWideBand(reader, line, depthLimit)) ++wide;
    repair.lines[line] = measureBand(reader, line, depthLimit, input.channels());
    if (repair.lines[line].width > 0) ++banded;
  }
  // Both tests count lines; on a side of 24 lines, 17 reach the share. Refusal is decided before
  // any of this side is painted.
  if (wide >= 0.7 * n) return false;
  if (banded < 0.7 * n) return true;
  repair.painted = true;
  const int radius = std::clamp(n / 100, 3, 15);
  std::vector<int> window;
  for (int line = 0; line < n; ++line) {
    const LineBand& band = repair.lines[line];
    if (band.width == 0) continue;
    window.clear();
    for (int k = std::max(line - radius, 0); k <= std::min(line + radius, n - 1); ++k) {
      window.push_back(repair.lines[k].width);
    }
    // The median of nearby widths, with bandless lines counting as 0, limits outliers: a width of
    // 20 among widths of 3 is painted 5 deep.
    const int width = std::min(band.width, upperMedian(window) + 2);
    for (int depth = 0; depth < width; ++depth) {
      paint(target, input, reader.at(line, depth), band.colour);
    }
  }
  return true;
}

// The first banded line from the given end of a side.
const LineBand* firstBand(const SideRepair& repair, bool fromEnd) {
  const int n = static_cast<int>(repair.lines.size());
  for (int i = 0; i < n; ++i) {
    const LineBand& band = repair.lines[fromEnd ? n - 1 - i : i];
    if (band.width > 0) return &band;
  }
  return nullptr;
}

// The flags choose the end from which each side is searched, so both bands come from near this
// corner. The vertical side's band sets the rectangle's width and the horizontal side's its
// height, using the measured widths before the median limit.
void fillCorner(const cv::Mat& input, cv::Mat& target, const SideRepair& verticalSide,
                const SideRepair& horizontalSide, bool right, bool bottom) {
  if (!verticalSide.painted || !horizontalSide.painted) return;
  const LineBand* columnBand = firstBand(verticalSide, bottom);
  const LineBand* rowBand = firstBand(horizontalSide, right);
  if (columnBand == nullptr || rowBand == nullptr) return;
  Colour average;
  for (int c = 0; c < 3; ++c) average[c] = (columnBand->colour[c] + rowBand->colour[c]) / 2;
  const int columns = columnBand->width;
  const int rows = rowBand->width;
  for (int r = 0; r < rows; ++r) {
    const int y = bottom ? input.rows - 1 - r : r;
    for (int k = 0; k < columns; ++k) {
      paint(target, input, {right ? input.cols - 1 - k : k, y}, average);
    }
  }
}

}  // namespace

cv::Mat repairCropEdges(const cv::Mat& input) {
  cv::Mat result = input.clone();
  if (input.empty() || input.cols < 24 || input.rows < 24) return result;
  const cv::Mat grey = toGrayImage(input);
  const int depthLimit = std::clamp(std::min(input.cols, input.rows) / 20, 4, 80);
  std::array<SideRepair, 4> sides;
  for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
    if (!repairSide(input, grey, side, depthLimit, result, sides[static_cast<int>(side)])) {
      // Earlier sides may already be painted in result; that partial copy is dropped.
      return {};
    }
  }
  const SideRepair& left = sides[static_cast<int>(Side::Left)];
  const SideRepair& right = sides[static_cast<int>(Side::Right)];
  const SideRepair& top = sides[static_cast<int>(Side::Top)];
  const SideRepair& bottom = sides[static_cast<int>(Side::Bottom)];
  fillCorner(input, result, left, top, false, false);
  fillCorner(input, result, right, top, true, false);
  fillCorner(input, result, left, bottom, false, true);
  fillCorner(input, result, right, bottom, true, true);
  return result;
}

}  // namespace tavisk
