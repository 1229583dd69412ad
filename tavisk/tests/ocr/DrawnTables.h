#pragma once

// Ruled tables drawn on white pages for the table analysis tests.

#include <opencv2/imgproc.hpp>
#include <vector>

namespace tavisk::testing {

struct DrawnTable {
  cv::Rect frame{200, 150, 1000, 600};
  int rows = 3;
  int columns = 3;
  int thickness = 3;
  // Inner vertical borders left out in the first row (a header spanning those columns).
  std::vector<int> missingFirstRowColumnBorders;
  // Inner column border drawn dashed: every other 40-pixel stretch left blank.
  int dashedColumnBorder = -1;
};

inline int columnX(const DrawnTable& t, int c) { return t.frame.x + t.frame.width * c / t.columns; }
inline int rowY(const DrawnTable& t, int r) { return t.frame.y + t.frame.height * r / t.rows; }

inline cv::Mat drawTablePage(const DrawnTable& t, cv::Size page = {1400, 1000}) {
  cv::Mat image(page, CV_8UC1, cv::Scalar(255));
  for (int r = 0; r <= t.rows; ++r) {
    cv::line(image, {t.frame.x, rowY(t, r)}, {t.frame.x + t.frame.width, rowY(t, r)}, 0,
             t.thickness);
  }
  for (int c = 0; c <= t.columns; ++c) {
    const int x = columnX(t, c);
    const bool header =
        std::find(t.missingFirstRowColumnBorders.begin(), t.missingFirstRowColumnBorders.end(),
                  c) != t.missingFirstRowColumnBorders.end();
    const int top = header ? rowY(t, 1) : t.frame.y;
    if (c == t.dashedColumnBorder) {
      for (int y = top; y < t.frame.y + t.frame.height; y += 80) {
        cv::line(image, {x, y}, {x, std::min(y + 40, t.frame.y + t.frame.height)}, 0, t.thickness);
      }
    } else {
      cv::line(image, {x, top}, {x, t.frame.y + t.frame.height}, 0, t.thickness);
    }
  }
  return image;
}

// The page seen at an angle: its corners moved inwards by different amounts.
inline cv::Mat warpPage(const cv::Mat& page, cv::Matx33d& transform) {
  const float w = static_cast<float>(page.cols);
  const float h = static_cast<float>(page.rows);
  const cv::Point2f from[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  const cv::Point2f to[] = {{40, 20}, {w - 10, 50}, {w - 60, h - 15}, {25, h - 40}};
  transform = cv::Matx33d(cv::getPerspectiveTransform(from, to));
  cv::Mat warped;
  cv::warpPerspective(page, warped, cv::Mat(transform), page.size(), cv::INTER_LINEAR,
                      cv::BORDER_CONSTANT, cv::Scalar(255));
  return warped;
}

}  // namespace tavisk::testing
