/*
 * Trims the blank strip beside the fold from both pages of a spread, provided a dark crease shows
 * along an inner edge. Each page is measured for how far the crease shadow reaches and how near
 * the print comes, and the crop is the smaller of the two, less a clearance before print. Cropping
 * works on copies that replace the caller's pages after both succeed, so a failure leaves the
 * originals with just a note in their message.
 */
#include "bookscan/GutterMarginCleanup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/GaussianInkRows.h"
#include "bookscan/PixelStatistics.h"
#include "bookscan/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

struct InnerMarginComponent {
  // inner is the number of columns between the component and the page's inner edge, 0 when it
  // touches.
  int left, top, width, height, area, inner;
};

InnerMarginComponent innerMarginComponent(const cv::Mat& stats, int i, int pageWidth,
                                          bool innerOnRight) {
  InnerMarginComponent c{stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                         stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT),
                         stats.at<int>(i, cv::CC_STAT_AREA), 0};
  c.inner = innerOnRight ? pageWidth - c.left - c.width : c.left;
  return c;
}

bool innerMarginRowsOverlap(const InnerMarginComponent& a, const InnerMarginComponent& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

// Keeps columns x0 .. x0 + newWidth - 1 of the page; the grid keeps its node count.
void cropGutterColumns(UVDocResult& page, int x0, int newWidth) {
  const int oldWidth = page.image.cols;
  const cv::Rect kept(x0, 0, newWidth, page.image.rows);
  // Cloned so the page owns a compact image and the pixels shared with the caller's original stay
  // untouched.
  page.image = page.image(kept).clone();
  if (!page.coverage.empty()) {
    page.coverage = page.coverage(kept).clone();
    const cv::Mat invalid = page.coverage < 0.999f;
    page.invalidFraction = static_cast<double>(cv::countNonZero(invalid)) /
                           static_cast<double>(page.coverage.total());
  }
  // A grid of one node column has nothing to blend between and still spans the page.
  if (page.grid.empty() || page.grid.cols < 2) return;
  const int nodes = page.grid.cols;
  cv::Mat grid(page.grid.size(), page.grid.type());
  for (int j = 0; j < nodes; ++j) {
    // Finds where each new node lies in the old grid and blends its two neighbours. Cropping 1001
    // columns to 901 from x0 = 100 with 11 nodes puts node 0 on old node 1 and node 10 on old node
    // 10.
    const double x = static_cast<double>(j) * (newWidth - 1) / (nodes - 1) + x0;
    const double q = x / (oldWidth - 1) * (nodes - 1);
    // The last node falls exactly on the old last one; the cap keeps e + 1 inside the grid and
    // gives it weight 1.
    const int e = std::min(nodes - 2, static_cast<int>(q));
    const float w = static_cast<float>(q - e);
    for (int r = 0; r < grid.rows; ++r) {
      const cv::Vec2f a = page.grid.at<cv::Vec2f>(r, e), b = page.grid.at<cv::Vec2f>(r, e + 1);
      grid.at<cv::Vec2f>(r, j) = a * (1.0f - w) + b * w;
    }
  }
  page.grid = grid;
}

bool gutterPageQualifies(const UVDocResult& page) {
  return page.success && !page.contentRisk && page.image.type() == CV_8UC3 &&
         page.image.cols >= 300 && page.image.rows >= 400;
}

}  // namespace

// Continuity is the share of examined rows with a dark spot near the edge, requestedCrop the depth
// the shadow asks for, and safeCrop what print allows. An early return leaves the values not yet
// reached at their defaults.
GutterMarginEvidence measureInnerMargin(const cv::Mat& image, bool innerOnRight) {
  const int width = image.cols, height = image.rows;
  cv::Mat grey, blurred;
  cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  cv::blur(grey, blurred, cv::Size(7, 1), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
  // Search depth from the inner edge: 65 columns on a page 1000 wide.
  const int s = std::min(width, std::max(8, cvRound(0.065 * width)));
  const int firstRow = cvRound(0.065 * height), lastRow = cvRound(0.965 * height) - 1;
  const int examined = std::max(0, lastRow - firstRow + 1);
  const int referenceNear = cvRound(0.04 * width), referenceFar = cvRound(0.05 * width);
  const int bandEnd = std::max(6, cvRound(0.004 * width));
  // d counts inward from the inner edge, so one scan serves left and right pages.
  auto column = [&](int d) { return innerOnRight ? width - 1 - d : d; };

  int darkRows = 0;
  std::vector<double> extents, reference;
  for (int y = firstRow; y <= lastRow; ++y) {
    const uint8_t* g = grey.ptr<uint8_t>(y);
    const uint8_t* b = blurred.ptr<uint8_t>(y);
    reference.clear();
    for (int d = referenceNear; d <= referenceFar && d < width; ++d) reference.push_back(g[column(d)]);
    // The paper level is taken anew for each row, 4 to 5 percent in from the edge, so uneven light
    // down the page does not shift the limits.
    const double paper = percentile(reference, 0.5);
    bool dark = false;
    // A crease must be much darker than its shadow's fringe: with paper 200, this test needs less
    // than 120, the extent below less than 190.
    for (int d = 0; d < s && !dark; ++d) dark = b[column(d)] < 0.6 * paper;
    darkRows += dark;
    int lastDark = -1, lightRun = 0;
    bool ended = false;
    for (int d = 0; d < s; ++d) {
      if (b[column(d)] < paper - 10) {
        // Darkness that first appears beyond a third of the search depth is not attached to the
        // edge, so the row gives no extent.
        if (lastDark < 0 && d > s / 3) {
          ended = true;
          break;
        }
        lastDark = d;
        lightRun = 0;
      } else if (lastDark >= 0 && ++lightRun >= bandEnd) {
        break;
      }
    }
    if (!ended && lastDark >= 0) extents.push_back(lastDark);
  }
  GutterMarginEvidence evidence;
  evidence.continuity = static_cast<double>(darkRows) / std::max(1, examined);
  if (static_cast<double>(extents.size()) < static_cast<int>(0.45 * examined)) return evidence;
  // Takes nearly the widest extent, adds 8 and rounds up to a multiple of 4: an extent of 30 gives
  // 40, unless s is smaller.
  evidence.requestedCrop =
      std::min(4 * static_cast<int>(std::ceil((percentile(extents, 0.99) + 8) / 4)), s);

  cv::Mat labels, stats, centroids;
  // Rows of the labels and of every component count from firstRow, not from the top of the page.
  const cv::Mat examinedInk =
      gaussianInkRows(grey, firstRow, examined, std::max(25, cvRound(0.025 * height) | 1), 15);
  const int count = cv::connectedComponentsWithStats(examinedInk, labels, stats, centroids, 8, CV_32S);
  std::vector<InnerMarginComponent> components;
  std::vector<double> heights;
  for (int i = 1; i < count; ++i) {
    components.push_back(innerMarginComponent(stats, i, width, innerOnRight));
    const InnerMarginComponent& c = components.back();
    // Only pieces of plausible letter size feed the median that sets the text height u.
    if (c.height >= 8 && c.height < 0.045 * height && c.width >= 4 && c.width < 0.06 * width &&
        c.area >= 24)
      heights.push_back(c.height);
  }
  const double u = std::max(12.0, percentile(heights, 0.5));
  // Clearance kept between crop and print: 16 columns for u = 40.
  const int v = std::max(12, cvRound(0.4 * u));
  // For u = 40 this means less than 6 columns from the edge and at most 4.8 wide.
  auto isCreasePiece = [&](const InnerMarginComponent& c) {
    return c.inner < std::max(0.15 * u, 4.0) && c.width <= std::max(0.12 * u, 3.0);
  };

  // Rows the crease runs through as a chain of thin pieces along the edge.
  cv::Mat rowMask(examined, 1, CV_8U, cv::Scalar(0));
  for (const InnerMarginComponent& c : components)
    if (isCreasePiece(c)) rowMask.rowRange(c.top, c.top + c.height).setTo(255);
  cv::Mat closedRows, runLabels, runStats;
  // Joins pieces across gaps shorter than about two text heights, as a crease is often broken.
  cv::morphologyEx(rowMask, closedRows, cv::MORPH_CLOSE,
                   cv::Mat::ones(std::max(3, cvRound(2 * u)), 1, CV_8U));
  const int runs = cv::connectedComponentsWithStats(closedRows, runLabels, runStats, centroids, 8, CV_32S);
  std::vector<uint8_t> acceptedRun(static_cast<size_t>(runs), 0);
  for (int r = 1; r < runs; ++r) {
    const int t = runStats.at<int>(r, cv::CC_STAT_TOP), h = runStats.at<int>(r, cv::CC_STAT_HEIGHT);
    // The run has to span over 60 percent of the rows, and real pieces, counted before the
    // closing, must fill over 10 percent, so a few specks joined together do not pass.
    acceptedRun[static_cast<size_t>(r)] =
        h > 0.6 * examined && cv::countNonZero(rowMask.rowRange(t, t + h)) > 0.1 * examined;
  }
  std::vector<const InnerMarginComponent*> besideCandidates;
  for (const InnerMarginComponent& c : components)
    if (c.width > 0.25 * u && c.height > 0.4 * u && c.height < 3 * u && c.inner < u)
      besideCandidates.push_back(&c);

  int limit = width;
  for (size_t i = 0; i < components.size(); ++i) {
    const InnerMarginComponent& c = components[i];
    if (isCreasePiece(c)) {
      const int run = runLabels.at<int>(c.top + c.height / 2, 0);
      const bool alone = std::none_of(besideCandidates.begin(), besideCandidates.end(),
                                      [&](const InnerMarginComponent* other) {
                                        return other != &c && innerMarginRowsOverlap(c, *other);
                                      });
      // A thin piece is ignored as crease only if no letter-sized component near the edge shares
      // its rows; otherwise it may be part of a letter and goes on to the print test.
      if (acceptedRun[static_cast<size_t>(run)] && alone) continue;
    }
    // A component this tall and close to the edge is taken as the fold line itself, and its width
    // is checked row by row.
    if (c.height > 0.6 * examined && c.width < 1.3 * s && c.inner < s) {
      // Label 0 is the background and was left out of components, hence the shift by one.
      const int label = static_cast<int>(i) + 1;
      std::vector<double> widths;
      for (int y = c.top; y < c.top + c.height; ++y) {
        const int* lab = labels.ptr<int>(y);
        int first = -1, last = -1;
        for (int x = c.left; x < c.left + c.width; ++x)
          if (lab[x] == label) {
            if (first < 0) first = x;
            last = x;
          }
        if (first >= 0) widths.push_back(last - first + 1);
      }
      // A line much wider in some rows than usual may have print joined to it, so nothing is
      // cropped. For u = 40, a median of 6 and a widest part of 22 reach the limit of 16.
      if (percentile(widths, 0.999) - percentile(widths, 0.5) >= 0.4 * u) {
        evidence.safeCrop = 0;
        return evidence;
      }
      continue;
    }
    // Pieces large enough to be print pull the limit towards the edge; smaller specks do not block
    // the crop.
    if (c.height >= std::max(0.22 * u, 5.0) && c.height < 3 * u && c.width > 2 &&
        c.area >= std::max(0.8 * u, 16.0) && c.inner < limit)
      limit = c.inner;
  }
  // With print at 50, clearance 16 and a requested 40, the crop is 34; print closer than the
  // clearance gives 0.
  evidence.safeCrop = std::max(0, std::min(limit - v, evidence.requestedCrop));
  return evidence;
}

void cleanGutterMargins(std::vector<UVDocResult>& pages, const std::vector<cv::Mat>& supportMasks) {
  if (pages.size() != 2 || !gutterPageQualifies(pages[0]) || !gutterPageQualifies(pages[1])) return;
  try {
    // Copied matrices share their pixels, which is fine here because cropping replaces them and
    // does not write into them.
    std::vector<UVDocResult> copy = pages;
    // One page after the other on this thread, each threshold in strips side by side: a task of
    // its own would take every buffer of the second page as fresh memory.
    GutterMarginEvidence evidence[2] = {measureInnerMargin(copy[0].image, true),
                                        measureInnerMargin(copy[1].image, false)};
    if (supportMasks.size() == 2) {
      for (size_t i = 0; i < 2; ++i) {
        GutterMarginEvidence sampled = measureCreaseSampledMargin(copy[i], supportMasks[i], i == 0);
        // Evidence sampled from the support mask replaces the image-based one only at full
        // continuity, which also passes the 0.65 test below.
        if (sampled.continuity != 1) continue;
        copy[i].message += "; source-paper crop requested=" + std::to_string(sampled.requestedCrop) +
                           " safe=" + std::to_string(sampled.safeCrop) + sampled.detail;
        evidence[i] = std::move(sampled);
      }
    }
    // A crease seen on one page is enough for both, as they share the fold.
    if (std::max(evidence[0].continuity, evidence[1].continuity) < 0.65) {
      for (UVDocResult& page : pages)
        page.message += "; gutter-margin-cleanup-v1 skipped: no continuous crease evidence";
      return;
    }
    const auto cropPage = [&](size_t i) {
      const int t = evidence[i].safeCrop;
      UVDocResult& page = copy[i];
      if (t > 1) {
        const int newWidth = page.image.cols - t;
        // The left page keeps its columns from 0 and loses them on the right; the right page
        // starts at t.
        cropGutterColumns(page, i == 0 ? 0 : t, newWidth);
        page.message += "; gutter-margin-cleanup-v1 applied innerBlankPixels=" + std::to_string(t) +
                        "; printed pixels retained without resampling";
      } else {
        page.message += "; gutter-margin-cleanup-v1 retained: nearby printed material";
      }
    };
    cropPage(0);
    cropPage(1);
    pages = std::move(copy);
  } catch (const ProcessingStopped&) {
    // Caught ahead of std::exception, so a requested stop reaches the caller and is not reduced to
    // a note.
    throw;
  } catch (const std::exception& error) {
    for (UVDocResult& page : pages)
      page.message += std::string("; optional gutter cleanup retained original pages: ") + error.what();
  }
}

}  // namespace quendal::bookscan
