// The text pass of the page camera model's features: glyph components of dark and light ink,
// chained left to right into lines, the lines grouped into blocks.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_gcs {
namespace {

// Union-find over indices; the root of the second set goes under the first's.
struct DisjointSets {
  explicit DisjointSets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int find(int i) {
    while (parent[i] != i) {
      parent[i] = parent[parent[i]];  // path halving
      i = parent[i];
    }
    return i;
  }
  void join(int a, int b) {
    const int ra = find(a), rb = find(b);
    if (ra != rb) parent[rb] = ra;
  }
  std::vector<int> parent;
};

// The members of each set in index order, the sets ordered by their first member.
std::vector<std::vector<int>> groupsOf(DisjointSets& sets) {
  const int n = static_cast<int>(sets.parent.size());
  // Maps a root to its group's position, -1 until the root is first met. With sets {0, 2} and {1}
  // the result is [[0, 2], [1]], whichever member is the root.
  std::vector<int> groupOfRoot(n, -1);
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < n; ++i) {
    const int root = sets.find(i);
    if (groupOfRoot[root] < 0) {
      groupOfRoot[root] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[groupOfRoot[root]].push_back(i);
  }
  return groups;
}

std::vector<double> heightsOf(const std::vector<GlyphComponent>& components) {
  std::vector<double> heights;
  heights.reserve(components.size());
  for (const GlyphComponent& c : components) heights.push_back(c.height);
  return heights;
}

// Ink is what lies at least 15 gray levels below its Gaussian-weighted neighbourhood. When that
// marks over half the image, a global Otsu threshold replaces it, and if dark still dominates the
// mask is inverted, so that ink ends up as the minority.
cv::Mat darkInk(const cv::Mat& gray, int block) {
  cv::Mat dark;
  cv::adaptiveThreshold(gray, dark, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        block, 15);
  if (cv::mean(dark)[0] > 127.5) {
    cv::threshold(gray, dark, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    if (cv::mean(dark)[0] > 127.5) cv::bitwise_not(dark, dark);
  }
  return dark;
}

// The negative offset asks for pixels more than 15 levels above their neighbourhood. A mask
// covering over half the image is emptied, with no second attempt as for dark ink.
cv::Mat lightInk(const cv::Mat& gray, int block) {
  cv::Mat light;
  cv::adaptiveThreshold(gray, light, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, block,
                        -15);
  if (cv::mean(light)[0] > 127.5) light.setTo(0);
  return light;
}

struct CandidateLine {
  std::vector<GlyphComponent> components;  // by cx
  double y;                                // median cy
  double height;                           // median height
};

// Demands 12 glyphs, a span of 8 median heights (160 pixels at height 20) and heights whose
// standard deviation is at most half their mean. The span is read from the first and last
// component, so they must be sorted by cx.
bool isReliable(const CandidateLine& line) {
  if (line.components.size() < 12) return false;
  const double span = line.components.back().cx - line.components.front().cx;
  if (span / std::max(line.height, 1e-6) < 8) return false;
  const std::vector<double> heights = heightsOf(line.components);
  const double mean =
      std::accumulate(heights.begin(), heights.end(), 0.0) / static_cast<double>(heights.size());
  return standardDeviation(heights) / std::max(mean, 1e-6) <= 0.5;
}

}  // namespace

std::vector<GlyphComponent> findGlyphComponents(const cv::Mat& mask) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  std::vector<GlyphComponent> components;
  // Label 0 is the background.
  for (int i = 1; i < count; ++i) {
    const int* s = stats.ptr<int>(i);
    const double width = s[cv::CC_STAT_WIDTH], height = s[cv::CC_STAT_HEIGHT];
    // Drops specks, large shapes and thin rules. On a mask of 2000 rows and 1500 columns a glyph
    // may be up to 100 high and 300 wide. The height test comes before the ratios, so their
    // divisor is at least 3.
    if (s[cv::CC_STAT_AREA] < 8 || height < 3 || height > 0.05 * mask.rows ||
        width > 0.2 * mask.cols || width / height > 15 || width / height < 1.0 / 15)
      continue;
    const double left = s[cv::CC_STAT_LEFT], top = s[cv::CC_STAT_TOP];
    components.push_back({centroids.at<double>(i, 0), centroids.at<double>(i, 1), left,
                          left + width, top, top + height, height, std::max(width, height)});
  }
  return components;
}

// Fits a parabola cy = a x² + b x + c through the centres and accepts the chain when it is long
// enough, close to the curve and not steep. The chain must be non-empty and sorted by cx, since
// its front and back are taken as its ends.
bool isTextLineChain(const std::vector<GlyphComponent>& chain, double medianHeight) {
  const double h = quantile(heightsOf(chain), 0.5);
  const double first = chain.front().cx, last = chain.back().cx;
  if (3 * h > last - first || h < 0.3 * medianHeight) return false;
  const int n = static_cast<int>(chain.size());
  cv::Mat design(n, 3, CV_64F), target(n, 1, CV_64F);
  for (int i = 0; i < n; ++i) {
    design.at<double>(i, 0) = chain[i].cx * chain[i].cx;
    design.at<double>(i, 1) = chain[i].cx;
    design.at<double>(i, 2) = 1;
    target.at<double>(i) = chain[i].cy;
  }
  // The squared column can reach millions beside a column of ones. Scaling each column to unit
  // length keeps the least squares well conditioned; the coefficients are scaled back below.
  double norms[3];
  for (int k = 0; k < 3; ++k) {
    norms[k] = cv::norm(design.col(k));
    design.col(k) /= norms[k];
  }
  cv::Mat solution;
  cv::solve(design, target, solution, cv::DECOMP_SVD);
  const double residual = cv::norm(design * solution - target);
  // The root mean square distance from the curve may be up to 0.6 of the median glyph height, 12
  // pixels at height 20.
  if (residual / std::sqrt(static_cast<double>(n)) > 0.6 * h) return false;
  const double a = solution.at<double>(0) / norms[0];
  const double b = solution.at<double>(1) / norms[1];
  // The slope 2 a x + b is linear in x, so its largest magnitude lies at one of the two ends and
  // no point between needs a test.
  return std::max(std::abs(2 * a * last + b), std::abs(2 * a * first + b)) <= 0.6;
}

// Fills inkMask, lines, blockCount, em and hasReliableLines. Lines are appended to what features
// already holds, and the early returns leave everything but inkMask as it was.
void findTextLines(GcsFeatures& features) {
  const cv::Mat& gray = features.gray;
  // The threshold window must be odd, which the | 1 ensures: a short side of 1000 gives 50, then
  // 51.
  const int block = std::max(31, (std::min(gray.rows, gray.cols) / 20) | 1);
  cv::Mat dark = darkInk(gray, block);
  cv::Mat light = lightInk(gray, block);
  if (!features.pageMask.empty()) {
    dark.setTo(0, features.pageMask == 0);
    light.setTo(0, features.pageMask == 0);
  }
  if (!features.pictureMask.empty()) {
    dark.setTo(0, features.pictureMask);
    light.setTo(0, features.pictureMask);
  }
  // Stored before the first early return, so a page without glyphs still has its mask. Only dark
  // ink goes in; light ink serves the line search alone.
  features.inkMask = dark;

  std::vector<GlyphComponent> components = findGlyphComponents(dark);
  const std::vector<GlyphComponent> lightComponents = findGlyphComponents(light);
  components.insert(components.end(), lightComponents.begin(), lightComponents.end());
  if (components.empty()) return;
  // The median covers dark and light glyphs together. At a median of 20, heights from 5 to 80
  // stay.
  const double median = quantile(heightsOf(components), 0.5);
  std::vector<GlyphComponent> retained;
  for (const GlyphComponent& c : components)
    if (0.25 * median <= c.height && c.height <= 4 * median) retained.push_back(c);
  if (retained.empty()) return;
  // An upper scale for the gap at which the pair scan stops; the finer test inside uses the mean
  // height of the pair itself.
  const double reach = std::max(median, quantile(heightsOf(retained), 0.9));

  std::vector<double> xs;
  xs.reserve(retained.size());
  for (const GlyphComponent& c : retained) xs.push_back(c.cx);
  const std::vector<int32_t> order = native_spread::sortedIndicesByValue(xs);
  DisjointSets chains(retained.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const GlyphComponent& a = retained[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const GlyphComponent& b = retained[order[j]];
      const double gap = b.left - a.right;
      // Components come in order of cx, so the scan for this one ends at the first gap beyond 2.5
      // reach instead of running through the whole page.
      if (gap > 2.5 * reach) break;
      const double w = (a.height + b.height) / 2;
      const double overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      // For heights 20 and 24, w is 22: the gap may be up to 55, the centres must differ by less
      // than 11 and the vertical extents overlap by more than 6. A negative gap, from boxes that
      // overlap sideways, passes the first test.
      if (gap <= 2.5 * w && std::abs(b.cy - a.cy) < 0.5 * w &&
          overlap > 0.3 * std::min(a.height, b.height))
        chains.join(order[i], order[j]);
    }
  }

  std::vector<CandidateLine> candidates;
  for (const std::vector<int>& group : groupsOf(chains)) {
    if (group.size() < 4) continue;
    CandidateLine line;
    for (int index : group) line.components.push_back(retained[index]);
    // Groups arrive in index order, with light glyphs after dark ones, while the chain test and
    // the spans below need the leftmost glyph first and the rightmost last.
    std::stable_sort(line.components.begin(), line.components.end(),
                     [](const GlyphComponent& a, const GlyphComponent& b) { return a.cx < b.cx; });
    if (!isTextLineChain(line.components, median)) continue;
    std::vector<double> ys;
    for (const GlyphComponent& c : line.components) ys.push_back(c.cy);
    line.y = quantile(ys, 0.5);
    line.height = quantile(heightsOf(line.components), 0.5);
    candidates.push_back(std::move(line));
  }

  // Two lines share a block when they overlap by more than half the narrower span and their median
  // cy differ by less than 14 times the taller height, 280 pixels at height 20. Joining is
  // transitive, so a tall column becomes one block through its neighbouring lines.
  DisjointSets blocks(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      const auto& a = candidates[i].components;
      const auto& b = candidates[j].components;
      const double w = std::min(a.back().cx - a.front().cx, b.back().cx - b.front().cx);
      const double overlap =
          std::min(a.back().cx, b.back().cx) - std::max(a.front().cx, b.front().cx);
      if (w > 0 && overlap > 0.5 * w &&
          std::abs(candidates[i].y - candidates[j].y) <
              14 * std::max(candidates[i].height, candidates[j].height))
        blocks.join(static_cast<int>(i), static_cast<int>(j));
    }
  }

  double sizeSum = 0;
  int sizeCount = 0;
  int reliable = 0;
  int b = 0;
  for (std::vector<int> members : groupsOf(blocks)) {
    // Within a block the lines are written from top to bottom; the blocks themselves keep the
    // order of their first candidate.
    std::stable_sort(members.begin(), members.end(),
                     [&](int x, int y) { return candidates[x].y < candidates[y].y; });
    for (int index : members) {
      const CandidateLine& line = candidates[index];
      GcsLine out;
      for (const GlyphComponent& c : line.components) {
        out.points.emplace_back(c.cx, c.cy);
        out.boxes.emplace_back(c.left, c.top, c.right - c.left, c.bottom - c.top);
        sizeSum += c.size;
        ++sizeCount;
      }
      out.block = b;
      out.selected = isReliable(line);
      reliable += out.selected ? 1 : 0;
      features.lines.push_back(std::move(out));
    }
    features.blockCount = ++b;
  }
  // The mean glyph size over all accepted lines, reliable or not. Without any line em keeps its
  // earlier value.
  if (sizeCount > 0) features.em = sizeSum / sizeCount;
  features.hasReliableLines = reliable >= 2;
}

}  // namespace quendal::bookscan::native_gcs
