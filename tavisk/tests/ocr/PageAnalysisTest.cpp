// The page analysis and orientation detection over a scripted in-process engine.

#include <gtest/gtest.h>

#include "DrawnTables.h"
#include "LogCapture.h"
#include "ScriptedEngine.h"
#include "TestImages.h"
#include "ocr/OCREngineFactory.h"
#include "tavisk/tavisk_ocr.h"

namespace {

using tavisk::testing::EngineScript;
using tavisk::testing::imageOf;

// A page handed out by the C interface goes back through tavisk_free_ocr_page, so the unique_ptr
// needs this deleter in place of plain delete.
struct PageRelease {
  void operator()(tavisk_ocr_page* page) const { tavisk_free_ocr_page(page); }
};
using PagePtr = std::unique_ptr<tavisk_ocr_page, PageRelease>;

class PageAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine keeps a reference to the fixture's script, so a test can change the script after
    // SetUp and the next call sees it. TearDown releases the engine while the script is still
    // alive.
    tavisk::replaceOCREngine(std::make_unique<tavisk::testing::ScriptedEngine>(script));
    tavisk_create_default_ocr_analysis_options(&options);
    // The defaults leave the language null, which the analysis refuses with -1, so a usable
    // language has to be set before any test calls analyse.
    options.language = "English";
  }
  void TearDown() override { tavisk::releaseOCREngine(); }

  // Runs one analysis with the fixture's options, checks the status and takes ownership of the
  // page. On a failing status the result is expected to be empty, so callers that need a page
  // assert on it before reading it.
  PagePtr analyse(const tavisk_image* image, int expected = 0) {
    tavisk_ocr_page* page = nullptr;
    EXPECT_EQ(tavisk_ocr_analyze_image(image, &options, &page), expected);
    return PagePtr(page);
  }

  EngineScript script;
  tavisk_ocr_analysis_options options{};
};

TEST_F(PageAnalysisTest, DefaultsAndRefusedOptions) {
  tavisk_ocr_analysis_options defaults;
  tavisk_create_default_ocr_analysis_options(&defaults);
  // The size written into the struct and the compiler's sizeof below must both be 24. Adding or
  // reordering fields so that the size changes breaks one of the two checks.
  EXPECT_EQ(defaults.struct_size, 24u);
  EXPECT_EQ(defaults.version, 1u);
  EXPECT_EQ(defaults.language, nullptr);
  EXPECT_EQ(defaults.detect_table, 0u);
  EXPECT_EQ(defaults.detect_orientation, 0u);
  EXPECT_EQ(sizeof(tavisk_ocr_analysis_options), 24u);

  auto image = imageOf(cv::Mat(100, 120, CV_8UC3, cv::Scalar::all(255)));
  // Each attempt starts from a copy of the valid options and changes one field, so a refusal can
  // only come from that field. The output pointer must also still be null after the -1.
  const auto refuse = [&](auto change) {
    tavisk_ocr_analysis_options changed = options;
    change(changed);
    tavisk_ocr_page* page = nullptr;
    return tavisk_ocr_analyze_image(image.get(), &changed, &page) == -1 && page == nullptr;
  };
  EXPECT_TRUE(refuse([](auto& o) { o.struct_size = 20; }));
  EXPECT_TRUE(refuse([](auto& o) { o.version = 2; }));
  EXPECT_TRUE(refuse([](auto& o) { o.language = ""; }));
  EXPECT_TRUE(refuse([](auto& o) { o.language = nullptr; }));
  EXPECT_TRUE(refuse([](auto& o) { o.detect_table = 2; }));
  EXPECT_TRUE(refuse([](auto& o) { o.detect_orientation = 3; }));
  auto bitonal = tavisk::testing::ImagePtr(tavisk::createBitonalImage(64, 64));
  tavisk_ocr_page* page = nullptr;
  EXPECT_EQ(tavisk_ocr_analyze_image(bitonal.get(), &options, &page), -1);
  EXPECT_EQ(tavisk_ocr_analyze_image(image.get(), &options, nullptr), -1);
  // The scripted engine records the image size at the start of analyzeWords, so a width still at
  // its default of 0 shows that the refusals came before any engine call.
  EXPECT_FALSE(script.analysedSize.width);  // no engine was asked
}

TEST_F(PageAnalysisTest, WordsAndTimingsReachThePageAndItsJson) {
  tavisk::OcrWord word;
  word.text = "hello";
  word.confidence = 90.0f;
  word.box = {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}};
  script.words = {word};
  auto image = imageOf(cv::Mat(100, 120, CV_8UC3, cv::Scalar::all(255)));
  PagePtr page = analyse(image.get());
  ASSERT_TRUE(page);
  EXPECT_STREQ(tavisk_ocr_page_text(page.get()), "scripted");
  const std::string json = tavisk_ocr_page_json(page.get());
  // rfind with position 0 can match only at the start, which makes this a prefix test. The prefix
  // ends right after "total": because the measured time differs from run to run.
  EXPECT_EQ(
      json.rfind("{\"engine\":\"tesseract\",\"height\":100,\"language\":\"English\","
                 "\"rotation_clockwise\":0,\"schema_version\":1,\"status\":\"ok\",\"table\":null,"
                 "\"text\":\"scripted\",\"timings_ms\":{\"orientation\":0.0,\"total\":",
                 0),
      0u)
      << json;
  EXPECT_NE(json.find("\"width\":120,\"words\":[{\"block_id\":0,\"box\":[[1.0,2.0]"),
            std::string::npos);
  EXPECT_FALSE(script.tableFlag);
}

TEST_F(PageAnalysisTest, OrientationIsTrustedFromConfidenceOneAndAHalf) {
  struct Case {
    bool found;
    float confidence;
    int rotation;
    std::vector<std::string> warnings;
  };
  // The script reports a rotation of 90 in each case. At 1.4 it is dropped with a warning and the
  // page keeps rotation 0, at 1.5 it is applied silently, and a failed detection gets a warning of
  // its own.
  const Case cases[] = {
      {true, 1.4f, 0, {"Orientation confidence too low; retained input orientation."}},
      {true, 1.5f, 90, {}},
      {false, 0.0f, 0, {"Orientation unavailable; retained input orientation."}},
  };
  auto image = imageOf(cv::Mat(100, 160, CV_8UC3, cv::Scalar::all(255)));
  tavisk::OcrWord word;
  // The four corners coincide, so the check on box[0] holds whichever corner comes first after the
  // page is turned back.
  word.box = {{{10, 20}, {10, 20}, {10, 20}, {10, 20}}};
  options.detect_orientation = 1;
  for (const Case& c : cases) {
    script.words = {word};
    script.orientationFound = c.found;
    script.rotation = 90;
    script.confidences = {c.confidence};
    PagePtr page = analyse(image.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rotation_clockwise, c.rotation) << c.confidence;
    EXPECT_EQ(page->warnings, c.warnings) << c.confidence;
    // Width and height are those of the input, 160 x 100, even when the engine worked on the page
    // turned to 100 x 160.
    EXPECT_EQ(page->width, 160);
    EXPECT_EQ(page->height, 100);
    if (c.rotation == 90) {
      // The engine saw the turned page; its word at (10, 20) is (20, H - 10) in the input.
      EXPECT_EQ(script.analysedSize, cv::Size(100, 160));
      EXPECT_DOUBLE_EQ(page->words[0].box[0].x, 20.0);
      EXPECT_DOUBLE_EQ(page->words[0].box[0].y, 90.0);
    } else {
      EXPECT_DOUBLE_EQ(page->words[0].box[0].x, 10.0);
    }
  }
}

TEST_F(PageAnalysisTest, LargeImagesAskTheHalfSizeCopyFirst) {
  auto image = imageOf(cv::Mat(1600, 2000, CV_8UC1, cv::Scalar::all(255)));
  // A half-size confidence of 1.9 leads to a second engine call, while 2.0 is accepted after the
  // first.
  for (const auto& [halfConfidence, calls] : {std::pair{1.9f, 2}, std::pair{2.0f, 1}}) {
    // The script picks the confidence by call number, so the counter must start at 0 again.
    // Otherwise the second round would begin with 3.0 and never test its own half-size value.
    script.orientationCalls = 0;
    script.orientationSizes.clear();
    script.rotation = 180;
    script.confidences = {halfConfidence, 3.0f};
    int rotation = 0;
    float confidence = 0;
    EXPECT_EQ(tavisk_ocr_detect_orientation(image.get(), &rotation, &confidence), 0);
    EXPECT_EQ(rotation, 180);
    EXPECT_EQ(script.orientationCalls, calls);
    EXPECT_EQ(script.orientationSizes.front(), cv::Size(1000, 800));
  }
  // With a height of 1499 the image is asked about once, at full size. Comparing the whole vector
  // checks the number of calls as well as the size.
  auto small = imageOf(cv::Mat(1499, 2000, CV_8UC1, cv::Scalar::all(255)));
  script.orientationSizes.clear();
  int rotation = 0;
  float confidence = 0;
  tavisk_ocr_detect_orientation(small.get(), &rotation, &confidence);
  EXPECT_EQ(script.orientationSizes, std::vector<cv::Size>{cv::Size(2000, 1499)});
}

TEST_F(PageAnalysisTest, EngineStatusAndJsonErrorsEndTheAnalysis) {
  auto image = imageOf(cv::Mat(100, 120, CV_8UC3, cv::Scalar::all(255)));
  // The engine's status reaches the caller unchanged, whether negative as here or positive as with
  // 5 below.
  script.analyzeStatus = -7000;
  analyse(image.get(), -7000);
  script.analyzeStatus = 5;
  analyse(image.get(), 5);
  script.analyzeStatus = 0;
  tavisk::OcrWord broken;
  // The bytes FF and FE never occur in UTF-8. The engine succeeds with this word, so the failure
  // arises only when the page is written as JSON, which gives -7002 and no page.
  broken.text = "\xff\xfe";
  script.words = {broken};
  tavisk::testing::LogCapture log;
  EXPECT_FALSE(analyse(image.get(), -7002));
  // The failure is logged exactly once, and the entry starts with the operation and the library's
  // error id. 316 is the id nlohmann::json uses for invalid UTF-8.
  ASSERT_EQ(log.messages("ocr").size(), 1u);
  EXPECT_EQ(log.messages("ocr")[0].rfind("[analyze] [json.exception.type_error.316]", 0), 0u)
      << log.messages("ocr")[0];
}

TEST_F(PageAnalysisTest, TableAnalysisRunsOnTheWorkingImage) {
  const tavisk::testing::DrawnTable drawn;
  auto image = imageOf(tavisk::testing::drawTablePage(drawn));
  tavisk::OcrWord word;
  word.text = "cell";
  word.confidence = 80;
  // This box lies inside the first cell of the default drawn table, which is why cells.front() is
  // expected to hold "cell".
  word.box = {{{250, 200}, {300, 200}, {300, 230}, {250, 230}}};
  script.words = {word};
  options.detect_table = 1;
  PagePtr page = analyse(image.get());
  ASSERT_TRUE(page);
  EXPECT_TRUE(script.tableFlag);
  EXPECT_EQ(page->status, "ok");
  ASSERT_TRUE(page->table);
  EXPECT_EQ(page->table->cells.front().text, "cell");
  const std::string json = tavisk_ocr_page_json(page.get());
  // Names are written in sorted order, so "assignment" follows the opening brace directly and
  // "grid" comes after it. Both entries appear once the table analysis has run.
  EXPECT_NE(json.find("\"timings_ms\":{\"assignment\":"), std::string::npos) << json;
  EXPECT_NE(json.find(",\"grid\":"), std::string::npos);
  EXPECT_NE(json.find("\"table\":{\"cells\":[{"), std::string::npos);
  const tavisk_ocr_page* pages[] = {page.get()};
  EXPECT_EQ(tavisk_ocr_pages_to_table_xlsx(pages, 1, "/tmp/tables.xlsx"), -7000);
}

}  // namespace
