#pragma once

// The surface input document as the text recogniser writes it (its keys in its order), for rows
// given directly or observed from the pixels of a drawn page: each ink component is one glyph,
// cut into slices about half an em wide so that a long word still follows the row's bow.

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_spread::v3test {

struct GlyphPoint {
  double x = 0, y = 0;
  std::array<int, 4> box{};  // x, y, width, height
};

struct InputRow {
  int top = 0, bottom = 0, left = 0, right = 0;
  double centre = 0;
  std::string text = "row";
  bool numeric = false;
  std::vector<GlyphPoint> fontPoints;
  std::vector<std::array<int, 4>> inkBoxes;
};

struct SurfaceInput {
  double threshold = 150;
  double em = 20;
  int side = 1;
  int frozenAxes = 1;
  int preserveHeading = 0;
  std::vector<InputRow> rows;
};

inline std::string surfaceInputText(const SurfaceInput& input) {
  cv::FileStorage document(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  document << "threshold" << input.threshold << "em" << input.em << "side" << input.side
           << "frozen_axes" << input.frozenAxes << "preserve_heading" << input.preserveHeading;
  document << "rows"
           << "[";
  for (size_t i = 0; i < input.rows.size(); ++i) {
    const InputRow& row = input.rows[i];
    document << "{"
             << "row" << static_cast<int>(i) << "proposal" << 0 << "top" << row.top << "bottom"
             << row.bottom << "left" << row.left << "right" << row.right << "centre" << row.centre;
    cv::write(document, "text", row.text);
    document << "score" << 0.9 << "numeric" << (row.numeric ? 1 : 0);
    document << "font_points"
             << "[";
    for (const GlyphPoint& p : row.fontPoints) {
      document << "{"
               << "x" << p.x << "y" << p.y << "box"
               << "[";
      for (const int v : p.box) document << v;
      document << "]"
               << "}";
    }
    document << "]"
             << "ink_boxes"
             << "[";
    for (const auto& box : row.inkBoxes) {
      document << "[";
      for (const int v : box) document << v;
      document << "]";
    }
    document << "]"
             << "}";
  }
  document << "]";
  return document.releaseAndGetString();
}

// Rows observed on `ink` (nonzero = ink): each component joins the guide row nearest its
// vertical centre, within half a pitch; guides are the rows' expected centres, top to bottom.
inline std::vector<InputRow> observeRows(const cv::Mat& ink, const std::vector<double>& guides,
                                         double em) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  std::vector<InputRow> rows(guides.size());
  std::vector<bool> seen(guides.size(), false);
  for (int label = 1; label < count; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    if (box.height < 0.3 * em) continue;  // specks
    const double centre = box.y + (box.height - 1) / 2.0;
    size_t best = 0;
    for (size_t r = 1; r < guides.size(); ++r)
      if (std::abs(guides[r] - centre) < std::abs(guides[best] - centre)) best = r;
    InputRow& row = rows[best];
    if (!seen[best]) {
      row.left = box.x, row.top = box.y;
      row.right = box.x + box.width, row.bottom = box.y + box.height;
      seen[best] = true;
    }
    row.left = std::min(row.left, box.x);
    row.top = std::min(row.top, box.y);
    row.right = std::max(row.right, box.x + box.width);
    row.bottom = std::max(row.bottom, box.y + box.height);
    row.inkBoxes.push_back({box.x, box.y, box.width, box.height});
    // Slices of the glyph, each with the vertical extent of its own ink.
    const int slices = std::max(1, static_cast<int>(std::lround(box.width / (0.5 * em))));
    for (int s = 0; s < slices; ++s) {
      const int x0 = box.x + box.width * s / slices, x1 = box.x + box.width * (s + 1) / slices;
      int top = box.y + box.height, bottom = box.y - 1;
      for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = x0; x < x1; ++x)
          if (labels.at<int>(y, x) == label) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      if (bottom < top) continue;
      const int height = bottom - top + 1;
      rows[best].fontPoints.push_back(
          {(x0 + x1 - 1) / 2.0, top + (height - 1) / 2.0, {x0, top, x1 - x0, height}});
    }
  }
  for (InputRow& row : rows) row.centre = (row.top + row.bottom - 1) / 2.0;
  return rows;
}

}  // namespace quendal::bookscan::native_spread::v3test
