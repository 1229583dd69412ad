// OCR with no engine library beside the SDK: everything answers "not available".

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "LogCapture.h"
#include "TestImages.h"
#include "ocr/OCREngineFactory.h"
#include "tavisk/tavisk_ocr.h"

namespace {

using tavisk::testing::LogCapture;

// The engine is kept between calls, so a test that left it behind would change the log lines the
// next one counts. Releasing it after each test lets the next begin with the creation of an
// engine.
class NoEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { tavisk::releaseOCREngine(); }
  LogCapture log;
};

TEST_F(NoEngineTest, AvailabilityIsZeroAndEveryLaterCallRetries) {
  EXPECT_EQ(tavisk_is_ocr_available(), 0);
  const std::vector<std::string> first = log.messages("ocr");
  // The assertion stops the test here if lines are missing, since the checks below index all four.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], "[factory] using AbbyyEngine");
  // rfind with position 0 can only match at the start, which makes it a prefix test: the folder
  // after the leading slash depends on where the tests were built.
  EXPECT_EQ(first[1].rfind("[abbyy_loadLibrary] failed path=/", 0), 0u) << first[1];
  EXPECT_NE(first[1].find("ocr_engine/libtavisk_ocr_engine.so err=2"), std::string::npos);
  EXPECT_EQ(first[2], "[factory] initialize=0 available=0");
  EXPECT_EQ(first[3], "[tavisk_is_ocr_available] 0");
  log.clear();
  EXPECT_EQ(tavisk_is_ocr_available(), 0);
  const std::vector<std::string> second = log.messages("ocr");
  // One line fewer than the first time: the engine object is kept, so its choice is not logged
  // again, but its start is tried anew.
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[1], "[factory] retry initialize=0");
  // Released (as tavisk_uninitialize does), the next call creates a new engine.
  tavisk::releaseOCREngine();
  log.clear();
  tavisk_is_ocr_available();
  EXPECT_EQ(log.messages("ocr").front(), "[factory] using AbbyyEngine");
}

TEST_F(NoEngineTest, CallsNeedingTheEngineFailWithTheirMessage) {
  // A value other than 0 shows that the failing call itself clears the count.
  int count = 7;
  EXPECT_EQ(tavisk_get_ocr_languages(nullptr), nullptr);
  // A null count is refused before anything is logged, unlike the missing engine below.
  EXPECT_TRUE(log.messages("ocr").empty());
  EXPECT_EQ(tavisk_get_ocr_languages(&count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_get_ocr_languages] engine not available");

  auto image = tavisk::testing::imageOf(cv::Mat(20, 30, CV_8UC3, cv::Scalar::all(255)));
  tavisk_ocr_config config;
  tavisk_create_default_ocr_config(&config);
  EXPECT_STREQ(config.language, "eng");
  // Functions that return an object report the missing engine with null, those that return a
  // status with -1; each logs its own name, so the last line identifies the call just made.
  EXPECT_EQ(tavisk_ocr_image(image.get(), &config), nullptr);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_image] engine not available");
  EXPECT_EQ(tavisk_ocr_to_file(image.get(), "/tmp/never.txt", &config), -1);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_to_file] engine not available");
  const tavisk_image* images[] = {image.get()};
  EXPECT_EQ(tavisk_ocr_batch_to_file(images, 1, "/tmp/never.txt", &config), -1);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_batch_to_file] engine not available");
  int rotation = 0;
  float confidence = 0;
  EXPECT_EQ(tavisk_ocr_detect_orientation(image.get(), &rotation, &confidence), -1);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_detect_orientation] engine not available");
}

TEST_F(NoEngineTest, PageAnalysisOverTheUnavailableAdapterIsNotSupported) {
  auto image = tavisk::testing::imageOf(cv::Mat(80, 80, CV_8UC1, cv::Scalar::all(255)));
  tavisk_ocr_analysis_options options;
  tavisk_create_default_ocr_analysis_options(&options);
  options.language = "English";
  for (uint32_t orientation : {0u, 1u}) {
    options.detect_orientation = orientation;
    // The address of the options is only a non-null marker and is never read as a page. Set afresh
    // in each round, it proves that the failing call writes null to the output.
    tavisk_ocr_page* page = reinterpret_cast<tavisk_ocr_page*>(&options);
    EXPECT_EQ(tavisk_ocr_analyze_image(image.get(), &options, &page), -7000);
    EXPECT_EQ(page, nullptr);
  }
}

}  // namespace
