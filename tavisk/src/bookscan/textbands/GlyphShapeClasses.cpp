/*
 * Groups the glyphs of each text row by the look of their ink. Each glyph gets a box, the ink in
 * it is resampled to a 24 x 24 patch, the patches of a row are compared in pairs, and close mutual
 * matches are merged in a disjoint-set forest. Sets of two or more glyphs become classes. Ids run
 * on from row to row through classCount, so no class spans two rows.
 */
#include "bookscan/textbands/GlyphShapeClasses.h"

#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "bookscan/textbands/RigidCandidateRows.h"

namespace quendal::bookscan {
namespace {

// The glyph's component box, or the ink bounds of a window between its neighbours.
bool shapeGlyphBox(const cv::Mat& ink, const GlyphComponentLookup& components,
                   const NativeTextRow& row, size_t index, double h, cv::Rect& box) {
  const NativeRowGlyph& g = row.glyphs[index];
  if (const int label = components.find(g); label != 0) {
    box = components.box(label);
    return true;
  }
  // The window reaches 0.65 h to either side but stops halfway to the nearest neighbour, so that
  // it does not take in the neighbour's ink. With h = 20, a centre at 100 and a neighbour at 110,
  // the right edge falls from 113 to 105.
  double lo = g.centreX - 0.65 * h, hi = g.centreX + 0.65 * h;
  for (size_t k = 0; k < row.glyphs.size(); ++k) {
    if (k == index) continue;
    const double c = row.glyphs[k].centreX;
    if (c < g.centreX) lo = std::max(lo, (c + g.centreX) / 2.0);
    if (c > g.centreX) hi = std::min(hi, (c + g.centreX) / 2.0);
  }
  const int x0 = std::max(0, static_cast<int>(std::nearbyint(lo)));
  const int width = std::max(1, static_cast<int>(std::nearbyint(hi)) - x0);
  const cv::Rect window = cv::Rect(x0, static_cast<int>(g.top), width,
                                   static_cast<int>(g.bottom - g.top + 1)) &
                          cv::Rect(0, 0, ink.cols, ink.rows);
  if (window.empty()) return false;
  std::vector<cv::Point> points;
  cv::findNonZero(ink(window), points);
  if (points.empty()) return false;
  box = cv::boundingRect(points) + window.tl();
  return true;
}

cv::Mat shapeGlyphSample(const cv::Mat& ink, const cv::Rect& box) {
  cv::Mat resized, sample;
  cv::resize(ink(box), resized, {24, 24}, 0, 0, cv::INTER_AREA);
  resized.convertTo(sample, CV_32F, 1.0 / 255.0);
  cv::GaussianBlur(sample, sample, {3, 3}, 0.8);
  return sample;
}

// 0 for identical patches and at most 1, since the samples are not negative. The floor of 1 on the
// denominator keeps two nearly blank patches from looking far apart through division by a tiny
// sum.
double shapeSampleDistance(const cv::Mat& a, const cv::Mat& b) {
  const double diff = cv::norm(a, b, cv::NORM_L2SQR);
  double denominator = cv::norm(a, cv::NORM_L2SQR) + cv::norm(b, cv::NORM_L2SQR);
  if (!(denominator > 1)) denominator = 1;
  return diff / denominator;
}

// Each step points a node at its grandparent, which shortens the path for later lookups.
int shapeSetRoot(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
  return i;
}

}  // namespace

GlyphShapeClasses classifyGlyphShapes(const cv::Mat& page, const NativeTextRows& set) {
  const cv::Mat ink = rigidBandInkImage(page, true);
  const GlyphComponentLookup components(ink);
  const double h = set.medianGlyphHeight;
  GlyphShapeClasses classes;
  for (const NativeTextRow& row : set.rows) {
    const size_t n = row.glyphs.size();
    std::vector<cv::Mat> samples(n);
    for (size_t i = 0; i < n; ++i) {
      cv::Rect box;
      if (shapeGlyphBox(ink, components, row, i, h, box)) samples[i] = shapeGlyphSample(ink, box);
    }
    // 10 marks a pair that was not compared. It lies above the 0.14 limit, so such a pair never
    // merges directly.
    std::vector<double> nearest(n, 10.0);
    std::vector<std::vector<double>> distance(n, std::vector<double>(n, 10.0));
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        if (samples[i].empty() || samples[j].empty()) continue;
        if (std::abs(row.glyphs[i].centreX - row.glyphs[j].centreX) <= 80) continue;
        const double d = shapeSampleDistance(samples[i], samples[j]);
        distance[i][j] = d;
        nearest[i] = std::min(nearest[i], d);
        nearest[j] = std::min(nearest[j], d);
      }
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const double d = distance[i][j];
        // A pair must also be nearly the best match of both glyphs: d = 0.10 fails when either has
        // a nearest distance of 0.06, as 0.085 is the most allowed. Merging is transitive, so
        // glyphs of one class need not have matched each other.
        if (d < 0.14 && d <= nearest[i] + 0.025 && d <= nearest[j] + 0.025)
          parent[size_t(shapeSetRoot(parent, int(j)))] = shapeSetRoot(parent, int(i));
      }
    std::vector<int> setSize(n, 0), setClass(n, -1);
    for (size_t i = 0; i < n; ++i) ++setSize[size_t(shapeSetRoot(parent, int(i)))];
    std::vector<int32_t> ids(n, -1);
    for (size_t i = 0; i < n; ++i) {
      const size_t root = size_t(shapeSetRoot(parent, int(i)));
      if (setSize[root] < 2) continue;
      if (setClass[root] < 0) setClass[root] = classes.classCount++;
      ids[i] = setClass[root];
    }
    classes.perRow.push_back(std::move(ids));
  }
  return classes;
}

}  // namespace quendal::bookscan
