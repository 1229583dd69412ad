/*
 * Checks two corrections of a chart's camera map. straightenChartRows moves the map's rows onto
 * the measured row axes and gives an empty map when the layout does not qualify; repairChartFold
 * blends a folded map with the cropped base until the folds are gone. ChartScene and FoldScene
 * build a plain map with its matching JSON layout, and each test bends one part of them. Helpers
 * pass the JSON on as text, and repaired() gathers the result, the weight and the kind of failure
 * in one record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CameraMapScenes.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/ChartLayout.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

using nlohmann::json;
using scenes::affineMap;
using scenes::cameraMap;
using scenes::jsonDocument;
using tavisk::testing::failure;

// A chart of rows on a 200 x 160 page whose text runs from column 40 to 160; each row's axis
// measured at 9 points across it.
struct ChartScene {
  // The plain map sends each pixel to itself, so a sampled y can be compared directly with a
  // measured row position.
  cv::Mat map = affineMap({200, 160});
  double x0 = 40, x1 = 160, em = 4;
  std::vector<double> centres = {30, 50, 70, 90, 110};
  // Deviation of a row's axis from its centre at column x; the default is a perfectly level row.
  std::function<double(int row, double x)> offset = [](int, double) { return 0.0; };

  json document() const {
    json axes = json::array();
    for (size_t r = 0; r < centres.size(); ++r) {
      json axis = json::array();
      for (int k = 0; k < 9; ++k) {
        // Nine samples at both ends and seven places between: with the default bounds they lie 15
        // columns apart, at 40, 55 and so on up to 160.
        const double x = x0 + (x1 - x0) * k / 8;
        axis.push_back(centres[r] + offset(static_cast<int>(r), x));
      }
      axes.push_back(axis);
    }
    return {{"layout", {{"chart_text_bounds", {x0, x1}}, {"em", em}}}, {"row_axes", axes}};
  }
};

cv::Mat straightened(const cv::Mat& map, const json& document, double strength) {
  return straightenChartRows(map, jsonDocument(document.dump()), strength);
}

TEST(StraightenChartRows, LayoutsThatDoNotQualifyGiveNothing) {
  const ChartScene scene;
  const json valid = scene.document();
  // Each change works on a fresh copy of the valid document, so the cases do not affect one
  // another.
  const auto changed = [&](const std::function<void(json&)>& change) {
    json document = valid;
    change(document);
    return document;
  };
  struct Case {
    const char* name;
    json document;
    bool mapped;
  } cases[] = {
      {"five rows", valid, true},
      {"four rows", changed([](json& d) { d["row_axes"].erase(4); }), false},
      {"a row of one sample", changed([](json& d) { d["row_axes"][2] = {70}; }), false},
      {"a row of another sample count", changed([](json& d) { d["row_axes"][3].push_back(90); }),
       false},
      {"rows out of order", changed([](json& d) { std::swap(d["row_axes"][1], d["row_axes"][2]); }),
       false},
      {"a row on the first map row",
       changed([](json& d) { d["row_axes"][0] = json(std::vector(9, 0)); }), false},
      {"bounds past the last column", changed([](json& d) {
         d["layout"]["chart_text_bounds"] = {40, 200};
       }),
       false},
      {"bounds reversed", changed([](json& d) {
         d["layout"]["chart_text_bounds"] = {160, 40};
       }),
       false},
      {"three bounds", changed([](json& d) {
         d["layout"]["chart_text_bounds"] = {40, 100, 160};
       }),
       false},
      {"no em", changed([](json& d) { d["layout"].erase("em"); }), false},
      {"no row axes", changed([](json& d) { d.erase("row_axes"); }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty result is how a layout that does not qualify is reported; nothing is thrown in
    // these cases.
    EXPECT_EQ(straightened(scene.map, c.document, 1).empty(), !c.mapped);
  }
  // Missing bounds and a text among the samples are errors and throw, unlike the missing em or row
  // axes above, which merely give an empty map.
  EXPECT_EQ(failure([&] {
              straightened(scene.map,
                           changed([](json& d) { d["layout"].erase("chart_text_bounds"); }), 1);
            }),
            "Expected a numeric array");
  EXPECT_EQ(failure([&] {
              straightened(scene.map, changed([](json& d) { d["row_axes"][1][3] = "x"; }), 1);
            }),
            "Expected a numeric value");
}

TEST(StraightenChartRows, StraightRowsOrNoStrengthLeaveTheMap) {
  ChartScene scene;
  // The map is curved in both directions, so sampling it at even slightly shifted positions would
  // change its values. The comparison below is exact, without a tolerance.
  scene.map = cameraMap({200, 160}, [](int x, int y) {
    return cv::Point2f(x + 0.01f * y * y, y + 3 * std::sin(x * 0.05f));
  });
  const cv::Mat straight = straightened(scene.map, scene.document(), 1);
  ASSERT_FALSE(straight.empty());
  EXPECT_EQ(cv::norm(straight, scene.map, cv::NORM_INF), 0);
  // The rows now tilt, by up to 6 pixels at column 160, so it is the strength of 0 alone that
  // keeps the map unchanged.
  scene.offset = [](int, double x) { return 0.05 * (x - 40); };
  const cv::Mat none = straightened(scene.map, scene.document(), 0);
  EXPECT_EQ(cv::norm(none, scene.map, cv::NORM_INF), 0);
}

// Rows that all climb to the right by 1 in 20 about the text's middle column (where the row
// centres are measured): each output row centre samples where its row was measured, fading out
// at the page's edges. A row that bows 4 pixels from its neighbours keeps a quarter of its bow:
// the rest of its correction is its neighbours' median.
TEST(StraightenChartRows, OutputRowsSampleTheirMeasuredAxes) {
  ChartScene scene;
  // The middle is read from the scene at each call, so it follows when x0 changes further down.
  // With the default bounds it is 100, and the tilt runs from -3 at column 40 to +3 at 160.
  const auto tilt = [&](double x) { return 0.05 * (x - (scene.x0 + scene.x1) / 2); };
  // Zero at column 100 and 4 at columns 40 and 160, so the bow leaves the row's centre where it
  // was.
  const auto bow = [](double x) { return 4 * std::pow((x - 100) / 60, 2); };
  scene.offset = [&](int row, double x) { return tilt(x) + (row == 2 ? bow(x) : 0); };
  for (const double strength : {1.0, 0.6}) {
    SCOPED_TRACE(strength);
    const cv::Mat out = straightened(scene.map, scene.document(), strength);
    ASSERT_FALSE(out.empty());
    for (int r = 0; r < 5; ++r) {
      const int y = static_cast<int>(scene.centres[r]);
      // The axes' own sample columns.
      for (const int x : {40, 70, 100, 130, 160}) {
        // For row 2 at column 160 with strength 1 this is 70 + 3 + 0.25 * 4 = 74; with strength
        // 0.6 it is 72.4.
        const double expected = y + strength * (tilt(x) + (r == 2 ? 0.25 * bow(x) : 0));
        EXPECT_NEAR(out.at<cv::Point2f>(y, x).y, expected, 1e-4) << r << " at " << x;
        EXPECT_NEAR(out.at<cv::Point2f>(y, x).x, x, 1e-4);
      }
      // Column 0 and the last column have weight 0.
      EXPECT_EQ(out.at<cv::Point2f>(y, 0), scene.map.at<cv::Point2f>(y, 0));
      EXPECT_EQ(out.at<cv::Point2f>(y, 199), scene.map.at<cv::Point2f>(y, 199));
    }
    // Above the first knot (30 - 5 em) and below the last (110 + 5 em) nothing moves.
    EXPECT_EQ(cv::norm(out.rowRange(0, 11), scene.map.rowRange(0, 11), cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(out.rowRange(130, 160), scene.map.rowRange(130, 160), cv::NORM_INF), 0);
  }
  // Text from column 0: column 1 already takes the full correction.
  scene.x0 = 0;
  const cv::Mat fromEdge = straightened(scene.map, scene.document(), 1);
  EXPECT_EQ(fromEdge.at<cv::Point2f>(30, 0), scene.map.at<cv::Point2f>(30, 0));
  // The text's middle is now column 80, so the tilt at column 1 is 0.05 * (1 - 80) = -3.95 and the
  // row samples at 26.05.
  EXPECT_NEAR(fromEdge.at<cv::Point2f>(30, 1).y, 30 + tilt(1), 1e-4);
}

// A base of 100 x 80 source pixels, the chart cropped to [10, 10, 89, 69] of it, repaired maps
// of 41 x 31.
struct FoldScene {
  cv::Mat base = affineMap({100, 80});
  // The support covers columns 20 to 69 and rows 20 to 59, well inside the crop, so the unblended
  // crop encloses it.
  cv::Mat support = [] {
    cv::Mat s = cv::Mat::zeros(80, 100, CV_8U);
    s(cv::Rect(20, 20, 50, 40)).setTo(255);
    return s;
  }();
  // The crop's corners are inclusive: 40 steps of 79 / 40 lead from 10 to 89, and 30 steps of 59 /
  // 30 from 10 to 69.
  cv::Mat crop = cameraMap(
      {41, 31}, [](int u, int v) { return cv::Point2f(10 + u * 79.0f / 40, 10 + v * 59.0f / 30); });
  static json document(const json& crop) { return {{"layout", {{"chart_crop", crop}}}}; }
};

struct Repair {
  std::string failure;  // "folded", another error's text, or empty
  double smallest = 0;
  // A value no blend can have, so a weight that was never written can be recognised.
  double weight = -1;
  cv::Mat map;
};

Repair repaired(cv::Mat map, const cv::Mat& base, const cv::Mat& support, const json& document) {
  Repair result;
  try {
    result.smallest =
        repairChartFold(map, base, support, jsonDocument(document.dump()), result.weight);
  } catch (const FoldedCameraMap&) {
    // Caught ahead of the general handler below, which would otherwise record the exception's
    // message instead of this short mark.
    result.failure = "folded";
  } catch (const ProcessingStopped&) {
    // Passed on before the general handler, so that a stopped run is not recorded as a failed
    // repair.
    throw;
  } catch (const std::runtime_error& error) {
    result.failure = error.what();
  }
  result.map = map;
  return result;
}

TEST(RepairChartFold, TakesTheStrongestBlendThatUnfolds) {
  const FoldScene scene;
  const json document = FoldScene::document({10, 10, 89, 69});
  // The area of one cell of the crop in source pixels, about 1.975 * 1.967 = 3.88.
  const double cell = 79.0 / 40 * 59.0 / 30;
  // Two neighbours swapped: blends from a half down fold no more.
  cv::Mat turned = scene.crop.clone();
  // With weight w on the swapped map, the step between the two points is 1 - 2w of the crop's. It
  // is 0 at a half, which still counts as folded, and a half at a quarter, hence the weight 0.25
  // and the determinant of half a cell.
  std::swap(turned.at<cv::Point2f>(15, 20), turned.at<cv::Point2f>(15, 21));
  const Repair quarter = repaired(turned, scene.base, scene.support, document);
  ASSERT_EQ(quarter.failure, "");
  EXPECT_EQ(quarter.weight, 0.25);
  EXPECT_NEAR(quarter.smallest, 0.5 * cell, 0.02);  // warpAffine's 1/32-pixel positions
  // The reported determinant must belong to the map that was returned, so that map is measured
  // again.
  EXPECT_NEAR(checkCameraMap(quarter.map), quarter.smallest, 1e-9);
  // Mirrored and stretched: every blend but the crop itself folds.
  const cv::Mat mirrored = cameraMap({41, 31}, [&](int u, int v) {
    const cv::Point2f k = scene.crop.at<cv::Point2f>(v, u);
    // The x step is -4 times the crop's, so a blend of weight w has 1 - 5w of it. That is still
    // -0.25 at a quarter, and the repair ends at weight 0, the crop itself.
    return cv::Point2f(400 - 4 * k.x, k.y);
  });
  const Repair whole = repaired(mirrored, scene.base, scene.support, document);
  ASSERT_EQ(whole.failure, "");
  EXPECT_EQ(whole.weight, 0);
  EXPECT_LE(cv::norm(whole.map, scene.crop, cv::NORM_INF), 1.0 / 32) << "the crop, by warpAffine";
  EXPECT_NEAR(whole.smallest, cell, 0.2);
}

TEST(RepairChartFold, RefusesWhatCannotBeRepaired) {
  const FoldScene scene;
  const cv::Mat mirrored = cameraMap({41, 31}, [](int u, int v) { return cv::Point2f(60 - u, v); });
  cv::Mat folded = affineMap({100, 80});
  // One point is pulled from x = 50 back to 20, which folds the cells around it. As the base is
  // cropped whole, even weight 0 brings the fold back.
  folded.at<cv::Point2f>(40, 50).x = 20;
  cv::Mat outside = scene.support.clone();
  // This corner lies outside the crop, which starts at 10, so even the unblended crop does not
  // enclose the support.
  outside(cv::Rect(0, 0, 5, 5)).setTo(255);
  // A malformed or unusable crop leaves the map reported as folded, while a missing crop throws
  // the error for a numeric array. Column 100 is already too far, since the base ends at 99.
  struct Case {
    const char* name;
    cv::Mat map, base, support;
    json document;
    const char* failure;
  } cases[] = {
      {"three crop values", mirrored, scene.base, scene.support, FoldScene::document({10, 10, 89}),
       "folded"},
      {"crop past the base", mirrored, scene.base, scene.support,
       FoldScene::document({10, 10, 100, 69}), "folded"},
      {"crop of no width", mirrored, scene.base, scene.support,
       FoldScene::document({50, 10, 50, 69}), "folded"},
      {"negative crop", mirrored, scene.base, scene.support, FoldScene::document({-1, 10, 89, 69}),
       "folded"},
      {"no crop", mirrored, scene.base, scene.support, json{{"layout", json::object()}},
       "Expected a numeric array"},
      {"a folded map as its own base, cropped whole", folded, folded, scene.support,
       FoldScene::document({0, 0, 99, 79}), "folded"},
      {"support beyond every blend", mirrored, scene.base, outside,
       FoldScene::document({10, 10, 89, 69}), "folded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Repair repair = repaired(c.map, c.base, c.support, c.document);
    EXPECT_EQ(repair.failure, c.failure);
    EXPECT_EQ(repair.weight, -1) << "the weight is only written on success";
    EXPECT_EQ(cv::norm(repair.map, c.map, cv::NORM_INF), 0) << "nor the map";
  }
}

// A stopped run stops the repair before its first blend.
TEST(RepairChartFold, StopsWithTheRun) {
  const FoldScene scene;
  const cv::Mat mirrored = cameraMap({41, 31}, [](int u, int v) { return cv::Point2f(60 - u, v); });
  // Set before the repair starts. The control is given its address, so the variable has to live
  // until the control is removed.
  const uint8_t cancelled = 1;
  installProcessingControl(&cancelled, 0, nullptr, nullptr);
  std::string message;
  try {
    // repaired() lets ProcessingStopped through, so the message is taken here.
    repaired(mirrored, scene.base, scene.support, FoldScene::document({10, 10, 89, 69}));
  } catch (const ProcessingStopped& stopped) {
    message = stopped.what();
  }
  // Removed before the expectation, so that the cancelled state does not reach the tests that run
  // afterwards.
  removeProcessingControl();
  EXPECT_EQ(message, "Book processing cancelled");
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
