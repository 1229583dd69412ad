#pragma once

// Whether a candidate flattening may replace the established one: the text rows of a reference
// rendering are carried into both geometries, and the candidate must flatten them measurably,
// tilt no row, worsen no page region and distort glyph size no more than the established one.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

namespace quendal::bookscan {

struct TextGeometryComparison {
  bool accepted = false;
  int32_t sharedRows = 0;
  double establishedCurveMedian = 0;
  double candidateCurveMedian = 0;
  double establishedCurveP90 = 0;
  double candidateCurveP90 = 0;
  std::string reason;
};

// referenceImage: BGR8, 1000 columns, 400 to 2500 rows. The grids (CV_32FC2, at least 2 x 2)
// give the source position of each position of the reference image and of the two outputs, in
// one normalised source frame. Weak or contradicting evidence is a verdict, never a throw.
TextGeometryComparison compareTextGeometry(const cv::Mat& referenceImage,
                                           const cv::Mat& referenceGrid,
                                           const cv::Mat& establishedGrid,
                                           const cv::Mat& candidateGrid);

}  // namespace quendal::bookscan
