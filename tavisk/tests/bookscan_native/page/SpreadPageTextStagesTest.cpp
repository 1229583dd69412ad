// The text stages of a spread page on photographed Chinese pages (tools/make_book_spreads.py
// --cjk), read with the real recognition model: the page is bent and laid on a desk, and the
// stages run on the page call and state the page driver hands them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CameraMapScenes.h"
#include "ControlSurface.h"
#include "InkRowBow.h"
#include "JsonKeys.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/camera_map/SurfaceControlsMap.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/page/MixedPageTextLadders.h"
#include "bookscan/native/page/SpreadPageTextFields.h"
#include "bookscan/native/page/SpreadPageTextStages.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using report_keys::keysOf;

constexpr int kMargin = 60;  // desk around the paper in the photo
constexpr uint8_t kDesk = 70;

native_observation::TextRecognizer& pageRecognizer() {
  static native_observation::TextRecognizer recognizer(TAVISK_RECOGNIZER_MODEL);
  return recognizer;
}

// The first drawn page of the --cjk spreads, grey.
cv::Mat printedPage() {
  static const cv::Mat page = cv::imread(
      std::string(TAVISK_CJK_SPREAD_DIR) + "/spread_00_page_0.png", cv::IMREAD_GRAYSCALE);
  EXPECT_FALSE(page.empty()) << "build tavisk_cjk_spreads";
  return page;
}

// The page on a dark desk, its rows sagging up to `sag` pixels (a parabola across, times
// sin(pi y / H)) and its columns shifted by `shift` sin(2 pi x / W).
cv::Mat photographPage(const cv::Mat& page, double sag, double shift) {
  const int W = page.cols, H = page.rows;
  cv::Mat bendX(H, W, CV_32F), bendY(H, W, CV_32F);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const double u = static_cast<double>(c) / (W - 1);
      bendX.at<float>(r, c) = static_cast<float>(c - shift * std::sin(2 * CV_PI * u));
      bendY.at<float>(r, c) =
          static_cast<float>(r - sag * 4 * u * (1 - u) * std::sin(CV_PI * r / (H - 1)));
    }
  cv::Mat bent;
  cv::remap(page, bent, bendX, bendY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 255);
  cv::Mat photo(H + 2 * kMargin, W + 2 * kMargin, CV_8UC1, cv::Scalar(kDesk));
  bent.copyTo(photo(cv::Rect(kMargin, kMargin, W, H)));
  cv::Mat colour;
  cv::cvtColor(photo, colour, cv::COLOR_GRAY2BGR);
  return colour;
}

// A camera map of the output size that shows the source rectangle `area` across the output's
// left `share` of columns; what lies right of it is off the photo.
cv::Mat rectangleMap(cv::Size output, const cv::Rect2f& area, double share = 1.0) {
  cv::Mat map(output, CV_32FC2);
  const double columns = share * (output.width - 1);
  for (int y = 0; y < output.height; ++y)
    for (int x = 0; x < output.width; ++x)
      map.at<cv::Vec2f>(y, x) = {
          static_cast<float>(area.x + area.width * x / columns),
          static_cast<float>(area.y + area.height * y / (output.height - 1.0))};
  return map;
}

BookPageSurface rectangleSurface(cv::Size source, const cv::Rect2f& area) {
  const std::array<cv::Point2f, 4> corners = {area.tl(), cv::Point2f(area.x + area.width, area.y),
                                              area.br(), cv::Point2f(area.x, area.y + area.height)};
  BookPageSurface surface;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = corners[i], b = corners[(i + 1) % 4];
    for (int k = 0; k <= 64; ++k) surface.edges[i].push_back(a + (b - a) * (k / 64.0f));
  }
  refreshSurfaceOutline(source, surface);
  return surface;
}

// One page call of a run, every input of the context its own; the photo's paper is `paper`,
// the page's physical edges the rectangle `edges`, its current map `cameraMap`.
class PageCall {
 public:
  PageCall(cv::Mat photo, const cv::Rect& paper, const cv::Rect2f& edges, cv::Size output,
           fs::path folder = {}, bool intermediate = false)
      : image_(std::move(photo)),
        processDirectory_(folder.parent_path()),
        writeIntermediateFiles_(intermediate),
        pageFolder_(std::move(folder)) {
    prepared_.support = cv::Mat::zeros(image_.size(), CV_8U);
    prepared_.support(paper).setTo(255);
    prepared_.outputWidth = output.width;
    prepared_.outputHeight = output.height;
    surface_ = rectangleSurface(image_.size(), edges);
    state = startPageState(prepared_);
  }

  // A mixed page: its physical map is `physicalMap`, the run's pictures `pictureMask` (source
  // size; all 0 for pictures only on the other page).
  void makeMixed(const cv::Mat& physicalMap, cv::Mat pictureMask, bool hasPictures) {
    state.mixedPage = true;
    state.hasPictures = hasPictures;
    state.physicalMap = physicalMap;
    pictureMask_ = std::move(pictureMask);
    picturesTouchPages_ = true;
  }

  // The page as the map check and page sample leave it.
  void sampleThrough(const cv::Mat& map) {
    state.cameraMap = map;
    state.pageSample = samplePageThroughMap(image_, prepared_.support, map);
    state.pageSample.page.release();
  }

  const cv::Mat& support() const { return prepared_.support; }

  SpreadPageCall call() {
    return {context_, 1, prepared_, surface_, pageRecognizer(), report_, timer, pageFolder_};
  }

  // The report closed and parsed as strict JSON.
  Json closedReport() {
    std::ostringstream strict;
    filterJsonText(strict, closePageReport(report_));
    return Json::parse(strict.str());
  }

  std::vector<std::string> laps() const {
    std::vector<std::string> names;
    for (const auto& lap : timer.laps) names.emplace_back(lap.first);
    return names;
  }

  SpreadPageState state;
  StageTimer timer;

 private:
  cv::Mat image_;
  fs::path processDirectory_;
  bool writeIntermediateFiles_;
  fs::path pageFolder_;
  PreparedPage prepared_;
  BookPageSurface surface_;
  cv::FileStorage report_ = openPageDocument("page.json");

  std::array<std::shared_ptr<native_observation::TextRecognitionModel>, 2> recognitionModels_;
  SpreadResult result_;
  std::vector<PreparedPage> preparedPages_;
  cv::Mat pictureMask_;
  bool picturesTouchPages_ = false;
  fs::path modelDirectory_;
  std::shared_future<void> fingerDone_, stampsDone_;
  bool fingerRan_ = false;
  cv::Mat stampMask_;
  std::string fingerModel_;
  std::promise<void> fingerPromise_;
  FingerStageContext fingerStage_{fingerDone_, fingerRan_,   stampsDone_,
                                  image_,      pictureMask_, stampMask_,
                                  result_,     fingerModel_, fingerPromise_};
  const FinalSamplingSource* externalFingerSource_ = nullptr;
  cv::Mat creaseMask_;
  StampSupport stampSupport_;
  const qd_bookscan_picture_options* pictureOptions_ = nullptr;
  cv::Mat stampLabels_;
  int binaryScale_ = 0;
  std::array<bool, 2> pageSucceeded_{};
  std::array<double, 2> inferenceSeconds_{};
  std::array<std::string, 2> pageReports_;
  SpreadPageContext context_{recognitionModels_,
                             processDirectory_,
                             result_,
                             preparedPages_,
                             pictureMask_,
                             picturesTouchPages_,
                             image_,
                             modelDirectory_,
                             writeIntermediateFiles_,
                             fingerStage_,
                             fingerDone_,
                             externalFingerSource_,
                             creaseMask_,
                             stampsDone_,
                             stampSupport_,
                             pictureOptions_,
                             stampLabels_,
                             binaryScale_,
                             pageSucceeded_,
                             inferenceSeconds_,
                             pageReports_};
};

cv::Rect paperOf(const cv::Mat& page) { return {kMargin, kMargin, page.cols, page.rows}; }
cv::Rect2f edgesOf(const cv::Mat& page) {
  return {float(kMargin), float(kMargin), float(page.cols - 1), float(page.rows - 1)};
}

// The map with its last rows turned upside down, below the text.
cv::Mat foldedInItsBottomMargin(cv::Mat map) {
  cv::Mat margin = map.rowRange(map.rows - 12, map.rows);
  cv::flip(margin.clone(), margin, 0);
  return map;
}

// The output frame the text-row surface lays its rows in.
cv::Size surfaceFrame(const cv::FileStorage& surface) {
  return {static_cast<int>(surface["width"]), static_cast<int>(surface["height"])};
}

bool reportHas(const Json& report, const char* key) { return report.contains(key); }

// A camera map that squeezes the page into the output's left third: its rows are too short to
// carry a surface, the physical page's are not.
TEST(TextGeometryStage, AnEvidenceFailureIsSolvedAgainOnThePhysicalPage) {
  const cv::Mat page = printedPage();
  PageCall run(photographPage(page, 10, 0), paperOf(page), edgesOf(page), page.size());
  run.sampleThrough(rectangleMap(page.size(), edgesOf(page), 0.3));
  SpreadPageCall call = run.call();
  runTextGeometryStage(call, run.state);
  const Json report = run.closedReport();

  EXPECT_EQ(report.value("v3_physical_retry", ""), "No reliable text column extent");
  const std::vector<std::string> laps = run.laps();
  EXPECT_EQ(laps,
            (std::vector<std::string>{"v3_physical_retry_sample", "v3_retry_text_observations",
                                      "v3_retry_solve_surface"}));
  EXPECT_EQ(run.state.finalMap.size(), surfaceFrame(run.state.surface));
  EXPECT_GT(run.state.minimumJacobian, 0);
  EXPECT_TRUE(run.state.cameraMap.empty());
  EXPECT_FALSE(reportHas(report, "geometry_mode"));
}

// The physical edges enclose only the middle of the paper: solving on them would crop the rest.
TEST(TextGeometryStage, APhysicalRetryThatWouldCropThePaperFailsThePage) {
  const cv::Mat page = printedPage();
  const cv::Rect2f inner(kMargin + 0.15f * page.cols, kMargin + 0.15f * page.rows, 0.7f * page.cols,
                         0.7f * page.rows);
  PageCall run(photographPage(page, 10, 0), paperOf(page), inner, page.size());
  run.sampleThrough(rectangleMap(page.size(), edgesOf(page), 0.3));
  SpreadPageCall call = run.call();
  EXPECT_EQ(tavisk::testing::failure([&] { runTextGeometryStage(call, run.state); }),
            "Physical retry would crop source paper");
  const Json report = run.closedReport();
  EXPECT_TRUE(reportHas(report, "v3_physical_retry"));
  EXPECT_TRUE(run.laps().empty());
}

// The text itself stands in a narrow column: the physical page shows it no better.
TEST(TextGeometryStage, ASecondEvidenceFailureFailsThePage) {
  const cv::Mat page = printedPage();
  cv::Mat narrow(page.size(), CV_8UC1, cv::Scalar(255));
  cv::resize(page, narrow(cv::Rect(0, 0, page.cols * 3 / 10, page.rows)),
             {page.cols * 3 / 10, page.rows}, 0, 0, cv::INTER_AREA);
  PageCall run(photographPage(narrow, 10, 0), paperOf(page), edgesOf(page), page.size());
  run.sampleThrough(rectangleMap(page.size(), edgesOf(page)));
  SpreadPageCall call = run.call();
  EXPECT_THROW(runTextGeometryStage(call, run.state), SurfaceEvidenceError);
  const Json report = run.closedReport();
  EXPECT_TRUE(reportHas(report, "v3_physical_retry"));
  EXPECT_EQ(run.laps(), std::vector<std::string>{"v3_physical_retry_sample"});
}

// Only a few rows printed: a plain observation failure, which no other map would mend.
TEST(TextGeometryStage, TooFewRowsFailThePageWithoutARetry) {
  const cv::Mat page = printedPage();
  cv::Mat few = page.clone();
  few.rowRange(page.rows / 5, page.rows).setTo(255);
  PageCall run(photographPage(few, 10, 0), paperOf(page), edgesOf(page), page.size());
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  run.sampleThrough(map);
  SpreadPageCall call = run.call();
  EXPECT_EQ(tavisk::testing::failure([&] { runTextGeometryStage(call, run.state); }),
            "Fewer than five reliable text rows");
  const Json report = run.closedReport();
  EXPECT_FALSE(reportHas(report, "v3_physical_retry"));
  EXPECT_TRUE(run.laps().empty());
  EXPECT_EQ(run.state.cameraMap.data, map.data) << "still the page's own map";
}

class TextStagesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ =
        fs::temp_directory_path() /
        ("spread-text-stages-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(run_);
    fs::create_directories(run_ / "page-1");
  }
  void TearDown() override { fs::remove_all(run_); }
  fs::path run_;
};

Json readJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// The bent page through the map of its paper: the text fields and the text-row surface, with
// every stage document and intermediate file in the page folder.
TEST_F(TextStagesFolder, ATextPageTakesItsTextRowSurface) {
  const cv::Mat page = printedPage();
  const fs::path folder = run_ / "page-1";
  const cv::Mat photo = photographPage(page, 24, 30);
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  PageCall run(photo, paperOf(page), edgesOf(page), page.size(), folder, true);
  run.sampleThrough(map);
  SpreadPageCall call = run.call();
  runGlyphGridStage(call, run.state);
  runTextGeometryStage(call, run.state);
  const Json report = run.closedReport();

  EXPECT_EQ(keysOf(report),
            (std::vector<std::string>{"v5_seconds", "v5_x_applied", "v5_y_applied"}));
  const Json fields = readJson(folder / "fields.json");
  EXPECT_EQ(report["v5_x_applied"], fields["x"]["applied"]);
  EXPECT_EQ(report["v5_y_applied"], fields["y"]["applied"]);
  EXPECT_EQ(report["v5_x_applied"], 1) << "the columns are shifted";
  EXPECT_EQ(report["v5_y_applied"], 1) << "the rows sag";
  EXPECT_EQ(run.laps(),
            (std::vector<std::string>{"v5_text_observations", "v5_solve_fields", "v5_ink_guard",
                                      "v5_compose_and_audit", "v5_sample", "v3_text_observations",
                                      "v3_solve_surface"}));
  for (const char* name :
       {"field-input.json", "fields.json", "guard-input.json", "guard.json", "composition.json",
        "v5-map.f32", "v5/page.png", "v5/gray.png", "v5/coverage.png", "v5/reading-native.png",
        "observations.json", "surface-input.json", "surface.json"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  const Json composition = readJson(folder / "composition.json");
  EXPECT_EQ(composition["x"], fields["x"]["coefficients"]);
  EXPECT_EQ(composition["y"], fields["y"]["coefficients"]);
  EXPECT_FALSE(composition["gain_knots"].empty());

  EXPECT_EQ(run.state.finalMap.size(), surfaceFrame(run.state.surface));
  EXPECT_GT(run.state.minimumJacobian, 0);
  EXPECT_TRUE(run.state.surface.isOpened());
  EXPECT_EQ(static_cast<int>(run.state.surface["layout"]["text_rows"]),
            readJson(folder / "surface.json")["layout"]["text_rows"].get<int>());
  EXPECT_GT(cv::countNonZero(run.state.sourceMask), 0);
  EXPECT_TRUE(run.state.cameraMap.empty());
  EXPECT_TRUE(run.state.pageSample.gray.empty() && run.state.pageSample.coverage.empty());

  // The rows as the page's first map shows them and as the final map does.
  const testing::InkRows before =
      testing::inkRowBow(samplePageThroughMap(photo, run.support(), map).gray);
  const testing::InkRows after = testing::inkRowBow(
      samplePageThroughMap(photo, run.state.sourceMask, run.state.finalMap).gray);
  std::cout << "row bow " << before.medianBow << " -> " << after.medianBow << " line heights ("
            << before.rows << " -> " << after.rows << " rows)\n";
  EXPECT_GE(after.rows, before.rows - 2);
  EXPECT_LE(after.medianBow, 0.5 * before.medianBow);
  EXPECT_LE(after.medianBow, 0.15);
}

// Which fields a page keeps follows from how it is bent; each kept field's steps leave their laps
// and documents, and only the vertical field has its ink guarded.
TEST_F(TextStagesFolder, TheFieldsAppliedDecideTheGuardAndTheComposition) {
  struct Case {
    const char* name;
    double sag, shift;
    int x, y;
  } cases[] = {
      {"flat", 0, 0, 0, 0},
      {"rows sag", 12, 0, 0, 1},
      {"columns shifted", 0, 30, 1, 0},
  };
  const cv::Mat page = printedPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = run_ / c.name;
    fs::create_directories(folder);
    PageCall run(photographPage(page, c.sag, c.shift), paperOf(page), edgesOf(page), page.size(),
                 folder, true);
    const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
    run.sampleThrough(map);
    SpreadPageCall call = run.call();
    runGlyphGridStage(call, run.state);
    const Json report = run.closedReport();
    EXPECT_EQ(report["v5_x_applied"], c.x);
    EXPECT_EQ(report["v5_y_applied"], c.y);

    std::vector<std::string> laps = {"v5_text_observations", "v5_solve_fields"};
    if (c.x || c.y) laps.insert(laps.end(), {"v5_ink_guard", "v5_compose_and_audit"});
    laps.push_back("v5_sample");
    EXPECT_EQ(run.laps(), laps);
    EXPECT_EQ(fs::exists(folder / "guard-input.json"), c.y == 1);
    EXPECT_EQ(fs::exists(folder / "guard.json"), c.y == 1);
    EXPECT_EQ(fs::exists(folder / "composition.json"), c.x || c.y);
    EXPECT_EQ(fs::exists(folder / "v5-map.f32"), c.x || c.y);
    EXPECT_EQ(run.state.cameraMap.data == map.data, !c.x && !c.y);
    if (!c.x && !c.y) continue;
    const Json composition = readJson(folder / "composition.json");
    EXPECT_EQ(composition["x"].empty(), c.x == 0);
    EXPECT_EQ(composition["y"].empty(), c.y == 0);
    EXPECT_EQ(composition["gain_knots"].empty(), c.y == 0);
    EXPECT_EQ(composition["gain_values"].empty(), c.y == 0);
  }
}

// The page's map turns over in its bottom margin: the fields carry the fold along, and a text
// page has no weaker map to fall back on.
TEST(GlyphGridStage, ATextPageWhoseFieldMapFoldsFails) {
  const cv::Mat page = printedPage();
  PageCall run(photographPage(page, 12, 30), paperOf(page), edgesOf(page), page.size());
  const cv::Mat map = foldedInItsBottomMargin(rectangleMap(page.size(), edgesOf(page)));
  run.sampleThrough(map);
  SpreadPageCall call = run.call();
  EXPECT_THROW(runGlyphGridStage(call, run.state), FoldedCameraMap);
  const Json report = run.closedReport();
  EXPECT_FALSE(reportHas(report, "v5_full_page_rejected"));
  EXPECT_EQ(run.laps(),
            (std::vector<std::string>{"v5_text_observations", "v5_solve_fields", "v5_ink_guard"}));
}

// A mixed page keeps its protected camera map as its final map and names how it got it; it
// solves no text-row surface.
TEST(TextGeometryStage, AMixedPageKeepsItsCameraMap) {
  struct Case {
    bool hasPictures, uvdocApplied;
    const char* mode;
  } cases[] = {
      {false, false, "gcs-physical-page"},
      {true, false, "gcs-picture-boundary-v2"},
      {true, true, "uvdoc-picture-candidate-v1"},
  };
  const cv::Mat page = printedPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PageCall run(photographPage(page, 0, 0), paperOf(page), edgesOf(page), page.size());
    const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
    run.sampleThrough(map);
    run.state.mixedPage = true;
    run.state.hasPictures = c.hasPictures;
    run.state.uvdocApplied = c.uvdocApplied;
    run.state.sourceMask = cv::Mat();
    SpreadPageCall call = run.call();
    runTextGeometryStage(call, run.state);
    const Json report = run.closedReport();

    EXPECT_EQ(keysOf(report), std::vector<std::string>{"geometry_mode"});
    EXPECT_EQ(report["geometry_mode"], c.mode);
    EXPECT_EQ(run.state.finalMap.data, map.data);
    EXPECT_NEAR(run.state.minimumJacobian, checkCameraMap(map), 1e-12);
    EXPECT_EQ(cv::countNonZero(run.state.sourceMask), page.cols * page.rows) << "the paper";
    EXPECT_FALSE(run.state.surface.isOpened());
    EXPECT_TRUE(run.laps().empty());
  }
}

TEST(TextGeometryStage, AMixedPageWhoseMapFoldsFails) {
  const cv::Mat page = printedPage();
  PageCall run(photographPage(page, 0, 0), paperOf(page), edgesOf(page), page.size());
  const cv::Mat map = foldedInItsBottomMargin(rectangleMap(page.size(), edgesOf(page)));
  run.sampleThrough(map);
  run.state.mixedPage = true;
  SpreadPageCall call = run.call();
  EXPECT_THROW(runTextGeometryStage(call, run.state), FoldedCameraMap);
  EXPECT_FALSE(reportHas(run.closedReport(), "v3_fold_repair_weight"));
}

// The solved outline of the paper as the surface document carries it: 964 points around the
// rectangle.
nlohmann::json outlineAround(const cv::Rect& area) {
  nlohmann::json outline = nlohmann::json::array();
  const cv::Point2d corners[4] = {area.tl(),
                                  {double(area.br().x), double(area.y)},
                                  area.br(),
                                  {double(area.x), double(area.br().y)}};
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < 241; ++k) {
      const cv::Point2d p = corners[side] + (corners[(side + 1) % 4] - corners[side]) * (k / 241.0);
      outline.push_back({p.x, p.y});
    }
  return outline;
}

// A text page of plain paper whose camera map is the photo itself, with a surface of 61 x 41
// that shows the paper's top left as it is, its rows running faster and faster downwards
// (y = row + bow row^3): from a bow of -1/2400 they turn back over the bottom rows. The chart
// crop is that corner of the camera map, so a blend towards it slows the rows down again.
TEST(TextGeometryStage, ATextPageWhoseSurfaceMapFoldsIsBlendedTowardsItsCameraMap) {
  const struct Case {
    const char* name;
    double bow;
    cv::Rect outline;  // the solved paper
    double weight;     // the report's "v3_fold_repair_weight", -1 for none
    bool fails;        // FoldedCameraMap fails the page
  } cases[] = {
      {"rows that do not fold", 0, {5, 5, 50, 25}, -1, false},
      // The blend at 0.25 leaves the bottom cell half its height, at 0.5 almost none.
      {"rows that fold at the bottom", -1.0 / 2400, {5, 5, 50, 25}, 0.25, false},
      {"paper beyond every blend", -1.0 / 2400, {5, 5, 50, 55}, -1, true},
  };
  const cv::Size photoSize(90, 70);
  const cv::Mat photo(photoSize, CV_8UC3, cv::Scalar::all(235));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageCall run(photo, {{0, 0}, photoSize}, {0, 0, 89, 69}, photoSize);
    run.state.cameraMap = rectangleMap(photoSize, {0, 0, 89, 69});
    scenes::ControlSurface controls;
    controls.width = 61;
    controls.height = 41;
    controls.left = 0;
    controls.span = 60;
    controls.rows = {0, 40};
    controls.bow = c.bow;
    nlohmann::json document = controls.document();
    document["layout"] = {{"chart_crop", {0, 0, 60, 40}}};
    document["source_outline"] = outlineAround(c.outline);
    run.state.surface = scenes::jsonDocument(document.dump());
    const cv::Mat surfaceMap = surfaceControlsMap(run.state.surface);
    SpreadPageCall call = run.call();
    if (c.fails) {
      EXPECT_THROW(mapTextPageSurface(call, run.state), FoldedCameraMap);
      EXPECT_FALSE(reportHas(run.closedReport(), "v3_fold_repair_weight"));
      continue;
    }
    mapTextPageSurface(call, run.state);
    const Json report = run.closedReport();
    EXPECT_EQ(cv::countNonZero(run.state.sourceMask),
              (c.outline.width + 1) * (c.outline.height + 1))
        << "the paper within the solved outline";
    ASSERT_EQ(run.state.finalMap.size(), cv::Size(61, 41));
    EXPECT_NEAR(run.state.minimumJacobian, checkCameraMap(run.state.finalMap), 1e-12);
    if (c.weight < 0) {
      EXPECT_FALSE(reportHas(report, "v3_fold_repair_weight"));
      EXPECT_EQ(cv::norm(run.state.finalMap, surfaceMap, cv::NORM_INF), 0);
      continue;
    }
    EXPECT_EQ(keysOf(report), std::vector<std::string>{"v3_fold_repair_weight"});
    EXPECT_EQ(report["v3_fold_repair_weight"], c.weight);
    EXPECT_NEAR(run.state.minimumJacobian, 1 - 0.25 * 4681 / 2400, 0.01);
    cv::Mat blend;
    cv::addWeighted(surfaceMap, 0.25, run.state.cameraMap.colRange(0, 61).rowRange(0, 41), 0.75, 0,
                    blend);
    EXPECT_LE(cv::norm(run.state.finalMap, blend, cv::NORM_INF), 1.0 / 32)
        << "the camera map's corner, by warpAffine";
  }
}

// A picture on the paper beside the text: a mask of the photo's size.
cv::Mat pictureBeside(const cv::Mat& photo, const cv::Mat& page) {
  cv::Mat pictures = cv::Mat::zeros(photo.size(), CV_8U);
  pictures(cv::Rect(kMargin + page.cols / 2, kMargin + page.rows - 160, 200, 120)).setTo(255);
  return pictures;
}

std::vector<std::string> keysWithout(const Json& report, const char* prefix) {
  std::vector<std::string> kept;
  for (const std::string& key : keysOf(report))
    if (key.rfind(prefix, 0) != 0) kept.push_back(key);
  return kept;
}

// The paper reaches 40 pixels beyond what the page's maps show: every proposal would crop it, so
// the fields the page measured are not applied, nor are its straightened rows.
TEST(GlyphGridStage, AMixedPageKeepsNoProposalThatCropsItsPaper) {
  const cv::Mat page = printedPage();
  const cv::Mat photo = photographPage(page, 12, 30);
  cv::Rect paper = paperOf(page);
  paper.width += 40;
  PageCall run(photo, paper, edgesOf(page), page.size());
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  run.sampleThrough(map);
  run.makeMixed(map, pictureBeside(photo, page), true);
  SpreadPageCall call = run.call();
  runGlyphGridStage(call, run.state);
  const Json report = run.closedReport();

  EXPECT_EQ(report["v5_x_applied"], 0);
  EXPECT_EQ(report["v5_y_applied"], 0);
  const std::vector<std::string> laps = run.laps();
  EXPECT_EQ(laps, (std::vector<std::string>{"v5_text_observations", "v5_solve_fields",
                                            "v5_ink_guard", "v5_compose_and_audit", "v5_sample"}))
      << "the fields were measured and composed";
  EXPECT_EQ(run.state.cameraMap.data, map.data);
  EXPECT_GT(run.state.observedRows, 20);
  EXPECT_FALSE(reportHas(report, "v5_full_page_rejected"));
  EXPECT_FALSE(reportHas(report, "full_page_text_surface_attempts")) << "the page has pictures";
  ASSERT_TRUE(reportHas(report, "mixed_line_attempts")) << "its rows sag";
  EXPECT_EQ(report["mixed_line_attempts"].size(), 5u);
  for (const Json& attempt : report["mixed_line_attempts"]) {
    EXPECT_EQ(attempt["shape_accepted"], 0);
    EXPECT_EQ(attempt["reason"], "source paper or picture cropped");
  }
  EXPECT_EQ(report["mixed_line_strength"], 0.0);
}

// Pictures only on the other page: the full-page text surface straightens the sagging rows, and
// the row straightening then works from the glyphs.
TEST(GlyphGridStage, AMixedPageWithoutPicturesTakesTheFullPageTextSurface) {
  const cv::Mat page = printedPage();
  const cv::Mat photo = photographPage(page, 12, 0);
  PageCall run(photo, paperOf(page), edgesOf(page), page.size());
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  run.sampleThrough(map);
  run.makeMixed(map, cv::Mat::zeros(photo.size(), CV_8U), false);
  SpreadPageCall call = run.call();
  runGlyphGridStage(call, run.state);
  const Json report = run.closedReport();

  ASSERT_TRUE(reportHas(report, "full_page_text_surface_attempts"))
      << report.value("full_page_text_surface_rejected", "");
  const Json& attempts = report["full_page_text_surface_attempts"];
  ASSERT_FALSE(attempts.empty());
  const double strength = report["full_page_text_surface_strength"];
  EXPECT_EQ(attempts.back()["strength"], strength);
  EXPECT_EQ(attempts.back()["reason"], "complete pictures and bounded page scale");
  EXPECT_TRUE(run.state.fullPageApplied);
  EXPECT_EQ(report["v5_y_applied"], 1);
  EXPECT_NE(run.state.cameraMap.data, map.data);
  EXPECT_EQ(keysWithout(report, "mixed_line_"),
            (std::vector<std::string>{"full_page_text_surface_attempts",
                                      "full_page_text_surface_strength", "v5_seconds",
                                      "v5_x_applied", "v5_y_applied"}));
  const std::vector<std::string> laps = run.laps();
  ASSERT_GE(laps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(laps.end() - 3, laps.end()),
            (std::vector<std::string>{"v3_text_observations", "v3_solve_surface", "v5_sample"}));
}

// A chart of `rows` straight text rows every 60 output rows from row 100, between columns 80
// and `right`, as the full-page text surface lays them out.
nlohmann::json straightChart(int rows, double right) {
  nlohmann::json axes = nlohmann::json::array();
  for (int r = 0; r < rows; ++r) axes.push_back(std::vector<double>(9, 100.0 + 60 * r));
  return {{"layout", {{"text_rows", rows}, {"em", 24.0}, {"chart_text_bounds", {80.0, right}}}},
          {"row_axes", axes}};
}

// The full-page text surface's ladder on a mixed page without pictures: a surface whose rows
// give no candidate leaves the attempts list empty and the map as it was; one that gives a
// candidate is tried from the strongest weight.
TEST(GlyphGridStage, AFullPageSurfaceWithoutACandidateLeavesTheMap) {
  const cv::Mat page = printedPage();
  const cv::Mat photo = photographPage(page, 0, 0);
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  const struct {
    const char* name;
    nlohmann::json surface;
    size_t attempts;
  } cases[] = {
      {"text beyond the map's columns", straightChart(12, page.cols + 40.0), 0},
      {"four rows", straightChart(4, page.cols - 80.0), 0},
      {"twelve rows", straightChart(12, page.cols - 80.0), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageCall run(photo, paperOf(page), edgesOf(page), page.size());
    run.sampleThrough(map);
    run.makeMixed(map, cv::Mat::zeros(photo.size(), CV_8U), false);
    run.state.observedRows = 3;
    SpreadPageCall call = run.call();
    keepFullPageTextRows(call, run.state, scenes::jsonDocument(c.surface.dump()));
    const Json report = run.closedReport();

    EXPECT_EQ(keysOf(report), (std::vector<std::string>{"full_page_text_surface_attempts",
                                                        "full_page_text_surface_strength"}));
    EXPECT_EQ(report["full_page_text_surface_attempts"].size(), c.attempts);
    const bool kept = c.attempts > 0;
    EXPECT_EQ(report["full_page_text_surface_strength"], kept ? 1.0 : 0.0);
    EXPECT_EQ(run.state.fullPageApplied, kept);
    EXPECT_EQ(run.state.yApplied, kept);
    EXPECT_EQ(run.state.observedRows, kept ? 12 : 3);
    EXPECT_EQ(run.state.cameraMap.data == map.data, !kept);
  }
}

// A page with no text: the fields find nothing to apply, the full-page text surface step
// reports why it gave nothing and the page goes on with its map.
TEST(GlyphGridStage, ABlankMixedPageGoesOnWithItsMap) {
  const cv::Mat blank(printedPage().size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat photo = photographPage(blank, 0, 0);
  const cv::Mat map = rectangleMap(blank.size(), edgesOf(blank));
  PageCall run(photo, paperOf(blank), edgesOf(blank), blank.size());
  run.sampleThrough(map);
  run.makeMixed(map, cv::Mat::zeros(photo.size(), CV_8U), false);
  SpreadPageCall call = run.call();
  runGlyphGridStage(call, run.state);
  const Json report = run.closedReport();
  EXPECT_EQ(keysOf(report),
            (std::vector<std::string>{"full_page_text_surface_rejected", "v5_seconds",
                                      "v5_x_applied", "v5_y_applied"}));
  EXPECT_EQ(report["full_page_text_surface_rejected"], "Too little reliable text for row geometry");
  EXPECT_EQ(report["v5_x_applied"], 0);
  EXPECT_EQ(report["v5_y_applied"], 0);
  EXPECT_EQ(run.state.cameraMap.data, map.data);
}

// The page folder went away during the run: a mixed page reports each text step's failure and
// goes on with its map, a text page fails.
TEST_F(TextStagesFolder, AStageDocumentThatCannotBeWrittenFailsOnlyATextPage) {
  const cv::Mat page = printedPage();
  const cv::Mat photo = photographPage(page, 0, 0);
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  const fs::path gone = run_ / "page-1";
  fs::remove_all(gone);
  {
    PageCall run(photo, paperOf(page), edgesOf(page), page.size(), gone);
    run.sampleThrough(map);
    run.makeMixed(map, cv::Mat::zeros(photo.size(), CV_8U), false);
    SpreadPageCall call = run.call();
    runGlyphGridStage(call, run.state);
    const Json report = run.closedReport();
    EXPECT_EQ(keysWithout(report, "mixed_line_"),
              (std::vector<std::string>{"v5_full_page_rejected", "full_page_text_surface_rejected",
                                        "v5_seconds", "v5_x_applied", "v5_y_applied"}));
    EXPECT_EQ(report["v5_full_page_rejected"], "Cannot write book controls");
    EXPECT_EQ(report["full_page_text_surface_rejected"], "Cannot write experiment JSON");
    EXPECT_EQ(report["v5_x_applied"], 0);
    EXPECT_EQ(report["v5_y_applied"], report.value("mixed_line_strength", 0.0) > 0 ? 1 : 0)
        << "only the row straightening may straighten it";
    EXPECT_FALSE(fs::exists(gone));
  }
  PageCall run(photo, paperOf(page), edgesOf(page), page.size(), gone);
  run.sampleThrough(map);
  SpreadPageCall call = run.call();
  EXPECT_EQ(tavisk::testing::failure([&] { runGlyphGridStage(call, run.state); }),
            "Cannot write book controls");
  EXPECT_FALSE(reportHas(run.closedReport(), "v5_full_page_rejected"));
}

// The run's time limit passes while the text fields read the page's rows: the page stops, the
// stop is not taken for a failed text step.
TEST(GlyphGridStage, AStopInsideAContainedStepEndsThePage) {
  const cv::Mat page = printedPage();
  const cv::Mat photo = photographPage(page, 12, 30);
  const cv::Mat map = rectangleMap(page.size(), edgesOf(page));
  PageCall run(photo, paperOf(page), edgesOf(page), page.size());
  run.sampleThrough(map);
  run.makeMixed(map, cv::Mat::zeros(photo.size(), CV_8U), false);
  SpreadPageCall call = run.call();
  struct TimeLimit {
    TimeLimit() { installProcessingControl(nullptr, 300, nullptr, nullptr); }
    ~TimeLimit() { removeProcessingControl(); }
  };
  try {
    const TimeLimit limit;
    runGlyphGridStage(call, run.state);
    ADD_FAILURE() << "the page went on past its time limit";
  } catch (const ProcessingStopped& stop) {
    EXPECT_STREQ(stop.what(), kTimeLimitMessage);
  }
  const Json report = run.closedReport();
  EXPECT_FALSE(reportHas(report, "v5_full_page_rejected"));
  EXPECT_FALSE(reportHas(report, "full_page_text_surface_rejected"));
}

// A ladder that fails part-way, as a stop or a failing step does: the attempts written stay in
// the list, and the page's closing keys stay keys of the report.
TEST(TextStageReport, ALadderThatFailsClosesItsAttemptsFirst) {
  cv::FileStorage report = openPageDocument("page.json");
  MixedPageMapAudit audit;
  audit.reason = "folded mixed-page map";
  audit.minScale = std::numeric_limits<double>::infinity();
  EXPECT_THROW(writeReportList(report, "mixed_line_attempts",
                               [&] {
                                 writeLadderAttempt(report, 1.0, audit, true);
                                 throw ProcessingStopped(kCancelledMessage);
                               }),
               ProcessingStopped);
  writePageFailure(report, kCancelledMessage);
  std::ostringstream strict;
  filterJsonText(strict, closePageReport(report));
  const Json page = Json::parse(strict.str());

  EXPECT_EQ(keysOf(page), (std::vector<std::string>{"mixed_line_attempts", "success", "message"}));
  ASSERT_EQ(page["mixed_line_attempts"].size(), 1u);
  const Json& attempt = page["mixed_line_attempts"][0];
  EXPECT_EQ(keysOf(attempt), (std::vector<std::string>{"strength", "shape_accepted", "reason",
                                                       "min_scale", "max_scale"}));
  EXPECT_EQ(attempt["min_scale"], -1.0) << "not finite";
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
