// Picture outline repair on rendered spreads with a dark photograph printed to one page's outer
// edge (its shadow at the trim, mostly on a table of about that shadow), through the library's
// own stages: how many automatic outlines dip into the page, and how much of the true picture
// each repaired page's paper support then holds. The scene is drawn by the spread generator,
// apart from the detector's own model of a page.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/pictures/PictureOutlineRepair.h"
#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "bookscan/tone/PictureRegionMask.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;

Polyline picturePoints(const nlohmann::json& json) {
  Polyline points;
  for (const auto& point : json) points.emplace_back(point[0].get<float>(), point[1].get<float>());
  return points;
}

TEST(PictureOutlineRepairOfEdgePictureSpreads, RepairedPagesHoldTheirPictures) {
  const SpreadStageServices& services = landedSpreadStageServices();
  int recessed = 0;
  int repaired = 0;
  int undetected = 0;
  double leastHeld = 1;
  for (int index = 0; index < TAVISK_EDGE_PICTURE_SPREAD_COUNT; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "spread_%02d.jpg", index);
    const fs::path photoPath = fs::path(TAVISK_EDGE_PICTURE_SPREAD_DIR) / name;
    SCOPED_TRACE(photoPath.string());
    const cv::Mat photo = cv::imread(photoPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty());
    std::ifstream truthFile(fs::path(photoPath).replace_extension(".json"));
    const nlohmann::json truth = nlohmann::json::parse(truthFile);
    ASSERT_EQ(truth["pictures"].size(), 1u);
    const nlohmann::json& picture = truth["pictures"][0];
    const cv::Mat regions =
        pictureRegionMask(photo.size(), PictureRegions{picturePoints(picture["corners"])});
    std::vector<cv::Point> outline;
    for (const cv::Point2f& point : picturePoints(picture["outline"]))
      outline.emplace_back(cvRound(point.x), cvRound(point.y));
    cv::Mat truePicture = cv::Mat::zeros(photo.size(), CV_8U);
    cv::fillPoly(truePicture, std::vector<std::vector<cv::Point>>{outline}, 255);

    const DetectionResult automatic =
        services.openDetector(PipelineConfig{})->detect(photo, Layout::TwoPageSpread);
    const bool recess = hasPaperOutlineRecess(automatic);
    recessed += recess;

    StageTimer timer;
    DetectionResult detection;
    std::vector<PreparedPage> pages;
    try {
      pages = detectSpread(services, photoPath, photo, {}, {}, false, timer, detection, nullptr,
                           regions);
    } catch (const std::runtime_error& error) {
      // Every spread holds an open book: one the stages miss is a failed page, not a skip.
      ++undetected;
      ADD_FAILURE() << "spread " << index << " (recess " << recess
                    << ") not detected: " << error.what();
      continue;
    }
    const bool wasRepaired =
        detection.method.find("-illustrated-outline-repair") != std::string::npos;
    const size_t page = picture["page"].get<size_t>();
    const double held = static_cast<double>(cv::countNonZero(truePicture & pages[page].support)) /
                        cv::countNonZero(truePicture);
    std::printf("spread %02d: recess %d, repaired %d, picture held %.4f, method %s\n", index,
                recess, wasRepaired, held, detection.method.c_str());
    if (!wasRepaired) continue;
    ++repaired;
    leastHeld = std::min(leastHeld, held);
    EXPECT_GE(held, 0.98);
  }
  std::printf(
      "%d of %d spreads detected with a recess, %d repaired, %d not detected, least picture held "
      "%.4f\n",
      recessed, TAVISK_EDGE_PICTURE_SPREAD_COUNT, repaired, undetected, leastHeld);
  // Where the picture's shadow meets a table of its tone the detector's page side follows the
  // lit part of the picture into the page; the repair must then give the whole picture back.
  EXPECT_GE(recessed, 5);
  EXPECT_GE(repaired, 5);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
