/*
 * Finds the row from which the bottom of a flattened page can be cut away because it shows what
 * lies beyond the paper, and on request marks such pixels in a mask. BottomCropPass runs its steps
 * over one shared BottomMarginContext: it measures paper and outside tones, ties dark areas to the
 * outside, looks for an edge row in each column, and turns those rows into a proposed cut that the
 * validation accepts, moves down or refuses. The order is fixed, since the steps read what earlier
 * ones stored. A refusal ends the run with blankRows at 0.
 */
#include "bookscan/finishing/SourcePaperBottomCrop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "bookscan/finishing/BottomCutValidation.h"
#include "bookscan/finishing/BottomMarginContext.h"
#include "bookscan/finishing/BottomMarginPixelTests.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kBottomCropName = "source-paper-bottom-crop-v5";

// Halves go to the even neighbour under the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
int cropRound(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string bottomRetained(const std::string& reason) {
  std::string text = kBottomCropName;
  text.append(" retained: ").append(reason);
  return text;
}

struct BottomCropSample {
  uint8_t bgr[3] = {0, 0, 0};
  double luma = 0;
};

// False means there is no colour at p, and luma is then left as it was. Callers either drop such a
// sample or reject the whole candidate.
bool bottomCropSample(const BottomMarginContext& c, cv::Point2f p, BottomCropSample& out) {
  if (!c.sample(p, out.bgr)) return false;
  out.luma = bgrLuminance(out.bgr);
  return true;
}

// A vector shorter than 1e-12 comes back as zero, and every step along it would then land on the
// same point. The length is handed out too, so that callers can reject such a direction.
cv::Point2f bottomCropUnit(cv::Point2f v, double& length) {
  length = std::hypot(v.x, v.y);
  return length < 1e-12 ? cv::Point2f(0, 0) : v * static_cast<float>(1.0 / length);
}

// One call: the steps share the context, the pixel tests and the validation.
class BottomCropPass {
 public:
  BottomCropPass(const UVDocResult& page, const cv::Mat& source, const PageGeometry& geometry,
                 cv::Mat* mask)
      : c(page, source, geometry), mask(mask) {}

  SourcePaperBottomCrop run();

 private:
  // Steps with an optional string return nullopt to go on, or the finished retained message, which
  // run() stores before it stops.
  std::optional<std::string> measurePaperAndOutside();
  std::optional<std::string> findAnchors();
  void buildInk();
  void findBoundaryRows();
  std::optional<std::string> footerTone();
  std::optional<std::string> proposeCut();
  bool establishTextScale();
  void correctReference();
  void exteriorMaskColumns();
  std::optional<std::string> raiseProposal();
  std::optional<std::string> validateAndRetreat();
  void exteriorMaskEdges();
  bool boundaryAccepted(int x, int k, cv::Point2f p, double& contrast, cv::Vec3d& colour);

  // Declared before tests and validation, which are built from it, so it is also destroyed after
  // them.
  BottomMarginContext c;
  cv::Mat* mask;
  std::unique_ptr<BottomMarginPixelTests> tests;
  std::unique_ptr<BottomCutValidation> validation;
  SourcePaperBottomCrop result;
  // Mean BGR of the nine paper samples above the column's boundary row; it stays zero where
  // boundaryRow is the row count, meaning no boundary.
  std::vector<cv::Vec3d> paperColour;
  // Set by exteriorMaskColumns for columns with print close above the edge; exteriorMaskEdges
  // wipes these columns from the mask at the end.
  std::vector<uint8_t> protectedColumn;
  std::vector<double> lists[5];  // sample lists of boundaryAccepted
  // Rows from the top of the page: c0 is the proposal from the boundary, c1 the same row or one
  // raised above exterior ink, and cut the row under validation, from which everything downward
  // goes.
  int exteriorSeeds = 0, c0 = 0, c1 = 0, cut = 0;
  std::string retreatNote;
};

SourcePaperBottomCrop BottomCropPass::run() {
  const UVDocResult& page = c.page;
  // Released first, so that a return before exteriorMaskColumns leaves the caller an empty mask
  // and not an old one.
  if (mask) mask->release();
  const bool usable = page.image.type() == CV_8UC3 && page.image.rows >= 2 &&
                      page.image.cols >= 2 && page.grid.type() == CV_32FC2 && page.grid.rows >= 2 &&
                      page.grid.cols >= 2 && page.coverage.type() == CV_32F &&
                      page.coverage.size() == page.image.size() && c.outline.size() >= 8 &&
                      c.source.type() == CV_8UC3;
  if (!usable) {
    result.message = bottomRetained("missing source grid/support/outline");
    return result;
  }
  const int h = c.rows, w = c.columns;
  // The bottom band is 8% of the height, at least 12 rows and at most the page: 1000 rows give 80,
  // 100 rows give 12. With 1000 rows, bandTop becomes 920 and the blurred grey starts at row 760.
  c.band = std::min(h, std::max(12, cropRound(0.08 * h)));
  // Until the ink mask, only the blurred grey from row H - 3 band down is read. Its rows are
  // those of the whole page's blur: the 3-row box needs one grey row above them, and the
  // page's own bottom and sides are the borders.
  c.blurredTop = std::max(0, h - 3 * c.band);
  const int greyTop = std::max(0, c.blurredTop - 1);
  cv::Mat bottomGrey, bottomBlurred;
  cv::cvtColor(page.image.rowRange(greyTop, h), bottomGrey, cv::COLOR_BGR2GRAY);
  // Setting the lowest bit keeps the kernel width odd and so centred on its pixel: a page 800 wide
  // gives 4, which becomes 5.
  cv::blur(bottomGrey, bottomBlurred, cv::Size(std::max(3, cropRound(0.005 * w) | 1), 3));
  c.blurred = bottomBlurred.rowRange(c.blurredTop - greyTop, bottomBlurred.rows);
  c.bandTop = h - c.band;
  c.margin = std::max(3, cropRound(0.0015 * h));
  c.sourceBand = std::clamp(cropRound(0.004 * std::min(c.source.rows, c.source.cols)), 4, 12);
  // The row count h stands for "no boundary in this column"; later steps test for it with
  // boundaryRow < h.
  c.boundaryRow.assign(static_cast<size_t>(w), h);
  paperColour.assign(static_cast<size_t>(w), cv::Vec3d(0, 0, 0));
  for (auto step : {&BottomCropPass::measurePaperAndOutside, &BottomCropPass::findAnchors}) {
    if (auto reason = (this->*step)()) {
      result.message = *reason;
      return result;
    }
  }
  // Built once the paper reference, outside statistics and anchor labels are in the context, and
  // before findBoundaryRows, which calls them.
  tests = std::make_unique<BottomMarginPixelTests>(c);
  findBoundaryRows();
  for (auto step : {&BottomCropPass::footerTone, &BottomCropPass::proposeCut}) {
    if (auto reason = (this->*step)()) {
      result.message = *reason;
      return result;
    }
  }
  // The ink mask is first read by the text scale: a page retained before it never needs one.
  buildInk();
  if (!establishTextScale()) return result;
  correctReference();
  // Needs the text scale and corrected reference to be in the context already, and must exist
  // before exteriorMaskColumns, which asks it about print.
  validation = std::make_unique<BottomCutValidation>(c, *tests);
  if (mask) exteriorMaskColumns();
  for (auto step : {&BottomCropPass::raiseProposal, &BottomCropPass::validateAndRetreat}) {
    if (auto reason = (this->*step)()) {
      result.message = *reason;
      return result;
    }
  }
  if (mask) exteriorMaskEdges();
  result.blankRows = h - cut;
  result.message =
      std::string(kBottomCropName) + " applied blankRows=" + std::to_string(result.blankRows) +
      " exteriorSeeds=" + std::to_string(exteriorSeeds) +
      " sourceExteriorComponents=" + std::to_string(validation->sourceExteriorComponents) +
      " isolatedSourcePaperTexture=" + std::to_string(validation->isolatedSourcePaperTexture) +
      " physicalEdgeResidues=" + std::to_string(validation->physicalEdgeResidues) +
      " sourceBand=" + std::to_string(c.sourceBand) +
      " requestedBlankRows=" + std::to_string(h - c1) + retreatNote +
      "; retained source pixels, support and grid domain cropped together";
  return result;
}

// Takes each column's paper tone from the two bands above the bottom one, then walks in the source
// photograph away from the page's last row to learn the brightness and colour of what lies there.
// Refuses when the paper is not bright or the outside is not clearly different from it.
std::optional<std::string> BottomCropPass::measurePaperAndOutside() {
  const int h = c.rows, w = c.columns;
  c.paperReference.assign(static_cast<size_t>(w), 0);
  std::vector<double> column;
  for (int x = 0; x < w; ++x) {
    column.clear();
    for (int y = std::max(0, h - 3 * c.band); y < c.bandTop; y += 2)
      column.push_back(c.blurredAt(x, y));
    // The upper quartile, not the mean, keeps dark text lines in the column from pulling the paper
    // tone down.
    c.paperReference[size_t(x)] = percentile(column, 0.75);
  }
  const double paper = percentile(c.paperReference, 0.5);
  if (paper < 140) return bottomRetained("no bright independent paper band");

  const int step = std::max(1, w / 400);
  int supported = 0;
  std::vector<double> lumas, blueGreen, redGreen;
  // Tests about 400 columns at most on common widths, leaving out 2% at either side.
  for (int x = std::max(1, w / 50); x < w - w / 50; x += step) {
    throwIfStopped();
    const cv::Point2f p0 = c.map(float(x), float(h - 1));
    const cv::Point2f p1 = c.map(float(x), float(h - 1 - std::max(8, h / 100)));
    double length = 0;
    // u points down the page as seen in the source, so adding multiples of it to p0 moves past the
    // page's last row. A near-zero length means the grid has collapsed here and gives no
    // direction.
    const cv::Point2f u = bottomCropUnit(p0 - p1, length);
    if (length < 1e-4) continue;
    int kept = 0;
    for (int t = 4; t <= 40; t += 4) {
      const cv::Point2f q = p0 + u * float(t);
      BottomCropSample s;
      // The outline distance is negative outside the outline, so a sample counts only when it lies
      // more than 2 source pixels beyond it. It must also be at least 18 darker than the column's
      // paper.
      if (c.outlineDistance(q) >= -2 || !bottomCropSample(c, q, s)) continue;
      if (s.luma > c.paperReference[size_t(x)] - 18) continue;
      lumas.push_back(s.luma);
      blueGreen.push_back(double(s.bgr[0]) - s.bgr[1]);
      redGreen.push_back(double(s.bgr[2]) - s.bgr[1]);
      ++kept;
    }
    supported += kept > 2;
  }
  // Each supported column stands for step columns. At a width of 2000 the step is 5 and 160
  // columns are needed, so 32 tested columns must each have given three or more samples.
  if (0.08 * w > supported * step || lumas.size() < 30)
    return bottomRetained("insufficient outside material samples");
  BottomOutsideStatistics& out = c.outside;
  out.median = percentile(lumas, 0.5);
  out.p05 = percentile(lumas, 0.05);
  out.p95 = percentile(lumas, 0.95);
  out.spread = out.p95 - out.p05;
  out.medianBG = percentile(blueGreen, 0.5);
  out.medianRG = percentile(redGreen, 0.5);
  // The tolerance is the spread of the middle 90% plus 3, but at least 8, so that a very even
  // outside colour does not shut out slightly different pixels.
  out.toleranceBG = std::max(8.0, percentile(blueGreen, 0.95) - percentile(blueGreen, 0.05) + 3);
  out.toleranceRG = std::max(8.0, percentile(redGreen, 0.95) - percentile(redGreen, 0.05) + 3);
  if (paper - out.median < 18 || out.spread < 6)
    return bottomRetained("no distinct textured outside material");
  return std::nullopt;
}

// Marks the pixels of the bottom band that look like the outside material, joins them into
// components, and keeps as anchors those that reach the page's bottom and have enough pixels lying
// outside the outline. This separates real outside areas from dark marks on the paper that merely
// have a similar tone.
std::optional<std::string> BottomCropPass::findAnchors() {
  const int w = c.columns;
  const BottomOutsideStatistics& out = c.outside;
  cv::Mat candidates = cv::Mat::zeros(c.band, w, CV_8U), seeds = cv::Mat::zeros(c.band, w, CV_8U);
  for (int y = c.bandTop; y < c.rows; ++y) {
    throwIfStopped();
    const cv::Vec3b* pixels = c.page.image.ptr<cv::Vec3b>(y);
    for (int x = 0; x < w; ++x) {
      if (!c.covered(x, y) || c.blurredAt(x, y) > c.paperReference[size_t(x)] - 14) continue;
      const uint8_t* bgr = pixels[x].val;
      if (std::abs(bgrLuminance(bgr) - out.median) > std::max(0.85 * out.spread, 32.0)) continue;
      if (std::abs(double(bgr[0]) - bgr[1] - out.medianBG) > out.toleranceBG) continue;
      if (std::abs(double(bgr[2]) - bgr[1] - out.medianRG) > out.toleranceRG) continue;
      const cv::Point2f p = c.map(float(x), float(y));
      uint8_t sampled[3];
      // The page pixel must also agree with the source pixel it maps to; otherwise its position
      // relative to the outline proves nothing about it.
      if (!c.sample(p, sampled) || !c.faithful(x, y, sampled)) continue;
      candidates.at<uint8_t>(y - c.bandTop, x) = 255;
      // Seeds hold 1, not 255, because they are summed per component below.
      if (c.outlineDistance(p) < -2) seeds.at<uint8_t>(y - c.bandTop, x) = 1;
    }
  }
  cv::Mat stats, centroids;
  const int count =
      cv::connectedComponentsWithStats(candidates, c.candidateLabels, stats, centroids, 8, CV_32S);
  std::vector<int> seedCount(size_t(count), 0);
  std::vector<uint8_t> lastRows(size_t(count), 0);
  for (int y = 0; y < c.band; ++y) {
    const int* labels = c.candidateLabels.ptr<int>(y);
    for (int x = 0; x < w; ++x) {
      if (labels[x] == 0) continue;
      seedCount[size_t(labels[x])] += seeds.at<uint8_t>(y, x);
      if (y >= c.band - 2) lastRows[size_t(labels[x])] = 1;
    }
  }
  c.anchor.assign(size_t(count), 0);
  for (int i = 1; i < count; ++i) {
    // Touching either of the last two rows is enough. The seed minimum grows with the width: 4 up
    // to a width of 999, 5 at 1000.
    if (!lastRows[size_t(i)] || seedCount[size_t(i)] < std::max(4, w / 200)) continue;
    c.anchor[size_t(i)] = 1;
    exteriorSeeds += seedCount[size_t(i)];
  }
  // Counts seeds of anchored components only: a page 1000 wide needs 100 of them.
  if (0.1 * w > exteriorSeeds) return bottomRetained("insufficient source-exterior anchors");
  return std::nullopt;
}

// Labels the ink of the whole page, since the text scale is taken from all of it. The threshold
// misses thin faint strokes, so inside the bottom band a second pass adds narrow dark ridges that
// the source confirms.
void BottomCropPass::buildInk() {
  const int h = c.rows, w = c.columns;
  cv::cvtColor(c.page.image, c.grey, cv::COLOR_BGR2GRAY);
  cv::Mat ink;
  cv::adaptiveThreshold(c.grey, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        std::max(25, cropRound(0.025 * h) | 1), 6);
  const int radii[2] = {1, 2};
  const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  // Starting at 2 and ending at h - 3 keeps the reads at radius 2 inside the image, as do the
  // column limits.
  for (int y = std::max(2, c.bandTop); y <= h - 3; ++y) {
    throwIfStopped();
    for (int x = 2; x <= w - 3; ++x) {
      if (ink.at<uint8_t>(y, x)) continue;
      const int centre = c.grey.at<uint8_t>(y, x);
      bool ridge = false;
      for (const auto& d : directions)
        for (int r : radii) {
          const int a = c.grey.at<uint8_t>(y + r * d[1], x + r * d[0]);
          const int b = c.grey.at<uint8_t>(y - r * d[1], x - r * d[0]);
          // Both opposite neighbours must be at least 8 lighter: 210 and 209 around 200 make a
          // ridge, while 210 and 200 around 200 are a plain step and do not.
          ridge = ridge || std::min(a, b) - centre >= 8;
        }
      if (ridge && tests->sourceStrokeAt(x, y)) ink.at<uint8_t>(y, x) = 255;
    }
  }
  cv::Mat centroids;
  // The count includes background label 0, so loops over ink start at 1.
  c.inkCount = cv::connectedComponentsWithStats(ink, c.inkLabels, c.inkStats, centroids, 8, CV_32S);
}

// Decides whether row k of column x is the paper's end: even, bright paper above it, and below it
// darker, textured material that matches the outside statistics and connects to the exterior.
// Offsets are in source pixels along u, down the page, and n, across it. contrast may be written
// even on a rejection, but colour is set only on acceptance.
bool BottomCropPass::boundaryAccepted(int x, int k, cv::Point2f p, double& contrast,
                                      cv::Vec3d& colour) {
  const int h = c.rows, w = c.columns;
  const BottomOutsideStatistics& out = c.outside;
  // Every test below is pure until the exterior connection, so the cheapest rejections come
  // first (the caller has already left out the rows deep inside the outline): below the paper
  // the paper samples fail, and on the paper the outside samples; a median of nine fails as
  // soon as five samples are on its wrong side.
  const int upper = std::max(0, k - 3), lower = std::min(k + 3, h - 1);
  const cv::Point2f pa = c.map(float(x), float(upper)), pb = c.map(float(x), float(lower));
  double length = 0;
  const cv::Point2f u = bottomCropUnit(pb - pa, length), n(-u.y, u.x);
  // Source pixels per page row: a length of 12 over 6 rows gives 2. Near zero the rows fall on
  // almost the same source point and cannot show an edge.
  const double scale = length / std::max(1, lower - upper);
  if (scale < 0.05) return false;
  // Lists kept between calls: the search asks this of every band row of every column.
  std::vector<double>& paper = lists[0];
  std::vector<double>& outside = lists[1];
  paper.clear();
  outside.clear();
  cv::Vec3d paperMean(0, 0, 0), outsideMean(0, 0, 0);
  int dark = 0;
  for (int a : {4, 6, 8})
    for (int l : {-2, 0, 2}) {
      BottomCropSample in;
      if (!bottomCropSample(c, p - u * float(a) + n * float(l), in)) return false;
      if (in.luma < 140 && ++dark == 5) return false;
      paper.push_back(in.luma);
      for (int ch = 0; ch < 3; ++ch) paperMean[ch] += in.bgr[ch] / 9.0;
    }
  const double medA = percentile(paper, 0.5);
  // A range above 10 grey levels means print, a fold or shading among the paper samples, so their
  // median cannot stand for blank paper.
  if (medA < 140 || percentile(paper, 0.9) - percentile(paper, 0.1) > 10) return false;
  int bright = 0;
  for (int a : {4, 6, 8})
    for (int l : {-2, 0, 2}) {
      BottomCropSample ex;
      if (!bottomCropSample(c, p + u * float(a) + n * float(l), ex)) return false;
      if (medA - ex.luma < 12 && ++bright == 5) return false;
      outside.push_back(ex.luma);
      for (int ch = 0; ch < 3; ++ch) outsideMean[ch] += ex.bgr[ch] / 9.0;
    }
  const double medB = percentile(outside, 0.5);
  contrast = medA - medB;
  if (contrast < 12) return false;
  if (std::abs(outsideMean[0] - outsideMean[1] - out.medianBG) > out.toleranceBG) return false;
  if (std::abs(outsideMean[2] - outsideMean[1] - out.medianRG) > out.toleranceRG) return false;
  // With an outside spread of 60 the limit is 39; below a spread of about 49 the floor of 32
  // applies.
  if (std::abs(medB - out.median) > std::max(0.65 * out.spread, 32.0)) return false;
  std::vector<double>& texture = lists[2];
  texture.clear();
  // Samples farther out and wider apart than before, because the texture must vary by a tenth of
  // the outside spread and at least 6. An evenly shaded strip of paper fails here.
  for (int a : {8, 12, 16})
    for (int l : {-4, 0, 4}) {
      BottomCropSample s;
      if (!bottomCropSample(c, p + u * float(a) + n * float(l), s)) return false;
      texture.push_back(s.luma);
    }
  if (percentile(texture, 0.9) - percentile(texture, 0.1) < std::max(0.1 * out.spread, 6.0))
    return false;
  // Turns 6 source pixels into page rows: a scale of 2 gives 3 rows, a scale of 0.5 gives 12. The
  // step in brightness must then show again in the page's own columns next to x, at no less than
  // half the contrast.
  const int o = std::max(3, cropRound(6 / scale));
  std::vector<double>& upperList = lists[3];
  std::vector<double>& lowerList = lists[4];
  upperList.clear();
  lowerList.clear();
  for (int m = std::max(0, x - 1); m <= std::min(x + 1, w - 1); ++m) {
    BottomCropSample a, b;
    if (bottomCropSample(c, c.map(float(m), float(std::max(c.bandTop, k - o))), a) &&
        bottomCropSample(c, c.map(float(m), float(std::min(k + o, h - 1))), b)) {
      upperList.push_back(a.luma);
      lowerList.push_back(b.luma);
    }
  }
  if (upperList.empty() ||
      percentile(upperList, 0.5) - percentile(lowerList, 0.5) < std::max(0.5 * contrast, 8.0))
    return false;
  // The costliest test last: the answer is the same in any order.
  const int r = std::min(k + std::max(3, cropRound(8 / scale)), h - 1);
  if (!tests->exteriorConnected(x, r, c.sideColumn(x))) return false;
  colour = paperMean;
  return true;
}

void BottomCropPass::findBoundaryRows() {
  // A row deep inside the outline is no boundary. The outline distance changes by at most the
  // distance moved, so down a column it is measured only once the distance last measured, less
  // the way since, no longer keeps the row beyond the limit (the slack covers its rounding).
  const double deep = 0.015 * c.source.rows, slack = 0.05;
  for (int x = 0; x < c.columns; ++x) {
    if (x % 16 == 0) throwIfStopped();
    double best = 0, lowest = -HUGE_VAL;  // lowest: a bound below the distance at `last`
    cv::Point2f last;
    for (int k = c.bandTop + 4; k < c.rows; ++k) {
      const cv::Point2f p = c.map(float(x), float(k));
      lowest -= std::hypot(double(p.x) - last.x, double(p.y) - last.y);
      last = p;
      if (lowest > deep + slack) continue;
      const double d = c.outlineDistance(p);
      // A distance that is not finite gives no bound, so the next row is measured as well.
      lowest = std::isfinite(d) ? d : -HUGE_VAL;
      if (d > deep) continue;
      double contrast = 0;
      cv::Vec3d colour;
      // The strongest contrast in the column wins; on a tie the upper row stays, as it was found
      // first.
      if (!boundaryAccepted(x, k, p, contrast, colour) || contrast <= best) continue;
      best = contrast;
      c.boundaryRow[size_t(x)] = k;
      paperColour[size_t(x)] = colour;
    }
  }
}

// Compares paper close to the boundary with paper farther up, and looks for bright samples just
// past the boundary but still inside the outline. If the tone fades this way across more than a
// quarter of the width, the rows found may follow a tone change on the paper and not its end, so
// the page is retained.
std::optional<std::string> BottomCropPass::footerTone() {
  const int h = c.rows, w = c.columns;
  int ambiguous = 0, visited = 0;
  for (int x = 0; x < w; ++x) {
    const int b = c.boundaryRow[size_t(x)];
    if (b >= h) continue;
    if (visited++ % 16 == 0) throwIfStopped();
    const cv::Point2f p = c.map(float(x), float(b));
    double length = 0;
    const cv::Point2f u = bottomCropUnit(
        c.map(float(x), float(std::min(b + 3, h - 1))) - c.map(float(x), float(std::max(0, b - 3))),
        length);
    if (length < 1e-5) continue;
    const cv::Point2f n(-u.y, u.x);
    std::vector<double> near, far, bright;
    for (int l : {-2, 0, 2}) {
      for (int a : {4, 8, 12}) {
        BottomCropSample s;
        if (bottomCropSample(c, p - u * float(a) + n * float(l), s)) near.push_back(s.luma);
      }
      for (int a : {16, 24, 32}) {
        BottomCropSample s;
        if (bottomCropSample(c, p - u * float(a) + n * float(l), s)) far.push_back(s.luma);
      }
      for (int a : {2, 4, 6, 8}) {
        const cv::Point2f q = p + u * float(a) + n * float(l);
        BottomCropSample s;
        if (bottomCropSample(c, q, s) && c.outlineDistance(q) > c.sourceBand &&
            s.luma > c.outside.p95 + 8)
          bright.push_back(s.luma);
      }
    }
    // All nine samples are needed on both sides; with fewer, or with uneven far paper, the column
    // is not counted as ambiguous.
    if (near.size() != 9 || far.size() != 9) continue;
    if (percentile(far, 0.9) - percentile(far, 0.1) > 8) continue;
    const double farMedian = percentile(far, 0.5);
    // Far paper at 220 and near paper at 212 differ by 8, which makes the column ambiguous; 220
    // and 215 do not.
    if (farMedian - percentile(near, 0.5) >= 6 ||
        (bright.size() >= 3 && farMedian - percentile(bright, 0.5) >= 6))
      ++ambiguous;
  }
  if (ambiguous > 0.25 * w) {
    result.ambiguousFooterTone = true;
    return bottomRetained("broad ambiguous paper-side footer tone columns=" +
                          std::to_string(ambiguous));
  }
  return std::nullopt;
}

// Smooths the boundary rows across columns and places the cut slightly above nearly the highest of
// them, so that the outside material under a slanted or curved edge goes in full.
std::optional<std::string> BottomCropPass::proposeCut() {
  const int h = c.rows, w = c.columns, e = c.margin;
  const int half = std::max(2, w / 200);
  std::vector<double> smoothed, gathered;
  for (int centre = half + w / 50; centre < w - w / 50 - half; ++centre) {
    gathered.clear();
    for (int x = centre - half; x <= centre + half; ++x)
      if (c.boundaryRow[size_t(x)] < h) gathered.push_back(c.boundaryRow[size_t(x)]);
    // More than half of the window must have a boundary: at a width of 1000 the window has 11
    // columns and needs 6.
    if (static_cast<int>(gathered.size()) >= half + 1)
      smoothed.push_back(percentile(gathered, 0.5));
  }
  if (static_cast<double>(smoothed.size()) < static_cast<int>(0.08 * w))
    return bottomRetained("insufficient native paper boundary columns=" +
                          std::to_string(smoothed.size()));
  // Demands a boundary that varies: one that runs level across the page is refused, since a
  // printed footer line or tone band would look the same.
  if (std::max(3.0, 0.0015 * h) > percentile(smoothed, 0.9) - percentile(smoothed, 0.1))
    return bottomRetained("ambiguous straight footer boundary");
  const int floor = c.bandTop + e;
  // The 1st percentile ignores a few stray high rows. With bandTop 920, margin 3 and a percentile
  // of 960.4, the cut is 957.
  c0 = std::max(floor, static_cast<int>(std::floor(percentile(smoothed, 0.01))) - e);
  const int sideWidth = std::max(4, w / 50), reach = std::max(4, w / 100);
  const int tolerance = std::max(2 * reach, 6);
  for (int x = 0; x < w; ++x) {
    const int b = c.boundaryRow[size_t(x)];
    // The smoothing skipped the outer columns, where the edge may lie higher. A boundary there can
    // only raise the cut, and only when at least three columns, itself included, agree on it.
    if ((x >= sideWidth && x < w - sideWidth) || b >= h) continue;
    int agreeing = 0;
    for (int m = std::max(0, x - reach); m <= std::min(w - 1, x + reach); ++m)
      agreeing +=
          c.boundaryRow[size_t(m)] < h && std::abs(c.boundaryRow[size_t(m)] - b) <= tolerance;
    if (agreeing >= 3) c0 = std::min(c0, std::max(floor, b - e));
  }
  // At least 3 rows must go. The second test is true exactly when c0 sits on its floor, so a cut
  // that had to be clamped to the band is refused too.
  if (h - c0 < 3 || h - c0 >= c.band - e) return bottomRetained("no safe bounded bottom margin");
  return std::nullopt;
}

// Takes the median height of character-sized ink components as the text scale, with at least 12 of
// them needed. Later distances for print are fractions of it.
bool BottomCropPass::establishTextScale() {
  std::vector<double> heights;
  for (int i = 1; i < c.inkCount; ++i) {
    const cv::Rect box = c.inkBox(i);
    if (box.height >= 8 && box.height < 0.045 * c.rows && box.width >= 4 &&
        box.width < 0.06 * c.columns && c.inkStat(i, cv::CC_STAT_AREA) >= 24)
      heights.push_back(box.height);
  }
  if (heights.size() < 12) {
    result.message = bottomRetained("insufficient text-scale evidence");
    return false;
  }
  result.cutEvaluated = true;
  c.textScale = std::max(10.0, percentile(heights, 0.5));
  c.retreat = std::max(4, cropRound(0.2 * c.textScale));
  // False here leaves the message empty: there is no room for the retreat distance above the
  // proposed cut.
  return c0 - c.retreat >= 1;
}

// The paper near the edge may be lighter than the reference measured higher up. Each column takes
// the tone found at the nearest boundary column, less 4, if that is higher: 200 with an edge tone
// of 215 becomes 211. Columns with no boundary in reach keep their old value.
void BottomCropPass::correctReference() {
  const int w = c.columns;
  const int reach = std::max(16, w / 40);
  c.correctedReference = c.paperReference;
  for (int x = 0; x < w; ++x) {
    if (x % 32 == 0) throwIfStopped();
    int found = -1;
    for (int d = 0; d <= reach && found < 0; ++d) {
      for (int m : {x - d, x + d})
        if (found < 0 && m >= 0 && m < w && c.boundaryRow[size_t(m)] < c.rows) found = m;
    }
    if (found >= 0)
      c.correctedReference[size_t(x)] =
          std::max(c.paperReference[size_t(x)], bgrLuminance(paperColour[size_t(found)]) - 4);
  }
}

// Marks outside pixels and edge residue below each column's boundary, then clears the surroundings
// of ink that proves to be print. A column without a trustworthy boundary stays unmarked.
void BottomCropPass::exteriorMaskColumns() {
  const int h = c.rows, w = c.columns, e = c.margin;
  const double s = c.textScale;
  *mask = cv::Mat::zeros(h, w, CV_8U);
  protectedColumn.assign(size_t(w), 0);
  const int window = std::max(3, w / 400), gap = std::max(5, w / 100);
  const int strokeLimit = std::max(3, cropRound(0.15 * s));
  std::vector<double> gathered;
  for (int x = 0; x < w; ++x) {
    if (x % 16 == 0) throwIfStopped();
    int b = c.boundaryRow[size_t(x)];
    if (b < h) {
      gathered.clear();
      for (int m = std::max(0, x - window); m <= std::min(w - 1, x + window); ++m)
        if (c.boundaryRow[size_t(m)] < h) gathered.push_back(c.boundaryRow[size_t(m)]);
      if (static_cast<int>(gathered.size()) < window + 1) continue;
      // A row that strays from its neighbours' median is replaced by the lowest row on the page
      // among them, so the marking starts later and not inside the paper.
      if (std::abs(b - percentile(gathered, 0.5)) > std::max(0.15 * s, 4.0))
        b = std::max(
            b, static_cast<int>(std::ceil(*std::max_element(gathered.begin(), gathered.end()))));
    } else {
      int left = -1, right = -1;
      for (int d = 1; d <= gap && left < 0; ++d)
        if (x - d >= 0 && c.boundaryRow[size_t(x - d)] < h) left = c.boundaryRow[size_t(x - d)];
      for (int d = 1; d <= gap && right < 0; ++d)
        if (x + d < w && c.boundaryRow[size_t(x + d)] < h) right = c.boundaryRow[size_t(x + d)];
      // Bridges a gap only when both sides have a boundary close by and at similar heights, and
      // then takes the lower one on the page for the same reason.
      if (left < 0 || right < 0 || std::abs(left - right) > std::max(0.65 * s, 6.0)) continue;
      b = std::max(left, right);
    }
    const double reference = c.correctedReference[size_t(x)];
    int printRows = 0;
    // Looks through one text height above the edge for dark pixels with a source stroke and paper
    // around them. At a text scale of 40, six such rows protect the column.
    for (int i = std::max(c.bandTop, b - cropRound(s)); i <= b - e - 1; ++i)
      printRows += c.greyAt(x, i) < reference - 30 && tests->sourceStrokeAt(x, i) &&
                   validation->pairedPaperAround(x, i);
    if (printRows >= strokeLimit) {
      protectedColumn[size_t(x)] = 1;
      continue;
    }
    const bool side = c.sideColumn(x);
    const int g0 = std::max(c.bandTop, b + e);
    for (int l = g0; l < h; ++l) {
      if (!c.covered(x, l)) continue;
      uint8_t sampled[3];
      if (!c.sample(c.map(float(x), float(l)), sampled) || !c.faithful(x, l, sampled)) continue;
      if (tests->exteriorConnected(x, l, side) ||
          (l < g0 + 2 * c.sourceBand && tests->physicalEdgeResidueAt(x, l, 1)))
        mask->at<uint8_t>(l, x) = 255;
    }
    // The rows right at the edge hold a mix of paper and outside, so only a proven residue is
    // marked there, not a mere connection to the exterior.
    for (int l = std::max(c.bandTop, b - 1); l < g0; ++l)
      if (tests->physicalEdgeResidueAt(x, l, 1)) mask->at<uint8_t>(l, x) = 255;
  }
  for (int label = 1; label < c.inkCount; ++label) {
    const cv::Rect box = c.inkBox(label);
    if (box.y + box.height < c.bandTop || box.width > 3 * s || box.height > 3 * s) continue;
    bool print = validation->protectedPrintComponent(label);
    // One stroke pixel without a connection to the exterior is enough to treat the component as
    // print.
    for (int y = std::max(box.y, c.bandTop); y < box.y + box.height && !print; ++y)
      for (int x = box.x; x < box.x + box.width && !print; ++x)
        print = c.inkLabels.at<int>(y, x) == label && tests->sourceStrokeAt(x, y) &&
                !tests->exteriorConnected(x, y, c.sideColumn(x));
    if (print)
      (*mask)(cv::Rect(box.x - 2, box.y - 2, box.width + 4, box.height + 4) & cv::Rect(0, 0, w, h))
          .setTo(0);
  }
}

// Looks at ink that the proposed row would slice through. Print there retains the page, while ink
// that is exterior in each of its pixels lifts the cut above itself: a component starting at row
// 950 with margin 3 gives 947.
std::optional<std::string> BottomCropPass::raiseProposal() {
  const int e = c.margin;
  c1 = c0;
  for (int label = 1; label < c.inkCount; ++label) {
    const cv::Rect box = c.inkBox(label);
    // Components reaching too near the band's top are passed over, as lifting the cut above them
    // would leave the band.
    if (!(box.y < c0 && c0 < box.y + box.height) || box.y - e <= c.bandTop + e) continue;
    if (validation->printCrossesCut(label, c0))
      return bottomRetained("boundary crosses source-backed print");
    const bool side = c.inkOnSide(label);
    bool exterior = true;
    for (int y = box.y; y < box.y + box.height && exterior; ++y)
      for (int x = box.x; x < box.x + box.width && exterior; ++x)
        exterior = c.inkLabels.at<int>(y, x) != label || tests->exteriorConnected(x, y, side);
    if (exterior) c1 = std::min(c1, box.y - e);
  }
  return std::nullopt;
}

// Tries the raised row first, then the original proposal, then moves down the page to the rows the
// validation suggests, giving up fewer rows each time.
std::optional<std::string> BottomCropPass::validateAndRetreat() {
  cut = c1;
  int next = cut;
  bool safe = validation->validateBottomCut(cut, next);
  std::string failed = safe ? "" : validation->detail();
  if (!safe && c0 != c1) {
    cut = c0;
    next = cut;
    safe = validation->validateBottomCut(cut, next);
    if (!safe) failed = validation->detail();
  }
  while (!safe) {
    const int proposed = next;
    // Each new row must lie below the last one and leave at least 3 rows to remove, which also
    // guarantees that the loop ends.
    if (proposed <= cut || c.rows - proposed < 3)
      return bottomRetained("uncertain edge mark leaves no independently safe bottom band" +
                            failed);
    cut = proposed;
    next = cut;
    safe = validation->validateBottomCut(cut, next);
    if (!safe) failed = validation->detail();
  }
  if (cut > c1) retreatNote = " safetyRetreat" + failed;
  return std::nullopt;
}

// Adds residue of the paper edge that remains above the accepted cut along the page's sides, and
// finally clears the protected columns over the full height.
void BottomCropPass::exteriorMaskEdges() {
  const int w = c.columns;
  cv::Mat edges = cv::Mat::zeros(cut, w, CV_8U);
  const int offsets = std::max(1, cropRound(0.05 * w)), narrow = std::max(1, w / 100);
  for (int y = c.bandTop; y < cut; ++y) {
    if ((y - c.bandTop) % 16 == 0) throwIfStopped();
    for (int m = 0; m < offsets; ++m) {
      // The outer 1% of columns is searched over the whole band, the rest of the outer 5% only in
      // the last rows above the cut.
      if (m >= narrow && y < cut - 2 * c.sourceBand) continue;
      for (int x : {m, w - 1 - m}) {
        const int label = c.inkLabels.at<int>(y, x);
        if (label != 0 && validation->protectedPrintComponent(label)) continue;
        if (tests->physicalEdgeResidueAt(x, y, 1)) edges.at<uint8_t>(y, x) = 255;
      }
    }
  }
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(edges, labels, stats, centroids, 8, CV_32S);
  std::vector<uint8_t> kept(size_t(count), 0);
  for (int i = 1; i < count; ++i) {
    const int left = stats.at<int>(i, cv::CC_STAT_LEFT),
              width = stats.at<int>(i, cv::CC_STAT_WIDTH);
    const int bottom = stats.at<int>(i, cv::CC_STAT_TOP) + stats.at<int>(i, cv::CC_STAT_HEIGHT);
    // Residue must touch a page side or the cut; an isolated spot within the page may be a mark on
    // the paper.
    kept[size_t(i)] = left == 0 || left + width == w || bottom == cut;
  }
  for (int y = 0; y < cut; ++y)
    for (int x = 0; x < w; ++x)
      if (kept[size_t(labels.at<int>(y, x))]) mask->at<uint8_t>(y, x) = 255;
  // Comes last, so that neither mask step can leave a mark in a column with print near the edge.
  for (int x = 0; x < w; ++x)
    if (protectedColumn[size_t(x)]) mask->col(x).setTo(0);
}

}  // namespace

SourcePaperBottomCrop cropSourcePaperBottom(const UVDocResult& page, const cv::Mat& source,
                                            const PageGeometry& geometry, cv::Mat* exteriorMask) {
  // The mapping reads the grid at construction; a grid it cannot use is reported, not thrown.
  if (page.grid.type() != CV_32FC2 || page.grid.rows < 2 || page.grid.cols < 2) {
    if (exteriorMask) exteriorMask->release();
    SourcePaperBottomCrop result;
    result.message = bottomRetained("missing source grid/support/outline");
    return result;
  }
  // run() checks the remaining inputs and reports them with the same message.
  return BottomCropPass(page, source, geometry, exteriorMask).run();
}

}  // namespace quendal::bookscan
