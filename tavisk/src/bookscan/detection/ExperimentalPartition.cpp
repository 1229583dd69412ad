/*
 * Turns a paper and spine partition of a letterboxed canvas into two page outlines, their corner
 * quads and a spine line, all in analysis pixels times the given scale. The partition is analysed
 * first; when it rests on a crease from the source image, its outline may then be completed from a
 * classical candidate and its labels refined against the photograph. Label 1 marks the first page,
 * 2 the second and 0 no page, from the partition through to the contours. An early return leaves a
 * message without setting the result valid; a success appends a suffix for each recovery that took
 * part.
 */
#include "bookscan/detection/ExperimentalPartition.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/detection/ClassicalPageDetection.h"
#include "bookscan/detection/SourceExteriorRefinement.h"

namespace quendal::bookscan::detail {
namespace {

// Compared with the partition's sourceReason as plain text, so the two must match exactly; a
// mismatch would let outline completion and colour refinement run on an enclosed partition.
constexpr const char* kEnclosureReason = "source_paper_envelope_and_supported_crease";

// The method part is joined straight onto the method name and the sentence onto the message, hence
// the leading hyphen and the leading space.
struct Suffix {
  const char* method;
  const char* sentence;
};

constexpr Suffix kGapRepair = {
    "-short-gap-repair",
    " Short gaps in the supported spine component were reconnected; the path is still checked "
    "against the original spine probabilities."};
constexpr Suffix kSourceCrease = {
    "-source-crease-recovery",
    " A partial neural spine was extended using a smooth source-image crease with support in "
    "every longitudinal quarter; neural confidence was not increased. Inspect recovered "
    "boundaries."};
constexpr Suffix kOutlineCompletion = {
    "-source-outline-completion",
    " Exterior paper notches were completed from a closely agreeing source-image contour and "
    "narrow exterior spikes were checked against its local envelope."};
constexpr Suffix kPaperEnclosure = {
    "-source-paper-enclosure",
    " Missing illustrated paper was completed from side-specific source paper brightness; the "
    "original neural support was retained without a second color expansion."};
constexpr Suffix kColorBoundary = {
    "-source-color-boundary",
    " Recovered exterior refined against the source image; printed header holes are not "
    "physical page edges."};
constexpr Suffix kInImageEnclosure = {"-in-image-enclosure", kInImageEnclosureSentence};

// Tests the outermost rows and columns alone: paper one pixel inside the frame does not touch it.
// The mask must have at least one row and column.
bool touchesFrame(const cv::Mat& mask) {
  const int last = mask.rows - 1, right = mask.cols - 1;
  return cv::countNonZero(mask.row(0)) > 0 || cv::countNonZero(mask.row(last)) > 0 ||
         cv::countNonZero(mask.col(0)) > 0 || cv::countNonZero(mask.col(right)) > 0;
}

// Area-weighted centre of the outline; m00 is the enclosed area and must not be zero.
cv::Point2f centroid(const Contour& contour) {
  const cv::Moments m = cv::moments(contour);
  return {float(m.m10 / m.m00), float(m.m01 / m.m00)};
}

// The column pass of the spike trimming; rows are trimmed as the columns of the transpose.
void trimColumns(cv::Mat& paper) {
  struct Line {
    int index, first, last;
  };
  std::vector<Line> lines;
  for (int x = 0; x < paper.cols; ++x) {
    int first = -1, last = -1;
    for (int y = 0; y < paper.rows; ++y)
      if (paper.at<uint8_t>(y, x) != 0) {
        if (first < 0) first = y;
        last = y;
      }
    // Empty columns are skipped, so the neighbours used below are neighbours among columns that
    // hold paper, not necessarily adjacent ones.
    if (first >= 0) lines.push_back({x, first, last});
  }
  const int n = int(lines.size());
  // With 300 paper columns the window reaches 30 to each side, with 40 it reaches 5. It is cut
  // short at both ends of the list.
  const int reach = std::max(5, n / 10);
  std::vector<int> firsts, lasts;
  for (int k = 0; k < n; ++k) {
    firsts.clear();
    lasts.clear();
    for (int i = std::max(0, k - reach); i <= std::min(n - 1, k + reach); ++i) {
      firsts.push_back(lines[i].first);
      lasts.push_back(lines[i].last);
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(lasts.begin(), lasts.end());
    const int medianFirst = firsts[firsts.size() / 2];
    const int medianLast = lasts[lasts.size() / 2];
    // Extents were recorded before any pixel was cleared, so trimming one column does not shift
    // the medians of the next.
    const Line& line = lines[k];
    // With a median first row of 40, a column starting at 30 loses rows 30 to 38, while one
    // starting at 37 is within tolerance and stays whole. The lower end below mirrors this.
    for (int y = line.first; line.first < medianFirst - 3 && y <= medianFirst - 2; ++y)
      paper.at<uint8_t>(y, line.index) = 0;
    for (int y = medianLast + 2; line.last > medianLast + 3 && y <= line.last; ++y)
      paper.at<uint8_t>(y, line.index) = 0;
  }
}

}  // namespace

// The row pass sees the mask as the column pass left it. The argument is modified, so a caller
// that may need to undo the trim must keep its own copy.
void trimPaperSpikes(cv::Mat& paper) {
  trimColumns(paper);
  cv::Mat transposed = paper.t();
  trimColumns(transposed);
  paper = transposed.t();
}

// Returns false with the partition untouched when no candidate fits. On success paper and labels
// are replaced together, so that they keep describing the same pixels.
bool completePartitionOutline(PaperSpinePartition& partition, const cv::Mat& canvas,
                              const cv::Mat& greyCanvas, const cv::Rect& letterbox) {
  const int paperPixels = cv::countNonZero(partition.paper);
  const double divisor = paperPixels < 2 ? 1 : paperPixels;
  cv::Mat bgr;
  cv::cvtColor(canvas, bgr, cv::COLOR_RGB2BGR);
  cv::Mat completion;
  double bestCoverage = 0;
  for (const PageCandidate& candidate : classicalPageCandidates(bgr)) {
    cv::Mat mask = cv::Mat::zeros(partition.paper.size(), CV_8U);
    cv::drawContours(mask, std::vector<Contour>{candidate.contour}, 0, 1, cv::FILLED);
    // Cuts the candidate to the letterbox, so that padding around the photograph can neither count
    // as added paper nor become part of the page.
    cv::Mat window = cv::Mat::zeros(mask.size(), CV_8U);
    mask(letterbox).copyTo(window(letterbox));
    const int inside = cv::countNonZero(window & partition.paper);
    const int outside = cv::countNonZero(window & (partition.paper == 0));
    const double coverage = inside / divisor;
    // For 200000 paper pixels a candidate must cover at least 188000 of them and add between 600
    // and 12000. Less is not worth a change, more suggests a different region. On equal coverage
    // the earlier, better scored candidate stays.
    if (coverage >= 0.94 && outside >= 0.003 * paperPixels && outside <= 0.06 * paperPixels &&
        coverage > bestCoverage) {
      bestCoverage = coverage;
      completion = window;
    }
  }
  if (completion.empty()) return false;

  // distanceTransform measures to the nearest zero pixel, and each comparison is zero exactly on
  // its own page, so these are distances to page 1 and page 2.
  cv::Mat toFirst, toSecond;
  cv::distanceTransform(partition.labels != 1, toFirst, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
  cv::distanceTransform(partition.labels != 2, toSecond, cv::DIST_L2, cv::DIST_MASK_PRECISE,
                        CV_32F);
  const cv::Mat added = (completion != 0) & (partition.paper == 0);
  cv::Mat labels = partition.labels.clone();
  // Added pixels start as page 2, then those nearer to page 1 change over: 5 pixels from page 1
  // and 9 from page 2 gives label 1. A tie stays with page 2.
  labels.setTo(2, added);
  labels.setTo(1, added & (toSecond > toFirst));
  cv::Mat completed = partition.paper.clone();
  completed.setTo(1, added);

  // Trimming works on a clone because the untrimmed outline is both the baseline for what was
  // removed and the fallback.
  cv::Mat trimmed = completed.clone();
  trimPaperSpikes(trimmed);
  cv::Mat grey, localMean;
  greyCanvas.convertTo(grey, CV_32F);
  cv::blur(grey, localMean, {9, 9}, {-1, -1}, cv::BORDER_REFLECT_101);
  const cv::Mat removed = (completed != 0) & (trimmed == 0);
  // Counts removed pixels more than 30 below a bright local mean, such as grey 160 where the mean
  // is 200. That pattern points to print on paper rather than background.
  const int dark = cv::countNonZero(removed & (localMean > 170) & (grey < localMean - 30));
  // A trim that takes much paper or printed matter on bright paper is not a spike: undo it.
  if (cv::countNonZero(completed) - cv::countNonZero(trimmed) > 0.025 * paperPixels || dark > 2)
    trimmed = completed;
  // The trim can also take pixels that were paper before the completion, so labels are cleared
  // wherever the final mask has none.
  labels.setTo(0, trimmed == 0);
  partition.paper = trimmed;
  partition.labels = labels;
  return true;
}

// Scores the four rotations by how well the edges 0-1 and 3-2 follow the direction and the edges
// 0-3 and 1-2 its perpendicular. For a direction to the right, an upright rectangle listed
// clockwise from its top left corner scores 2, from the top right 0 and from the bottom right -2.
Quad orientQuadToAxis(const Quad& quad, cv::Point2f direction) {
  // The floor on the length keeps a zero vector at zero instead of dividing by zero.
  const auto unit = [](cv::Point2f v) { return v / std::max(std::hypot(v.x, v.y), 1e-6f); };
  const cv::Point2f u = unit(direction);
  const cv::Point2f across(-u.y, u.x);
  double best = -HUGE_VAL;
  int first = 0;
  for (int r = 0; r < 4; ++r) {
    const Quad q = rotateQuad(quad, r);
    const cv::Point2f h = unit((q[1] - q[0]) + (q[2] - q[3]));
    const cv::Point2f v = unit((q[3] - q[0]) + (q[2] - q[1]));
    const double score = double(h.dot(u)) + double(v.dot(across));
    if (score > best) {
      best = score;
      first = r;
    }
  }
  return rotateQuad(quad, first);
}

DetectionResult detectExperimentalPartition(const cv::Mat& classProbabilities,
                                            const cv::Mat& spineProbability,
                                            const cv::Rect& letterbox, cv::Size analysisSize,
                                            Layout layout, double scale, const cv::Mat& canvas,
                                            const cv::Mat& photograph) {
  DetectionResult result;
  result.method = "onnx-paper-spine-partition-experimental";
  result.experimentalPartition = true;
  if (layout == Layout::SinglePage) {
    result.partitionReason = "spread_only_experiment";
    result.message = "Experimental spine partition only supports a spread review candidate.";
    return result;
  }
  const auto start = std::chrono::steady_clock::now();
  cv::Mat greyCanvas;
  cv::cvtColor(canvas, greyCanvas, cv::COLOR_RGB2GRAY);
  PaperSpinePartition a = analyzePaperSpinePartition(classProbabilities, spineProbability,
                                                     letterbox, greyCanvas, canvas);
  const bool enclosure = a.sourceReason == kEnclosureReason;
  // Keeps the labels from before outline completion as seeds for the colour refinement. Staying
  // empty also tells the later step that there is no source crease to refine.
  cv::Mat creaseLabels;
  if (a.sourceCrease) creaseLabels = a.labels.clone();
  bool completed = false;
  if (a.valid && a.sourceCrease && !enclosure)
    completed = completePartitionOutline(a, canvas, greyCanvas, letterbox);
  // Covers the analysis and the outline completion, not the refinement and contour work below.
  // These diagnostics are filled before the validity check, so a rejected partition reports them
  // too.
  result.partitionElapsedMs = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count()) /
                              1e6;
  result.partitionCandidate = a.valid;
  result.boundaryRisk = a.edgeRisk;
  result.partitionReason = a.reason;
  result.partitionSideContrast = a.sideContrast;
  result.partitionSpineMean = a.spineMean;
  result.partitionSpineSupport = a.spineSupport;
  if (!a.valid) {
    result.message = "Experimental partition rejected: " + a.reason + "; original image retained.";
    if (!a.sourceReason.empty())
      result.message += " Source crease recovery rejected: " + a.sourceReason + ".";
    return result;
  }
  // Cropping to the letterbox makes the mask's border the photograph's border; on the whole
  // canvas, padding would hide the contact.
  result.partial = touchesFrame(a.paper(letterbox));
  cv::Mat labels;
  // Nearest neighbour keeps the labels whole: blending 0 and 2 could produce a 1, a strip of the
  // wrong page.
  cv::resize(a.labels(letterbox), labels, analysisSize, 0, 0, cv::INTER_NEAREST);

  bool colorBoundary = false;
  if (!creaseLabels.empty() && !enclosure) {
    cv::Mat source, seeds;
    cv::resize(photograph, source, analysisSize, 0, 0, cv::INTER_AREA);
    cv::resize(creaseLabels(letterbox), seeds, analysisSize, 0, 0, cv::INTER_NEAREST);
    SourceExteriorRefinement refined = refineSourceExteriorBoundary(source, seeds);
    if (!refined.labels.empty()) {
      // Refined labels replace the completed ones entirely; without them the labels from the
      // partition stay in use. An earlier partial finding is kept even if the refined outline no
      // longer touches the frame.
      labels = refined.labels;
      colorBoundary = true;
      if (!result.partial) result.partial = touchesFrame(labels);
      result.boundaryRisk = result.boundaryRisk || result.partial;
    }
  }

  // Each page needs 3.5 percent of the analysis image, 28000 pixels at 1000 by 800.
  const double minimumArea = 0.035 * double(analysisSize.width * analysisSize.height);
  const Contour first = largestMaskContour(labels == 1, minimumArea);
  const Contour second = largestMaskContour(labels == 2, minimumArea);
  if (first.empty() || second.empty()) {
    result.message =
        "Experimental partition did not provide both supported page outlines; original image "
        "retained.";
    return result;
  }
  // Points from page 1 to page 2 and orients both quads, so their corners are numbered alike even
  // when the spread lies sideways.
  const cv::Point2f axis = centroid(second) - centroid(first);
  bool inImageEnclosure = false;
  for (const Contour* contour : {&first, &second}) {
    bool replaced = false;
    Quad corners = fitQuadInsideImage(*contour, analysisSize, &replaced);
    // With a source crease the bounding box replaces the fitted quad whatever the fit returned;
    // the contour itself is still passed on as the page outline.
    if (a.sourceCrease) {
      corners = boundingBoxCorners(*contour);
      inImageEnclosure = true;
    } else if (replaced) {
      inImageEnclosure = true;
    }
    result.pages.push_back(
        makePageGeometry(orientQuadToAxis(corners, axis), toPolyline(*contour), scale));
  }
  // Removes the letterbox offset, then scales to analysis size and by scale. With a 1024 by 768
  // letterbox at (0, 128), an analysis size of 2048 by 1536 and scale 2, canvas point (512, 512)
  // becomes (2048, 1536).
  for (const cv::Point2f& p : a.spinePath)
    result.spine.emplace_back((p.x - float(letterbox.x)) * float(analysisSize.width) /
                                  float(letterbox.width) * float(scale),
                              (p.y - float(letterbox.y)) * float(analysisSize.height) /
                                  float(letterbox.height) * float(scale));
  result.valid = true;
  result.message =
      "Experimental paper union and supported spine candidate. Visual review is required; no "
      "automatic crop is approved.";
  // The order here fixes the order of the parts in the method name. Enclosure excludes outline
  // completion and colour refinement, so its suffix does not appear beside theirs.
  const std::pair<bool, Suffix> suffixes[] = {
      {a.gapRepaired, kGapRepair},     {a.sourceCrease, kSourceCrease},
      {completed, kOutlineCompletion}, {enclosure, kPaperEnclosure},
      {colorBoundary, kColorBoundary}, {inImageEnclosure, kInImageEnclosure}};
  for (const auto& [applies, suffix] : suffixes) {
    if (!applies) continue;
    result.method += suffix.method;
    result.message += suffix.sentence;
  }
  // Actual contact with the border takes precedence over mere nearness, so at most one of the two
  // warnings is added.
  if (result.partial)
    result.message +=
        " Predicted paper touches the image boundary; missing edges were not reconstructed.";
  else if (result.boundaryRisk)
    result.message +=
        " Predicted paper is near the image boundary; inspect possible missing edges.";
  return result;
}

}  // namespace quendal::bookscan::detail
