#pragma once

// The evidence of the page camera model, found in one page image: a working copy at a standard
// resolution, the paper region with its outline and four sides, text lines of glyph components
// grouped into blocks, short straight stroke pieces and the typical glyph size. Beside it the
// small statistics the model's stages share with the text observations.

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// Coordinates are pixels of the working image.
struct GcsFeatures {
  cv::Mat image;        // BGR working image (the input itself when no resizing is needed)
  cv::Mat gray;         // `image` in grey
  cv::Mat pageMask;     // 1 on the paper region grown by 9 x 9, 0 elsewhere; empty without one
  cv::Mat inkMask;      // dark ink of the text pass, 0 or 255
  cv::Mat pictureMask;  // the caller's pictures grown by 5 x 5; empty without any
  double scale = 1;     // working size over input size
  double em = 20;       // typical glyph size
  int blockCount = 0;
  bool hasReliableLines = false;  // at least two lines are selected
  std::vector<GcsLine> lines;     // block by block
  std::vector<cv::Vec4d> segments;
  std::array<std::vector<cv::Point2d>, 4> boundary;  // 0 top, 1 bottom, 2 left, 3 right
  std::vector<cv::Point2d> outline;
};

struct GlyphComponent {
  double cx, cy;  // centroid
  double left, right, top, bottom;
  double height;
  double size;  // the larger of width and height
};

// image: BGR8, more than one row and column (else OpenCV's assertion error); pictureMask: empty
// or CV_8UC1 of the image's size, non-zero on pictures (else std::invalid_argument "Invalid GCS
// picture mask").
GcsFeatures extractFeatures(const cv::Mat& image, const cv::Mat& pictureMask);

// The passes, in the order extractFeatures runs them; each reads what the earlier ones stored.
void findPageRegion(GcsFeatures& features);
std::array<std::vector<cv::Point2d>, 4> findPaperSides(const cv::Mat& mask);
std::vector<cv::Point2d> resampleSide(const std::vector<cv::Point2d>& points);
void findTextLines(GcsFeatures& features);
std::vector<GlyphComponent> findGlyphComponents(const cv::Mat& mask);
bool isTextLineChain(const std::vector<GlyphComponent>& chain, double medianHeight);
void findStrokeSegments(GcsFeatures& features);

// The interpolated q-quantile (q in 0..1) of the values that are not NaN; std::runtime_error
// "Empty native statistic" when none is left. The caller's list keeps its order.
double quantile(std::vector<double> values, double q);
// The same quantile for callers that pass finite values; it refuses an empty list alike.
double residualQuantile(std::vector<double> values, double q);
// Population standard deviation; 0 for an empty list.
double standardDeviation(const std::vector<double>& values);
// x of every point for `which` 0, y otherwise.
std::vector<double> pointCoordinates(const std::vector<cv::Point2d>& points, int which);
// Largest minus smallest value; 0 for an empty list.
double valueRange(const std::vector<double>& values);

}  // namespace quendal::bookscan::native_gcs
