#include "imageops/DocumentQuadCheck.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

namespace tavisk {
namespace {

constexpr int kStations = 32;
constexpr int kMinEdgePoints = 16;
constexpr float kMinContrast = 8.0f;

double signedArea(const CornerQuad& quad) {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f& previous = quad[(i + 3) % 4];
    const cv::Point2f& current = quad[i];
    sum +=
        static_cast<double>(previous.x) * current.y - static_cast<double>(previous.y) * current.x;
  }
  return 0.5 * sum;
}

bool isConvexInOrder(const CornerQuad& quad) {
  int positive = 0;
  int negative = 0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = quad[(i + 1) % 4] - quad[i];
    const cv::Point2f b = quad[(i + 2) % 4] - quad[(i + 1) % 4];
    const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    if (cross > 0) ++positive;
    if (cross < 0) ++negative;
  }
  return positive == 4 || negative == 4;
}

struct Line {
  cv::Point2f point;
  cv::Point2f direction;  // unit
};

// The side's line fitted through the strongest edge points near it, or nothing.
std::optional<Line> fitEdge(const cv::Mat& grey, cv::Point2f from, cv::Point2f to,
                            cv::Point2f centre, float searchHalfWidth, float probe) {
  const cv::Point2f along = to - from;
  const float length = std::hypot(along.x, along.y);
  if (!std::isfinite(length) || length < 3.0f) return std::nullopt;
  const cv::Point2f t = along / length;
  const cv::Point2f middle = (from + to) * 0.5f;
  const cv::Point2f left(-t.y, t.x);
  const cv::Point2f normal = left.dot(centre - middle) > 0 ? cv::Point2f(t.y, -t.x) : left;

  std::vector<cv::Point2f> points;
  for (int i = 0; i < kStations; ++i) {
    const float s = 0.1f + 0.8f * (static_cast<float>(i) + 0.5f) / kStations;
    const cv::Point2f station = from + along * s;
    std::optional<cv::Point2f> best;
    float bestScore = kMinContrast;
    for (int step = 0;; ++step) {
      const float offset = -searchHalfWidth + 0.5f * static_cast<float>(step);
      if (offset > searchHalfWidth) break;
      const cv::Point2f q = station + normal * offset;
      float contrast = 0.0f;
      bool inside = true;
      for (int k : {1, 2, 4}) {
        float in = 0.0f;
        float out = 0.0f;
        if (!sampleGrayBilinear(grey, q - normal * (k * probe), in) ||
            !sampleGrayBilinear(grey, q + normal * (k * probe), out)) {
          inside = false;
          break;
        }
        contrast = k == 1 ? in - out : std::min(contrast, in - out);
      }
      if (!inside) continue;
      const float score = contrast - 0.15f * std::fabs(offset);
      if (score > bestScore) {
        bestScore = score;
        best = q;
      }
    }
    if (best) points.push_back(*best);
  }
  if (static_cast<int>(points.size()) < kMinEdgePoints) return std::nullopt;

  cv::Vec4f fitted;
  cv::fitLine(points, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
  const Line line{{fitted[2], fitted[3]}, {fitted[0], fitted[1]}};
  if (std::fabs(t.dot(line.direction)) < 0.98f) return std::nullopt;
  std::vector<float> distances;
  for (const cv::Point2f& p : points) {
    const cv::Point2f d = p - line.point;
    distances.push_back(std::fabs(d.x * line.direction.y - d.y * line.direction.x));
  }
  std::sort(distances.begin(), distances.end());
  if (distances[distances.size() / 2] > probe) return std::nullopt;
  return line;
}

std::optional<cv::Point2f> intersect(const Line& a, const Line& b) {
  const double cross = static_cast<double>(a.direction.x) * b.direction.y -
                       static_cast<double>(a.direction.y) * b.direction.x;
  if (std::fabs(cross) < 1e-5) return std::nullopt;
  const cv::Point2f d = b.point - a.point;
  const double s =
      (static_cast<double>(d.x) * b.direction.y - static_cast<double>(d.y) * b.direction.x) / cross;
  return a.point + a.direction * static_cast<float>(s);
}

}  // namespace

bool sampleGrayBilinear(const cv::Mat& grey, cv::Point2f point, float& value) {
  if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < grey.cols - 1 && point.y < grey.rows - 1)) {
    return false;
  }
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  const float fx = point.x - x;
  const float fy = point.y - y;
  const uint8_t* top = grey.ptr<uint8_t>(y) + x;
  const uint8_t* bottom = grey.ptr<uint8_t>(y + 1) + x;
  value =
      (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) + (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
  return true;
}

double absoluteArea(const CornerQuad& quad) { return std::fabs(signedArea(quad)); }

double intersectionArea(const CornerQuad& first, const CornerQuad& second) {
  std::vector<cv::Point2f> overlap;
  const std::vector<cv::Point2f> a(first.begin(), first.end());
  const std::vector<cv::Point2f> b(second.begin(), second.end());
  return std::max(0.0f, cv::intersectConvexConvex(a, b, overlap, true));
}

bool validateDocumentQuad(CornerQuad& quad, int width, int height,
                          const tavisk_rect_detect_config& config, std::string& reason) {
  for (const cv::Point2f& p : quad) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > width - 1 ||
        p.y > height - 1) {
      reason = "nonfinite-or-outside-source-corner";
      return false;
    }
  }
  if (!isConvexInOrder(quad)) {
    reason = "nonconvex-or-crossed-channel-quadrilateral";
    return false;
  }
  const int32_t pixels = static_cast<int32_t>(static_cast<int64_t>(width) * height);
  if (!(absoluteArea(quad) > static_cast<double>(config.min_area_ratio) * pixels)) {
    reason = "quadrilateral-below-minimum-area";
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f side = quad[(i + 1) % 4] - quad[i];
    if (std::hypot(side.x, side.y) < 3.0f) {
      reason = "degenerate-quadrilateral-edge";
      return false;
    }
  }
  if (signedArea(quad) < 0) std::reverse(quad.begin(), quad.end());
  int first = 0;
  for (int i = 1; i < 4; ++i) {
    if (quad[i].x + quad[i].y < quad[first].x + quad[first].y) first = i;
  }
  std::rotate(quad.begin(), quad.begin() + first, quad.end());
  return true;
}

bool refineQuadEdges(const cv::Mat& source, CornerQuad& quad,
                     const tavisk_rect_detect_config& config) {
  if (config.refine_edges == 0) return false;
  cv::Mat grey;
  cv::cvtColor(source, grey, cv::COLOR_BGR2GRAY);
  const float side = static_cast<float>(std::min(grey.rows, grey.cols));
  const float searchHalfWidth = std::max(0.025f * side, 3.0f);
  const float probe = std::max(0.004f * side, 1.0f);
  const cv::Point2f centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;

  Line lines[4];
  for (int d = 0; d < 4; ++d) {
    const std::optional<Line> line =
        fitEdge(grey, quad[d], quad[(d + 1) % 4], centre, searchHalfWidth, probe);
    if (!line) return false;
    lines[d] = *line;
  }
  CornerQuad refined;
  for (int j = 0; j < 4; ++j) {
    const std::optional<cv::Point2f> corner = intersect(lines[(j + 3) % 4], lines[j]);
    if (!corner) return false;
    const cv::Point2f moved = *corner - quad[j];
    if (std::hypot(moved.x, moved.y) > 2 * searchHalfWidth) return false;
    refined[j] = *corner;
  }
  std::string unused;
  if (!validateDocumentQuad(refined, grey.cols, grey.rows, config, unused)) return false;
  const double ratio = absoluteArea(refined) / absoluteArea(quad);
  if (ratio < 0.85 || ratio > 1.15) return false;
  quad = refined;
  return true;
}

}  // namespace tavisk
