/*
 * Measures how many columns at each page's inner edge hold only crease shadow and blank paper,
 * then crops them from image, coverage and grid together. For each page an InnerMarginMeasurement
 * first reads the shadow band row by row; both pages' ink is then thresholded in one
 * gaussianInkRows call, and the finish step limits the crop by nearby print. Where a crease
 * support mask applies, measureCreaseSampledMargin may replace that result. Crops go to a copy of
 * the pages that is moved back at the end, so a failure halfway leaves the page geometry
 * unchanged.
 */
#include "bookscan/finishing/GutterMarginCleanup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bookscan/finishing/GaussianInkRows.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "core/RecycledMatAllocator.h"

namespace quendal::bookscan {
namespace {

// top counts from the first row of the labelled ink, not from the page top; inner is the number of
// columns between the piece and the inner edge.
struct InnerMarginComponent {
  int left, top, width, height, area, inner;
};

InnerMarginComponent innerMarginComponent(const cv::Mat& stats, int i, int pageWidth,
                                          bool innerOnRight) {
  InnerMarginComponent c{stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                         stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT),
                         stats.at<int>(i, cv::CC_STAT_AREA), 0};
  // On a left page 1000 wide, a piece at left 970 that is 20 wide has inner 10.
  c.inner = innerOnRight ? pageWidth - c.left - c.width : c.left;
  return c;
}

// Row spans are half-open: pieces on rows 10-19 and 20-29 touch but do not overlap.
bool innerMarginRowsOverlap(const InnerMarginComponent& a, const InnerMarginComponent& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

// Keeps columns x0 .. x0 + newWidth - 1 of the page; the grid keeps its node count.
void cropGutterColumns(UVDocResult& page, int x0, int newWidth) {
  // Read before page.image is replaced, because the grid step still needs the old width.
  const int oldWidth = page.image.cols;
  const cv::Rect kept(x0, 0, newWidth, page.image.rows);
  // Page-sized copies from the recycled pool: fresh ones would fault in every 4 KiB page.
  cv::Mat image = tavisk::recycledMat();
  page.image(kept).copyTo(image);
  // A new matrix is assigned instead of writing into the old one: copied cv::Mat headers share
  // pixels, and the caller's pages must survive a later failure.
  page.image = image;
  if (!page.coverage.empty()) {
    cv::Mat coverage = tavisk::recycledMat();
    page.coverage(kept).copyTo(coverage);
    page.coverage = coverage;
    page.invalidFraction = weakCoverageFraction(page.coverage);
  }
  // A grid of one node column has nothing to blend between and still spans the page.
  if (page.grid.empty() || page.grid.cols < 2) return;
  const int nodes = page.grid.cols;
  cv::Mat grid(page.grid.size(), page.grid.type());
  for (int j = 0; j < nodes; ++j) {
    // Each new node is placed on the kept columns, then expressed in old node units. With 1001
    // columns, 11 nodes, x0 100 and newWidth 901, node 5 sits at x 550, so q is 5.5 and it blends
    // old nodes 5 and 6 equally.
    const double x = static_cast<double>(j) * (newWidth - 1) / (nodes - 1) + x0;
    const double q = x / (oldWidth - 1) * (nodes - 1);
    // The last node can give q equal to nodes - 1; the clamp keeps e + 1 inside the grid and lets
    // w become 1 instead.
    const int e = std::min(nodes - 2, static_cast<int>(q));
    const float w = static_cast<float>(q - e);
    for (int r = 0; r < grid.rows; ++r) {
      const cv::Vec2f a = page.grid.at<cv::Vec2f>(r, e), b = page.grid.at<cv::Vec2f>(r, e + 1);
      grid.at<cv::Vec2f>(r, j) = a * (1.0f - w) + b * w;
    }
  }
  page.grid = grid;
}

// The minimum width keeps the grid's division by oldWidth - 1 valid, and since a crop is at most
// about 6.5% of the width, plenty of page remains.
bool gutterPageQualifies(const UVDocResult& page) {
  return page.success && !page.contentRisk && page.image.type() == CV_8UC3 &&
         page.image.cols >= 300 && page.image.rows >= 400;
}

// The inner-margin measurement in two halves around its ink threshold, so that a spread's two
// pages can threshold side by side: the dark band's extent first, then (when the band is long
// enough to matter) the components of the examined rows' ink.
class InnerMarginMeasurement {
 public:
  InnerMarginMeasurement(const cv::Mat& image, bool innerOnRight);

  // The threshold the second half needs; none when the first half already decided.
  std::optional<InkRowsRequest> inkRequest() const;
  GutterMarginEvidence finish(const cv::Mat& examinedInk);
  GutterMarginEvidence evidence() const { return result; }

  // The same threshold over every row (what the crease-sampled measurement reads), and the
  // second half from it: its examined rows are the pixels inkRequest() would give.
  InkRowsRequest pageInkRequest() const;
  // pageInkRequest() is available even when the first half has decided, so that case must be
  // caught here before the second half runs.
  GutterMarginEvidence finishFromPageInk(const cv::Mat& pageInk) {
    return decided ? result : finish(pageInk.rowRange(firstRow, firstRow + examined));
  }
  const cv::Mat& greyPage() const { return grey; }

 private:
  // d is the distance from the inner edge, so the scans below serve left and right pages alike.
  int column(int d) const { return innerOnRight ? width - 1 - d : d; }

  const bool innerOnRight;
  // Members initialise in declaration order: s needs width, and examined needs height and
  // firstRow, so these must stay in this sequence.
  const int width, height, s, firstRow, examined;
  cv::Mat grey;
  GutterMarginEvidence result;
  bool decided = false;
};

// On a 1000 by 1000 page this examines rows 65 to 964, searches 65 columns inward and takes the
// paper brightness from columns 40 to 50.
InnerMarginMeasurement::InnerMarginMeasurement(const cv::Mat& image, bool innerOnRight)
    : innerOnRight(innerOnRight),
      width(image.cols),
      height(image.rows),
      s(std::min(width, std::max(8, cvRound(0.065 * width)))),
      firstRow(cvRound(0.065 * height)),
      examined(std::max(0, cvRound(0.965 * height) - 1 - firstRow + 1)),
      grey(tavisk::recycledMat()) {
  cv::Mat blurred = tavisk::recycledMat();
  cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  // The average runs along the row only, which damps single-pixel noise without mixing
  // neighbouring rows.
  cv::blur(grey, blurred, cv::Size(7, 1), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
  const int lastRow = firstRow + examined - 1;
  const int referenceNear = cvRound(0.04 * width), referenceFar = cvRound(0.05 * width);
  const int bandEnd = std::max(6, cvRound(0.004 * width));

  int darkRows = 0;
  std::vector<double> extents, reference;
  for (int y = firstRow; y <= lastRow; ++y) {
    const uint8_t* g = grey.ptr<uint8_t>(y);
    const uint8_t* b = blurred.ptr<uint8_t>(y);
    reference.clear();
    for (int d = referenceNear; d <= referenceFar && d < width; ++d) reference.push_back(g[column(d)]);
    const double paper = percentile(reference, 0.5);
    bool dark = false;
    // Continuity needs a real shadow, while the extent below accepts faint shading: with paper at
    // 200, a row counts as dark below 120, but its band reaches as far as values below 190.
    for (int d = 0; d < s && !dark; ++d) dark = b[column(d)] < 0.6 * paper;
    darkRows += dark;
    int lastDark = -1, lightRun = 0;
    bool ended = false;
    for (int d = 0; d < s; ++d) {
      if (b[column(d)] < paper - 10) {
        // Shading that first appears beyond a third of the search width is not attached to the
        // edge, so the row gives no extent. With s 65 that means from column 22 on.
        if (lastDark < 0 && d > s / 3) {
          ended = true;
          break;
        }
        lastDark = d;
        lightRun = 0;
      } else if (lastDark >= 0 && ++lightRun >= bandEnd) {
        // The band ends after bandEnd light pixels in a row; shorter light gaps are bridged
        // because each dark pixel resets the run.
        break;
      }
    }
    if (!ended && lastDark >= 0) extents.push_back(lastDark);
  }
  result.continuity = static_cast<double>(darkRows) / std::max(1, examined);
  // With 900 examined rows, fewer than 405 usable extents settle the page here. Continuity is
  // already stored, so the page still counts in the spread's crease test.
  if (static_cast<double>(extents.size()) < static_cast<int>(0.45 * examined)) {
    decided = true;
    return;
  }
  // The 99th percentile ignores a few outlying rows; 8 pixels are added and the sum is rounded up
  // to a multiple of 4. An extent of 21 gives 29, hence 32, capped at s.
  result.requestedCrop =
      std::min(4 * static_cast<int>(std::ceil((percentile(extents, 0.99) + 8) / 4)), s);
}

// The request holds a pointer to grey, so this object must stay alive and in place until the
// threshold has run.
std::optional<InkRowsRequest> InnerMarginMeasurement::inkRequest() const {
  if (decided) return std::nullopt;
  return InkRowsRequest{&grey, firstRow, examined, creaseMarginOddBlock(height), 15};
}

InkRowsRequest InnerMarginMeasurement::pageInkRequest() const {
  return InkRowsRequest{&grey, 0, height, creaseMarginOddBlock(height), 15};
}

// Expects ink of exactly the examined rows: component tops index rowMask and labels directly.
GutterMarginEvidence InnerMarginMeasurement::finish(const cv::Mat& examinedInk) {
  GutterMarginEvidence evidence = result;
  cv::Mat labels = tavisk::recycledMat(), stats, centroids;
  const int count = cv::connectedComponentsWithStats(examinedInk, labels, stats, centroids, 8, CV_32S);
  std::vector<InnerMarginComponent> components;
  std::vector<double> heights;
  for (int i = 1; i < count; ++i) {
    components.push_back(innerMarginComponent(stats, i, width, innerOnRight));
    const InnerMarginComponent& c = components.back();
    if (c.height >= 8 && c.height < 0.045 * height && c.width >= 4 && c.width < 0.06 * width &&
        c.area >= 24)
      heights.push_back(c.height);
  }
  // u is the median height of letter-sized pieces and scales the limits below; v is the clearance
  // kept from print. A u of 40 gives v 16.
  const double u = std::max(12.0, percentile(heights, 0.5));
  const int v = std::max(12, cvRound(0.4 * u));
  auto isCreasePiece = [&](const InnerMarginComponent& c) {
    // With u 40, a crease piece starts less than 6 columns from the edge and is at most 4 wide.
    return c.inner < std::max(0.15 * u, 4.0) && c.width <= std::max(0.12 * u, 3.0);
  };

  // Rows the crease runs through as a chain of thin pieces along the edge.
  cv::Mat rowMask(examined, 1, CV_8U, cv::Scalar(0));
  for (const InnerMarginComponent& c : components)
    if (isCreasePiece(c)) rowMask.rowRange(c.top, c.top + c.height).setTo(255);
  cv::Mat closedRows, runLabels, runStats;
  // Closing joins pieces separated by fewer than about 2u rows, so a broken crease line becomes
  // one run.
  cv::morphologyEx(rowMask, closedRows, cv::MORPH_CLOSE,
                   cv::Mat::ones(std::max(3, cvRound(2 * u)), 1, CV_8U));
  const int runs = cv::connectedComponentsWithStats(closedRows, runLabels, runStats, centroids, 8, CV_32S);
  std::vector<uint8_t> acceptedRun(static_cast<size_t>(runs), 0);
  for (int r = 1; r < runs; ++r) {
    const int t = runStats.at<int>(r, cv::CC_STAT_TOP), h = runStats.at<int>(r, cv::CC_STAT_HEIGHT);
    // The second test counts rows in the unclosed mask, so bridged gaps alone cannot make a run.
    // With 900 rows examined, a run must span over 540 and hold over 90 marked rows.
    acceptedRun[static_cast<size_t>(r)] =
        h > 0.6 * examined && cv::countNonZero(rowMask.rowRange(t, t + h)) > 0.1 * examined;
  }
  // Holds pointers into components, which must not grow from here on.
  std::vector<const InnerMarginComponent*> besideCandidates;
  for (const InnerMarginComponent& c : components)
    if (c.width > 0.25 * u && c.height > 0.4 * u && c.height < 3 * u && c.inner < u)
      besideCandidates.push_back(&c);

  int limit = width;
  for (size_t i = 0; i < components.size(); ++i) {
    const InnerMarginComponent& c = components[i];
    if (isCreasePiece(c)) {
      // The piece's middle row is set in rowMask and survives closing, so this finds its run and
      // not the background.
      const int run = runLabels.at<int>(c.top + c.height / 2, 0);
      const bool alone = std::none_of(besideCandidates.begin(), besideCandidates.end(),
                                      [&](const InnerMarginComponent* other) {
                                        return other != &c && innerMarginRowsOverlap(c, *other);
                                      });
      // A thin piece sharing rows with a letter-sized neighbour may be one of its strokes, so it
      // is not excused as crease and goes through the print tests below.
      if (acceptedRun[static_cast<size_t>(run)] && alone) continue;
    }
    if (c.height > 0.6 * examined && c.width < 1.3 * s && c.inner < s) {
      // Label 0 is the background and was skipped, so components[i] carries label i + 1.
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
      // An even band is crease shadow and does not limit the crop; a bulge suggests print fused to
      // it. With u 40, a median width of 10 and a near-maximum of 26 differ by 16, which rules out
      // any crop.
      if (percentile(widths, 0.999) - percentile(widths, 0.5) >= 0.4 * u) {
        evidence.safeCrop = 0;
        return evidence;
      }
      continue;
    }
    // The print-like piece closest to the inner edge sets the limit; specks and very tall shapes
    // are passed over.
    if (c.height >= std::max(0.22 * u, 5.0) && c.height < 3 * u && c.width > 2 &&
        c.area >= std::max(0.8 * u, 16.0) && c.inner < limit)
      limit = c.inner;
  }
  // With v 16 and a requested crop of 32, print at column 50 allows all 32, print at 30 allows 14,
  // and print at 10 allows none.
  evidence.safeCrop = std::max(0, std::min(limit - v, evidence.requestedCrop));
  return evidence;
}

}  // namespace

GutterMarginEvidence measureInnerMargin(const cv::Mat& image, bool innerOnRight) {
  InnerMarginMeasurement measurement(image, innerOnRight);
  const std::optional<InkRowsRequest> ink = measurement.inkRequest();
  if (!ink) return measurement.evidence();
  return measurement.finish(gaussianInkRows({*ink}).front());
}

void cleanGutterMargins(std::vector<UVDocResult>& pages, const std::vector<cv::Mat>& supportMasks) {
  if (pages.size() != 2 || !gutterPageQualifies(pages[0]) || !gutterPageQualifies(pages[1])) return;
  try {
    // Crops and measurement notes are collected here; on any early exit they are dropped with the
    // copy.
    std::vector<UVDocResult> copy = pages;
    // Both pages' thresholds in one set of strips side by side, their buffers made on this
    // thread: a task per page would take every buffer of the second page as fresh memory. A page
    // the crease-sampled measurement reads is thresholded whole, once for both measurements.
    InnerMarginMeasurement measurements[2] = {{copy[0].image, true}, {copy[1].image, false}};
    GutterMarginEvidence evidence[2] = {measurements[0].evidence(), measurements[1].evidence()};
    bool sampledPage[2] = {false, false};
    std::vector<InkRowsRequest> inkRequests;
    std::vector<size_t> inkPages;
    for (size_t i = 0; i < 2; ++i) {
      sampledPage[i] =
          supportMasks.size() == 2 && creaseSampledMarginApplies(copy[i], supportMasks[i]);
      const std::optional<InkRowsRequest> request =
          sampledPage[i] ? measurements[i].pageInkRequest() : measurements[i].inkRequest();
      if (!request) continue;
      inkRequests.push_back(*request);
      // A page decided early adds no request, so the position in inks need not equal the page
      // index.
      inkPages.push_back(i);
    }
    const std::vector<cv::Mat> inks = gaussianInkRows(inkRequests);
    for (size_t k = 0; k < inkPages.size(); ++k) {
      const size_t i = inkPages[k];
      if (!sampledPage[i]) {
        evidence[i] = measurements[i].finish(inks[k]);
        continue;
      }
      evidence[i] = measurements[i].finishFromPageInk(inks[k]);
      GutterMarginEvidence sampled = measureCreaseSampledMargin(
          copy[i], supportMasks[i], i == 0, measurements[i].greyPage(), inks[k]);
      // measureCreaseSampledMargin sets continuity to 1 only on its completed path; otherwise the
      // page-image evidence stays.
      if (sampled.continuity != 1) continue;
      copy[i].message += "; source-paper crop requested=" + std::to_string(sampled.requestedCrop) +
                         " safe=" + std::to_string(sampled.safeCrop) + sampled.detail;
      evidence[i] = std::move(sampled);
    }
    // The larger value decides, so a clear crease on one page is enough to let both be cropped,
    // each by its own safeCrop.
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
        // The first page loses columns on its right, the second on its left, where the kept part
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
    throw;
  } catch (const std::exception& error) {
    // The notes go on the originals because the copy may already have one page cropped.
    for (UVDocResult& page : pages)
      page.message += std::string("; optional gutter cleanup retained original pages: ") + error.what();
  }
}

}  // namespace quendal::bookscan
