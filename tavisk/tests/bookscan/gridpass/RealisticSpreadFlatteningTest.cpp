// Photographed spreads with known pages (tools/make_book_spreads.py --flat-pages), flattened
// through their true paper edges alone or through grid models of their true grids: text rows come
// out straight, the text reads about as well as the same page lying flat, and the rolled gutter's
// dark core is found where it was drawn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "BookSpreads.h"
#include "GridModelFolder.h"
#include "TesseractReading.h"
#include "TextErrors.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/gridpass/UVDocSourceMap.h"
#include "bookscan/gridpass/VerifiedCreaseSampling.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookPipelineProcessing.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "tavisk/tavisk_book.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;
using testing::SpreadTruth;
using testing::truePageGeometry;

constexpr int kRealisticSpreads = TAVISK_REALISTIC_SPREAD_COUNT;

// The output pixel that the flattened page traces back to a source point, by Newton steps on
// its source mapping; false when the point lies off the page.
bool flattenedPosition(const PageSourceMapping& mapping, cv::Size output, cv::Point2f point,
                       cv::Point2f& at) {
  const auto traced = [&](double u, double v) {
    return cv::Point2d(mapping.map(static_cast<float>(u * (output.width - 1)),
                                   static_cast<float>(v * (output.height - 1))));
  };
  double u = 0.5, v = 0.5, best = 1e30;
  constexpr int kSeeds = 32;
  for (int r = 0; r <= kSeeds; ++r)
    for (int c = 0; c <= kSeeds; ++c) {
      const double d =
          cv::norm(traced(c / double(kSeeds), r / double(kSeeds)) - cv::Point2d(point));
      if (d < best) best = d, u = c / double(kSeeds), v = r / double(kSeeds);
    }
  constexpr double h = 1e-4;
  for (int step = 0; step < 30; ++step) {
    const cv::Point2d p = traced(u, v), error = cv::Point2d(point) - p;
    const cv::Point2d du = (traced(u + h, v) - p) / h, dv = (traced(u, v + h) - p) / h;
    const double det = du.x * dv.y - du.y * dv.x;
    if (std::abs(det) < 1e-12) return false;
    u += (error.x * dv.y - error.y * dv.x) / det;
    v += (du.x * error.y - du.y * error.x) / det;
  }
  if (u < 0 || u > 1 || v < 0 || v > 1 || cv::norm(traced(u, v) - cv::Point2d(point)) > 0.05)
    return false;
  at = {static_cast<float>(u * (output.width - 1)), static_cast<float>(v * (output.height - 1))};
  return true;
}

// Root mean square distance of the flattened text-row points from each row's straight fit.
// Each drawn row with at least 8 points on the flattened page: its points there and their line.
struct FlattenedRowFit {
  std::vector<cv::Point2f> points;
  cv::Vec4f line;
  double offset(const cv::Point2f& p) const {
    return (p.x - line[2]) * line[1] - (p.y - line[3]) * line[0];
  }
};

std::vector<FlattenedRowFit> flattenedRowFits(const UVDocResult& flattened,
                                              const PageGeometry& geometry, cv::Size source,
                                              const std::vector<std::vector<cv::Point2f>>& rows) {
  const PageSourceMapping mapping(flattened, geometry, source);
  std::vector<FlattenedRowFit> fits;
  for (const auto& row : rows) {
    FlattenedRowFit fit;
    for (const cv::Point2f& p : row) {
      cv::Point2f at;
      if (flattenedPosition(mapping, flattened.image.size(), p, at)) fit.points.push_back(at);
    }
    if (fit.points.size() < 8) continue;
    cv::fitLine(fit.points, fit.line, cv::DIST_L2, 0, 0.01, 0.01);
    fits.push_back(std::move(fit));
  }
  return fits;
}

double textRowBow(const UVDocResult& flattened, const PageGeometry& geometry, cv::Size source,
                  const std::vector<std::vector<cv::Point2f>>& rows) {
  double squares = 0;
  int count = 0;
  for (const FlattenedRowFit& fit : flattenedRowFits(flattened, geometry, source, rows)) {
    for (const cv::Point2f& p : fit.points) {
      const double d = fit.offset(p);
      squares += d * d;
      ++count;
    }
  }
  return count > 0 ? std::sqrt(squares / count) : 1e9;
}

// The text block with a little margin: neither the paper's rim (with the page stack or cover it
// borders) nor the gutter's shadow holds text, and a page lying flat has neither, so reading
// them as strokes would count the lighting against the geometry.
cv::Mat readingArea(const cv::Mat& page) {
  const int x = page.cols * 8 / 100, y = page.rows / 50;
  return page(cv::Rect(x, y, page.cols - 2 * x, page.rows - 2 * y));
}

std::string pageText(const std::vector<std::string>& rows) {
  std::string all;
  for (const auto& row : rows) all += row + " ";
  return readingText(all);
}

// Characters tesseract reads wrong on the flat pages and on the flattened ones, pooled over
// pages so that the rates rest on some thousands of characters.
struct ReadingTally {
  int characters = 0;
  int flatErrors = 0;
  int flattenedErrors = 0;

  void add(const cv::Mat& flat, const cv::Mat& flattened, const std::string& text) {
    characters += static_cast<int>(text.size());
    flatErrors += characterErrors(tesseractText(readingArea(flat), "flat"), text);
    flattenedErrors += characterErrors(tesseractText(readingArea(flattened), "flattened"), text);
  }
  // A rate below one character cannot be measured: the flat pages count at least one.
  double flatRate() const { return std::max(flatErrors, 1) / static_cast<double>(characters); }
  double flattenedRate() const { return flattenedErrors / static_cast<double>(characters); }
};

UVDocResult flattenTruePage(const SpreadTruth& truth, int page) {
  return geometryOnlyPage(truth.photo, truePageGeometry(truth, page), 100000000, 0);
}

class RealisticSpreadFlattening : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, GetParam());
    ASSERT_FALSE(truth.photo.empty());
  }
  SpreadTruth truth;
};

TEST_P(RealisticSpreadFlattening, TextRowsComeOutStraight) {
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    const UVDocResult flattened = flattenTruePage(truth, page);
    ASSERT_TRUE(flattened.success) << flattened.status;
    const double bow = textRowBow(flattened, truePageGeometry(truth, page), truth.photo.size(),
                                  truth.textRows[page]);
    std::cout << "page " << page << ": text rows bow " << bow << " px RMS\n";
    EXPECT_LE(bow, 1.5);
  }
}

// Over every page of the set, so that the rates rest on some thousands of characters.
TEST(RealisticSpreadReading, FlattenedPagesReadAsWellAsTheFlatPages) {
  if (!tesseractReadsEnglish()) GTEST_SKIP() << "tesseract with English data is not installed";
  ReadingTally tally;
  for (int index = 0; index < kRealisticSpreads; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(::testing::Message() << "spread " << index << " page " << page);
      const UVDocResult flattened = flattenTruePage(truth, page);
      ASSERT_TRUE(flattened.success) << flattened.status;
      const cv::Mat flat = cv::imread(truth.flatPages[page].string(), cv::IMREAD_COLOR);
      ASSERT_FALSE(flat.empty());
      tally.add(flat, flattened.image, pageText(truth.text[page]));
    }
  }
  ASSERT_GT(tally.characters, 0);
  std::cout << "character error rate " << tally.flattenedRate() << " flattened, "
            << tally.flatRate() << " flat, over " << tally.characters << " characters\n";
  EXPECT_LE(tally.flattenedRate(), 1.5 * tally.flatRate());
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The median over rows of a flattened row's largest distance from its straight fit, in line
// heights (the median spacing of neighbouring rows' fits).
double medianRowBowInLineHeights(const UVDocResult& flattened, const PageGeometry& geometry,
                                 cv::Size source,
                                 const std::vector<std::vector<cv::Point2f>>& rows) {
  std::vector<double> bows, centres;
  for (const FlattenedRowFit& fit : flattenedRowFits(flattened, geometry, source, rows)) {
    double largest = 0;
    for (const cv::Point2f& p : fit.points) largest = std::max(largest, std::abs(fit.offset(p)));
    bows.push_back(largest);
    centres.push_back(fit.line[3]);
  }
  if (bows.size() < 3) return 1e9;
  std::sort(centres.begin(), centres.end());
  std::vector<double> spacing;
  for (size_t i = 1; i < centres.size(); ++i) spacing.push_back(centres[i] - centres[i - 1]);
  return median(bows) / median(spacing);
}

// Characters tesseract reads wrong on the unflattened upright crops of every realistic page, and
// the characters of their text: read once, for every processing variant.
std::pair<int, int> cropReadingErrors() {
  static const std::pair<int, int> tally = [] {
    int characters = 0, errors = 0;
    for (int index = 0; index < kRealisticSpreads; ++index) {
      const SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
      for (int page = 0; page < 2; ++page) {
        const std::string text = pageText(truth.text[page]);
        characters += static_cast<int>(text.size());
        errors += characterErrors(
            tesseractText(testing::uprightPageCrop(truth, page).image, "crop"), text);
      }
    }
    return std::pair{characters, errors};
  }();
  return tally;
}

// Without model files every page is flattened from its edges alone; with the identity test grid
// model as the folder's grid model every page comes from the grid pass, held to its four edges.
struct ProcessingVariant {
  const char* name;
  bool gridModel;
};

std::string variantName(const ::testing::TestParamInfo<ProcessingVariant>& info) {
  return info.param.name;
}

class RealisticSpreadProcessing : public ::testing::TestWithParam<ProcessingVariant> {
 protected:
  void SetUp() override {
    if (!tesseractReadsEnglish()) GTEST_SKIP() << "tesseract with English data is not installed";
    std::string why;
    if (GetParam().gridModel && !tavisk::ensureOnnxRuntime(why))
      GTEST_SKIP() << "no ONNX Runtime: " << why;
  }
  // Empty without the grid model.
  std::string modelFolder() const { return GetParam().gridModel ? folder.path() : std::string(); }
  // What every page's or the whole run's message must show of the variant.
  void expectVariantPage(const UVDocResult& page) const {
    if (GetParam().gridModel) {
      EXPECT_TRUE(page.usedModel) << page.status;
      EXPECT_EQ(page.status.find("geometry-only"), std::string::npos) << page.status;
    } else {
      EXPECT_FALSE(page.usedModel);
      EXPECT_NE(page.status.find("Boundary-constrained geometry-only output; UVDoc unavailable"),
                std::string::npos)
          << page.status;
    }
  }
  void expectVariantMessage(const std::string& message, bool usedFallback) const {
    EXPECT_EQ(usedFallback, !GetParam().gridModel) << message;
    if (GetParam().gridModel) {
      EXPECT_EQ(message.rfind(kAllNeuralMessage, 0), 0u) << message;
    }
  }

 private:
  const testing::GridModelFolder folder;
};

// The reviewed true geometry of each spread through the driver: every page reads well, reads far
// better than the curved crop, and its text rows come out straight.
TEST_P(RealisticSpreadProcessing, ReviewedSpreadsReadStraight) {
  PipelineConfig config;
  config.modelDirectory = modelFolder();
  config.textRefinement = false;  // the identity grid leaves nothing for the text rows to mend
  BookPipeline pipeline(config);
  int characters = 0, flattenedErrors = 0;
  for (int index = 0; index < kRealisticSpreads; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    const DetectionResult reviewed = testing::trueSpreadDetection(truth);
    const ProcessResult result = pipeline.process(truth.photo, Layout::TwoPageSpread, &reviewed);
    ASSERT_TRUE(result.success) << result.message;
    expectVariantMessage(result.message, result.usedFallback);
    ASSERT_EQ(result.pages.size(), 2u);
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(::testing::Message() << "spread " << index << " page " << page);
      const UVDocResult& flattened = result.pages[page];
      expectVariantPage(flattened);
      const double bow = medianRowBowInLineHeights(flattened, result.detection.pages[page],
                                                   truth.photo.size(), truth.textRows[page]);
      std::cout << "spread " << index << " page " << page << ": median row bow " << bow
                << " line heights\n";
      EXPECT_LE(bow, 0.15);
      const std::string text = pageText(truth.text[page]);
      characters += static_cast<int>(text.size());
      flattenedErrors +=
          characterErrors(tesseractText(readingArea(flattened.image), "processed"), text);
    }
  }
  const auto [cropCharacters, cropErrors] = cropReadingErrors();
  ASSERT_GT(characters, 0);
  ASSERT_EQ(cropCharacters, characters);
  const double flattenedRate = flattenedErrors / static_cast<double>(characters);
  const double cropRate = cropErrors / static_cast<double>(characters);
  std::cout << "character error rate " << flattenedRate << " processed, " << cropRate
            << " unflattened crop, over " << characters << " characters\n";
  EXPECT_LE(flattenedRate, 0.05);
  EXPECT_LE(flattenedRate, 0.5 * cropRate);
}

// The same spreads through the flat interface, which detects the pages itself (the classical
// detection without a detector model). Only upright photos: the pages of a turned photo come out
// turned with it, and reading them is a matter of orientation, not of flattening.
TEST_P(RealisticSpreadProcessing, FlatInterfaceReadsTheSpreads) {
  char error[256];
  const std::string folder = modelFolder();
  qd_book_engine* engine =
      qd_book_create(folder.empty() ? nullptr : folder.c_str(), 4, error, sizeof error);
  ASSERT_NE(engine, nullptr) << error;
  int characters = 0, errors = 0;
  for (int index = 0; index < kRealisticSpreads; ++index) {
    SCOPED_TRACE(::testing::Message() << "spread " << index);
    const SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    if (truth.quarterTurns != 0) continue;
    // The interface's engine refines the text geometry glyph by glyph in the grid pass: on the
    // full photo that takes about a minute a spread, on the photo at half size a few seconds.
    cv::Mat photo = truth.photo;
    if (GetParam().gridModel) cv::resize(truth.photo, photo, {}, 0.5, 0.5, cv::INTER_AREA);
    const qd_book_image image{
        photo.data, photo.step[0] * photo.rows, photo.cols, photo.rows, photo.step[0], QD_BOOK_BGR};
    qd_book_result* result = nullptr;
    ASSERT_EQ(qd_book_process(engine, &image, QD_BOOK_LAYOUT_TWO_PAGE_SPREAD, &result, error,
                              sizeof error),
              0)
        << error;
    const std::string message = qd_book_result_message(result);
    std::cout << "spread " << index << ": " << message << "\n";
    EXPECT_EQ(qd_book_result_success(result), 1) << message;
    if (GetParam().gridModel) {
      EXPECT_EQ(message.rfind(kAllNeuralMessage, 0), 0u) << message;
    }
    if (qd_book_result_page_count(result) == 2) {
      for (int page = 0; page < 2; ++page) {
        qd_book_image out;
        ASSERT_EQ(qd_book_result_page(result, page, &out), 0);
        // The outline: copied whole into room for all its points, not at all into less.
        const int64_t points = qd_book_result_outline(result, page, nullptr, 0);
        ASSERT_GT(points, 0);
        const float untouched = -12345.0f;
        std::vector<float> room(2 * points + 1, untouched);
        EXPECT_EQ(qd_book_result_outline(result, page, room.data(), points), points);
        EXPECT_NE(room[0], untouched);
        EXPECT_EQ(room[2 * points], untouched);
        std::vector<float> tooSmall(2 * points, untouched);
        EXPECT_EQ(qd_book_result_outline(result, page, tooSmall.data(), points - 1), points);
        EXPECT_EQ(std::count(tooSmall.begin(), tooSmall.end(), untouched), 2 * points);
        const cv::Mat flattened(out.height, out.width, CV_8UC3, const_cast<uint8_t*>(out.data),
                                out.stride);
        const std::string text = pageText(truth.text[page]);
        characters += static_cast<int>(text.size());
        const int pageErrors =
            characterErrors(tesseractText(readingArea(flattened), "interface"), text);
        std::cout << "spread " << index << " page " << page << ": " << pageErrors << " of "
                  << text.size() << " characters misread\n";
        errors += pageErrors;
      }
    }
    qd_book_result_destroy(result);
  }
  qd_book_destroy(engine);
  ASSERT_GT(characters, 0);
  const double rate = errors / static_cast<double>(characters);
  std::cout << "character error rate " << rate << " over " << characters << " characters\n";
  EXPECT_LE(rate, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Variants, RealisticSpreadProcessing,
                         ::testing::Values(ProcessingVariant{"WithoutModels", false},
                                           ProcessingVariant{"ThroughTheGridModel", true}),
                         variantName);

// The first spread with its gutter lit from the pages' cross-section as they roll into the fold
// (make_book_spreads.py --rolled-gutter): the crease is found on the rolled paper.
TEST(RealisticSpreadCrease, TheRolledGutterIsFoundOnItsDrawnCore) {
  const SpreadTruth truth = testing::loadSpread(TAVISK_ROLLED_REALISTIC_SPREAD_DIR, 0);
  ASSERT_FALSE(truth.photo.empty());
  const DetectionResult detection = testing::trueSpreadDetection(truth);
  const SpreadCreaseEvidence evidence = analyzeSpreadCrease(truth.photo, detection, true);
  ASSERT_TRUE(evidence.found) << evidence.message << " (rail support " << evidence.railSupport
                              << ")";
  // The drawn core: within its half width of the spine.
  cv::Mat spine(truth.photo.size(), CV_8U, cv::Scalar(255));
  std::vector<cv::Point> line;
  for (const cv::Point2f& p : truth.spine) line.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::polylines(spine, std::vector<std::vector<cv::Point>>{line}, false, cv::Scalar(0));
  cv::Mat distance;
  cv::distanceTransform(spine, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  const cv::Mat core = distance <= truth.creaseHalfWidth;
  const double overlap = cv::countNonZero(core & evidence.creaseMask);
  const double either = cv::countNonZero(core | evidence.creaseMask);
  std::cout << "crease intersection over union " << overlap / either << "\n";
  EXPECT_GE(overlap / either, 0.6)
      << "core " << cv::countNonZero(core) << " found " << cv::countNonZero(evidence.creaseMask);
}

// Each page through the grid pass with a model that answers with the page's true grid
// (tools/make_uvdoc_models.py --oracles), text geometry off, then its crease refilled.
UVDocResult oraclePage(const SpreadTruth& truth, int index, int page) {
  char name[32];
  std::snprintf(name, sizeof name, "uvdoc_oracle_%02d_%d.onnx", index, page);
  UVDocConfig config;
  config.modelPath = (fs::path(TAVISK_TEST_MODEL_DIR) / name).string();
  config.textGeometry = false;
  UVDoc engine(config);
  EXPECT_TRUE(engine.hasSession()) << engine.status();
  return engine.processPage(truth.photo, truePageGeometry(truth, page));
}

class RealisticGridPass : public RealisticSpreadFlattening {
 protected:
  void SetUp() override {
    std::string why;
    if (!tavisk::ensureOnnxRuntime(why)) GTEST_SKIP() << "no ONNX Runtime: " << why;
    RealisticSpreadFlattening::SetUp();
  }
};

// The corners land on the true ones, the true text rows come out straight, and the refilled
// crease is no darker than the paper beside it.
TEST_P(RealisticGridPass, TheTrueGridFlattensThePage) {
  const cv::Mat crease = verifiedCreaseMask(truth.photo, testing::trueSpreadDetection(truth));
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    const PageGeometry geometry = truePageGeometry(truth, page);
    UVDocResult flattened = oraclePage(truth, GetParam(), page);
    ASSERT_TRUE(flattened.success) << flattened.status;
    const std::array<cv::Point2f, 4>& quad = truth.quads[page];
    const double width = (cv::norm(quad[1] - quad[0]) + cv::norm(quad[2] - quad[3])) / 2;
    const cv::Mat corners = composeUVDocSourceMap(flattened, geometry, cv::Size(2, 2));
    const cv::Point2f found[4] = {corners.at<cv::Point2f>(0, 0), corners.at<cv::Point2f>(0, 1),
                                  corners.at<cv::Point2f>(1, 1), corners.at<cv::Point2f>(1, 0)};
    for (int k = 0; k < 4; ++k) EXPECT_LE(cv::norm(found[k] - quad[k]), 0.01 * width) << k;

    std::vector<double> curves;
    for (const FlattenedRowFit& fit :
         flattenedRowFits(flattened, geometry, truth.photo.size(), truth.textRows[page])) {
      double squares = 0;
      for (const cv::Point2f& p : fit.points) squares += fit.offset(p) * fit.offset(p);
      curves.push_back(std::sqrt(squares / fit.points.size()) * 1000 / flattened.image.cols);
    }
    ASSERT_GE(curves.size(), 3u);
    std::cout << "page " << page << ": median row curve " << median(curves) << " px@1000\n";
    EXPECT_LE(median(curves), 1.0);

    cv::Mat support;
    sampleVerifiedCrease(truth.photo, crease, geometry, flattened, support);
    if (support.empty()) continue;
    const cv::Mat refilled = support & (flattened.coverage == 0);
    // The paper the refill stands for: the collar within the anchors' reach of the refill.
    cv::Mat near;
    cv::dilate(refilled, near, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(49, 49)));
    const cv::Mat collar = support & ~refilled & near;
    if (cv::countNonZero(refilled) == 0 || cv::countNonZero(collar) == 0) continue;
    cv::Mat grey;
    cv::cvtColor(flattened.image, grey, cv::COLOR_BGR2GRAY);
    std::vector<double> paper;
    for (int y = 0; y < grey.rows; ++y)
      for (int x = 0; x < grey.cols; ++x)
        if (collar.at<uchar>(y, x) != 0) paper.push_back(grey.at<uchar>(y, x));
    double darkest = 0;
    cv::minMaxLoc(grey, &darkest, nullptr, nullptr, nullptr, refilled);
    std::cout << "page " << page << ": " << cv::countNonZero(refilled)
              << " crease pixels refilled, darkest " << darkest << " beside paper " << median(paper)
              << "\n";
    EXPECT_GE(darkest, median(paper) - 20);
  }
}

// Both pages of the spread flattened through their true grids read about as well as the same
// pages lying flat.
TEST_P(RealisticGridPass, TrueGridPagesReadAsWellAsTheFlatPages) {
  if (!tesseractReadsEnglish()) GTEST_SKIP() << "tesseract with English data is not installed";
  ReadingTally tally;
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    const UVDocResult flattened = oraclePage(truth, GetParam(), page);
    ASSERT_TRUE(flattened.success) << flattened.status;
    const cv::Mat flat = cv::imread(truth.flatPages[page].string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(flat.empty());
    tally.add(flat, flattened.image, pageText(truth.text[page]));
  }
  ASSERT_GT(tally.characters, 0);
  std::cout << "character error rate " << tally.flattenedRate() << " through the true grid, "
            << tally.flatRate() << " flat, over " << tally.characters << " characters\n";
  EXPECT_LE(tally.flattenedRate(), 1.2 * tally.flatRate());
}

INSTANTIATE_TEST_SUITE_P(Spreads, RealisticGridPass, ::testing::Range(0, kRealisticSpreads));

INSTANTIATE_TEST_SUITE_P(Spreads, RealisticSpreadFlattening,
                         ::testing::Range(0, kRealisticSpreads));

}  // namespace
}  // namespace quendal::bookscan
