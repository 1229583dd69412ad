/*
 * Checks a detection against the photo it is meant for and stops at the first problem, reporting
 * it as text. The entry point compares validity, photo size and page count, then passes the pages
 * one at a time to a helper that returns a fixed message or nothing. That helper goes from cheap
 * size checks to shape checks, and later checks index or call front() on the strength of earlier
 * ones, so their order matters. Nothing in the detection is changed.
 */
#include "bookscan/pipeline/BookPipeline.h"

#include <cmath>
#include <cstddef>
#include <opencv2/imgproc.hpp>
#include <optional>

namespace quendal::bookscan {
namespace {

constexpr double kEndpointTolerance = 0.5;  // pixels
constexpr double kMinimumArea = 16.0;       // square pixels

// Bounds are inclusive pixel coordinates, so a point exactly on the last column or row counts as
// inside. An empty point list passes containsAll.
struct PhotoBounds {
  float maxX;
  float maxY;
  bool contains(const cv::Point2f& p) const {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f && p.x <= maxX &&
           p.y <= maxY;
  }
  template <typename Points>
  bool containsAll(const Points& points) const {
    for (const cv::Point2f& p : points) {
      if (!contains(p)) return false;
    }
    return true;
  }
};

double distance(const cv::Point2f& a, const cv::Point2f& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Positive for a polygon running clockwise on screen (y downward).
template <typename Points>
double orientedArea(const Points& points) {
  // Shoelace sum in double. For (0,0), (10,0), (10,10), (0,10) the terms are 0, 100, 100 and 0,
  // giving an area of 100; the reverse order gives -100.
  double sum = 0;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const cv::Point2f& a = points[i];
    const cv::Point2f& b = points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
  }
  return sum * 0.5;
}

// The explanation of the first failed check of one page, or nothing.
std::optional<const char*> pageProblem(const PageGeometry& page, const PhotoBounds& photo) {
  if (page.outputWidth < 2 || page.outputHeight < 2) return "Invalid page output dimensions.";
  if (!photo.containsAll(page.quad)) return "Page control points are outside the source image.";
  const std::vector<cv::Point2f> quad(page.quad.begin(), page.quad.end());
  // The signed area rejects two cases at once: a counter-clockwise quad is negative, and a tiny
  // one falls below the minimum.
  if (!cv::isContourConvex(quad) || orientedArea(quad) < kMinimumArea) {
    return "Page control points must form a clockwise, non-crossing quadrilateral.";
  }
  if (!page.outline.empty()) {
    if (page.outline.size() < 3 || page.outline.size() > 8192) {
      return "Invalid page outline vertex count.";
    }
    if (!photo.containsAll(page.outline)) return "Page outline is outside the source image.";
    // An outline may run in either direction, hence the absolute value, unlike the quad above.
    if (std::abs(orientedArea(page.outline)) < kMinimumArea) {
      return "Page outline has no usable area.";
    }
  }
  const Polyline& inner = page.analysisInnerEdge;
  // Index -1 goes with an empty curve and another index with a filled one; a mismatch either way
  // fails.
  if (inner.empty() != (page.analysisInnerEdgeIndex == -1)) {
    return "Analysis inner edge index and curve must be supplied together.";
  }
  if (!inner.empty()) {
    if (page.analysisInnerEdgeIndex < 0 || page.analysisInnerEdgeIndex > 3 || inner.size() < 2 ||
        inner.size() > 2048) {
      return "Invalid analysis inner edge schema.";
    }
    const Polyline& physical = page.boundaries[page.analysisInnerEdgeIndex];
    // The size test comes first: inner has at least two points here, so an empty physical edge is
    // rejected before front() or back() is called on it.
    if (physical.size() != inner.size() ||
        distance(physical.front(), inner.front()) > kEndpointTolerance ||
        distance(physical.back(), inner.back()) > kEndpointTolerance) {
      return "Analysis and physical inner edges must share their visible endpoints.";
    }
    if (!photo.containsAll(inner)) return "Analysis inner edge leaves the original source image.";
  }
  // Boundaries are optional as a set: none ends the checks successfully, while one to three are
  // refused. Past this point all four are non-empty, which next.front() below depends on.
  int given = 0;
  for (const Polyline& boundary : page.boundaries) given += boundary.empty() ? 0 : 1;
  if (given == 0) return std::nullopt;
  if (given != 4) return "All four physical boundaries must be supplied together.";
  for (int j = 0; j < 4; ++j) {
    const Polyline& boundary = page.boundaries[j];
    const Polyline& next = page.boundaries[(j + 1) % 4];
    if (boundary.size() < 2 || boundary.size() > 2048 ||
        distance(boundary.back(), next.front()) > kEndpointTolerance) {
      return "Physical boundaries must have shared adjacent endpoints.";
    }
    if (!photo.containsAll(boundary)) return "Physical boundary is outside the source image.";
  }
  return std::nullopt;
}

}  // namespace

bool BookPipeline::validateGeometry(const DetectionResult& detection, int32_t sourceWidth,
                                    int32_t sourceHeight, std::string& message) {
  if (!detection.valid || detection.sourceWidth != sourceWidth ||
      detection.sourceHeight != sourceHeight || detection.pages.empty() ||
      detection.pages.size() > 2) {
    message = "Missing page geometry or source image dimensions do not match.";
    return false;
  }
  // The largest valid coordinate is one less than the size: a photo 4000 wide allows x up to 3999.
  const PhotoBounds photo{static_cast<float>(sourceWidth) - 1.0f,
                          static_cast<float>(sourceHeight) - 1.0f};
  for (const PageGeometry& page : detection.pages) {
    if (const auto problem = pageProblem(page, photo)) {
      message = *problem;
      return false;
    }
  }
  return true;
}

}  // namespace quendal::bookscan
