#pragma once

// Whether the paper the detector model sees is one spread with a supported spine, and if so
// its split into two sides along a traced spine path; all on the model's 384 x 384 grid. Every
// outcome is a reason code in the record.

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan {

struct PaperSpinePartition {
  cv::Mat labels;  // CV_8U: 0 outside the paper, 1 and 2 the sides (1: page class 1 likelier)
  cv::Mat paper;   // CV_8U 0/1
  cv::Mat spine;   // CV_8U 0/1: the path drawn 3 pixels wide, inside the paper
  std::vector<cv::Point2f> spinePath;
  bool valid = false;
  bool edgeRisk = false;  // paper within 2 pixels of the letterbox border
  bool gapRepaired = false;
  bool sourceCrease = false;
  double sourceSupport = 0;
  std::string sourceReason;
  std::string reason = "invalid_input";
  double sideContrast = 0;
  double spineMean = 0;
  double spineSupport = 0;
  double paperFraction = 0;
  double axisExtent = 0;
  double pathCoverage = 0;
};

// The whole analysis: the neural partition (with a 5 x 5 closing retry), the source crease
// recovery and the bright-paper envelope retry. greyCanvas CV_8U, canvas CV_8UC3 in R, G, B.
PaperSpinePartition analyzePaperSpinePartition(const cv::Mat& classProbabilities,
                                               const cv::Mat& spineProbability,
                                               const cv::Rect& letterbox, const cv::Mat& greyCanvas,
                                               const cv::Mat& canvas);

namespace detail {

struct SpineAxis {
  double centerX = 0;
  double centerY = 0;
  double directionX = 0;
  double directionY = 1;
  double extent = 0;
  double lower = 0;  // projections at the component's 1 % and 99 % points
  double upper = 0;
};

// The square frame in which the axis runs down the rows through the frame centre.
struct RotatedFrame {
  int size = 0;
  double centre = 0;
  cv::Matx23f rotation;  // grid to frame
  cv::Matx23f inverse;   // frame to grid
};
RotatedFrame rotatedFrame(const SpineAxis& axis, cv::Size grid);

// (x', y') of a grid point, the single-precision coefficients evaluated in double precision.
cv::Point2d toFrame(const cv::Matx23f& rotation, double x, double y);

struct RotatedSpinePath {
  std::vector<cv::Point2f> points;  // grid coordinates, one per path row, top to bottom
  cv::Matx23f rotation;
  std::vector<double> columns;  // the path's column in every frame row
};

PaperSpinePartition partitionNeuralPaper(const cv::Mat& classProbabilities,
                                         const cv::Mat& spineProbability, const cv::Rect& letterbox,
                                         int closingSize);
bool findSpineAxis(const cv::Mat& spineProbability, const cv::Mat& paper, SpineAxis& axis,
                   int closingSize);
bool traceRotatedSpine(const cv::Mat& spineProbability, const cv::Mat& paper, const SpineAxis& axis,
                       RotatedSpinePath& path, PaperSpinePartition& record);
// The largest 8-connected non-zero region inside the region mask, holes filled, as 0/1.
cv::Mat largestFilledComponent(const cv::Mat& labelMap, const cv::Mat& region);
double interpolateTable(const std::vector<double>& table, double x);

// Draws the path as an open 3-pixel polyline of 1s, cleared outside the paper.
cv::Mat drawSpineMask(const std::vector<cv::Point2f>& path, const cv::Mat& paper);

}  // namespace detail
}  // namespace quendal::bookscan
