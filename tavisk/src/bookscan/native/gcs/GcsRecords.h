#pragma once

// The records of the page camera model: the text evidence of a page (lines, segments, layout),
// the model's input as read back from its document (problem), its pose and its fits.
// Coordinates are pixels of the feature pass's working image unless a field says otherwise.

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_gcs {

// One text line: its glyph components left to right.
struct GcsLine {
  std::vector<cv::Point2d> points;  // component centres
  std::vector<cv::Rect2d> boxes;    // component boxes, in the order of `points`
  int block = 0;                    // text block of the line
  bool selected = false;            // the line is reliable
};

struct GcsLayout {
  std::vector<GcsLine> lines;
  std::vector<cv::Vec4d> segments;     // straight stroke pieces x1, y1, x2, y2
  std::vector<std::string> alignment;  // one name per block, indexed by the lines' `block`
  int width = 0;
  int height = 0;
  double em = 20;  // typical glyph size
};

// Points with per-point ray parameters that the point projection keeps between calls.
struct GcsPointSet {
  std::vector<cv::Point2d> points;
  std::vector<double> rayDepths;  // empty until the projection sizes it
};

struct GcsProblemLine {
  GcsPointSet samples;
  int block = 0;
  bool full = false;  // its x-extent is at least 0.8 times its block's mean
};

// The model's input document as read back.
struct GcsProblem {
  std::vector<GcsProblemLine> lines;
  std::vector<std::string> alignment;
  GcsPointSet segmentPoints;  // N starts, then N ends, then N midpoints
  GcsPointSet anchor;
  std::array<std::vector<cv::Point2d>, 4> boundary;  // 0 top, 1 bottom, 2 left, 3 right
  double width = 0;
  double height = 0;
  double em = 0;
  double cx = 0;
  double cy = 0;
  double scale = 0;
  double anchorScale = 0;  // 0 switches the anchor term off
  double boundaryWeight = 0;
  int segmentCount = 0;
  int pointCount = 0;
  bool useSegments = false;

  // The residuals of the unwarped page for the pose `theta` (8 x 1 CV_64F): one column of values,
  // or with `jacobian` their eight partials. Keeps the points' ray depths for the next call.
  cv::Mat& residuals(cv::Mat& out, const cv::Mat& theta, bool jacobian);
};

// The eight pose parameters (8 x 1 CV_64F: four profile coefficients, the rotation vector, the
// log focal scale), the principal point and the model's reference length. A copy shares
// `theta`'s data: clone it before changing a candidate.
struct GcsPose {
  cv::Mat theta;
  double cx = 0;
  double cy = 0;
  double scale = 0;
};

// The pose search's answer: the pose and the inlier layout of its last solve.
struct GcsPoseFit {
  GcsPose pose;
  GcsLayout layout;
};

// The residual polynomial correction of the unwarped text.
struct GcsWarp {
  double theta = 0;  // common tilt of rows and columns (a slope)
  double u_c = 0;    // centre of the polynomial terms
  double v_c = 0;
  std::vector<double> cs = std::vector<double>(4, 0.0);  // bending of the rows
  std::vector<double> ct = std::vector<double>(4, 0.0);  // bending of the columns
  double shear = 0;             // the columns' own lean that the rows do not share (a slope, dx/dy)
  bool leanOutOfReach = false;  // the text block's edges lean 15 degrees or more

  // p + D(p) forward (a corrected position to the observed one), else p - D(p); `theta`
  // multiplies the absolute coordinates, the shear and the polynomial terms the offsets from the
  // centre.
  cv::Point2d apply(const cv::Point2d& p, bool forward) const;
};

// The residual fit's answer; it begins like `GcsPoseFit`.
struct GcsSurfaceFit {
  GcsPose pose;
  GcsLayout layout;
  GcsPose fullPose;  // the pose at full resolution
  std::vector<cv::Point2d> featureUv;
  std::vector<std::vector<cv::Point2d>> lineUv;
  double clampLow = 0;
  double clampHigh = 0;
  GcsWarp warp;
};

}  // namespace quendal::bookscan::native_gcs
