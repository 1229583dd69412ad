/*
 * Finds rows of text by their glyphs. The page is flattened and thresholded, ink components of
 * glyph size give a typical height, and peaks in a vertical count of boxes become row centres.
 * Each box joins its nearest centre, and rows that are long and full enough become lines ordered
 * left to right. Too few glyphs give features without lines, and hasReliableLines is false in
 * either case.
 */
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/native/camera_map/MixedPageGeometry.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr int kGlyphRowMinGlyphs = 80;
constexpr size_t kGlyphRowMinBoxes = 18;

// The paper's brightness taken out: gray over its closing with a disc larger than the glyphs.
cv::Mat flattenedPaper(const cv::Mat& gray) {
  // Setting the lowest bit makes the disc's size odd so that it has a centre pixel: a shorter side
  // of 2000 gives 30, then 31. Small pages use 9.
  int k = static_cast<int>(std::lround(0.015 * std::min(gray.rows, gray.cols)));
  k = std::max(k | 1, 9);
  cv::Mat background;
  cv::morphologyEx(gray, background, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k}));
  // OpenCV's 8-bit division by zero yields 0, which would later count as ink.
  background = cv::max(background, 1);
  cv::Mat normalised;
  cv::divide(gray, background, normalised, 255.0);
  return normalised;
}

// Glyph-sized ink components: not thin strokes, not long rules, not sparse outlines.
std::vector<cv::Rect> glyphSizedBoxes(const cv::Mat& ink) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  std::vector<cv::Rect> boxes;
  // Label 0 is the background.
  for (int i = 1; i < count; ++i) {
    const int* s = stats.ptr<int>(i);
    const double w = s[cv::CC_STAT_WIDTH], h = s[cv::CC_STAT_HEIGHT];
    // A component 20 pixels high must be 9 to 36 wide with ink on at least 12 % of its box. On a
    // page of 2000 rows, anything above 70 pixels is too tall.
    if (h >= 8 && h <= 0.035 * ink.rows && w >= 0.45 * h && w <= 1.8 * h &&
        s[cv::CC_STAT_AREA] >= 0.12 * w * h)
      boxes.emplace_back(s[cv::CC_STAT_LEFT], s[cv::CC_STAT_TOP], s[cv::CC_STAT_WIDTH],
                         s[cv::CC_STAT_HEIGHT]);
  }
  return boxes;
}

// Heights of the row centres: peaks of the smoothed box-count profile, the strongest first, no
// two closer than 1.3 glyphs; ascending.
std::vector<int> rowCentres(const std::vector<cv::Rect>& boxes, int rows, double glyph) {
  cv::Mat profile = cv::Mat::zeros(rows, 1, CV_64F);
  auto* p = profile.ptr<double>();
  // Each box adds one to every row it spans, so a line of 40 level glyphs raises a plateau of
  // about 40.
  for (const cv::Rect& box : boxes)
    for (int y = box.y; y < box.y + box.height; ++y) p[y] += 1;
  // The profile is one column wide, so only the vertical sigma has an effect. The blur runs in
  // place, and p still points at the values.
  cv::GaussianBlur(profile, profile, cv::Size(), 0.1, std::max(2.0, 0.2 * glyph),
                   cv::BORDER_REFLECT_101);
  double peak = 0;
  cv::minMaxLoc(profile, nullptr, &peak);
  std::vector<int> candidates;
  // The mixed comparisons pick a flat peak once, at its last sample: 4, 5, 5, 3 yields only the
  // second 5.
  for (int i = 1; i + 1 < rows; ++i)
    if (p[i] > 0.18 * peak && p[i] >= p[i - 1] && p[i] > p[i + 1]) candidates.push_back(i);
  // Strongest first, so a weak side peak cannot displace a real row: with a glyph height of 20,
  // later peaks less than 26 pixels from an accepted one are dropped.
  std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) { return p[a] > p[b]; });
  std::vector<int> accepted;
  for (int c : candidates)
    if (std::none_of(accepted.begin(), accepted.end(),
                     [&](int a) { return std::abs(a - c) < 1.3 * glyph; }))
      accepted.push_back(c);
  std::sort(accepted.begin(), accepted.end());
  return accepted;
}

}  // namespace

native_gcs::GcsFeatures extractGlyphRowFeatures(const cv::Mat& gray, const cv::Mat& pictureMask) {
  cv::Mat ink;
  // Inverted so that ink is nonzero, as the component search expects; Otsu picks the threshold
  // from the page itself.
  cv::threshold(flattenedPaper(gray), ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  // An empty mask would make setTo clear every pixel.
  if (!pictureMask.empty()) ink.setTo(0, pictureMask);
  const std::vector<cv::Rect> glyphs = glyphSizedBoxes(ink);

  native_gcs::GcsFeatures features;
  features.scale = 1;
  features.em = 20;
  features.blockCount = 1;
  features.hasReliableLines = false;
  if (glyphs.size() < static_cast<size_t>(kGlyphRowMinGlyphs)) return features;

  std::vector<int> heights;
  for (const cv::Rect& box : glyphs) heights.push_back(box.height);
  std::sort(heights.begin(), heights.end());
  // The upper quartile, so that many small marks do not pull the size down: with 80 glyphs it is
  // the value at index 60.
  const double glyph = heights[3 * heights.size() / 4];
  features.em = glyph;
  std::vector<cv::Rect> boxes;
  for (const cv::Rect& box : glyphs)
    if (box.height >= 0.75 * glyph && box.height <= 1.5 * glyph && box.width >= 0.45 * glyph)
      boxes.push_back(box);

  const std::vector<int> centres = rowCentres(boxes, gray.rows, glyph);
  std::vector<std::vector<cv::Rect>> members(centres.size());
  for (const cv::Rect& box : boxes) {
    const double middle = box.y + box.height / 2.0;
    size_t nearest = 0;
    // A negative distance means no centre has been seen; without any centres, no box is assigned.
    double distance = -1;
    for (size_t r = 0; r < centres.size(); ++r) {
      const double d = std::abs(centres[r] - middle);
      if (distance < 0 || d < distance) nearest = r, distance = d;
    }
    if (distance >= 0 && distance < 0.9 * glyph) members[nearest].push_back(box);
  }
  for (std::vector<cv::Rect>& row : members) {
    if (row.size() < kGlyphRowMinBoxes) continue;
    std::stable_sort(row.begin(), row.end(),
                     [](const cv::Rect& a, const cv::Rect& b) { return a.x < b.x; });
    // The span is measured between left edges, which is why the boxes must be sorted first.
    if (row.back().x - row.front().x < 0.45 * gray.cols) continue;
    native_gcs::GcsLine line;
    for (const cv::Rect& box : row) {
      // Points and boxes are appended together, so equal indices describe the same glyph.
      line.points.emplace_back(box.x + box.width / 2.0, box.y + box.height / 2.0);
      line.boxes.emplace_back(box.x, box.y, box.width, box.height);
    }
    line.block = 0;
    line.selected = true;
    features.lines.push_back(std::move(line));
  }
  return features;
}

}  // namespace quendal::bookscan::native_spread
