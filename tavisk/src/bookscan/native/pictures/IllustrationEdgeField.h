#pragma once

// The illustration edge field, which straightens the bent printed border of a page's single
// picture, and the evidence that a page map straightens the printed frames of a page's pictures:
// how bent and how far from rectangular the frames are at a fixed preview scale, whether a
// candidate's frames improve on the baseline's, and whether the text lines around the pictures
// stayed straight.

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_spread {

// One printed border edge of a picture: across = c0 + c1 t + c2 t^2, t = (along - centre) / scale.
struct IllustrationEdgeModel {
  double c0 = 0;
  double c1 = 0;
  double c2 = 0;
  double centre = 0;
  double scale = 1;
  std::vector<cv::Point2f> heldOut;  // (along, across), kept out of the fit
  double heldOutRms = 0;
};

// A corner-retaining field that moves the bent border of the page's single picture onto the
// chords between its corners. Edges are 0 top, 1 right, 2 bottom, 3 left.
struct IllustrationEdgeField {
  cv::Mat outputToBaseline;  // CV_32FC2, the baseline position each output pixel shows; empty
                             // when no field is proposed
  std::array<std::vector<cv::Point2f>, 4> heldOutEdges;  // (along, across) in the baseline
  std::array<bool, 4> edgeCurved{};
  std::array<double, 4> edgeResidualBefore{};
  std::array<double, 4> edgeResidualAfter{};
  double maximumDisplacement = 0;
  std::string reason;
};

// render CV_8UC3 through the current map; pictureMask CV_8UC1 of its size, the source pictures
// sampled through the same map. Throws std::runtime_error "Unstable illustration edge fit" when
// an edge fit is degenerate.
IllustrationEdgeField fitIllustrationEdgeField(const cv::Mat& render, const cv::Mat& pictureMask);

// The source map read through the field wherever the field moves a pixel.
cv::Mat composeIllustrationEdgeField(const cv::Mat& sourceMap, const IllustrationEdgeField& field);

// Whether the held-out border points, found again in the render through the composed map, lie
// straighter than before; writes edgeResidualAfter and the verdict into the field.
bool auditHeldOutIllustrationBorder(const cv::Mat& render, IllustrationEdgeField& field);

// Bilinear sample of a CV_32FC2 map of at least 2 x 2 at (x, y), clamped to the map; NaN for a
// NaN position.
cv::Point2d sampleCameraMap(const cv::Mat& map, double x, double y);

// Root mean square residual of the least-squares line across = a + b along; 0 without points.
double lineResidualRms(const std::vector<cv::Point2f>& points);

struct PrintedFrameMeasure {
  bool measured = false;
  int pictures = 0;  // measured pictures, at most 8
  int edges = 0;     // frame edges found on them
  double score = 0;  // area-weighted mean of curvature and rectangularity penalty
  double curvature = 0;
  double rectangularity = 0;
  std::array<double, 4> edgeCurvature{-1, -1, -1, -1};  // top, right, bottom, left; -1 unseen
  std::string reason;
};

struct FrameEdgeMeasure {
  bool found = false;
  double tilt = 0;       // across per pixel along
  double curvature = 0;  // pixels
};

// render CV_8UC3, pictureMask CV_8UC1 of its size; other inputs are not measured.
PrintedFrameMeasure measurePrintedFrame(const cv::Mat& render, const cv::Mat& pictureMask);

// Whether the candidate's frames are a corroborated improvement on the baseline's; the verdict
// goes to reason.
bool comparePrintedFrames(const PrintedFrameMeasure& baseline, const PrintedFrameMeasure& candidate,
                          std::string& reason);

// Whether the text lines of the candidate are as many and as straight as the baseline's.
bool textEvidenceHolds(const cv::Mat& baselineRender, const cv::Mat& baselineMask,
                       const cv::Mat& candidateRender, const cv::Mat& candidateMask);

// One frame edge (0 top, 1 right, 2 bottom, 3 left) of a picture's component in the CV_32F
// preview grey, as a quadratic in the fraction along the box.
FrameEdgeMeasure measureFrameEdge(const cv::Mat& gray, const cv::Mat& componentMask,
                                  const cv::Rect& box, int edge);

// The points (fraction, across) within 1.8 pixels of across = q0 + q1 f + q2 f^2, the closest
// one per fraction.
std::vector<cv::Point2d> quadraticInliers(const std::vector<cv::Point2d>& points,
                                          const cv::Vec3d& quadratic);

// Per text line of the render, the third quartile of its points' distances to a robust straight
// line, in render pixels, sorted ascending.
std::vector<double> measureTextLineStraightness(const cv::Mat& render, const cv::Mat& mask);

}  // namespace quendal::bookscan::native_spread
