#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <vector>

#include "InterfaceFixture.h"
#include "QtPrinters.h"
#include "SettingsEnvironment.h"
#include "core/InputImageMetadata.h"
#include "core/StagePresets.h"

namespace {

class BookScanApiTest : public ::testing::Test, public InterfaceFixture {};

TEST_F(BookScanApiTest, TheRecordAndTheInterfaceStartFromTheirOwnDefaults) {
  const BookScanAPI::ProcessingConfig record;
  EXPECT_EQ(record.dpi, 300);
  EXPECT_EQ(record.outputFormat, "tif");
  EXPECT_EQ(record.fileNamePattern, "{basename}_{page}.{ext}");
  EXPECT_TRUE(record.enableFixOrientation && record.enablePageSplit && record.enableDeskew &&
              record.enableSelectContent && record.enablePageLayout && record.enableOutput);
  EXPECT_FALSE(record.debugMode || record.reservedFlagA || record.reservedFlagB);

  BookScanAPI fresh;
  const BookScanAPI::ProcessingConfig& constructed = BookScanBatchHost(fresh).config();
  EXPECT_EQ(constructed.dpi, 600);
  EXPECT_EQ(constructed.outputFormat, "png");
  // setConfig copies without checking.
  BookScanAPI::ProcessingConfig odd;
  odd.dpi = -5;
  odd.reservedText = "kept";
  fresh.setConfig(odd);
  EXPECT_EQ(BookScanBatchHost(fresh).config().dpi, -5);
  EXPECT_EQ(BookScanBatchHost(fresh).config().reservedText, "kept");
}

TEST_F(BookScanApiTest, AnEmptyListSucceedsWithNothingCountedAndMakesTheOutputFolder) {
  const auto result = host.processImages({}, path("made/out"));
  EXPECT_TRUE(result.success);
  EXPECT_TRUE(result.errorMessage.isEmpty());
  EXPECT_EQ(result.totalImages, 0);
  EXPECT_EQ(result.processedImages, 0);
  EXPECT_TRUE(result.outputFiles.isEmpty());
  EXPECT_TRUE(QFileInfo(path("made/out")).isDir());
}

TEST_F(BookScanApiTest, RequestsThatCannotStartSayWhy) {
  const QString missing = path("missing.png");
  const QString good = savePage("good.png");
  QFile noSuffix(path("nosuffix"));
  ASSERT_TRUE(noSuffix.open(QIODevice::WriteOnly));
  noSuffix.close();
  QFile(good).copy(path("odd.xyz"));
  QFile blocker(path("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QImage image;
  struct Case {
    BookScanAPI::ProcessingResult result;
    QString message;
  };
  const std::vector<Case> cases = {
      {host.processImages({good, missing}, path("out")), "Input file does not exist: " + missing},
      {host.processImages({path("nosuffix")}, path("out")),
       "Unsupported image format: " + path("nosuffix")},
      {host.processImage(good, path("blocker/out")),
       "Failed to create output directory: " + path("blocker/out")},
      {host.processDirectory(path("none"), path("out")),
       "Input directory does not exist: " + path("none")},
      {host.processDirectory(path("out"), path("out")),
       "No supported image files found in directory: " + path("out")},
      {api.processSingleImage(missing, image, false), "Input file does not exist: " + missing},
      {api.processSingleImage(path("odd.xyz"), image, false),
       "Unsupported file format: " + path("odd.xyz")},
      {api.processSingleImage(QImage(), image, false), "Input QImage is null"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.success) << c.message.toStdString();
    EXPECT_EQ(c.result.errorMessage, c.message);
    EXPECT_EQ(c.result.totalImages, 0);
    EXPECT_EQ(c.result.processedImages, 0);
  }
  // Nothing was processed before the missing file was found.
  EXPECT_FALSE(QFileInfo::exists(path("out/Quorvane/good.tif")));
}

TEST_F(BookScanApiTest, AFileThatDoesNotDecodeGivesTheReadersReason) {
  QFile broken(path("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture at all");
  broken.close();
  QImage image;
  const auto result = api.processSingleImage(path("broken.png"), image, false);
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.errorMessage.startsWith("Unsupported format: ") ||
              result.errorMessage.startsWith("Invalid or corrupted data: "))
      << result.errorMessage.toStdString();
}

TEST_F(BookScanApiTest, SuffixesAreMatchedWithoutCase) {
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/scan.JPG"));
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/scan.png"));
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/a.b.tif"));
  EXPECT_FALSE(BookScanBatchHost::isSupportedFormat("/x/scan"));
  EXPECT_FALSE(BookScanBatchHost::isSupportedFormat("/x.png/scan"));
}

// A JPEG (or PNG) stored with the given dots per metre.
QString saveWithDotsPerMeter(const QString& file, int x, int y) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(x);
  image.setDotsPerMeterY(y);
  EXPECT_TRUE(image.save(file));
  return file;
}

TEST_F(BookScanApiTest, ResolutionsThatMeanNoneGiveTheConfiguredOne) {
  struct Case {
    const char* name;
    int dpmX;
    int dpmY;
    Dpi expected;
  };
  const int none = 100;
  const std::vector<Case> cases = {
      // JPEG stores whole dots per inch, which Qt reads back truncated to dots per metre
      // (72 dpi: 2834, 71.98 dpi).
      {"72.jpg", 2835, 2835, Dpi(none, none)},   {"96.jpg", 3780, 3780, Dpi(none, none)},
      {"72.png", 2835, 2835, Dpi(none, none)},   {"191.png", 7520, 7520, Dpi(none, none)},
      {"72x300.jpg", 2835, 11811, Dpi(71, 299)}, {"72x300.png", 2835, 11811, Dpi(72, 299)},
      {"tiny.png", 40, 40, Dpi(none, none)},     {"truncated.png", 11811, 11811, Dpi(299, 299)},
      {"150.png", 5906, 5906, Dpi(150, 150)},    {"95.png", 3741, 3741, Dpi(95, 95)},
  };
  for (const Case& c : cases) {
    const QString file = saveWithDotsPerMeter(path(c.name), c.dpmX, c.dpmY);
    const ImageMetadata metadata = readInputImageMetadata(file, none);
    EXPECT_EQ(metadata.dpi(), c.expected)
        << c.name << ": " << metadata.dpi().horizontal() << " x " << metadata.dpi().vertical();
    EXPECT_EQ(metadata.size(), QSize(40, 30));
  }
}

TEST_F(BookScanApiTest, TheBinarizationMethodIsChosenByItsExactName) {
  struct Case {
    QString method;
    output::BlackWhiteOptions::BinarizationMethod expected;
    double sauvolaCoef;
    double wolfCoef;
  };
  const output::BlackWhiteOptions defaults;
  const std::vector<Case> cases = {
      {"OTSU", output::BlackWhiteOptions::Otsu, defaults.sauvolaCoef, defaults.wolfCoef},
      {"otsu", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
      {"SAUVOLA", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
      {"WOLF", output::BlackWhiteOptions::Wolf, defaults.sauvolaCoef, 0.45},
      {"", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
  };
  for (const Case& c : cases) {
    host.setBinarizationMethod(c.method);
    const output::ColorParams params = presetColorParams(host.impl(), PresetKind::SinglePage, true);
    EXPECT_EQ(params.colorMode, output::ColorParams::BlackWhite);
    const output::BlackWhiteOptions& bw = params.blackWhiteOptions;
    EXPECT_EQ(bw.binarizationMethod, c.expected) << c.method.toStdString();
    EXPECT_EQ(bw.sauvolaCoef, c.sauvolaCoef) << c.method.toStdString();
    EXPECT_EQ(bw.wolfCoef, c.wolfCoef) << c.method.toStdString();
    EXPECT_EQ(bw.thresholdAdj, 6);
    EXPECT_EQ(bw.windowSize, 250);
    EXPECT_FALSE(bw.savitzkyGolaySmoothing || bw.morphologicalSmoothing ||
                 bw.normalizeIlluminationBW);
  }
  // Without binarization a single page is rendered in colour with its illumination evened,
  // a batch page in plain colour.
  const output::ColorParams colour = presetColorParams(host.impl(), PresetKind::SinglePage, false);
  EXPECT_EQ(colour.colorMode, output::ColorParams::ColorOrGray);
  EXPECT_TRUE(colour.colorGrayscaleOptions.normalizeIlluminationColor);
  const output::ColorParams batch = presetColorParams(host.impl(), PresetKind::Batch, true);
  EXPECT_EQ(batch.colorMode, output::ColorParams::ColorOrGray);
  EXPECT_EQ(batch.colorGrayscaleOptions, output::ColorGrayscaleOptions());
}

}  // namespace
