#pragma once

// Photographs of a page whose paper ends above a striped table, and flattened pages sampled
// from them pixel for pixel: either through a source sub-rectangle grid (no model) or through
// the model's +-0.92 frame over the page quad.

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan::testing {

inline constexpr int kBottomSceneWidth = 600, kBottomSceneHeight = 820;
inline constexpr uint8_t kBottomScenePaper = 230;
// The page spans source columns 50 .. 549 and rows 50 .. 759; its outline ends at row 728.
inline const cv::Rect kBottomScenePage(50, 50, 500, 710);
inline constexpr float kBottomSceneOutlineBottom = 728;

struct BottomSceneOptions {
  bool table = true;      // a striped table below the paper edge
  double edgeWave = 2.5;  // amplitude of the paper edge around row 724 (0: straight)
  int edgeRow = 724;
  int glyphs = 40;  // 8 x 12 dark glyphs on the paper
};

// Paper edge row of source column x.
inline int bottomSceneEdge(const BottomSceneOptions& o, int x) {
  return o.edgeRow + static_cast<int>(std::lround(o.edgeWave * std::sin(2 * M_PI * x / 150.0)));
}

inline cv::Mat bottomScenePhoto(const BottomSceneOptions& o = {}) {
  cv::Mat photo(kBottomSceneHeight, kBottomSceneWidth, CV_8UC3, cv::Scalar::all(kBottomScenePaper));
  if (o.table) {
    for (int x = 0; x < photo.cols; ++x) {
      const int stripe = x % 3 == 0 ? 4 : -4;  // texture across the table, constant down it
      for (int y = bottomSceneEdge(o, x); y < photo.rows; ++y)
        photo.at<cv::Vec3b>(y, x) = cv::Vec3b(80 + stripe, 95 + stripe, 110 + stripe);
    }
  }
  for (int i = 0; i < o.glyphs; ++i) {
    const int x = 80 + (i % 10) * 40, y = 120 + (i / 10) * 40;
    cv::rectangle(photo, cv::Rect(x, y, 8, 12), cv::Scalar::all(40), cv::FILLED);
  }
  return photo;
}

inline Polyline bottomSceneRectangle(cv::Rect2f r, int perSide = 16) {
  const cv::Point2f corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  Polyline outline;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < perSide; ++k)
      outline.push_back(corners[side] +
                        (corners[(side + 1) % 4] - corners[side]) * (float(k) / perSide));
  return outline;
}

inline PageGeometry bottomSceneGeometry() {
  const cv::Rect2f page(kBottomScenePage.x, kBottomScenePage.y, kBottomScenePage.width - 1,
                        kBottomSceneOutlineBottom - kBottomScenePage.y);
  PageGeometry geometry;
  geometry.outline = bottomSceneRectangle(page);
  geometry.quad = {cv::Point2f(page.x, page.y),
                   {page.x + page.width, page.y},
                   {page.x + page.width, page.y + page.height},
                   {page.x, page.y + page.height}};
  return geometry;
}

// Fills the page image from the source through the page's own mapping.
inline void samplePageFromSource(UVDocResult& page, const cv::Mat& source,
                                 const PageGeometry& geometry) {
  const PageSourceMapping mapping(page, geometry, source.size());
  for (int y = 0; y < page.image.rows; ++y)
    for (int x = 0; x < page.image.cols; ++x) {
      uint8_t bgr[3] = {255, 255, 255};
      const bool sampled = sampleBgrBilinear(source, mapping.map(float(x), float(y)), bgr);
      page.image.at<cv::Vec3b>(y, x) = cv::Vec3b(bgr[0], bgr[1], bgr[2]);
      page.coverage.at<float>(y, x) = sampled ? 1.0f : 0.0f;
    }
}

// No model: a 2 x 2 grid over the source sub-rectangle `area`.
inline UVDocResult subRectanglePage(const cv::Mat& source, const PageGeometry& geometry,
                                    cv::Rect area) {
  UVDocResult page;
  page.success = true;
  page.image = cv::Mat(area.size(), CV_8UC3);
  page.coverage = cv::Mat(area.size(), CV_32F);
  page.grid = cv::Mat(2, 2, CV_32FC2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      const double x = area.x + c * (area.width - 1), y = area.y + r * (area.height - 1);
      page.grid.at<cv::Vec2f>(r, c) = {static_cast<float>(2 * x / (source.cols - 1) - 1),
                                       static_cast<float>(2 * y / (source.rows - 1) - 1)};
    }
  samplePageFromSource(page, source, geometry);
  return page;
}

// With the model: the grid spans frame coordinates u0 .. u1 across and v0 .. v1 down; the quad
// sits at +-0.92.
inline UVDocResult modelFramePage(const cv::Mat& source, const PageGeometry& geometry,
                                  cv::Size size, cv::Vec4f frame = {-0.92f, 0.92f, -0.92f, 0.92f}) {
  UVDocResult page;
  page.success = true;
  page.usedModel = true;
  page.image = cv::Mat(size, CV_8UC3);
  page.coverage = cv::Mat(size, CV_32F);
  page.grid = cv::Mat(2, 2, CV_32FC2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) page.grid.at<cv::Vec2f>(r, c) = {frame[c], frame[2 + r]};
  samplePageFromSource(page, source, geometry);
  return page;
}

}  // namespace quendal::bookscan::testing
