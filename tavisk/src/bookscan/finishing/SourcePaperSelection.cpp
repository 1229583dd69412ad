/*
 * Cleans the gutter margins, then runs the passes that read the source photo if the detection
 * qualifies, and clears the desk at each page's rim last. For each page, the finishing step
 * collects pixels to blank in one exterior mask, crops blank rows from the bottom, and may
 * resample the leaf edge from the source. It works on copies and hands image, coverage and grid to
 * the page together. Failures in the source passes become notes in the page message, while a stop
 * request passes through.
 */
#include "bookscan/finishing/SourcePaperSelection.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/finishing/GutterMarginCleanup.h"
#include "bookscan/finishing/OuterPaperLayer.h"
#include "bookscan/finishing/PageRimCleanup.h"
#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/finishing/SourcePaperBottomCrop.h"
#include "bookscan/finishing/SourcePaperMask.h"
#include "bookscan/finishing/SpineHairline.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int selectionRound(double v) { return static_cast<int>(std::nearbyint(v)); }

// The later passes pair pages with detection.pages by index and map page pixels into the source,
// so counts and dimensions must match exactly. The count test also guarantees that page 0 exists.
bool finishingApplies(const std::vector<UVDocResult>& pages, const cv::Mat& source,
                      const DetectionResult& detection) {
  return source.type() == CV_8UC3 && detection.valid && source.cols == detection.sourceWidth &&
         source.rows == detection.sourceHeight && detection.pages.size() == pages.size() &&
         (pages.size() == 1 || pages.size() == 2) && detection.method.size() >= 5 &&
         detection.method.rfind("onnx-", 0) == 0;
}

bool hasFourCurves(const UVDocResult& page, const PageGeometry& geometry,
                   const DetectionResult& detection) {
  if (!detection.experimentalPartition || !page.usedModel) return false;
  return std::all_of(geometry.boundaries.begin(), geometry.boundaries.end(),
                     [](const Polyline& curve) { return curve.size() >= 2; });
}

// The grid re-sampled over the rows [0, end) of a page of `rows` rows; its size is kept.
cv::Mat gridOverKeptRows(const cv::Mat& grid, int end, int rows) {
  // Node i moves to the place in the old grid that matches its row in the shortened page. With 11
  // nodes, 1000 rows and end 901, the last node reads position 10 * 900 / 999 = 9.009, so it
  // blends nodes 9 and 10 with weight 0.009 on the latter.
  if (grid.empty() || grid.rows < 2) return grid.clone();
  const int nodes = grid.rows;
  cv::Mat kept(grid.size(), grid.type());
  for (int i = 0; i < nodes; ++i) {
    const double u = static_cast<double>(i) * (end - 1) / (nodes - 1) / (rows - 1) * (nodes - 1);
    // Stops one short of the last node so that lower + 1 exists; a position exactly on the last
    // node then gets weight 1 from that side.
    const int lower = std::min(nodes - 2, static_cast<int>(u));
    const float weight = static_cast<float>(u - lower);
    for (int j = 0; j < grid.cols; ++j)
      kept.at<cv::Vec2f>(i, j) =
          grid.at<cv::Vec2f>(lower, j) * (1 - weight) + grid.at<cv::Vec2f>(lower + 1, j) * weight;
  }
  return kept;
}

// Finishes one page. The paper and inner masks must be set before the two native steps run, and
// matNativeLeafEdge also needs the image and coverage copies that run() makes.
class PageFinishing {
 public:
  PageFinishing(UVDocResult& page, const PageGeometry& geometry, const cv::Mat& source,
                const DetectionResult& detection)
      : page(page), geometry(geometry), source(source), detection(detection) {}

  void run();

 private:
  // The native steps look only at the lowest 12 % of the rows: a page of 1000 rows starts at row
  // 880.
  int bandStart() const {
    return std::max(0, page.image.rows - selectionRound(0.12 * page.image.rows));
  }
  // Keeps marks already left by the bottom crop and allocates a blank mask only when there is
  // none.
  void ensureExterior() {
    if (exterior.empty()) exterior = cv::Mat::zeros(page.image.size(), CV_8U);
  }
  void selectNativeExterior();
  void matNativeLeafEdge(int end);

  UVDocResult& page;
  const PageGeometry& geometry;
  const cv::Mat& source;
  const DetectionResult& detection;
  cv::Mat exterior, paper, inner, image, coverage;
};

// Marks a bottom-band pixel as exterior when its source position lies wholly on the paper mask and
// the page still shows nearly the same colour as the source there. Pixels with weak coverage or an
// earlier mark are passed over.
void PageFinishing::selectNativeExterior() {
  const PageSourceMapping mapping(page, geometry, source.size());
  ensureExterior();
  int count = 0;
  for (int y = bandStart(); y < page.image.rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    for (int x = 0; x < page.image.cols; ++x) {
      if (page.coverage.at<float>(y, x) < 0.999f || exterior.at<uint8_t>(y, x)) continue;
      const cv::Point2f p = mapping.map(float(x), float(y));
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      // Floor, not a plain cast: -0.5 becomes -1 and is rejected below, where truncation would
      // turn it into column 0.
      const int X = static_cast<int>(std::floor(p.x)), Y = static_cast<int>(std::floor(p.y));
      if (X < 0 || Y < 0 || X + 1 >= paper.cols || Y + 1 >= paper.rows) continue;
      if (!paper.at<uint8_t>(Y, X) || !paper.at<uint8_t>(Y, X + 1) ||
          !paper.at<uint8_t>(Y + 1, X) || !paper.at<uint8_t>(Y + 1, X + 1))
        continue;
      uint8_t sample[3];
      if (!sampleBgrBilinear(source, p, sample)) continue;
      const cv::Vec3b& pixel = page.image.at<cv::Vec3b>(y, x);
      bool agrees = true;
      // The tolerance holds per channel: 200 against 208 agrees, 200 against 209 does not.
      for (int c = 0; c < 3; ++c) agrees = agrees && std::abs(int(pixel[c]) - int(sample[c])) <= 8;
      if (!agrees) continue;
      exterior.at<uint8_t>(y, x) = 255;
      ++count;
    }
  }
  if (count > 0)
    page.message += "; source-paper-native-selection-v1 exteriorPixels=" + std::to_string(count) +
                    "; model input and text grid unchanged";
}

// Resamples pixels on or close to the paper mask from the source, with the inner mask deciding how
// much of each sample counts. It writes to the copies, and sets or clears the exterior mark to
// match, so it can undo a mark made by selectNativeExterior.
void PageFinishing::matNativeLeafEdge(int end) {
  if (paper.empty()) return;  // nothing to dilate: no pixel can lie on the leaf's paper
  // Two pixels per 1200 of the shorter source side, but at least 3: a side of 3600 gives 6 and a
  // 13 by 13 kernel.
  const int radius =
      std::max(3, static_cast<int>(std::ceil(std::min(source.cols, source.rows) / 1200.0f * 2.0f)));
  cv::Mat dilatedPaper;
  cv::dilate(paper, dilatedPaper,
             cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1}));
  const PageSourceMapping mapping(page, geometry, source.size());
  ensureExterior();
  int changed = 0;
  for (int i = bandStart(); i < end; ++i) {
    if (i % 32 == 0) throwIfStopped();
    for (int j = 0; j < page.image.cols; ++j) {
      if (page.coverage.at<float>(i, j) < 0.999f) continue;
      const cv::Point2f p = mapping.map(float(j), float(i));
      // Phrased as a negated conjunction so that a NaN coordinate, which fails each comparison, is
      // skipped too. The upper limits keep the rounded index inside the mask.
      if (!(p.x >= 0 && p.y >= 0 && p.x < dilatedPaper.cols - 1 && p.y < dilatedPaper.rows - 1))
        continue;
      if (!dilatedPaper.at<uint8_t>(selectionRound(p.y), selectionRound(p.x))) continue;
      const std::array<float, 4> tap = sampleMaskedBgr(source, inner, p.x, p.y);
      // Support is rounded to 8 bits before it becomes the coverage: 0.001 gives alpha 0, so the
      // pixel turns white and exterior, while 0.5 gives 128 and a coverage of about 0.502.
      const int alpha = selectionRound(255 * tap[3]);
      const cv::Vec3b colour = alpha > 0
                                   ? cv::Vec3b(cv::saturate_cast<uint8_t>(std::nearbyint(tap[0])),
                                               cv::saturate_cast<uint8_t>(std::nearbyint(tap[1])),
                                               cv::saturate_cast<uint8_t>(std::nearbyint(tap[2])))
                                   : cv::Vec3b(255, 255, 255);
      const float weight = static_cast<float>(alpha) / 255.0f;
      changed += colour != image.at<cv::Vec3b>(i, j) || coverage.at<float>(i, j) != weight;
      image.at<cv::Vec3b>(i, j) = colour;
      coverage.at<float>(i, j) = weight;
      exterior.at<uint8_t>(i, j) = alpha > 0 ? 0 : 255;
    }
  }
  if (changed > 0)
    page.message += "; source-paper-native-matting-v1 pixels=" + std::to_string(changed) +
                    "; native leaf tap support, original source, unchanged grid";
}

void PageFinishing::run() {
  if (!page.success || page.contentRisk || page.image.type() != CV_8UC3 || page.image.cols < 300 ||
      page.image.rows < 400)
    return;
  const SourcePaperBottomCrop crop = cropSourcePaperBottom(page, source, geometry, &exterior);
  const bool fourCurves = hasFourCurves(page, geometry, detection);
  if (crop.cutEvaluated || (fourCurves && crop.ambiguousFooterTone))
    paper = sourcePaperMask(source, geometry, fourCurves, &inner);
  if (!paper.empty()) selectNativeExterior();
  const bool noExterior = exterior.empty() || cv::countNonZero(exterior) == 0;
  // Nothing to crop, mat or blank: the page keeps its own buffers and receives at most the crop's
  // message.
  if (crop.blankRows == 0 && inner.empty() && noExterior) {
    if (!crop.message.empty()) page.message += "; " + crop.message;
    return;
  }
  const int rows = page.image.rows, end = rows - crop.blankRows;
  // rowRange shares the page's buffer, so the clones are what keep the edits below away from the
  // page until the commit.
  image = page.image.rowRange(0, end).clone();
  coverage = page.coverage.rowRange(0, end).clone();
  const cv::Mat grid =
      crop.blankRows == 0 ? page.grid.clone() : gridOverKeptRows(page.grid, end, rows);
  // Must come before the exterior fill, which reads the marks that matting sets and clears.
  if (!inner.empty()) matNativeLeafEdge(end);
  if (!exterior.empty()) {
    const cv::Mat keptExterior = exterior.rowRange(0, end);
    const int count = cv::countNonZero(keptExterior);
    if (count > 0) {
      image.setTo(cv::Scalar::all(255), keptExterior);
      coverage.setTo(0, keptExterior);
      page.message +=
          "; source-paper-exterior-mask-v2 applied exteriorPaddingPixels=" + std::to_string(count) +
          "; source-verified exterior/blank physical-edge transition rendered white with "
          "selected document support=0; source grid retained";
    }
  }
  // Commit point. Selection and matting have written only masks and copies so far, so a throw from
  // them leaves the page's image, coverage and grid in step with each other.
  page.image = image;
  page.coverage = coverage;
  page.grid = grid;
  page.invalidFraction = weakCoverageFraction(coverage);
  page.message += "; " + crop.message;
}

// The passes that go back to the source photo, on a spread of the experimental partition.
void finishFromSourcePaper(std::vector<UVDocResult>& pages, const cv::Mat& source,
                           const DetectionResult& detection) {
  // Both spread passes share this block: if the spine repaint throws, the outer layer pass is
  // skipped, the pages get a note, and the per-page finishing still runs.
  try {
    repaintSpineHairline(pages, source, detection);
    selectOuterPaperLayer(pages, source, detection);
  } catch (const ProcessingStopped&) {
    // Caught ahead of std::exception so that a stop is not turned into a note.
    throw;
  } catch (const std::exception& error) {
    for (UVDocResult& page : pages)
      page.message +=
          std::string("; optional source spine cleanup retained prior: ") + error.what();
  }
  const auto finishPage = [&](size_t i) {
    throwIfStopped();
    try {
      PageFinishing(pages[i], detection.pages[i], source, detection).run();
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::exception& error) {
      pages[i].message += std::string("; optional bottom crop retained page: ") + error.what();
    }
  };
  if (pages.size() < 2) {
    finishPage(0);
    return;
  }
  // Each page reads the source and writes only itself, so the second is finished beside the
  // first; leaving by an exception still waits for it (the future's destructor joins).
  std::future<void> second = launchAsync(withSourceEvidenceCache([&] { finishPage(1); }));
  finishPage(0);
  // Rethrows a stop raised while the second page was being finished, which would otherwise be lost
  // with the future.
  second.get();
}

}  // namespace

void selectSourcePaper(std::vector<UVDocResult>& pages,
                       const std::vector<cv::Mat>& creaseSupportMasks, const cv::Mat& source,
                       const DetectionResult& detection) {
  cleanGutterMargins(pages, creaseSupportMasks);
  if (finishingApplies(pages, source, detection)) finishFromSourcePaper(pages, source, detection);
  // Every road's pages, last, so that no pass brings the desk back to the border.
  for (UVDocResult& page : pages) {
    throwIfStopped();
    clearPageRimDesk(page);
  }
}

}  // namespace quendal::bookscan
