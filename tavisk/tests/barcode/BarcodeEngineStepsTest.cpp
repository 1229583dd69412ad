#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "BarcodeImages.h"
#include "LogCapture.h"
#include "TestImages.h"
#include "ZintCodes.h"
#include "barcode/BarcodeImageSteps.h"
#include "barcode/BarcodeTextCopy.h"
#include "barcode/RetailStripeCheck.h"
#include "barcode/ScanlineFallback.h"
#include "barcode/ZXingAdapter.h"
#include "barcode/ZXingBarcodeEngine.h"
#include "process/IsolatedCall.h"

namespace tavisk::testing {
namespace {

TEST(BarcodeTextCopy, CutsLongTextsAtACharacterBoundary) {
  char target[4096];
  EXPECT_EQ(copyUtf8Bounded(std::string(5000, 'a'), target, sizeof(target)), 4095u);
  EXPECT_EQ(target[4095], '\0');
  // 4094 ASCII bytes and a three-byte character: the character does not fit and is left out.
  const std::string text = std::string(4094, 'a') + "\xE4\xB8\xAD" + "b";
  EXPECT_EQ(copyUtf8Bounded(text, target, sizeof(target)), 4094u);
  EXPECT_EQ(copyUtf8Bounded("\xE4\xB8\xAD", target, 3), 0u);
  EXPECT_EQ(copyUtf8Bounded("\xE4\xB8\xAD", target, 4), 3u);
  EXPECT_EQ(copyUtf8Bounded("QRCode", target, 64), 6u);
  EXPECT_STREQ(target, "QRCode");
}

TEST(BarcodeImageSteps, QuietZoneContrastScaleAndTurn) {
  const cv::Mat gray(100, 300, CV_8UC1, cv::Scalar(40));
  const cv::Mat padded = padQuietZone(gray);
  EXPECT_EQ(padded.size(), cv::Size(300 + 2 * 30, 100 + 2 * 10));
  EXPECT_EQ(padQuietZone(cv::Mat(20, 20, CV_8UC1)).size(), cv::Size(20 + 32, 20 + 16));
  EXPECT_EQ(padded.at<uint8_t>(0, 0), 255);

  const cv::Mat flat(3, 3, CV_8UC1, cv::Scalar(77));
  EXPECT_EQ(cv::countNonZero(stretchContrast(flat) != flat), 0);
  cv::Mat ramp(1, 200, CV_8UC1);
  for (int x = 0; x < 200; ++x) ramp.at<uint8_t>(0, x) = static_cast<uint8_t>(28 + x / 2);
  const cv::Mat stretched = stretchContrast(ramp);  // levels 28..127, clip 2 pixels
  EXPECT_EQ(stretched.at<uint8_t>(0, 0), 0);        // low = 29, (28 - 29) clamps to 0
  EXPECT_EQ(stretched.at<uint8_t>(0, 199), 255);

  EXPECT_EQ(upscaleLimited(gray, 2.0, 1280).size(), cv::Size(600, 200));
  EXPECT_EQ(upscaleLimited(cv::Mat(100, 1000, CV_8UC1), 2.0, 1280).cols, 1280);
  EXPECT_EQ(upscaleLimited(cv::Mat(100, 1300, CV_8UC1), 2.0, 1280).cols, 1300);  // f <= 1
  EXPECT_TRUE(upscaleLimited(gray, 0, 1280).empty());

  EXPECT_EQ(rotateExpanded(gray, 0.0005, 1280).size(), gray.size());
  const cv::Mat turned = rotateExpanded(gray, 3, 1280);
  EXPECT_GT(turned.cols, 300);
  EXPECT_GT(turned.rows, 100);
  EXPECT_EQ(turned.at<uint8_t>(0, 0), 255);  // the canvas corners are white border
  EXPECT_LE(std::max(rotateExpanded(cv::Mat(1000, 1270, CV_8UC1), 3, 1280).cols, 0), 1280);
}

// The turn as two OpenCV calls: warpAffine onto the whole canvas, then the shrink.
cv::Mat turnedByOpenCv(const cv::Mat& gray, double angle, int limit) {
  const cv::Point2f centre(gray.cols / 2.0f, gray.rows / 2.0f);
  cv::Mat rotation = cv::getRotationMatrix2D(centre, angle, 1.0);
  const cv::Rect2f box =
      cv::RotatedRect(cv::Point2f(), gray.size(), static_cast<float>(angle)).boundingRect2f();
  const cv::Size canvas(static_cast<int>(std::ceil(box.width)),
                        static_cast<int>(std::ceil(box.height)));
  rotation.at<double>(0, 2) += canvas.width / 2.0 - centre.x;
  rotation.at<double>(1, 2) += canvas.height / 2.0 - centre.y;
  cv::Mat turned;
  cv::warpAffine(gray, turned, rotation, canvas, cv::INTER_NEAREST, cv::BORDER_CONSTANT,
                 cv::Scalar(255));
  const int longer = std::max(turned.cols, turned.rows);
  if (longer > limit) {
    const double shrink = static_cast<double>(limit) / longer;
    cv::resize(turned, turned, cv::Size(), shrink, shrink, cv::INTER_NEAREST);
  }
  return turned;
}

TEST(BarcodeImageSteps, TurnGivesOpenCvsPixelsInOnePass) {
  struct Case {
    int width, height;
    double angle;
    int limit;
  } const cases[] = {
      {1280, 960, -3, 1280}, {1280, 960, -2, 1280}, {1280, 960, 2, 1280}, {1280, 960, 3, 1280},
      {960, 1280, 3, 1280},  {300, 100, 3, 1280},   {301, 77, -2, 1280},  {1279, 40, 3, 1280},
      {1280, 30, 2, 1280},   {1, 1, 3, 1280},       {2, 1280, -3, 1280},  {640, 480, 45, 500},
      {777, 333, -90, 700},  {1000, 1270, 3, 1280},
  };
  cv::RNG random(63);
  for (const Case& c : cases) {
    cv::Mat gray(c.height, c.width, CV_8UC1);
    random.fill(gray, cv::RNG::UNIFORM, 0, 255);
    const cv::Mat ours = rotateExpanded(gray, c.angle, c.limit);
    const cv::Mat expected = turnedByOpenCv(gray, c.angle, c.limit);
    ASSERT_EQ(ours.size(), expected.size()) << c.width << "x" << c.height << " " << c.angle;
    EXPECT_EQ(cv::countNonZero(ours != expected), 0)
        << c.width << "x" << c.height << " " << c.angle;
  }
}

TEST(BarcodeScanlineFallback, ReadsACodeFromOneRow) {
  const cv::Mat code = drawCode(ZXing::BarcodeFormat::Code128, "ROW", 240, 40);
  cv::Mat padded;
  cv::copyMakeBorder(code, padded, 0, 0, 30, 30, cv::BORDER_CONSTANT, cv::Scalar(255));
  const cv::Mat oneRow = padded.row(20).clone();
  BarcodeReaderOptions options;
  int attempts = 0;
  const auto reads = scanlineFallback(viewOfGray(oneRow), options, attempts);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads[0].text, "ROW");
  EXPECT_EQ(attempts, 1);  // one band: its best row is its centre row

  attempts = 0;
  const cv::Mat column = padded.col(40).clone();  // one pixel wide: no transitions
  EXPECT_TRUE(scanlineFallback(viewOfGray(column), options, attempts).empty());
  EXPECT_EQ(attempts, 0);
}

TEST(BarcodeScanlineFallback, CodesWithoutCheckCharacterNeedASecondRow) {
  struct Case {
    ZXing::BarcodeFormat format;
    const char* text;
    const char* read;
  } const cases[] = {{ZXing::BarcodeFormat::ITF, "12345678", "12345678"},
                     {ZXing::BarcodeFormat::Codabar, "A123456B", "123456"}};
  BarcodeReaderOptions options;
  for (const Case& c : cases) {
    cv::Mat padded;
    cv::copyMakeBorder(drawCode(c.format, c.text, 240, 40), padded, 0, 0, 30, 30,
                       cv::BORDER_CONSTANT, cv::Scalar(255));
    int attempts = 0;
    // One row is one candidate: its read stands alone and is not trusted.
    EXPECT_TRUE(scanlineFallback(viewOfGray(padded.row(20).clone()), options, attempts).empty())
        << c.text;
    EXPECT_EQ(attempts, 1);
    // Two rows that read alike confirm each other.
    const auto reads =
        scanlineFallback(viewOfGray(padded.rowRange(19, 21).clone()), options, attempts);
    ASSERT_FALSE(reads.empty()) << c.text;
    EXPECT_EQ(reads[0].text, c.read);
  }
}

// A row of a turned EAN-13 that crosses its left half and centre guard and then leaves the bars
// is a UPC-E to the library (19816494 here, on a label of one pixel a module, turned -18
// degrees, upscaled 1.5 times as a further stage does). Read alone as a strip it has no quiet
// zones on the image, as no short code read by the scan may lack.
TEST(BarcodeScanlineFallback, AShortCodeNeedsItsQuietZonesOnTheImage) {
  cv::Mat label;
  cv::copyMakeBorder(drawWithZint(BARCODE_EANX, "4981649532731", 1, true), label, 140, 140, 140,
                     140, cv::BORDER_CONSTANT, 255);
  const cv::Mat stage = upscaleLimited(turnedOnWhite(label, -18, cv::INTER_NEAREST), 1.5, 1280);
  BarcodeReaderOptions options;
  options.tryHarder = true;
  int attempts = 0;
  for (const LibraryRead& read : scanlineFallback(viewOfGray(stage), options, attempts)) {
    EXPECT_NE(read.format, kUpcE) << read.text;
    EXPECT_NE(read.format, kEan8) << read.text;
  }
  EXPECT_GT(attempts, 0);
}

// A child that answers hands back its bytes; one that aborts, throws or hangs past the limit
// gives nothing, and the calling process goes on.
TEST(BarcodeIsolatedCall, OnlyAChildThatAnswersGivesBytes) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    std::function<std::string()> work;
    std::optional<std::string> expected;
  } const cases[] = {
      {"answers", [] { return std::string("read\0back", 9); }, std::string("read\0back", 9)},
      {"answers nothing", [] { return std::string(); }, std::string()},
      {"answers much", [] { return std::string(1 << 20, 'x'); }, std::string(1 << 20, 'x')},
      {"aborts", []() -> std::string { std::abort(); }, std::nullopt},
      {"throws", []() -> std::string { throw std::runtime_error("no"); }, std::nullopt},
      {"hangs",
       []() -> std::string {
         for (;;) pause();
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::process::runIsolated(c.work, 500ms), c.expected) << c.name;
  }
}

TEST(BarcodeAdapter, InvertedSymbolsAreReadByASecondPass) {
  const cv::Mat code = drawCode(ZXing::BarcodeFormat::QRCode, "DARK", 160, 160);
  cv::Mat page(400, 400, CV_8UC1, cv::Scalar(0));
  cv::Mat(255 - code).copyTo(page(cv::Rect(120, 120, code.cols, code.rows)));
  BarcodeReaderOptions options;
  options.tryInvert = false;
  EXPECT_TRUE(readBarcodes(viewOfGray(page), options).empty());
  options.tryInvert = true;
  const auto reads = readBarcodes(viewOfGray(page), options);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].text, "DARK");
  EXPECT_TRUE(reads[0].inverted);
  options.formats = kRmqrCode;  // not in this library version: nothing, not "any format"
  EXPECT_TRUE(readBarcodes(viewOfGray(page), options).empty());
}

TEST(BarcodeAdapter, LinearCodeOnALargePageIsReadThroughSmallerCopies) {
  // The library's own downscaling meets this code again in its smaller copy and aborts on an
  // assertion; the adapter's copies must read it and go on.
  const cv::Mat code = drawCode(ZXing::BarcodeFormat::Code128, "LARGE-PAGE-128", 600, 150);
  cv::Mat page(900, 1200, CV_8UC1, cv::Scalar(255));
  code.copyTo(page(cv::Rect(300, 375, code.cols, code.rows)));
  BarcodeReaderOptions options;
  options.tryHarder = true;
  options.minLineCount = 1;
  const auto reads = readBarcodes(viewOfGray(page), options);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].text, "LARGE-PAGE-128");
  EXPECT_GE(reads[0].position[1].x, 850);  // positions in the page's own pixels
}

TEST(BarcodeRetailStripes, TrueCodeReReadsAndCodeAtTheEdgeIsRefused) {
  const cv::Mat code = drawCode(ZXing::BarcodeFormat::EAN13, "4006381333931", 330, 90);
  cv::Mat page(200, 500, CV_8UC1, cv::Scalar(255));
  code.copyTo(page(cv::Rect(80, 50, code.cols, code.rows)));
  BarcodeReaderOptions options;
  const auto reads = readBarcodes(viewOfGray(page), options);
  ASSERT_FALSE(reads.empty());
  const LibraryRead& read = reads[0];
  EXPECT_STREQ(barcodeFormatName(read.format), "EAN-13");
  EXPECT_TRUE(isStripeConsistent(page, read, options, 0.5));
  LibraryRead shifted = read;
  for (BarcodePoint& p : shifted.position) p.x -= 200;  // the line now starts off the image
  EXPECT_FALSE(isStripeConsistent(page, shifted, options, 0.5));
}

// What a scan hands back and logs, its elapsed time left out.
std::vector<std::string> scanRecord(const cv::Mat& page, int workers) {
  LogCapture log;
  const ImagePtr image = imageOf(page);
  std::vector<std::string> record;
  for (const BarcodeHit& hit : stagedBarcodeScan(image.get(), true, 0, workers)) {
    record.push_back(hit.format + " " + hit.text);
  }
  for (std::string line : log.messages("barcode")) {
    const auto elapsed = line.find(" elapsedMs=");
    if (elapsed != std::string::npos) line.erase(elapsed);
    record.push_back(line);
  }
  return record;
}

// The further stages run ahead on several threads; the scan's stage is still the first in their
// order that reads, with the same log lines and scanline attempts as one stage after another,
// also where later stages read the code too (and, being cheaper, finish first).
TEST(BarcodeStagedScan, WorkersGiveTheSameHitsAndLogAsOneThread) {
  cv::Mat faint = drawCode(ZXing::BarcodeFormat::Code128, "FAINT", 280, 60);
  faint = faint / 255 * 20 + 120;
  cv::Mat faintPage(200, 400, CV_8UC1, cv::Scalar(140));
  faint.copyTo(faintPage(cv::Rect(60, 70, faint.cols, faint.rows)));
  struct Case {
    const char* stage;  // where one thread reads it
    int symbology;
    const char* text;
    double angle, blur;
    int seed;
  } const cases[] = {
      {"autoContrastTryHarder", BARCODE_CODE128, "FOLIVOX-STAGES", 8, 1.5, 23},
      {"scale150TryHarder", BARCODE_CODE128, "FOLIVOX-STAGES", 8, 2.0, 24},
      {"scale150TryHarder", BARCODE_CODE128, "FOLIVOX-STAGES", 30, 1.5, 32},
      {"none", BARCODE_EANX, "4006381333931", 8, 1.5, 2},
  };
  std::vector<std::pair<std::string, cv::Mat>> pages = {{"autoContrastTryHarder", faintPage}};
  for (const Case& c : cases) {
    pages.emplace_back(
        c.stage, placeOnDesk(drawWithZint(c.symbology, c.text, 3), c.angle, c.blur, 10.0, c.seed));
  }
  for (const auto& [stage, page] : pages) {
    const std::vector<std::string> alone = scanRecord(page, 1);
    ASSERT_NE(alone.back().find(" stage=" + stage + " "), std::string::npos) << alone.back();
    EXPECT_EQ(scanRecord(page, 4), alone) << stage;
  }
}

}  // namespace
}  // namespace tavisk::testing
