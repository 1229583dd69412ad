/*
 * Treats everything the model calls page as one sheet of paper and divides it along a traced
 * spine. The largest filled paper region is found first, then the main axis of the best spine
 * component inside it. The maps are rotated so that this axis runs down the rows, where a
 * least-cost path follows the spine, and paper pixels are assigned by the side of the path they
 * fall on. Class probabilities decide which side gets label 1. The steps share one record, which
 * collects measurements and, when a later step refuses, the reason.
 */
#include "bookscan/detection/PaperSpinePartition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::detail {
namespace {

// Marks cost cells the spine path may not enter.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// NaN fails the finite test, so it is refused along with values outside 0..1.
bool inUnitRange(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

// The class map (argmax, ties to the lower class), or empty when a probability is unusable.
cv::Mat classMap(const cv::Mat& classProbabilities, const cv::Mat& spineProbability) {
  cv::Mat classes(classProbabilities.size(), CV_8U);
  for (int y = 0; y < classes.rows; ++y) {
    const cv::Vec3f* row = classProbabilities.ptr<cv::Vec3f>(y);
    const float* spine = spineProbability.ptr<float>(y);
    uint8_t* out = classes.ptr<uint8_t>(y);
    for (int x = 0; x < classes.cols; ++x) {
      const cv::Vec3f& p = row[x];
      // A single unusable value in either map voids the whole class map, and the caller then stops
      // before any geometry is computed.
      if (!inUnitRange(p[0]) || !inUnitRange(p[1]) || !inUnitRange(p[2]) || !inUnitRange(spine[x]))
        return {};
      uint8_t label = 0;
      if (p[1] > p[0]) label = 1;
      // Comparing with the current winner by strict greater-than settles ties downwards: 0.4, 0.4,
      // 0.2 gives class 0.
      if (p[2] > p[label]) label = 2;
      out[x] = label;
    }
  }
  return classes;
}

// Reads a sorted, non-empty list at a fractional position by linear interpolation. In {0, 10, 20},
// position 0.5 gives 5; positions from the last index on give the last value.
double sortedAt(const std::vector<double>& sorted, double position) {
  const size_t i = static_cast<size_t>(std::floor(position));
  if (i + 1 >= sorted.size()) return sorted.back();
  return sorted[i] + (sorted[i + 1] - sorted[i]) * (position - double(i));
}

struct Component {
  std::vector<cv::Point> pixels;
  double probabilitySum = 0;
};

// Finds the component's main direction from the covariance of its pixel positions. At least two
// pixels are needed for the n - 1 divisor; findSpineAxis passes 12 or more.
bool axisOfComponent(const Component& component, SpineAxis& axis, double& score) {
  const size_t n = component.pixels.size();
  double mx = 0, my = 0;
  for (const cv::Point& p : component.pixels) {
    mx += p.x;
    my += p.y;
  }
  mx /= double(n);
  my /= double(n);
  double sxx = 0, sxy = 0, syy = 0;
  for (const cv::Point& p : component.pixels) {
    sxx += (p.x - mx) * (p.x - mx);
    sxy += (p.x - mx) * (p.y - my);
    syy += (p.y - my) * (p.y - my);
  }
  const cv::Matx22d covariance(sxx / double(n - 1), sxy / double(n - 1), sxy / double(n - 1),
                               syy / double(n - 1));
  cv::Matx21d values;
  cv::Matx22d vectors;
  cv::eigen(covariance, values, vectors);
  // cv::eigen sorts values in descending order, so this is length variance over width variance.
  // The floor of 0.25 avoids dividing by zero for a line one pixel wide. A straight run of 12
  // pixels has variance 13 and ratio 52, well above 8.
  if (values(0) / std::max(values(1), 0.25) < 8) return false;
  double ux = vectors(0, 0), uy = vectors(0, 1);
  // An eigenvector's sign is arbitrary. Making its larger component positive points the axis down
  // or to the right, so the rotated frame does not flip between similar inputs.
  if ((std::abs(ux) >= std::abs(uy) ? ux : uy) < 0) {
    ux = -ux;
    uy = -uy;
  }
  std::vector<double> projections;
  projections.reserve(n);
  for (const cv::Point& p : component.pixels)
    projections.push_back((p.x - mx) * ux + (p.y - my) * uy);
  std::sort(projections.begin(), projections.end());
  // The extent is the full length, whereas the lower and upper ends cut one percent at each side
  // so that stray pixels do not stretch the range to be traced.
  axis = {mx,
          my,
          ux,
          uy,
          projections.back() - projections.front(),
          sortedAt(projections, 0.01 * double(n - 1)),
          sortedAt(projections, 0.99 * double(n - 1))};
  // Length times mean probability: 200 pixels at 0.8 score 160 and beat 150 pixels at 0.9 with
  // 135.
  score = axis.extent * component.probabilitySum / double(n);
  return true;
}

// The minimum-cost column path from row t to row u of the cost grid (rows t..u), or empty.
std::vector<int> cheapestPath(const cv::Mat& cost) {
  const int rows = cost.rows, columns = cost.cols;
  cv::Mat offsets(rows, columns, CV_8S, cv::Scalar(0));
  std::vector<double> previous(columns), current(columns);
  for (int x = 0; x < columns; ++x) previous[x] = cost.at<float>(0, x);
  for (int r = 1; r < rows; ++r) {
    const float* row = cost.ptr<float>(r);
    int8_t* offsetRow = offsets.ptr<int8_t>(r);
    for (int x = 0; x < columns; ++x) {
      double best = HUGE_VAL;
      int bestOffset = 0;
      for (int from = std::max(0, x - 4); from <= std::min(columns - 1, x + 4); ++from) {
        // The path may move up to four columns per row, at a quadratic price: one column costs
        // 0.12, four cost 1.92. This favours gentle curves over jumps to an isolated strong pixel.
        const double total = previous[from] + 0.12 * double(from - x) * double(from - x);
        if (total < best) {
          best = total;
          bestOffset = from - x;
        }
      }
      current[x] = double(row[x]) + best;
      offsetRow[x] = static_cast<int8_t>(bestOffset);
    }
    previous.swap(current);
  }
  const int end = int(std::min_element(previous.begin(), previous.end()) - previous.begin());
  // If even the cheapest end is infinite, blocked cells cut through the whole grid and there is no
  // path.
  if (!std::isfinite(previous[end])) return {};
  std::vector<int> path(rows);
  int x = end;
  for (int r = rows - 1; r >= 0; --r) {
    path[r] = x;
    // The offset stored at row r leads to the column chosen in row r - 1. Row 0 holds zeros, so
    // the last step changes nothing.
    x += offsets.at<int8_t>(r, x);
  }
  return path;
}

}  // namespace

// Builds a square frame in which the axis centre lands on the frame centre and the axis direction
// points down the rows. For a 384 x 384 grid the diagonal rounds up to 544, giving a side of 548
// and a centre of 273.5.
RotatedFrame rotatedFrame(const SpineAxis& axis, cv::Size grid) {
  const int n = static_cast<int>(std::ceil(std::hypot(double(grid.height), double(grid.width))));
  RotatedFrame frame;
  frame.size = n + 4;
  frame.centre = (n + 3) / 2.0;
  const double ux = axis.directionX, uy = axis.directionY, c = frame.centre;
  const cv::Matx23d rotation(uy, -ux, c - (uy * axis.centerX - ux * axis.centerY), ux, uy,
                             c - (ux * axis.centerX + uy * axis.centerY));
  frame.rotation = cv::Matx23f(rotation);
  cv::Matx23f inverse;
  cv::invertAffineTransform(frame.rotation, inverse);
  frame.inverse = inverse;
  return frame;
}

// Applies the same float matrix that warped the maps, so pixel sides and traced columns refer to
// one frame.
cv::Point2d toFrame(const cv::Matx23f& r, double x, double y) {
  return {double(r(0, 0)) * x + double(r(0, 1)) * y + double(r(0, 2)),
          double(r(1, 0)) * x + double(r(1, 1)) * y + double(r(1, 2))};
}

// Linear interpolation with clamped ends; the table must not be empty. {10, 14} read at 0.25 gives
// 11.
double interpolateTable(const std::vector<double>& table, double x) {
  const double last = double(table.size()) - 1;
  if (x <= 0) return table.front();
  if (x >= last) return table.back();
  const size_t i = static_cast<size_t>(std::floor(x));
  return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

cv::Mat largestFilledComponent(const cv::Mat& labelMap, const cv::Mat& region) {
  cv::Mat mask = (labelMap != 0) & (region != 0);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  // Closing can spill past the photograph into the padding, so the region is applied again.
  mask &= region != 0;
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  cv::Mat component = cv::Mat::zeros(mask.size(), CV_8U);
  if (count <= 1) return component;
  int largest = 1;
  for (int i = 2; i < count; ++i)
    if (stats.at<int>(i, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA)) largest = i;
  component.setTo(1, labels == largest);
  cv::Mat framed;
  cv::copyMakeBorder(component, framed, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
  // The one-pixel frame joins the outside into a single area reachable from the corner. The fill
  // uses 4-connectivity because the component is 8-connected; otherwise it would leak into holes
  // through diagonal joints.
  cv::floodFill(framed, cv::Point(0, 0), 2, nullptr, 0, 0, 4);
  // Whatever the fill from outside did not reach is the component or one of its holes.
  component = (framed(cv::Rect(1, 1, mask.cols, mask.rows)) != 2) & (region != 0);
  // Comparisons produce 255, while callers expect a mask of 0 and 1.
  component.setTo(1, component);
  return component;
}

// Scores the connected spine regions inside the paper and keeps the best one. Closing bridges
// small gaps first, so a broken spine can count as one component. `axis` is written only when a
// candidate qualifies.
bool findSpineAxis(const cv::Mat& spineProbability, const cv::Mat& paper, SpineAxis& axis,
                   int closingSize) {
  cv::Mat mask = (spineProbability >= 0.5) & (paper != 0);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, {closingSize, closingSize}));
  cv::Mat labels;
  const int count = cv::connectedComponents(mask, labels, 8, CV_32S);
  std::vector<Component> components(std::max(count, 1));
  for (int y = 0; y < labels.rows; ++y) {
    const int* row = labels.ptr<int>(y);
    const float* spine = spineProbability.ptr<float>(y);
    for (int x = 0; x < labels.cols; ++x) {
      if (row[x] == 0) continue;
      components[row[x]].pixels.emplace_back(x, y);
      components[row[x]].probabilitySum += spine[x];
    }
  }
  double bestScore = -1;
  bool found = false;
  for (int i = 1; i < count; ++i) {
    // Small specks give no reliable direction, so fewer than 12 pixels are ignored.
    if (components[i].pixels.size() < 12) continue;
    SpineAxis candidate;
    double score = 0;
    if (axisOfComponent(components[i], candidate, score) && score > bestScore) {
      bestScore = score;
      axis = candidate;
      found = true;
    }
  }
  return found;
}

// Traces the spine in the rotated frame, where each row is a cross-section of the paper. On
// refusal it returns false with the reason in `record`; measurements taken up to that point stay
// there.
bool traceRotatedSpine(const cv::Mat& spineProbability, const cv::Mat& paper, const SpineAxis& axis,
                       RotatedSpinePath& path, PaperSpinePartition& record) {
  const RotatedFrame frame = rotatedFrame(axis, paper.size());
  const int size = frame.size;
  path.rotation = frame.rotation;
  cv::Mat warpedPaper, warpedSpine;
  // Nearest-neighbour sampling keeps the paper mask at 0 and 1, while the probabilities are
  // interpolated.
  cv::warpAffine(paper, warpedPaper, frame.rotation, {size, size}, cv::INTER_NEAREST,
                 cv::BORDER_CONSTANT, 0);
  cv::warpAffine(spineProbability, warpedSpine, frame.rotation, {size, size}, cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, 0);

  std::vector<int> widths(size, 0);
  int first = -1, last = -1, total = 0, widest = 0;
  for (int r = 0; r < size; ++r) {
    widths[r] = cv::countNonZero(warpedPaper.row(r));
    if (widths[r] > 0) {
      if (first < 0) first = r;
      last = r;
    }
    total += widths[r];
    widest = std::max(widest, widths[r]);
  }
  if (total < 100) {
    record.reason = "paper_too_small";
    return false;
  }
  record.axisExtent = axis.extent;
  const int paperLength = last - first + 1;
  // The axis must run along at least 60 percent of the paper's length: paper spanning 300 rows
  // needs an extent of 180.
  if (axis.extent < 0.6 * paperLength) {
    record.reason = "no_longitudinal_spine";
    return false;
  }
  int o = -1, m = -1;
  for (int r = 0; r < size; ++r) {
    // The paper's main body runs between the outermost rows with at least 30 percent of the
    // greatest width, which leaves narrow tips out of the trace.
    if (widths[r] >= 0.3 * widest) {
      if (o < 0) o = r;
      m = r;
    }
  }
  if (o < 0) {
    record.reason = "no_two_sided_paper";
    return false;
  }
  // Traces only where the main body and the trimmed axis overlap. A centre of 273.5 with a lower
  // end of -150.2 starts at row 124 unless the body begins later.
  const int t = std::max(o, int(std::ceil(frame.centre + axis.lower)));
  const int u = std::min(m, int(std::floor(frame.centre + axis.upper)));
  if (t >= u) {
    record.reason = "no_supported_spine_extent";
    return false;
  }

  cv::Mat cost(u - t + 1, size, CV_32F, cv::Scalar(kInfinity));
  for (int r = t; r <= u; ++r) {
    // A nearly empty row inside the range means the paper is interrupted. The check also
    // guarantees that the two edge searches below meet a paper pixel and stop.
    if (widths[r] < 10) {
      record.reason = "paper_cross_section_gap";
      return false;
    }
    const uint8_t* paperRow = warpedPaper.ptr<uint8_t>(r);
    const float* spineRow = warpedSpine.ptr<float>(r);
    int left = 0, right = size - 1;
    while (paperRow[left] == 0) ++left;
    while (paperRow[right] == 0) --right;
    const double mid = (left + right) / 2.0;
    // Keeps the path out of the outer fifth on both sides. Edges at 100 and 300 give a margin of
    // 40 and leave columns 140 to 260 open.
    const int margin = std::max(2, int(0.2 * (right - left)));
    float* costRow = cost.ptr<float>(r - t);
    for (int x = left + margin; x <= right - margin; ++x) {
      if (paperRow[x] == 0) continue;
      // The logarithm makes weak spine pixels expensive: probability 1 costs 0, 0.5 about 0.69,
      // and the floor of 0.005 about 5.3, which also keeps zero finite. The small distance term
      // draws the path towards the middle where the spine gives no guidance.
      costRow[x] = 0.04f * float(std::abs(x - mid)) / float(std::max(widest, 1)) -
                   std::log(std::clamp(spineRow[x], 0.005f, 1.0f));
    }
  }
  const std::vector<int> columns = cheapestPath(cost);
  if (columns.empty()) {
    record.reason = "no_continuous_path";
    return false;
  }
  double sum = 0;
  int strong = 0;
  for (int r = t; r <= u; ++r) {
    const float v = warpedSpine.at<float>(r, columns[r - t]);
    sum += v;
    if (v >= 0.5f) ++strong;
  }
  const int rows = u - t + 1;
  record.spineMean = sum / rows;
  record.spineSupport = double(strong) / rows;
  record.pathCoverage = double(rows) / paperLength;
  // The cheapest path exists even over a faint spine, so its quality is tested separately: at
  // least 70 percent of its rows must reach 0.5 and the mean must reach 0.55. 65 strong rows out
  // of 100 are refused.
  if (record.spineSupport < 0.7 || record.spineMean < 0.55) {
    record.reason = "weak_or_incomplete_spine";
    return false;
  }
  path.points.clear();
  for (int r = t; r <= u; ++r) {
    const cv::Matx23f& inv = frame.inverse;
    const float x = float(columns[r - t]), y = float(r);
    path.points.emplace_back(inv(0, 0) * x + inv(0, 1) * y + inv(0, 2),
                             inv(1, 0) * x + inv(1, 1) * y + inv(1, 2));
  }
  path.columns.resize(size);
  // Rows outside the traced range repeat the nearest end column, so paper above and below the
  // spine is divided by a straight extension of it.
  for (int k = 0; k < size; ++k) path.columns[k] = columns[std::clamp(k, t, u) - t];
  return true;
}

cv::Mat drawSpineMask(const std::vector<cv::Point2f>& path, const cv::Mat& paper) {
  cv::Mat spine = cv::Mat::zeros(paper.size(), CV_8U);
  std::vector<cv::Point> points;
  for (const cv::Point2f& p : path) points.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::polylines(spine, points, false, 1, 3, cv::LINE_8);
  // The line is three pixels thick and can run over the paper's edge, so what lies outside is
  // cleared.
  spine.setTo(0, paper == 0);
  return spine;
}

PaperSpinePartition partitionNeuralPaper(const cv::Mat& classProbabilities,
                                         const cv::Mat& spineProbability, const cv::Rect& letterbox,
                                         int closingSize) {
  PaperSpinePartition record;
  const cv::Rect grid(0, 0, classProbabilities.cols, classProbabilities.rows);
  // Maps of the wrong type or size, or a letterbox that is empty or leaves the grid, return the
  // record as constructed, before its masks are allocated.
  if (classProbabilities.type() != CV_32FC3 || spineProbability.type() != CV_32FC1 ||
      classProbabilities.size() != spineProbability.size() || letterbox.width < 1 ||
      letterbox.height < 1 || (letterbox & grid) != letterbox)
    return record;
  record.labels = cv::Mat::zeros(grid.size(), CV_8U);
  record.paper = cv::Mat::zeros(grid.size(), CV_8U);
  record.spine = cv::Mat::zeros(grid.size(), CV_8U);
  cv::Mat region = cv::Mat::zeros(grid.size(), CV_8U);
  region(letterbox).setTo(1);
  const cv::Mat classes = classMap(classProbabilities, spineProbability);
  if (classes.empty()) return record;

  record.paper = largestFilledComponent(classes, region);
  const int paperPixels = cv::countNonZero(record.paper);
  // Measured against the photograph's area inside the letterbox, so padding does not dilute it. In
  // a 384 x 288 box, 8 percent is about 8847 pixels.
  record.paperFraction = double(paperPixels) / (double(letterbox.width) * letterbox.height);
  if (record.paperFraction < 0.08) {
    record.reason = "paper_too_small";
    return record;
  }
  SpineAxis axis;
  if (!findSpineAxis(spineProbability, record.paper, axis, closingSize)) {
    record.reason = "no_elongated_spine";
    return record;
  }
  RotatedSpinePath path;
  if (!traceRotatedSpine(spineProbability, record.paper, axis, path, record)) return record;

  cv::Mat sides = cv::Mat::zeros(grid.size(), CV_8U);
  int n1 = 0, n2 = 0;
  double k1 = 0, k2 = 0;
  for (int y = 0; y < grid.height; ++y) {
    const uint8_t* paperRow = record.paper.ptr<uint8_t>(y);
    const cv::Vec3f* probabilities = classProbabilities.ptr<cv::Vec3f>(y);
    uint8_t* out = sides.ptr<uint8_t>(y);
    for (int x = 0; x < grid.width; ++x) {
      if (paperRow[x] == 0) continue;
      const cv::Point2d p = toFrame(path.rotation, x, y);
      const double difference = double(probabilities[x][1]) - probabilities[x][2];
      // Compares the pixel with the spine's column at the same height in the frame. A pixel
      // exactly on the path counts as side 1.
      if (interpolateTable(path.columns, p.y) < p.x) {
        out[x] = 2;
        ++n2;
        k2 += difference;
      } else {
        out[x] = 1;
        ++n1;
        k1 += difference;
      }
    }
  }
  // Each side needs 15 percent of the paper. This also rules out an empty side before the
  // divisions below; a refusal here leaves the labels at zero.
  if (std::min(n1, n2) < 0.15 * paperPixels) {
    record.reason = "unbalanced_partition";
    return record;
  }
  // Geometry separates the sides but does not say which page class each one is. Means of -0.4 on
  // side 1 and 0.5 on side 2 give -0.9, so the labels are swapped and the contrast is 0.9.
  const double delta = k1 / n1 - k2 / n2;
  record.sideContrast = std::abs(delta);
  record.labels = sides.clone();
  if (delta < 0) {
    // Both writes select from `sides`, not from the labels being changed; otherwise the second
    // would turn the freshly written 2s back into 1s.
    record.labels.setTo(2, sides == 1);
    record.labels.setTo(1, sides == 2);
  }
  record.spinePath = path.points;
  record.spine = drawSpineMask(record.spinePath, record.paper);
  // Paper within the outer two pixels of the photograph may continue beyond it. The partition
  // stays valid, but the flag and the reason record the risk.
  const cv::Rect inner(letterbox.x + 2, letterbox.y + 2, letterbox.width - 4, letterbox.height - 4);
  for (int y = letterbox.y; y < letterbox.y + letterbox.height && !record.edgeRisk; ++y)
    for (int x = letterbox.x; x < letterbox.x + letterbox.width; ++x)
      if (record.paper.at<uint8_t>(y, x) != 0 && !inner.contains({x, y})) {
        record.edgeRisk = true;
        break;
      }
  record.valid = true;
  record.reason =
      record.edgeRisk ? "image_edge_missing_possible" : "candidate_requires_visual_review";
  return record;
}

}  // namespace quendal::bookscan::detail
