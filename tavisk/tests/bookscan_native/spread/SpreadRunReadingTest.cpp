// The spread run from end to end on photographed Chinese spreads (tools/make_book_spreads.py
// --cjk, curved pages drawn apart from this code): the reviewed page geometry, the real text
// recogniser and a run folder with its intermediate files. The finished pages are read by
// tesseract beside the grid pass's pages of the same spread (BookPipeline::process) and the
// unflattened page crops, and the drawn text rows are followed through the
// written final maps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "CameraMapInverse.h"
#include "ChineseReading.h"
#include "ScriptedSpreadRuns.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/native/spread/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {
namespace {

using quendal::bookscan::testing::chineseErrorRate;
using quendal::bookscan::testing::outputPosition;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

cv::Mat readCameraMap(const fs::path& path, cv::Size size) {
  cv::Mat map(size, CV_32FC2);
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(map.data), static_cast<std::streamsize>(map.total() * 8));
  EXPECT_TRUE(file) << path;
  return map;
}

double medianValue(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median over the rows of the largest distance of a row from the chord between its ends, in
// line heights (the median gap between neighbouring rows).
double medianRowBow(const std::vector<std::vector<cv::Point2d>>& rows) {
  std::vector<double> gaps, bows;
  for (size_t k = 1; k < rows.size(); ++k)
    gaps.push_back(std::abs(rows[k].front().y - rows[k - 1].front().y));
  const double lineHeight = medianValue(gaps);
  for (const auto& row : rows) {
    const cv::Point2d a = row.front(), b = row.back();
    const cv::Point2d along = (b - a) / cv::norm(b - a);
    double bow = 0;
    for (const cv::Point2d& p : row)
      bow = std::max(bow, std::abs((p - a).x * along.y - (p - a).y * along.x));
    bows.push_back(bow / lineHeight);
  }
  return medianValue(bows);
}

// The drawn rows of the photo, each point where the final map shows it; without a map, in the
// photo itself.
std::vector<std::vector<cv::Point2d>> rowsOnPage(const std::vector<std::vector<cv::Point2f>>& rows,
                                                 const cv::Mat& finalMap) {
  std::vector<std::vector<cv::Point2d>> onPage;
  for (const auto& row : rows) {
    std::vector<cv::Point2d> mapped;
    for (const cv::Point2f& p : row)
      mapped.push_back(finalMap.empty() ? cv::Point2d(p) : outputPosition(finalMap, p));
    onPage.push_back(std::move(mapped));
  }
  return onPage;
}

// How large the page draws its text against the page lying flat (which is rendered at the
// photo's scale): the median over the drawn rows of their length on the page over their length on
// the flat page, and the median over neighbouring rows of their distance on the page over theirs
// on the flat page.
struct TextScale {
  double along = 0, across = 0;
};

TextScale textScale(const std::vector<std::vector<cv::Point2f>>& rows, const cv::Mat& trueGrid,
                    cv::Size flatPage, const cv::Mat& finalMap) {
  const cv::Point2d flatPixels(double(flatPage.width) / (trueGrid.cols - 1),
                               double(flatPage.height) / (trueGrid.rows - 1));
  const auto onFlatPage = [&](cv::Point2f p) {
    const cv::Point2d node = outputPosition(trueGrid, p);
    return cv::Point2d(node.x * flatPixels.x, node.y * flatPixels.y);
  };
  std::vector<double> along, across;
  cv::Point2d previousFlat, previousPage;
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto& row = rows[k];
    along.push_back(
        cv::norm(outputPosition(finalMap, row.back()) - outputPosition(finalMap, row.front())) /
        cv::norm(onFlatPage(row.back()) - onFlatPage(row.front())));
    const cv::Point2d flat = onFlatPage(row[row.size() / 2]);
    const cv::Point2d page = outputPosition(finalMap, row[row.size() / 2]);
    if (k > 0) across.push_back((page.y - previousPage.y) / (flat.y - previousFlat.y));
    previousFlat = flat;
    previousPage = page;
  }
  return {medianValue(along), medianValue(across)};
}

TEST(SpreadRunReading, FlattensCurvedChineseSpreadsForReading) {
  double flattenedErrors = 0, processErrors = 0, cropErrors = 0;
  for (int index = 0; index < 2; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_CJK_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const DetectionResult reviewed = testing::trueSpreadDetection(truth);
    qd_bookscan_picture_options options;
    options.use_regions = true;  // no pictures: nothing to detect
    options.detection = &reviewed;
    SpreadRunFolder folder;
    SpreadResult result;
    processSpread(landedSpreadStageServices(), result, truth.photo, fs::path(),
                  TAVISK_RECOGNIZER_MODEL, 2, "spread.jpg", folder.path, true,
                  std::make_unique<StageTimer>(), "", &options, nullptr, "");
    BookPipeline pipeline{PipelineConfig{}};
    const ProcessResult beside = pipeline.process(truth.photo, Layout::TwoPageSpread, &reviewed);
    ASSERT_EQ(beside.pages.size(), 2u) << beside.message;
    std::ifstream processFile(folder.path / "process.json");
    const Json document = Json::parse(processFile);
    EXPECT_EQ(document["success_count"], 2) << index;

    for (int page = 0; page < 2; ++page) {
      const Json& report = document["pages"][page];
      ASSERT_EQ(report["success"], 1) << report.dump();
      const fs::path pageFolder = folder.path / ("page-" + std::to_string(page + 1));
      // The flattened page as the grid pass's page is: its colour image.
      const cv::Mat sampled =
          cv::imread((pageFolder / "final" / "page.png").string(), cv::IMREAD_GRAYSCALE);
      cv::Mat crop;
      cv::cvtColor(testing::uprightPageCrop(truth, page).image, crop, cv::COLOR_BGR2GRAY);
      const double flattened = chineseErrorRate(sampled, truth.text[page]);
      const double unflattened = chineseErrorRate(crop, truth.text[page]);
      cv::Mat processed;
      cv::cvtColor(beside.pages[page].image, processed, cv::COLOR_BGR2GRAY);
      const double byProcess = chineseErrorRate(processed, truth.text[page]);
      const cv::Mat flatPage = cv::imread(truth.flatPages[page].string(), cv::IMREAD_GRAYSCALE);
      const double lyingFlat = chineseErrorRate(flatPage, truth.text[page]);
      // tesseract misreads a share of these characters even on the page lying flat.
      EXPECT_LE(flattened, lyingFlat + 0.1) << "spread " << index << " page " << page + 1;
      EXPECT_LE(flattened, byProcess + 0.02) << "spread " << index << " page " << page + 1;
      EXPECT_LE(flattened, unflattened + 0.01) << "spread " << index << " page " << page + 1;
      processErrors += byProcess;
      flattenedErrors += flattened;
      cropErrors += unflattened;

      const cv::Mat finalMap = readCameraMap(
          pageFolder / "final-map.f32", {report["width"].get<int>(), report["height"].get<int>()});
      const double bowInPhoto = medianRowBow(rowsOnPage(truth.textRows[page], cv::Mat()));
      const double bowOnPage = medianRowBow(rowsOnPage(truth.textRows[page], finalMap));
      EXPECT_LE(bowOnPage, 0.15) << "spread " << index << " page " << page + 1;
      EXPECT_LT(bowOnPage, 0.5 * bowInPhoto) << "spread " << index << " page " << page + 1;

      // The page keeps the photo's resolution and its glyphs their shape, however askew the page
      // lies in the photo.
      const TextScale scale =
          textScale(truth.textRows[page], truth.trueGrids[page], flatPage.size(), finalMap);
      EXPECT_GE(std::min(scale.along, scale.across), 0.88)
          << "spread " << index << " page " << page + 1 << ": " << scale.along << " along, "
          << scale.across << " across";
      EXPECT_NEAR(scale.along / scale.across, 1, 0.06)
          << "spread " << index << " page " << page + 1 << ": " << scale.along << " along, "
          << scale.across << " across";
    }
  }
  EXPECT_LT(flattenedErrors, cropErrors) << "the flattened pages read better than the crops";
  EXPECT_LE(flattenedErrors / 4, processErrors / 4 + 0.02)
      << "and about as well as the grid pass's";
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
