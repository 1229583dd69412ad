#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BarcodeImages.h"
#include "LogCapture.h"
#include "TestImages.h"
#include "ZintCodes.h"
#include "tavisk/tavisk_barcode.h"

namespace tavisk::testing {
namespace {

struct ResultsRelease {
  void operator()(tavisk_barcode_results* results) const { tavisk_free_barcode_results(results); }
};
using ResultsPtr = std::unique_ptr<tavisk_barcode_results, ResultsRelease>;

ResultsPtr scan(const cv::Mat& page, tavisk_barcode_config config, int32_t format = 0) {
  const ImagePtr image = imageOf(page, format);
  return ResultsPtr(tavisk_scan_barcodes(image.get(), &config));
}

TEST(BarcodeScan, DefaultConfigTriesHarderWithoutALimit) {
  const tavisk_barcode_config config = tavisk_create_default_barcode_config();
  EXPECT_EQ(config.try_harder, 1);
  EXPECT_EQ(config.max_symbols, 0);
  EXPECT_EQ(config.reserved, 0);
  EXPECT_EQ(tavisk_is_barcode_available(), 1);
}

TEST(BarcodeScan, ReadsAQrCodeOnAPage) {
  const cv::Mat page =
      pageWith(drawCode(ZXing::BarcodeFormat::QRCode, "HELLO", 200, 200), {640, 480}, {220, 140});
  LogCapture log;
  const ResultsPtr results = scan(page, tavisk_create_default_barcode_config());
  ASSERT_TRUE(results);
  ASSERT_EQ(results->count, 1);
  EXPECT_STREQ(results->items[0].text, "HELLO");
  EXPECT_STREQ(results->items[0].format, "QRCode");
  EXPECT_EQ(results->items[0].valid, 1);
  // Every byte after the text's terminator is zero.
  for (std::size_t i = 5; i < sizeof(results->items[0].text); ++i) {
    ASSERT_EQ(results->items[0].text[i], 0) << i;
  }
  const auto lines = log.messages("barcode");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("[work] tryHarder=1 scanlineAttempts=0 elapsedMs=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "[scan] tryHarder=1 stage=sourceTryHarder size=640x480 results=1");
}

TEST(BarcodeScan, RgbGreyAndBgraInputsRead) {
  const cv::Mat bgr = pageWith(drawCode(ZXing::BarcodeFormat::Code128, "TAVISK-128", 300, 80),
                               {400, 200}, {50, 60});
  cv::Mat gray, bgra;
  cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  const tavisk_barcode_config fast{0, 1, 0};
  using Input = std::pair<cv::Mat, int32_t>;
  for (const auto& [page, format] :
       {Input{bgr, TAVISK_IMAGE_RGB}, Input{gray, 0}, Input{bgra, 0}}) {
    const ResultsPtr results = scan(page, fast, format);
    ASSERT_TRUE(results) << page.channels();
    EXPECT_STREQ(results->items[0].text, "TAVISK-128");
    EXPECT_STREQ(results->items[0].format, "Code128");
  }
}

TEST(BarcodeScan, NothingFoundIsNullAndLogged) {
  const cv::Mat blank(480, 640, CV_8UC3, cv::Scalar(255, 255, 255));
  LogCapture log;
  EXPECT_FALSE(scan(blank, tavisk_create_default_barcode_config()));
  const auto lines = log.messages("barcode");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "[scan] tryHarder=1 stage=none size=640x480 results=0");
  log.clear();
  EXPECT_FALSE(scan(blank, {0, 0, 0}));
  EXPECT_EQ(log.messages("barcode").back(), "[scan] tryHarder=0 stage=none size=640x480 results=0");
}

TEST(BarcodeScan, TwoEqualCodesApartAreTwoHits) {
  const cv::Mat code = drawCode(ZXing::BarcodeFormat::QRCode, "TWIN", 150, 150);
  cv::Mat page = pageWith(code, {640, 300}, {60, 70});
  page = pageWith(code, {640, 300}, {420, 70}, page);
  const ResultsPtr all = scan(page, {1, 0, 0});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->count, 2);
  const ResultsPtr one = scan(page, {1, 1, 0});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->count, 1);
}

TEST(BarcodeScan, LightOnDarkCodesAreRead) {
  cv::Mat code = drawCode(ZXing::BarcodeFormat::DataMatrix, "INVERSE", 160, 160);
  cv::Mat page(400, 400, CV_8UC1, cv::Scalar(0));
  cv::Mat inverted = 255 - code;
  inverted.copyTo(page(cv::Rect(120, 120, inverted.cols, inverted.rows)));
  const ResultsPtr results = scan(page, {0, 0, 0});
  ASSERT_TRUE(results);
  EXPECT_STREQ(results->items[0].text, "INVERSE");
  EXPECT_STREQ(results->items[0].format, "DataMatrix");
}

TEST(BarcodeScan, LowContrastCodeNeedsTheFurtherStages) {
  // A Code 128 printed grey on grey: only the contrast stretch (or a later stage) reads it.
  cv::Mat code = drawCode(ZXing::BarcodeFormat::Code128, "FAINT", 280, 60);
  code = code / 255 * 20 + 120;  // levels 120 and 140
  cv::Mat page(200, 400, CV_8UC1, cv::Scalar(140));
  code.copyTo(page(cv::Rect(60, 70, code.cols, code.rows)));
  LogCapture log;
  const ResultsPtr hard = scan(page, {1, 0, 0});
  ASSERT_TRUE(hard);
  EXPECT_STREQ(hard->items[0].text, "FAINT");
  EXPECT_EQ(log.messages("barcode").back().find("stage=sourceTryHarder "), std::string::npos)
      << log.messages("barcode").back();
  log.clear();
  EXPECT_FALSE(scan(page, {0, 0, 0}));
  EXPECT_NE(log.messages("barcode").back().find("stage=none"), std::string::npos);
}

// On a large grey page both upscales leave the pixels as they are and are not read again; the
// contrast stretch has the page's size but other pixels, and must still be read.
TEST(BarcodeScan, LowContrastCodeOnLargePagesReadsAtTheContrastStage) {
  cv::Mat code = drawCode(ZXing::BarcodeFormat::Code128, "FAINT-LARGE", 420, 90);
  code = code / 255 * 20 + 120;
  for (const cv::Size size : {cv::Size(1300, 500), cv::Size(1000, 400)}) {
    cv::Mat page(size, CV_8UC1, cv::Scalar(140));
    code.copyTo(page(cv::Rect(200, 150, code.cols, code.rows)));
    cv::Mat bgr;
    cv::cvtColor(page, bgr, cv::COLOR_GRAY2BGR);
    for (const cv::Mat& input : {page, bgr}) {
      LogCapture log;
      const ResultsPtr results = scan(input, {1, 0, 0});
      ASSERT_TRUE(results) << size << " channels " << input.channels();
      EXPECT_STREQ(results->items[0].text, "FAINT-LARGE");
      EXPECT_NE(log.messages("barcode").back().find(" stage=autoContrastTryHarder "),
                std::string::npos)
          << log.messages("barcode").back();
    }
  }
}

// Turned, blurred and noisy Code 128 images on which a single scan line once decoded as an ITF
// code ("502012" and "714903"), in the further stages of the default effort.
TEST(BarcodeScan, NoisyCode128GivesNoFalseCode) {
  struct Case {
    const char* text;
    double angle;
    int seed;
  } const cases[] = {{"FOLIVOX-27-DOC", 60, 27}, {"FOLIVOX-35-DOC", 30, 35}};
  for (const Case& c : cases) {
    const cv::Mat page =
        placeOnDesk(drawWithZint(BARCODE_CODE128, c.text, 2), c.angle, 1.0, 10.0, c.seed);
    const ResultsPtr results = scan(page, tavisk_create_default_barcode_config());
    for (int i = 0; results && i < results->count; ++i) {
      EXPECT_STREQ(results->items[i].text, c.text) << results->items[i].format;
    }
  }
}

// Retail labels drawn by libzint, turned and blurred. A scan line that crosses an EAN-13's left
// half and centre guard and leaves the bars through their end is a UPC-E to the library (with a
// fitting check digit for these two): 17722964 and 19816494 were reported. Every hit names the
// label's own symbology and text; the short codes themselves still read.
TEST(BarcodeScan, RetailLabelsReadOnlyInTheirOwnSymbology) {
  struct Case {
    int symbology;
    const char* input;
    const char* read;
    const char* format;
    int module;
    double angle, blur, noise;
    bool mustRead;
  } const cases[] = {
      {BARCODE_EANX, "4772296583616", "4772296583616", "EAN-13", 3, 30, 1.0, 0, false},
      {BARCODE_EANX, "4772296583616", "4772296583616", "EAN-13", 3, 75, 1.5, 0, false},
      {BARCODE_EANX, "4772296583616", "4772296583616", "EAN-13", 2, 60, 1.0, 0, false},
      {BARCODE_EANX, "4981649532731", "4981649532731", "EAN-13", 3, 8, 1.0, 0, false},
      {BARCODE_EANX, "4981649532731", "4981649532731", "EAN-13", 3, 30, 1.5, 10, false},
      {BARCODE_EANX, "4981649532731", "4981649532731", "EAN-13", 3, 60, 1.0, 10, false},
      {BARCODE_UPCE, "0123456", "01234565", "UPC-E", 3, 0, 1.0, 0, true},
      {BARCODE_UPCE, "0123456", "01234565", "UPC-E", 3, 8, 1.0, 10, true},
      {BARCODE_EANX, "9638507", "96385074", "EAN-8", 3, 0, 1.0, 0, true},
      {BARCODE_EANX, "9638507", "96385074", "EAN-8", 3, 8, 1.0, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " module " + std::to_string(c.module) + " turned " +
                 std::to_string(c.angle) + " blur " + std::to_string(c.blur));
    const cv::Mat code = drawWithZint(c.symbology, c.input, c.module);
    ASSERT_FALSE(code.empty());
    const ResultsPtr results = scan(placeOnDesk(code, c.angle, c.blur, c.noise, 7),
                                    tavisk_create_default_barcode_config());
    if (c.mustRead) {
      ASSERT_TRUE(results);
    }
    for (int i = 0; results && i < results->count; ++i) {
      EXPECT_STREQ(results->items[i].format, c.format);
      EXPECT_STREQ(results->items[i].text, c.read);
    }
  }
}

// A printed EAN-13 label, digits under its bars, on white, turned and sharp. A single row that
// runs under the right half's bars into the digits decoded as 4981649532786, check digit and
// all; the strip drawn from that very row re-read it, so it was reported beside the label's own
// code. A read of one line must re-read on a line beside it, along the bars.
TEST(BarcodeScan, APrintedLabelTurnedGivesOnlyItsOwnCode) {
  struct Case {
    int module;
    double angle;
    int interpolation;
  } const cases[] = {{6, 18, cv::INTER_LINEAR}, {6, 18, cv::INTER_NEAREST},
                     {6, 17, cv::INTER_CUBIC},  {5, 18, cv::INTER_LINEAR},
                     {5, 17, cv::INTER_LINEAR}, {4, 18, cv::INTER_LINEAR}};
  for (const Case& c : cases) {
    SCOPED_TRACE("module " + std::to_string(c.module) + " turned " + std::to_string(c.angle) +
                 " interpolation " + std::to_string(c.interpolation));
    cv::Mat label;
    cv::copyMakeBorder(drawWithZint(BARCODE_EANX, "4981649532731", c.module, true), label, 100, 100,
                       100, 100, cv::BORDER_CONSTANT, 255);
    const ResultsPtr results = scan(turnedOnWhite(label, c.angle, c.interpolation),
                                    tavisk_create_default_barcode_config());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->count, 1);
    EXPECT_STREQ(results->items[0].format, "EAN-13");
    EXPECT_STREQ(results->items[0].text, "4981649532731");
  }
}

// The library asserts on repeats of one linear code that its reader did not join and ends the
// process; this blurred UPC-E is one. The scan runs in a child process that must end normally,
// having read nothing or the label's own code.
TEST(BarcodeScan, LabelTheLibraryAssertsOnEndsNoProcess) {
  // The child starts afresh: forked from this process, whose drawing left worker threads, it
  // could inherit an allocator lock one of them held (as under AddressSanitizer).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const cv::Mat page = placeOnDesk(drawWithZint(BARCODE_UPCE, "1987654", 3), 0, 1.5, 0, 7);
  EXPECT_EXIT(
      {
        const ResultsPtr results = scan(page, tavisk_create_default_barcode_config());
        bool own = results != nullptr;
        for (int i = 0; results && i < results->count; ++i) {
          own = own && std::string(results->items[i].format) == "UPC-E" &&
                std::string(results->items[i].text) == "19876544";
        }
        std::exit(own ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Codes without a check character still read when they are really there, turned or not.
TEST(BarcodeScan, TrueItfAndCodabarCodesRead) {
  struct Case {
    ZXing::BarcodeFormat format;
    const char* text;
    const char* read;
    const char* name;
  } const cases[] = {{ZXing::BarcodeFormat::ITF, "00012345678905", "00012345678905", "ITF"},
                     {ZXing::BarcodeFormat::Codabar, "A40156B", "40156", "Codabar"}};
  for (const Case& c : cases) {
    for (double angle : {0.0, 10.0}) {
      cv::Mat page = pageWith(drawCode(c.format, c.text, 360, 90), {640, 480}, {140, 195});
      const cv::Mat turn = cv::getRotationMatrix2D({320, 240}, angle, 1.0);
      cv::warpAffine(page, page, turn, page.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                     cv::Scalar(255, 255, 255));
      for (const tavisk_barcode_config& config :
           {tavisk_barcode_config{0, 0, 0}, tavisk_create_default_barcode_config()}) {
        const ResultsPtr results = scan(page, config);
        ASSERT_TRUE(results) << c.name << " " << angle << " " << config.try_harder;
        EXPECT_STREQ(results->items[0].text, c.read);
        EXPECT_STREQ(results->items[0].format, c.name);
      }
    }
  }
}

TEST(BarcodeScan, RefusedInputs) {
  const cv::Mat page =
      pageWith(drawCode(ZXing::BarcodeFormat::QRCode, "HELLO", 200, 200), {640, 480}, {220, 140});
  const ImagePtr image = imageOf(page);
  EXPECT_EQ(tavisk_scan_barcodes(image.get(), nullptr), nullptr);
  const tavisk_barcode_config config = tavisk_create_default_barcode_config();
  EXPECT_EQ(tavisk_scan_barcodes(nullptr, &config), nullptr);
  const ImagePtr bitonal(createBitonalImage(64, 64));
  EXPECT_EQ(tavisk_scan_barcodes(bitonal.get(), &config), nullptr);
  tavisk_free_barcode_results(nullptr);
}

}  // namespace
}  // namespace tavisk::testing
