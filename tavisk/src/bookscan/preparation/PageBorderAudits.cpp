/*
 * Decides whether ink lies too close to the photo border for a cut-off page to be processed
 * automatically, and flags spreads whose edges reach that border. The audit works at the size of
 * the ink mask: it limits the ink to each page's region, cuts out a collar where the outline meets
 * the border and measures the connected components left there. A component that is large enough
 * for the page's glyph size ends the audit with a refusal, unless it looks like the line between
 * bright paper and a darker background. The border warning is separate and reads only the page
 * edges.
 */
#include "bookscan/preparation/PageBorderAudits.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kMissingVisiblePage = "Missing visible-page evidence.";
constexpr const char* kMissingContour = "Missing observed contour for partial-page border audit.";
constexpr const char* kInkAtBorder =
    "Credible source ink is too close to the photo border; confirm the visible region or retake"
    " the photo. Diagnostic ink bounds=";
constexpr const char* kBorderCollarClear =
    "No substantial ink found in the visible-paper photo-border collar. Only the observed page"
    " domain is processed; missing paper is not reconstructed and completeness still requires"
    " review.";

// Glyph-sized components of page ink: the collar's credible-ink size follows their heights.
constexpr int kGlyphMinHeight = 6, kGlyphMaxHeight = 60, kGlyphMinWidth = 3, kGlyphMinArea = 8;
constexpr int kGlyphSampleCount = 20;

bool touchesPhotoBorder(cv::Point2f p, cv::Size photo) {
  // The last pixel is at width - 1, so for a width of 1000 any x from 998 on touches, matching x
  // up to 1 on the other side.
  return p.x <= 1.0f || p.y <= 1.0f || p.x >= photo.width - 2.0f || p.y >= photo.height - 2.0f;
}

bool edgesTouchPhotoBorder(const DetectionResult& detection, cv::Size photo) {
  for (const PageGeometry& page : detection.pages) {
    for (const Polyline& edge : page.boundaries) {
      for (cv::Point2f p : edge) {
        if (touchesPhotoBorder(p, photo)) return true;
      }
    }
  }
  return false;
}

// The strip of depth `depth` along every part of the photo border the outline mask reaches.
cv::Mat borderCollar(const cv::Mat& outlineMask, int depth, int band) {
  const int rows = outlineMask.rows, cols = outlineMask.cols;
  cv::Mat horizontal = cv::Mat::zeros(outlineMask.size(), CV_8U);
  cv::Mat vertical = cv::Mat::zeros(outlineMask.size(), CV_8U);
  // Each band of rows or columns is reduced to one line that marks where the outline comes near
  // that border; the outline may stop up to band - 1 pixels short and still count.
  cv::reduce(outlineMask.rowRange(0, band), horizontal.row(0), 0, cv::REDUCE_MAX);
  cv::reduce(outlineMask.rowRange(rows - band, rows), horizontal.row(rows - 1), 0, cv::REDUCE_MAX);
  cv::reduce(outlineMask.colRange(0, band), vertical.col(0), 1, cv::REDUCE_MAX);
  cv::reduce(outlineMask.colRange(cols - band, cols), vertical.col(cols - 1), 1, cv::REDUCE_MAX);
  // The marked line lies on the image border, so a kernel of 2 * depth + 1 reaches depth pixels
  // inwards and its other half falls outside. The width of 3 adds one pixel at either end.
  cv::dilate(horizontal, horizontal,
             cv::getStructuringElement(cv::MORPH_RECT, {3, 2 * depth + 1}), {-1, -1}, 1,
             cv::BORDER_CONSTANT, 0);
  cv::dilate(vertical, vertical, cv::getStructuringElement(cv::MORPH_RECT, {2 * depth + 1, 3}),
             {-1, -1}, 1, cv::BORDER_CONSTANT, 0);
  return horizontal | vertical;
}

cv::Mat outlineMaskOf(const Polyline& outline, const GutterInkEvidence& ink, cv::Size size) {
  std::vector<cv::Point> polygon;
  for (cv::Point2f p : outline) {
    // Maps pixel centres, not corners: at scale 0.5 a photo x of 101 becomes 101.5 * 0.5 - 0.5 =
    // 50.25 and rounds to 50.
    polygon.emplace_back(static_cast<int>(std::lround((p.x + 0.5) * ink.scaleX - 0.5)),
                         static_cast<int>(std::lround((p.y + 0.5) * ink.scaleY - 0.5)));
  }
  cv::Mat mask = cv::Mat::zeros(size, CV_8U);
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(255), cv::LINE_8);
  return mask;
}

// The smallest collar component that counts as content.
int minimumInkSize(const cv::Mat& pageInk) {
  int minimum = std::max(4, static_cast<int>(std::ceil(std::min(pageInk.rows, pageInk.cols) * 0.005)));
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(pageInk, labels, stats, centroids, 8);
  std::vector<int> heights;
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    if (h >= kGlyphMinHeight && h <= kGlyphMaxHeight && w >= kGlyphMinWidth && w <= 3 * h &&
        stats.at<int>(i, cv::CC_STAT_AREA) >= kGlyphMinArea) {
      heights.push_back(h);
    }
  }
  if (static_cast<int>(heights.size()) >= kGlyphSampleCount) {
    std::sort(heights.begin(), heights.end());
    // The upper quartile follows the larger glyphs rather than specks: with 20 heights it is index
    // 15, and a value of 30 raises the minimum to ceil(13.5) = 14.
    const int h75 = heights[3 * heights.size() / 4];
    minimum = std::max(minimum, static_cast<int>(std::ceil(0.45 * h75)));
  }
  return minimum;
}

std::string boxText(const cv::Rect& box) {
  return std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.width) +
         "," + std::to_string(box.height);
}

}  // namespace

int rectPercentile(const cv::Mat& grey, const cv::Rect& rect, double q) {
  std::vector<uint8_t> values;
  const cv::Mat area = grey(rect);
  for (int y = 0; y < area.rows; ++y) {
    const uint8_t* row = area.ptr<uint8_t>(y);
    values.insert(values.end(), row, row + area.cols);
  }
  if (values.empty()) return 0;
  // For 10 pixels and q = 0.25 the index is floor(9 * 0.25) = 2, the third smallest value.
  // nth_element puts it in place without a full sort.
  const auto nth = values.begin() + static_cast<std::ptrdiff_t>(std::floor((values.size() - 1) * q));
  std::nth_element(values.begin(), nth, values.end());
  return *nth;
}

// Only long, thin components qualify. The nearer photo border decides which side is background; a
// strip up to 8 pixels deep there is compared with a 6-pixel strip on the paper side, which stays
// 2 pixels off the component so that its blurred rim does not count.
bool paperBackgroundTransition(const cv::Mat& grey, const cv::Rect& box) {
  const int x = box.x, y = box.y, w = box.width, h = box.height;
  const int top = y, bottom = grey.rows - y - h, left = x, right = grey.cols - x - w;
  int length = 0, thickness = 0, margin = 0;
  cv::Rect outer, inner;
  if (w >= 3 * h) {
    length = w;
    thickness = h;
    if (top > bottom) {  // border below
      margin = bottom;
      outer = {x, y + h, w, 8};
      inner = {x, y - 8, w, 6};
    } else {
      margin = top;
      outer = {x, y - 8, w, 8};
      inner = {x, y + h + 2, w, 6};
    }
  } else if (h >= 3 * w) {
    length = h;
    thickness = w;
    if (left > right) {  // border to the right
      margin = right;
      outer = {x + w, y, 8, h};
      inner = {x - 8, y, 6, h};
    } else {
      margin = left;
      outer = {x - 8, y, 8, h};
      inner = {x + w + 2, y, 6, h};
    }
  } else {
    return false;
  }
  // A component closer than 2 pixels to the border leaves too little background to compare, and
  // one thicker than 8 is not taken for an edge line.
  if (margin < 2 || length < 8 || length < 3 * thickness || thickness > 8) return false;
  const cv::Rect image(0, 0, grey.cols, grey.rows);
  outer &= image;
  inner &= image;
  if (outer.area() < 2 * length || inner.area() < 2 * length) return false;
  // The paper's lower quartile is set against the background's upper quartile, so the contrast
  // must hold over most of both strips. Levels 200 and 150 pass (200 >= 174, 150 <= 170); 250 and
  // 220 fail because 220 > 212.5.
  const int innerLevel = rectPercentile(grey, inner, 0.25);
  const int outerLevel = rectPercentile(grey, outer, 0.75);
  return innerLevel >= outerLevel + 24 && outerLevel <= 0.85 * innerLevel;
}

bool auditPartialPageBorder(const BookStageServices& services, const cv::Mat& photo,
                            const DetectionResult& detection, std::string& note) {
  note.clear();
  if (photo.empty() || photo.type() != CV_8UC3 || !detection.valid || detection.pages.empty()) {
    note = kMissingVisiblePage;
    return false;
  }
  try {
    const GutterInkEvidence ink = services.inkEvidence(photo);
    const cv::Size size = ink.inkMask.size();
    const int rows = size.height, cols = size.width;
    cv::Mat grey;
    cv::resize(photo, grey, size, 0, 0, cv::INTER_AREA);
    cv::cvtColor(grey, grey, cv::COLOR_BGR2GRAY);
    const int depth = std::max(12, static_cast<int>(std::lround(std::min(rows, cols) * 0.025)));
    const int band = std::max(2, static_cast<int>(std::ceil(std::max(rows, cols) / 384.0)));
    if (2 * depth >= cols || 2 * depth >= rows) return false;
    int transitions = 0;
    for (const PageGeometry& page : detection.pages) {
      if (page.outline.size() < 3) {
        note = kMissingContour;
        return false;
      }
      cv::Mat region;
      cv::resize(services.buildPageSurface(photo, page).supportMask, region, size, 0, 0,
                 cv::INTER_AREA);
      // Area averaging leaves 255 only where a cell is covered practically in full, so partly
      // covered cells at the rim drop out.
      region = region == 255;
      const cv::Mat outline = outlineMaskOf(page.outline, ink, size);
      region |= outline;
      // Shaving one pixel off keeps the page's own rim out of the ink; the replicated border
      // leaves the region whole where it runs to the photo's edge, which is the part under audit.
      cv::erode(region, region, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}), {-1, -1}, 1,
                cv::BORDER_REPLICATE);
      const cv::Mat pageInk = ink.inkMask & region;
      const cv::Mat collarInk = pageInk & borderCollar(outline, depth, band);
      // Measured on the whole page's ink, since the collar alone may hold too few glyphs.
      const int minimum = minimumInkSize(pageInk);
      cv::Mat labels, stats, centroids;
      const int count = cv::connectedComponentsWithStats(collarInk, labels, stats, centroids, 8);
      for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        if (stats.at<int>(i, cv::CC_STAT_AREA) < 3 || std::max(box.width, box.height) < minimum) {
          continue;
        }
        if (!paperBackgroundTransition(grey, box)) {
          // The box is in ink mask pixels, not photo pixels.
          note = kInkAtBorder + boxText(box) + ".";
          return false;
        }
        ++transitions;
      }
    }
    note = kBorderCollarClear;
    if (transitions > 0) {
      note += " Visible paper/background transitions=" + std::to_string(transitions) + ".";
    }
    return true;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    note = error.what();
    return false;
  }
}

void warnPhotoBorder(cv::Size photo, DetectionResult& detection) {
  if (!edgesTouchPhotoBorder(detection, photo)) return;
  detection.boundaryRisk = true;
  detection.needsReview = true;
  // Setting the flags again changes nothing, but the text is searched first, since preparation can
  // run several times on the same detection.
  if (detection.message.find(kPhotoBorderWarning) == std::string::npos) {
    detection.message += std::string(" ") + kPhotoBorderWarning;
  }
}

}  // namespace quendal::bookscan
