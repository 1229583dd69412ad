/*
 * Decides which page pixels around fingers may be repainted as paper. The page mask can first be
 * extended under the fingers by straightening its edges. The repair mask then comes from two
 * questions: which dark components near the fingers are real content rather than shadow or page
 * edge, and which finger components keep clear of that content. A last step works at the source
 * photo's size and takes fine strokes back out of a given mask. Apart from that step, the image
 * and masks passed together must share one size, and nonzero means set.
 */
#include "bookscan/fingers/PaperRepair.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "bookscan/fingers/FingerMaskDistances.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

using fingers::boundaryDistance;
using fingers::distanceToMask;
using fingers::insideDistance;
using fingers::squareDilated;
using finishing::Components;
using finishing::roundEven;

// Applies before fitting and again to the samples that survive the outlier test.
constexpr int kEdgeFitMinimumSamples = 15;
// Columns per row: 0.4 is a tilt of about 22 degrees, beyond which the line is not used.
constexpr double kEdgeFitMaximumSlope = 0.4;

struct EdgeLine {
  double offset = 0;  // edge column = offset + slope * row
  double slope = 0;
  bool usable = false;
};

struct EdgeLineFit {
  double offset = 0, slope = 0;
};

// Least squares with the column as a function of the row, so vertical edges pose no problem.
// Samples (0, 10) and (10, 12) give slope (240 - 220) / 100 = 0.2 and offset 10. At least one
// sample is required; robustEdgeLine ensures 15.
EdgeLineFit fitEdgeLine(const std::vector<int>& rows, const std::vector<int>& columns) {
  const double n = static_cast<double>(rows.size());
  double sr = 0, sc = 0, srr = 0, src = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    sr += rows[i];
    sc += columns[i];
    srr += static_cast<double>(rows[i]) * rows[i];
    src += static_cast<double>(rows[i]) * columns[i];
  }
  const double denominator = n * srr - sr * sr;
  // All samples lie in one row, so no slope can be found and the mean column is used.
  if (denominator == 0) return {sc / n, 0.0};
  const double slope = (n * src - sr * sc) / denominator;
  return {(sc - slope * sr) / n, slope};
}

// A straight edge through the samples, refitted up to four times without the outliers.
EdgeLine robustEdgeLine(const std::vector<int>& rows, const std::vector<int>& columns) {
  if (static_cast<int>(rows.size()) < kEdgeFitMinimumSamples) return {};
  std::vector<int> keptRows = rows, keptColumns = columns;
  EdgeLineFit fit;
  for (int round = 0; round < 4; ++round) {
    fit = fitEdgeLine(keptRows, keptColumns);
    // Residuals are taken over all samples, not just the kept ones, so a sample dropped in one
    // round can return once the line has improved.
    std::vector<double> residuals(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
      residuals[i] = std::abs(columns[i] - fit.offset - fit.slope * rows[i]);
    // 2.5 times the median residual, but at least 2.5 pixels. Without the floor, a nearly perfect
    // edge with median 0 would reject samples for mere pixel rounding.
    const double threshold = std::max(2.5, 2.5 * percentile(residuals, 0.5));
    keptRows.clear();
    keptColumns.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (residuals[i] > threshold) continue;
      keptRows.push_back(rows[i]);
      keptColumns.push_back(columns[i]);
    }
    if (static_cast<int>(keptRows.size()) < kEdgeFitMinimumSamples ||
        std::abs(fit.slope) > kEdgeFitMaximumSlope)
      break;
  }
  // The count refers to the samples that agree with the returned line, so a line that few samples
  // support is reported as unusable.
  const bool usable = static_cast<int>(keptRows.size()) >= kEdgeFitMinimumSamples &&
                      std::abs(fit.slope) <= kEdgeFitMaximumSlope;
  return {fit.offset, fit.slope, usable};
}

// The page side of the observed edge (low: right of the first page pixel of each row, high: left
// of the last), with the edge straightened over the rows first..last where it bends inwards.
cv::Mat edgeHalfMask(const cv::Mat& page, const cv::Mat& fingerDistance, int first, int last,
                     bool low, double maximumIndent) {
  // -1 marks rows without any page pixel; they give no sample and stay empty in the result.
  std::vector<int> edge(page.rows, -1);
  for (int r = 0; r < page.rows; ++r) {
    const uint8_t* row = page.ptr<uint8_t>(r);
    if (low) {
      for (int k = 0; k < page.cols && edge[r] < 0; ++k)
        if (row[k] != 0) edge[r] = k;
    } else {
      for (int k = page.cols - 1; k >= 0 && edge[r] < 0; --k)
        if (row[k] != 0) edge[r] = k;
    }
  }
  std::vector<int> rows, columns;
  // The line is learned from up to 110 rows on either side of the finger, not from the finger's
  // own rows. With first 200 and last 300, samples come from rows 90 to 194 and 306 to 410.
  for (int r = std::max(0, first - 110); r <= std::min(page.rows - 1, last + 110); ++r) {
    if (edge[r] < 0 || (r >= first - 5 && r <= last + 5)) continue;
    // An edge point this close to a finger may be the finger's outline rather than the paper's,
    // and would bend the line.
    if (fingerDistance.at<float>(r, edge[r]) <= 12.0f) continue;
    rows.push_back(r);
    columns.push_back(edge[r]);
  }
  const EdgeLine line = robustEdgeLine(rows, columns);
  cv::Mat half = cv::Mat::zeros(page.size(), CV_8UC1);
  for (int r = 0; r < page.rows; ++r) {
    if (edge[r] < 0) continue;
    double e = edge[r];
    if (line.usable && r >= first && r <= last) {
      const double q = line.offset + line.slope * r;
      const double indent = low ? e - q : q - e;
      if (indent > 0 && indent <= maximumIndent) e = q;
    }
    uint8_t* row = half.ptr<uint8_t>(r);
    if (low) {
      // Rounding up here, and down on the high side, keeps every set pixel on the page side of a
      // fractional edge.
      for (int k = std::max(0, static_cast<int>(std::ceil(e))); k < page.cols; ++k) row[k] = 255;
    } else {
      for (int k = std::min(page.cols - 1, static_cast<int>(std::floor(e))); k >= 0; --k)
        row[k] = 255;
    }
  }
  return half;
}

// The extension is the area within 28 pixels of the finger that also lies on the page side of all
// four edges.
cv::Mat extendPageUnderOneFinger(const cv::Mat& page, const cv::Mat& fingers) {
  const cv::Mat near = squareDilated(fingers, 57);
  const cv::Mat distance = distanceToMask(fingers);
  // A tenth of the mask's shorter side: 70 pixels for a 1000 x 700 mask.
  const double maximumIndent = 0.1 * std::min(page.rows, page.cols);
  cv::Mat halves = near.clone();
  for (bool transposed : {false, true}) {
    cv::Mat p = page, f = fingers, d = distance;
    if (transposed) {
      cv::transpose(page, p);
      cv::transpose(fingers, f);
      cv::transpose(distance, d);
    }
    cv::Mat touching;
    // Finger pixels within 40 pixels of the page decide which rows count as covered; the rest of
    // the hand has no influence.
    cv::bitwise_and(f, squareDilated(p, 81), touching);
    int first = -1, last = -1;
    for (int r = 0; r < touching.rows; ++r) {
      if (cv::countNonZero(touching.row(r)) == 0) continue;
      if (first < 0) first = r;
      last = r;
    }
    // The finger is not near the page, so there is nothing to extend.
    if (first < 0) return page.clone();
    // Widened by the same 28 pixels that `near` reaches, so the straightened rows cover the whole
    // area that can be added.
    first = std::max(0, first - 28);
    last = std::min(p.rows - 1, last + 28);
    for (bool low : {true, false}) {
      cv::Mat half = edgeHalfMask(p, d, first, last, low, maximumIndent);
      if (transposed) cv::transpose(half, half);
      cv::bitwise_and(halves, half, halves);
    }
  }
  cv::Mat result;
  // Joined with the page, so the result adds pixels and takes none away.
  cv::bitwise_or(page, halves, result);
  return result;
}

// Counts and contrasts of one ink component over the maps around the fingers.
struct InkComponent {
  // Pixel counts: near is within 12 pixels of a finger in both directions, finger is at distance
  // 10 or less, edge is at distance 7 or less from the page boundary, and nearEdge is both near
  // and edge.
  int area = 0, nearCount = 0, edgeCount = 0, fingerCount = 0, nearEdgeCount = 0;
  // Background minus gray per pixel. Moved from once `contrastP90` is computed, so later code must
  // read that value instead.
  std::vector<double> contrasts;
  double contrastP90 = 0;
};

class InkClassifier {
 public:
  // Keeps a reference to the components, which must outlive the classifier. `measured` is indexed
  // by label, with entry 0 for the background.
  InkClassifier(const Components& ink, std::vector<InkComponent> measured, double textHeight,
                int imageWidth, bool relaxed)
      : ink(ink),
        measured(std::move(measured)),
        h(textHeight),
        width(imageWidth),
        relaxed(relaxed) {}

  // Almost entirely beside a finger and faint: even the 90th percentile of its contrast stays
  // below 45.
  bool shadowLike(int label) const {
    const InkComponent& c = measured[label];
    return c.fingerCount > 0.9 * c.area && c.contrastP90 < 45;
  }

  // A component of text-like height on about the same line suggests that this one is text as well.
  // With h = 20, the neighbour must be 12 to 32 pixels high, with its centroid less than 20 pixels
  // away vertically and 60 horizontally.
  bool hasTextNeighbour(int c) const {
    const double cx = ink.centroids.at<double>(c, 0), cy = ink.centroids.at<double>(c, 1);
    for (int j = 1; j < ink.count; ++j) {
      if (j == c || ink.area(j) < 8) continue;
      const int height = ink.stat(j, cv::CC_STAT_HEIGHT);
      if (height < 0.6 * h || height > 1.6 * h) continue;
      if (std::abs(ink.centroids.at<double>(j, 1) - cy) >= h) continue;
      if (std::abs(ink.centroids.at<double>(j, 0) - cx) >= 3 * h) continue;
      // In the relaxed pass, pieces of one finger shadow must not vouch for each other as text.
      if (relaxed && shadowLike(j)) continue;
      return true;
    }
    return false;
  }

  // Finger shadow (S) and edge line (E) of one component.
  std::pair<bool, bool> classify(int label) const {
    // The label must be 1 or higher: the shares below divide by the area, which is 0 for the
    // background entry.
    const InkComponent& c = measured[label];
    const double a = c.area;
    const int w = ink.stat(label, cv::CC_STAT_WIDTH), t = ink.stat(label, cv::CC_STAT_HEIGHT);
    const int left = ink.stat(label, cv::CC_STAT_LEFT);
    const int maxDim = std::max(w, t), minDim = std::min(w, t);
    // Long and mostly at the page boundary. When the text height is unknown, 14 stands in for it
    // and the length must exceed 56 pixels.
    bool edge = maxDim > std::max(40.0, 4.0 * (h > 0 ? h : 14.0)) && c.edgeCount / a > 0.65;
    // Without a text height no shadow can be told from text, so the component is not called a
    // shadow and stays protected.
    if (h <= 0) return {false, edge};
    const double nearShare = c.nearCount / a;
    bool shadow = false;
    // A narrow strip at the left or right border of the image that is taller than text.
    if ((left <= 1 || left + w >= width - 1) && w <= 5 && t > h) shadow = true;
    // Beside a finger and too tall for a letter, or fairly tall and slim. With h = 20, a component
    // 35 high and 10 wide passes the second test: 35 > 30 and 3.5 > 2.8.
    if (nearShare > 0.75 && (t > 2.5 * h || (t > 1.5 * h && t / std::max(1.0, 1.0 * w) > 2.8)))
      shadow = true;
    // The text-neighbour search is the costly test: only made where it decides something.
    const bool smallNearFinger = nearShare > 0.9 && c.area <= 12 && t < 0.5 * h;
    const bool relaxedRules =
        relaxed && ((c.fingerCount / a > 0.9 && c.contrastP90 < 45) || maxDim >= std::max(h, 16.0));
    if (!shadow && (smallNearFinger || relaxedRules)) {
      const bool neighbour = hasTextNeighbour(label);
      if (smallNearFinger && !neighbour) shadow = true;
      if (relaxed && !neighbour) {
        // Faint, beside a finger and isolated, and also thin or small. For h = 20, thin means
        // sides up to 5.6 and 40; small means an area up to 80 with no side over 16.
        if (c.fingerCount / a > 0.9 && c.contrastP90 < 45 &&
            ((minDim <= std::max(0.28 * h, 3.0) && maxDim <= std::max(2 * h, 10.0)) ||
             (a <= 0.2 * h * h && maxDim <= 0.8 * h)))
          shadow = true;
        // An isolated long component counts as an edge line if most of it, or most of its part
        // near the finger, follows the page boundary. Very long, slim ones need a share of just
        // 0.35.
        if (maxDim >= std::max(h, 16.0) &&
            (c.edgeCount / a > 0.65 ||
             (c.nearCount > 0 && static_cast<double>(c.nearEdgeCount) / c.nearCount > 0.65) ||
             (maxDim > 8 * h && maxDim / std::max(1.0, 1.0 * minDim) > 8 &&
              c.edgeCount / a > 0.35)))
          edge = true;
      }
    }
    return {shadow, edge};
  }

 private:
  const Components& ink;
  std::vector<InkComponent> measured;
  double h;
  int width;
  bool relaxed;
};

// Median height of letter-sized components. The outer tenth on the left and right is left out,
// since finger shadows and page edges there would distort it.
double medianTextHeight(const Components& ink, int width) {
  std::vector<double> heights;
  for (int label = 1; label < ink.count; ++label) {
    const int w = ink.stat(label, cv::CC_STAT_WIDTH), t = ink.stat(label, cv::CC_STAT_HEIGHT);
    const int left = ink.stat(label, cv::CC_STAT_LEFT);
    if (t >= 5 && t <= 48 && w >= 3 && w <= 50 && ink.area(label) >= 8 && left > 0.1 * width &&
        left < 0.9 * width)
      heights.push_back(t);
  }
  // With fewer than 30 letters the median is not relied on; 0 means unknown, and the classifier
  // then skips its text-based rules.
  return heights.size() >= 30 ? percentile(std::move(heights), 0.5) : 0.0;
}

// Inside distance of the page at the analysis pixel under a source pixel.
class AnalysisDepth {
 public:
  AnalysisDepth(const cv::Mat& page, cv::Size source)
      : depth(insideDistance(page)),
        xScale(static_cast<double>(page.cols) / source.width),
        yScale(static_cast<double>(page.rows) / source.height) {}

  float at(int sourceX, int sourceY) const {
    // With a page mask 512 wide for a source 2048 wide, source column 1001 maps to 250.25 and
    // reads column 250. The clamp keeps the index inside the map.
    const int x = std::clamp(static_cast<int>(std::floor(xScale * sourceX)), 0, depth.cols - 1);
    const int y = std::clamp(static_cast<int>(std::floor(yScale * sourceY)), 0, depth.rows - 1);
    return depth.at<float>(y, x);
  }
  const cv::Mat& map() const { return depth; }

 private:
  cv::Mat depth;
  double xScale, yScale;
};

// Whether a line near the page edge runs along it: the page's depth changes across the line.
bool runsAlongPageEdge(const cv::Mat& depth, cv::Point2d centre, bool wide) {
  if (depth.cols < 5 || depth.rows < 5) return false;  // No room for the 5-pixel difference.
  // Two pixels of room on each side keep the differences below inside the map.
  const int x = std::clamp(roundEven(centre.x), 2, depth.cols - 3);
  const int y = std::clamp(roundEven(centre.y), 2, depth.rows - 3);
  const double gx = depth.at<float>(y, x + 2) - depth.at<float>(y, x - 2);
  const double gy = depth.at<float>(y + 2, x) - depth.at<float>(y - 2, x);
  // Depth rises away from the edge, so this gradient stands at right angles to it. A nearly flat
  // spot gives no direction and returns false.
  const double g = std::hypot(gx, gy);
  // The change along the line's own direction must be under half of the gradient, so the line lies
  // within 30 degrees of the edge. Beside a top edge with gx = 0 and gy = 4, a wide line passes (2
  // > 0) and a tall one fails (2 > 4 is false).
  const double along = wide ? gx : gy;
  return g > 0.5 && 0.5 * g > std::abs(along);
}

}  // namespace

cv::Mat extendPageUnderFingers(const cv::Mat& page, const cv::Mat& fingers) {
  cv::Mat labels;
  const int count = cv::connectedComponents(fingers, labels, 8, CV_32S);
  // The count includes the background, so this covers no finger or a single one. Several fingers
  // go one at a time because the covered rows form one range: fingers at rows 100 and 900 together
  // would claim all rows between them and leave few edge samples.
  if (count - 1 < 2) return extendPageUnderOneFinger(page, fingers);
  cv::Mat result = page.clone();
  for (int label = 1; label < count; ++label) {
    finishing::checkLabel(label);
    cv::Mat one;
    cv::compare(labels, label, one, cv::CMP_EQ);
    cv::bitwise_or(result, extendPageUnderOneFinger(page, one), result);
  }
  return result;
}

namespace {

// What both passes over the protected content measure: the ink near the fingers, its components
// and their measurements. Only the classification differs between the strict and relaxed pass.
class ProtectedContentEvidence {
 public:
  ProtectedContentEvidence(const cv::Mat& rgb, const cv::Mat& fingers, const cv::Mat& protection,
                           const cv::Mat& page)
      : protection(protection), page(page) {
    cv::Mat gray, background;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    // The strong blur serves as the local paper tone, so ink is judged against its surroundings
    // and not by darkness alone.
    cv::GaussianBlur(gray, background, {0, 0}, 9, 9, cv::BORDER_REFLECT_101);
    const cv::Mat nearFinger7 = squareDilated(fingers, 7);
    ink = cv::Mat::zeros(gray.size(), CV_8UC1);
    for (int y = 0; y < gray.rows; ++y) {
      const uint8_t* g = gray.ptr<uint8_t>(y);
      const uint8_t* b = background.ptr<uint8_t>(y);
      const uint8_t* f = nearFinger7.ptr<uint8_t>(y);
      uint8_t* out = ink.ptr<uint8_t>(y);
      // Ink must be dark in itself, darker than its surroundings and more than 3 pixels from the
      // finger mask. Gray 90 on background 130 counts; on background 110 it does not, since 90 is
      // not below 85.
      for (int x = 0; x < gray.cols; ++x)
        if (g[x] < 115 && g[x] < b[x] - 25 && f[x] == 0) out[x] = 255;
    }
    // Removes whatever holds no solid 2 x 2 block, such as noise and lines one pixel wide, before
    // components are counted.
    cv::morphologyEx(ink, ink, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, {2, 2}));
    components.emplace(ink);
    width = gray.cols;
    h = medianTextHeight(*components, width);

    const cv::Mat near25 = squareDilated(fingers, 25);
    const cv::Mat fingerDistance = distanceToMask(fingers);
    // Kept as a member because mask() needs it again when trimming edge lines.
    pageBoundary = boundaryDistance(page);
    measured.resize(components->count);
    for (int y = 0; y < gray.rows; ++y) {
      finishing::checkRow(y);
      const int* labels = components->labels.ptr<int>(y);
      for (int x = 0; x < gray.cols; ++x) {
        if (labels[x] == 0) continue;
        InkComponent& c = measured[labels[x]];
        const bool near = near25.at<uint8_t>(y, x) != 0;
        const bool edge = pageBoundary.at<float>(y, x) <= 7.0f;
        ++c.area;
        c.nearCount += near;
        c.edgeCount += edge;
        c.nearEdgeCount += near && edge;
        c.fingerCount += fingerDistance.at<float>(y, x) <= 10.0f;
        c.contrasts.push_back(background.at<uint8_t>(y, x) - gray.at<uint8_t>(y, x));
      }
    }
    for (InkComponent& c : measured)
      if (c.area > 0) c.contrastP90 = percentile(std::move(c.contrasts), 0.9);
  }

  // Can be called for both passes on the same measurements. The relaxed pass can only take further
  // ink out of the content, since its rules add shadows and edge lines to the strict ones.
  cv::Mat mask(bool relaxed) const {
    const InkClassifier classifier(*components, measured, h, width, relaxed);
    std::vector<uint8_t> shadows(components->count, 0), edges(components->count, 0);
    for (int label = 1; label < components->count; ++label) {
      finishing::checkLabel(label);
      const auto [shadow, edge] = classifier.classify(label);
      shadows[label] = shadow;
      // Shadow wins over edge because it removes the whole component, whereas an edge line loses
      // just its pixels close to the boundary.
      edges[label] = !shadow && edge;
    }
    cv::Mat kept = ink.clone();
    for (int y = 0; y < kept.rows; ++y) {
      const int* labels = components->labels.ptr<int>(y);
      uint8_t* out = kept.ptr<uint8_t>(y);
      for (int x = 0; x < kept.cols; ++x) {
        const int label = labels[x];
        if (label == 0) continue;
        // Trimming an edge line to the boundary band keeps text that is joined to it further
        // inside the page.
        if (shadows[label] || (edges[label] && pageBoundary.at<float>(y, x) <= 8.0f)) out[x] = 0;
      }
    }
    cv::Mat onPage, result;
    cv::bitwise_and(kept, page, onPage);
    // Kept ink gets a margin of 4 pixels. The caller's protection is added unchanged, also off the
    // page, and must have the image's size because cv::bitwise_or does not accept an empty mask
    // here.
    cv::bitwise_or(squareDilated(onPage, 9), protection, result);
    return result;
  }

 private:
  // References to the caller's matrices, which must outlive this object.
  const cv::Mat& protection;
  const cv::Mat& page;
  cv::Mat ink, pageBoundary;
  std::optional<Components> components;
  std::vector<InkComponent> measured;
  double h = 0;
  int width = 0;
};

// The finger components safe to repair against one protected-content mask.
RepairMask repairMaskAvoiding(const cv::Mat& content, const cv::Mat& fingers, const cv::Mat& page,
                              const cv::Mat& protection) {
  RepairMask result;
  result.content = content;
  const cv::Mat depth = insideDistance(page);
  // Limits what counts as a finger at the margin: for a 1000 x 700 mask it may reach 84 pixels
  // into the page, and it may cover at most 8 % of the page's pixels.
  const double maximumDepth = 0.12 * std::min(page.rows, page.cols);
  const double maximumOnPage = 0.08 * cv::countNonZero(page);
  const Components components(fingers);
  cv::Mat accepted = cv::Mat::zeros(fingers.size(), CV_8UC1);
  const cv::Rect image({0, 0}, fingers.size());
  for (int label = 1; label < components.count; ++label) {
    finishing::checkLabel(label);
    const int area = components.area(label);
    const cv::Rect box(
        components.stat(label, cv::CC_STAT_LEFT), components.stat(label, cv::CC_STAT_TOP),
        components.stat(label, cv::CC_STAT_WIDTH), components.stat(label, cv::CC_STAT_HEIGHT));
    // The component grown by 4 pixels fits in its box grown by 4.
    const cv::Rect around = (box + cv::Point(-4, -4) + cv::Size(8, 8)) & image;
    cv::Mat one;
    cv::compare(components.labels(around), label, one, cv::CMP_EQ);
    int onPage = 0, offPage = 0, guarded = 0;
    float deepest = 0;
    for (int y = 0; y < one.rows; ++y) {
      for (int x = 0; x < one.cols; ++x) {
        if (one.at<uint8_t>(y, x) == 0) continue;
        const cv::Point at(around.x + x, around.y + y);
        if (page.at<uint8_t>(at) != 0) {
          ++onPage;
          deepest = std::max(deepest, depth.at<float>(at));
        } else {
          ++offPage;
        }
        guarded += protection.at<uint8_t>(at) != 0;
      }
    }
    // Too small, hardly on the page, or overlapping protection by even one pixel: the component is
    // left as it is.
    if (area < 32 || onPage < 16 || guarded > 0) continue;
    cv::Mat touched;
    // The component grown by 4 pixels must not meet content on the page. One contact rejects the
    // whole finger, not just the touching part.
    cv::bitwise_and(squareDilated(one, 9), result.content(around), touched);
    cv::bitwise_and(touched, page(around), touched);
    if (cv::countNonZero(touched) > 0) continue;
    // A finger comes in from outside, so part of it must lie off the page: at least 20 pixels for
    // an area of 1000, and at least 12 for small ones. A shape wholly inside the page is rejected
    // as possible content.
    if (offPage < std::max(12.0, 0.02 * area) || deepest > maximumDepth || onPage > maximumOnPage)
      continue;
    accepted(around).setTo(255, one);
  }
  cv::Mat notContent;
  cv::bitwise_not(result.content, notContent);
  // Accepted fingers grow by 28 pixels to take in their soft shadow, limited to the page. Content
  // is removed afterwards because the growth can reach it even where the finger did not.
  cv::bitwise_and(squareDilated(accepted, 57), page, result.repair);
  cv::bitwise_and(result.repair, notContent, result.repair);
  return result;
}

}  // namespace

cv::Mat protectedContentMask(const cv::Mat& rgb, const cv::Mat& fingers, const cv::Mat& protection,
                             const cv::Mat& page, bool relaxed) {
  return ProtectedContentEvidence(rgb, fingers, protection, page).mask(relaxed);
}

RepairMask buildRepairMask(const cv::Mat& rgb, const cv::Mat& fingers, const cv::Mat& page,
                           const cv::Mat& protection, bool relaxed) {
  return repairMaskAvoiding(protectedContentMask(rgb, fingers, protection, page, relaxed), fingers,
                            page, protection);
}

RepairMask buildStrictOrRelaxedRepairMask(const cv::Mat& rgb, const cv::Mat& fingers,
                                          const cv::Mat& page, const cv::Mat& protection) {
  // Measured once for both passes; only the classification is repeated.
  const ProtectedContentEvidence content(rgb, fingers, protection, page);
  RepairMask repair = repairMaskAvoiding(content.mask(false), fingers, page, protection);
  // The relaxed rules protect less, so they are tried only when the strict ones left nothing to
  // repair. The result then carries the relaxed content mask too.
  if (cv::countNonZero(repair.repair) == 0)
    repair = repairMaskAvoiding(content.mask(true), fingers, page, protection);
  return repair;
}

void guardFineInk(const cv::Mat& source, const cv::Mat& fingers, const cv::Mat& page,
                  cv::Mat& mask) {
  // `mask` has the source's size and is edited in place, while `fingers` and `page` share the
  // smaller analysis size. `source` is BGR here, unlike the RGB images above.
  const cv::Rect box = cv::boundingRect(mask);
  if (box.empty()) return;
  // The 8 extra pixels are half the 17-pixel closing window below, so strokes at the border of the
  // mask are compared with real surroundings.
  const cv::Rect roi =
      (box + cv::Point(-8, -8) + cv::Size(16, 16)) & cv::Rect({0, 0}, source.size());
  const cv::Mat fingerGuard = squareDilated(fingers, 7);
  const double xScale = static_cast<double>(fingers.cols) / source.cols;
  const double yScale = static_cast<double>(fingers.rows) / source.rows;

  cv::Mat gray, closed, dark;
  cv::cvtColor(source(roi), gray, cv::COLOR_BGR2GRAY);
  // Closing fills dark strokes narrower than the window with the paper around them, so the
  // difference to the original shows how much darker each stroke is.
  cv::morphologyEx(gray, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, {17, 17}));
  cv::subtract(closed, gray, dark);
  cv::Mat strokes = cv::Mat::zeros(roi.size(), CV_8UC1);
  for (int y = 0; y < roi.height; ++y) {
    finishing::checkRow(y);
    const uint8_t* bgr = source.ptr<uint8_t>(roi.y + y) + 3 * roi.x;
    const int fy = std::min(static_cast<int>(std::floor((roi.y + y) * yScale)), fingers.rows - 1);
    for (int x = 0; x < roi.width; ++x) {
      const int fx = std::min(static_cast<int>(std::floor((roi.x + x) * xScale)), fingers.cols - 1);
      const int b = bgr[3 * x], g = bgr[3 * x + 1], r = bgr[3 * x + 2];
      // Skin and its shadows lean to red. A pixel with r 120, g 95, b 90 is skipped (25 > 18),
      // while grey ink with 80, 78, 75 passes.
      const bool reddish = r - g > 18 || r - b > 24;
      if (dark.at<uint8_t>(y, x) > 25 && gray.at<uint8_t>(y, x) < 160 &&
          fingerGuard.at<uint8_t>(fy, fx) == 0 && !reddish)
        strokes.at<uint8_t>(y, x) = 255;
    }
  }
  // Joins strokes broken by small gaps, so that a letter is measured as one component.
  cv::morphologyEx(strokes, strokes, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
  const Components components(strokes);
  // Source pixels per pixel of a picture with a long side of 1024, at least 1: a 4096-pixel photo
  // gives 4. The size limits below scale with it.
  const double unit = std::max(1.0, std::max(source.cols, source.rows) / 1024.0);
  const AnalysisDepth pageDepth(page, source.size());
  // Deepest point of each component inside the page, in analysis pixels and not source pixels.
  std::vector<float> depth(components.count, 0.0f);
  for (int y = 0; y < roi.height; ++y) {
    const int* labels = components.labels.ptr<int>(y);
    for (int x = 0; x < roi.width; ++x)
      if (labels[x] != 0)
        depth[labels[x]] = std::max(depth[labels[x]], pageDepth.at(roi.x + x, roi.y + y));
  }
  std::vector<uint8_t> keep(components.count, 0), edgeLine(components.count, 0);
  for (int label = 1; label < components.count; ++label) {
    const int w = components.stat(label, cv::CC_STAT_WIDTH);
    const int t = components.stat(label, cv::CC_STAT_HEIGHT);
    const double p = std::max(w, t), q = std::min(w, t);
    // A long shape close to the page boundary is either a pen stroke or the page edge; its
    // direction decides which.
    if (p >= 6 * unit && p >= 2.5 * q && depth[label] <= 5) {
      const cv::Point2d centre((roi.x + components.centroids.at<double>(label, 0)) * xScale,
                               (roi.y + components.centroids.at<double>(label, 1)) * yScale);
      // Lines along the page edge are the edge itself, not ink to keep.
      keep[label] = !runsAlongPageEdge(pageDepth.map(), centre, w >= t);
      edgeLine[label] = !keep[label];
    } else {
      // Other shapes are kept at letter size. With unit 4, the long side may be up to 96 pixels,
      // and beyond 40 it must be at most 8 times the short side: 80 x 8 is dropped.
      keep[label] = p <= 24 * unit && (p <= 10 * unit || 8 * q >= p);
    }
  }
  cv::Mat edgeLines = finishing::maskOfLabels(components.labels, edgeLine);
  if (cv::countNonZero(edgeLines) > 0) {
    // Reaches 20 units around each edge line: with unit 4 the window is 161 wide, 80 pixels to
    // each side.
    const cv::Mat zone = squareDilated(edgeLines, std::max(3, 2 * roundEven(20 * unit) + 1));
    for (int y = 0; y < roi.height; ++y) {
      const int* labels = components.labels.ptr<int>(y);
      for (int x = 0; x < roi.width; ++x) {
        const int label = labels[x];
        if (label == 0 || !keep[label] || zone.at<uint8_t>(y, x) == 0) continue;
        const int p = components.maxSide(label);
        // Specks up to 3 units beside an edge line are taken for broken pieces of it. One pixel
        // inside the zone is enough to drop the whole component.
        if (p <= 3 * unit && depth[label] <= 5) keep[label] = 0;
      }
    }
  }
  const cv::Mat kept = finishing::maskOfLabels(components.labels, keep);
  // A view into the caller's mask, so clearing it changes `mask` itself. Kept strokes are grown by
  // one pixel to spare their soft rims too.
  cv::Mat target = mask(roi);
  target.setTo(0, squareDilated(kept, 3));
}

}  // namespace quendal::bookscan
