// The straight strokes of the page camera model's features: segments the line segment detector
// finds, kept where they have ink contrast, lie on the paper and near the text, cut into pieces
// of about two glyph sizes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_gcs {
namespace {

// Truncated toward zero, then clamped into the image.
cv::Point pixelOf(cv::Point2d p, const cv::Mat& image) {
  return {std::clamp(static_cast<int>(p.x), 0, image.cols - 1),
          std::clamp(static_cast<int>(p.y), 0, image.rows - 1)};
}

// Contrast is the mean absolute gray difference between mirrored points 2 and 4 pixels to either
// side, taken at a quarter, half and three quarters of the stroke. With 200 on one side and 150 on
// the other it is 50; equal gray on both sides gives 0. The length divides, so it must not be
// zero.
float strokeContrast(const cv::Mat& gray, cv::Point2d start, cv::Point2d d, double length) {
  const cv::Point2d normal(d.y / length, -d.x / length);
  float sum = 0;
  for (double t : {0.25, 0.5, 0.75}) {
    const cv::Point2d p = start + t * d;
    float across = 0;
    for (double m : {2.0, 4.0}) {
      const int a = gray.at<uint8_t>(pixelOf(p + m * normal, gray));
      const int b = gray.at<uint8_t>(pixelOf(p - m * normal, gray));
      across += static_cast<float>(std::abs(a - b));
    }
    sum += across / 2;
  }
  return sum / 3;
}

bool touchesPicture(const cv::Mat& pictureMask, cv::Point2d start, cv::Point2d end) {
  // About one sample per pixel, ends included: a piece 10.7 long gives n = 10 and 11 samples. The
  // minimum of 2 keeps the division by n valid for very short pieces.
  const int n = std::max(2, static_cast<int>(cv::norm(end - start)));
  for (int i = 0; i <= n; ++i) {
    const cv::Point2d p = start + (static_cast<double>(i) / n) * (end - start);
    if (pictureMask.at<uint8_t>(pixelOf(p, pictureMask)) != 0) return true;
  }
  return false;
}

}  // namespace

// Needs em, lines and hasReliableLines as findTextLines leaves them, so the text pass has to run
// first.
void findStrokeSegments(GcsFeatures& features) {
  const cv::Mat& gray = features.gray;
  std::vector<cv::Vec4f> detected;
  cv::createLineSegmentDetector(cv::LSD_REFINE_STD, 0.8, 0.6, 2.0, 22.5, 0, 0.7, 1024)
      ->detect(gray, detected);

  // Stays empty without a boundary or reliable lines, and the nearness test below is then skipped
  // instead of dropping every piece.
  std::vector<cv::Point2d> references;
  if (!features.boundary[0].empty() && features.hasReliableLines) {
    for (const GcsLine& line : features.lines)
      if (line.selected)
        references.insert(references.end(), line.points.begin(), line.points.end());
    for (const auto& side : features.boundary)
      references.insert(references.end(), side.begin(), side.end());
  }
  const double em = features.em;
  // Squared, to compare with squared distances: em 20 gives 3600, a radius of 60 pixels.
  const double reach = (3 * em) * (3 * em);
  const auto nearText = [&](cv::Point2d p) {
    for (const cv::Point2d& r : references) {
      const cv::Point2d d = p - r;
      if (d.x * d.x + d.y * d.y <= reach) return true;
    }
    return false;
  };

  for (const cv::Vec4f& s : detected) {
    const cv::Point2d start(s[0], s[1]);
    const cv::Point2d d(s[2] - s[0], s[3] - s[1]);
    const double length = cv::norm(d);
    // Written as a negation so that a NaN length is dropped too.
    if (!(length > em)) continue;
    if (strokeContrast(gray, start, d, length) < 15) continue;
    if (!features.pageMask.empty() &&
        features.pageMask.at<uint8_t>(pixelOf(start + 0.5 * d, features.pageMask)) == 0)
      continue;
    // Length 130 with em 20 gives 3.25, so three pieces of about 43 pixels. Text nearness and
    // picture overlap are judged for each piece, so one long stroke can be kept in part.
    const int pieces = std::max(1, cvRound(length / (2 * em)));
    for (int i = 0; i < pieces; ++i) {
      const cv::Point2d a = start + (static_cast<double>(i) / pieces) * d;
      const cv::Point2d b = start + (static_cast<double>(i + 1) / pieces) * d;
      if (!references.empty() && !nearText(0.5 * (a + b))) continue;
      if (!features.pictureMask.empty() && touchesPicture(features.pictureMask, a, b)) continue;
      features.segments.emplace_back(a.x, a.y, b.x, b.y);
    }
  }
}

}  // namespace quendal::bookscan::native_gcs
