#pragma once

// The realistic spreads (tools/make_book_spreads.py --camera) through the road a user's scan
// takes: the automatic detection and the processing of what it found, without model files. Each
// spread is measured against its truth: the detected corners, the text rows of the written pages
// from their ink, and what tesseract reads on the written page, on a perspective crop of the
// photo through the true corners and on the page lying flat. Run once per test program and shared
// by the tests that judge it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "InkRowBow.h"
#include "PageReading.h"
#include "TwoThreadJobs.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan::testing {

// Figures of one drawn page; a page the road did not write counts as wholly wrong.
struct PageFigures {
  double cornerShare = 1;  // worst corner distance over the true page diagonal
  // The same of the corners where the page's physical edges meet, which the page is flattened
  // between: the quad encloses the whole outline, so a curled page's quad corners lie off the
  // paper's corners by the bulge of its edges even on the true outline.
  double edgeCornerShare = 1;
  double aspectError = 1;           // of the detected output size against the flat page's
  std::array<double, 4> corners{};  // each true corner's distance from the found one, pixels
  InkRows rows;                     // of the written page
  InkRows flatRows;  // of the page lying flat: what the measure gives on straight rows
  InkRows cropRows;  // of the perspective crop: what it gives on the curled rows
  double outputError = 1, cropError = 1, truthError = 1;  // character error rates
};

struct SpreadRun {
  int index = 0;
  std::string scene;
  bool success = false;
  bool needsReview = true;
  bool boundaryRisk = false;  // the detection says its page boundaries may be wrong
  bool partial = false;
  std::string message;
  std::array<PageFigures, 2> pages;

  double cornerShare() const { return std::max(pages[0].cornerShare, pages[1].cornerShare); }
  double edgeCornerShare() const {
    return std::max(pages[0].edgeCornerShare, pages[1].edgeCornerShare);
  }
  // The median over both pages' rows; 1e9 when a page has fewer than three.
  double bow() const {
    std::vector<double> all;
    for (const PageFigures& page : pages) {
      if (page.rows.rows < 3) return 1e9;
      all.insert(all.end(), page.rows.bows.begin(), page.rows.bows.end());
    }
    return inkrows::median(all);
  }
  double flatBow() const { return pooledBow(&PageFigures::flatRows); }
  double cropBow() const { return pooledBow(&PageFigures::cropRows); }
  double pooledBow(InkRows PageFigures::*rows) const {
    std::vector<double> all;
    for (const PageFigures& page : pages)
      all.insert(all.end(), (page.*rows).bows.begin(), (page.*rows).bows.end());
    return all.empty() ? 1e9 : inkrows::median(all);
  }
  double outputError() const { return (pages[0].outputError + pages[1].outputError) / 2; }
  double cropError() const { return (pages[0].cropError + pages[1].cropError) / 2; }
  double truthError() const { return (pages[0].truthError + pages[1].truthError) / 2; }
};

inline cv::Point2f quadCentre(const std::array<cv::Point2f, 4>& quad) {
  return (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
}

// The cyclic shift k of the true corners that fits the found ones best (found corner i on true
// corner i + k), and the largest corner distance under it.
inline std::pair<int, double> cornerMatch(const std::array<cv::Point2f, 4>& found,
                                          const std::array<cv::Point2f, 4>& truth) {
  std::pair<int, double> best{0, HUGE_VAL};
  for (int shift = 0; shift < 4; ++shift) {
    double worst = 0;
    for (int i = 0; i < 4; ++i)
      worst = std::max(worst, cv::norm(found[i] - truth[(i + shift) % 4]));
    if (worst < best.second) best = {shift, worst};
  }
  return best;
}

// The photo through the page's true corners onto a rectangle of the flat page's size: cropped
// and squared, not flattened.
inline cv::Mat perspectiveCrop(const SpreadTruth& truth, int page, cv::Size size) {
  const auto& q = truth.quads[page];
  const std::array<cv::Point2f, 4> to{cv::Point2f(0, 0), cv::Point2f(size.width - 1.f, 0),
                                      cv::Point2f(size.width - 1.f, size.height - 1.f),
                                      cv::Point2f(0, size.height - 1.f)};
  cv::Mat crop;
  cv::warpPerspective(truth.photo, crop, cv::getPerspectiveTransform(q.data(), to.data()), size,
                      cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
  return crop;
}

// The written page turned upright: its top-left corner is the true corner `shift` (cornerMatch).
// Which way up a page comes out of a turned photo is not what is measured here.
inline cv::Mat upright(const cv::Mat& page, int shift) {
  cv::Mat turned = page;
  if (shift == 1) cv::rotate(page, turned, cv::ROTATE_90_CLOCKWISE);
  if (shift == 2) cv::rotate(page, turned, cv::ROTATE_180);
  if (shift == 3) cv::rotate(page, turned, cv::ROTATE_90_COUNTERCLOCKWISE);
  return turned;
}

inline SpreadRun runSpread(BookPipeline& pipeline, const SpreadTruth& truth, int index,
                           std::array<cv::Mat, 2>& written) {
  SpreadRun run;
  run.index = index;
  run.scene = truth.scene;
  const ProcessResult result = pipeline.process(truth.photo, Layout::TwoPageSpread, nullptr);
  run.success = result.success;
  run.needsReview = result.detection.needsReview;
  run.boundaryRisk = result.detection.boundaryRisk;
  run.partial = result.detection.partial;
  run.message = result.message;
  const std::vector<PageGeometry>& found = result.detection.pages;
  for (int page = 0; page < 2; ++page) {
    const auto& quad = truth.quads[page];
    int nearest = -1;
    for (int d = 0; d < static_cast<int>(found.size()); ++d)
      if (nearest < 0 || cv::norm(quadCentre(found[d].quad) - quadCentre(quad)) <
                             cv::norm(quadCentre(found[nearest].quad) - quadCentre(quad)))
        nearest = d;
    if (nearest < 0) continue;
    const auto [shift, worst] = cornerMatch(found[nearest].quad, quad);
    run.pages[page].cornerShare = worst / cv::norm(quad[0] - quad[2]);
    const std::array<Polyline, 4>& edges = found[nearest].boundaries;
    if (std::none_of(edges.begin(), edges.end(), [](const Polyline& e) { return e.empty(); }))
      run.pages[page].edgeCornerShare =
          cornerMatch({edges[0].front(), edges[1].front(), edges[2].front(), edges[3].front()},
                      quad)
              .second /
          cv::norm(quad[0] - quad[2]);
    for (int i = 0; i < 4; ++i)
      run.pages[page].corners[(i + shift) % 4] =
          cv::norm(found[nearest].quad[i] - quad[(i + shift) % 4]);
    // The output keeps the page upright whatever the photo's quarter turn.
    const cv::Mat flat = cv::imread(truth.flatPages[page].string(), cv::IMREAD_UNCHANGED);
    run.pages[page].flatRows = inkRowBow(flat);
    if (!flat.empty())
      run.pages[page].cropRows = inkRowBow(perspectiveCrop(truth, page, flat.size()));
    if (!flat.empty())
      run.pages[page].aspectError =
          std::abs(double(found[nearest].outputWidth) / found[nearest].outputHeight /
                       (double(flat.cols) / flat.rows) -
                   1.0);
    if (result.success && result.pages.size() == found.size())
      written[page] = upright(result.pages[nearest].image, shift);
    if (!written[page].empty()) run.pages[page].rows = inkRowBow(written[page]);
  }
  return run;
}

// The spreads of `folder` (0 .. count - 1) through the road, with tesseract's readings when it
// reads English.
inline std::vector<SpreadRun> runRealisticSpreads(const std::string& folder, int count) {
  std::vector<SpreadRun> all;
  std::vector<SpreadTruth> truths;
  std::vector<std::array<cv::Mat, 2>> written;
  BookPipeline pipeline;
  for (int index = 0; index < count; ++index) {
    truths.push_back(loadSpread(folder, index));
    written.emplace_back();
    all.push_back(runSpread(pipeline, truths.back(), index, written.back()));
  }
  if (!tesseractReadsEnglish()) return all;
  std::vector<std::function<void()>> jobs;
  for (size_t s = 0; s < all.size(); ++s)
    for (int page = 0; page < 2; ++page) {
      const SpreadTruth& truth = truths[s];
      const cv::Mat flat = cv::imread(truth.flatPages[page].string(), cv::IMREAD_COLOR);
      const std::string text = pageText(truth.text[page]);
      PageFigures& figures = all[s].pages[page];
      const cv::Mat output = written[s][page];
      jobs.push_back(
          [&figures, output, text] { figures.outputError = characterErrorRate(output, text); });
      jobs.push_back(
          [&figures, flat, text] { figures.truthError = characterErrorRate(flat, text); });
      jobs.push_back([&figures, &truth, page, flat, text] {
        figures.cropError = characterErrorRate(perspectiveCrop(truth, page, flat.size()), text);
      });
    }
  runTwoAtATime(jobs);
  return all;
}

inline const std::vector<SpreadRun>& realisticRuns() {
  static const std::vector<SpreadRun> runs =
      runRealisticSpreads(TAVISK_REALISTIC_SPREAD_DIR, TAVISK_REALISTIC_SPREAD_COUNT);
  return runs;
}

inline double medianOf(const std::vector<SpreadRun>& runs, double (SpreadRun::*figure)() const) {
  std::vector<double> values;
  for (const SpreadRun& run : runs) values.push_back((run.*figure)());
  return inkrows::median(values);
}

// The figures table, one line per spread and the medians.
inline void printFigures(const std::vector<SpreadRun>& runs, std::FILE* out) {
  std::fprintf(out,
               "spread scene       result  corners%%  edges%%  bow    crop   flat   CER out  crop  "
               " truth\n");
  for (const SpreadRun& run : runs)
    std::fprintf(out, "%6d %-11s %-7s %8.2f %7.2f  %5.3f  %5.3f  %5.3f  %7.3f  %5.3f  %5.3f\n",
                 run.index, run.scene.c_str(),
                 !run.success       ? "failed"
                 : run.boundaryRisk ? "flagged"
                                    : "success",
                 100 * run.cornerShare(), 100 * run.edgeCornerShare(), std::min(run.bow(), 9.999),
                 std::min(run.cropBow(), 9.999), run.flatBow(), run.outputError(), run.cropError(),
                 run.truthError());
  std::fprintf(out,
               "median                     %8.2f %7.2f  %5.3f  %5.3f  %5.3f  %7.3f  %5.3f  %5.3f\n",
               100 * medianOf(runs, &SpreadRun::cornerShare),
               100 * medianOf(runs, &SpreadRun::edgeCornerShare),
               std::min(medianOf(runs, &SpreadRun::bow), 9.999),
               std::min(medianOf(runs, &SpreadRun::cropBow), 9.999),
               medianOf(runs, &SpreadRun::flatBow), medianOf(runs, &SpreadRun::outputError),
               medianOf(runs, &SpreadRun::cropError), medianOf(runs, &SpreadRun::truthError));
}

// The table on the standard output and in the realistic spreads' folder (figures.txt), where
// scripts/e2e_book prints it from.
inline void reportFigures(const std::vector<SpreadRun>& runs) {
  printFigures(runs, stdout);
  const std::string path = std::string(TAVISK_REALISTIC_SPREAD_DIR) + "/figures.txt";
  if (std::FILE* file = std::fopen(path.c_str(), "w")) {
    printFigures(runs, file);
    std::fclose(file);
  }
}

}  // namespace quendal::bookscan::testing
