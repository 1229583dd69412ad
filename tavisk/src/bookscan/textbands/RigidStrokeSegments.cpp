/*
 * Detects straight segments on the grey page and gives each nearly horizontal one of glyph size to
 * the nearest row and then to that row's nearest glyph. Segments that fail a size, slope or
 * distance limit are dropped, so the lists do not account for all detections.
 */
#include "bookscan/textbands/RigidStrokeSegments.h"

#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {

std::vector<cv::Vec4f> detectLineSegments(const cv::Mat& page) {
  cv::Mat grey;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  const cv::Ptr<cv::LineSegmentDetector> detector =
      cv::createLineSegmentDetector(cv::LSD_REFINE_STD, 0.8, 0.6, 2.0, 22.5, 0, 0.7, 1024);
  std::vector<cv::Vec4f> segments;
  detector->detect(grey, segments);
  return segments;
}

std::vector<std::vector<StrokeSegment>> assignStrokeSegments(const NativeTextRows& rows,
                                                             const std::vector<cv::Vec4f>& segments) {
  std::vector<std::vector<StrokeSegment>> assigned(rows.rows.size());
  const double h = rows.medianGlyphHeight;
  if (rows.rows.empty()) return assigned;
  for (const cv::Vec4f& s : segments) {
    double x1 = s[0], y1 = s[1], x2 = s[2], y2 = s[3];
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const double len = x2 - x1, dy = y2 - y1;
    // With h = 40 this keeps horizontal spans from 10 to 52 whose rise is at most 0.22 of the
    // span. The length test comes first, so for a positive h a vertical segment never reaches the
    // division.
    if (len < 0.25 * h || len > 1.3 * h || std::abs(dy / len) > 0.22) continue;
    const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    int rowIndex = -1;
    double rowDistance = std::numeric_limits<double>::infinity();
    for (size_t r = 0; r < rows.rows.size(); ++r) {
      const NativeTextRow& row = rows.rows[r];
      if (mx < row.left - 0.5 * h || mx > row.right + 0.5 * h) continue;
      const double d = std::abs(my - row.centreY);
      if (d < rowDistance) {
        rowDistance = d;
        rowIndex = static_cast<int>(r);
      }
    }
    // The row is settled before its glyphs are looked at: if it has none near enough, the segment
    // is dropped and not offered to the next row.
    if (rowIndex < 0 || rowDistance >= 0.65 * h) continue;
    const NativeTextRow& row = rows.rows[static_cast<size_t>(rowIndex)];
    int glyph = -1;
    double glyphDistance = std::numeric_limits<double>::infinity();
    for (size_t g = 0; g < row.glyphs.size(); ++g) {
      const double d = std::abs(row.glyphs[g].centreX - mx);
      if (d < glyphDistance) {
        glyphDistance = d;
        glyph = static_cast<int>(g);
      }
    }
    if (glyph < 0 || glyphDistance >= 1.6 * h) continue;
    assigned[static_cast<size_t>(rowIndex)].push_back({x1, x2, dy, glyph});
  }
  return assigned;
}

}  // namespace quendal::bookscan
