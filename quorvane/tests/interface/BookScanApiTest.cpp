/*
 * Drives the page-processing interface from outside, by its batch calls on `host` and its
 * single-page calls on `api`, and compares results, messages and presets with fixed values. Both
 * objects come from InterfaceFixture and work on one configuration, so stages and resolution are
 * set before the call under test. Inputs are pages, forged bytes or plain text written to the
 * test's own temporary folder, and a batch leaves its files in a `Quorvane` folder under the
 * output folder it was given. The last tests go below the calls, reading a file's metadata and the
 * colour presets directly.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtEndian>
#include <functional>
#include <vector>

#include "FileSizeLimit.h"
#include "HostileImages.h"
#include "InterfaceFixture.h"
#include "QtPrinters.h"
#include "SettingsEnvironment.h"
#include "core/InputImageMetadata.h"
#include "core/StagePresets.h"

namespace {

// GoogleTest builds a new object for each test, so the folder, the interface and its configuration
// start afresh every time. The fixture has already set 100 dpi, which is why a test of the
// constructor's own defaults needs a BookScanAPI of its own.
class BookScanApiTest : public ::testing::Test, public InterfaceFixture {
 protected:
  // Makes the parent folders too, so a name such as `nonimages/a.png` works. The bytes are on disk
  // when the path is returned, because `out` closes as it leaves scope. EXPECT is used since a
  // function returning a value cannot hold an ASSERT.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file;
  }
};

TEST_F(BookScanApiTest, TheRecordAndTheInterfaceStartFromTheirOwnDefaults) {
  const BookScanAPI::ProcessingConfig record;
  EXPECT_EQ(record.dpi, 300);
  EXPECT_EQ(record.outputFormat, "tif");
  EXPECT_EQ(record.fileNamePattern, "{basename}_{page}.{ext}");
  EXPECT_TRUE(record.enableFixOrientation && record.enablePageSplit && record.enableDeskew &&
              record.enableSelectContent && record.enablePageLayout && record.enableOutput);
  EXPECT_FALSE(record.debugMode || record.reservedFlagA || record.reservedFlagB);

  // A new object, as the fixture's has had its configuration replaced. The record alone says 300
  // dpi and tif, the constructor of the interface 600 dpi and png, so replacing the whole
  // configuration with a plain record changes both.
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
  // Neither `made` nor `made/out` exists yet. The output folder is made with all its parents even
  // though no page will be written to it.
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
  // The file exists, so the check for missing input passes and the missing suffix is what gets
  // refused.
  QFile noSuffix(path("nosuffix"));
  ASSERT_TRUE(noSuffix.open(QIODevice::WriteOnly));
  noSuffix.close();
  // The content is a sound PNG under an unknown suffix, so the refusal can only come from the
  // name.
  QFile(good).copy(path("odd.xyz"));
  // A plain file standing where a parent folder is needed makes `blocker/out` impossible to
  // create.
  QFile blocker(path("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Receives the output of the single-page calls, all of which fail here.
  QImage image;
  struct Case {
    BookScanAPI::ProcessingResult result;
    QString message;
  };
  // A braced list is evaluated from left to right, so the calls run in the order written. That
  // matters for the last directory case: it expects `out` to exist but hold no images, and only
  // the calls before it can have made that folder. Moved to the front, it would get the message of
  // a missing directory.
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
    // The total stays at 0 even for the request that named two files, as counting belongs to
    // requests that start.
    EXPECT_EQ(c.result.totalImages, 0);
    EXPECT_EQ(c.result.processedImages, 0);
  }
  // Nothing was processed before the missing file was found.
  EXPECT_FALSE(QFileInfo::exists(path("out/Quorvane/good.tif")));
}

// Every batch failure says why; the hostile files are refused by the loader of every road
// before they are decoded.
TEST_F(BookScanApiTest, BatchFailuresSayWhy) {
  const QString good = savePage("good.png");
  // The header declares 30000 x 30000 = 900,000,000 pixels, well above the limit of 268,435,456
  // (16384 x 16384).
  const QString forged = writeFile("forged.jpg", hostile::jpegDeclaring(30000, 30000));
  const QString half = writeFile("half.jpg", hostile::truncatedJpeg(400, 300, 0.5));
  const QString text = writeFile("text.png", "not a picture at all");
  // Both files would fail, and the test does not rely on which is met first: its pattern takes
  // either name.
  writeFile("nonimages/a.png", "one");
  writeFile("nonimages/b.jpg", "two");
  // A file where the work folder would go stands for an output folder that cannot be written.
  writeFile("taken/Quorvane", "a file");
  const QString refused =
      "Failed to load image: %1 (Image of 30000 x 30000 pixels refused: "
      "more than 268435456 pixels)";
  // Holds a function rather than a finished result, so each call runs inside the loop, under the
  // trace of its own name, and with whatever it sets up around itself. The captures by reference
  // are sound because the functions are called only while the test's locals live.
  struct Case {
    const char* name;
    std::function<BookScanAPI::ProcessingResult()> run;
    QRegularExpression message;
  };
  // The messages hold dots, brackets and paths, which a pattern would read as operators, so they
  // are escaped. Anchoring makes the whole message match, not just a part of it.
  const auto exactly = [](const QString& text) {
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(text)));
  };
  const std::vector<Case> cases = {
      {"forged size", [&] { return host.processImage(forged, path("out")); },
       exactly(refused.arg(forged))},
      {"truncated JPEG", [&] { return host.processImage(half, path("out")); },
       exactly("Failed to load image: " + half +
               " (Truncated JPEG: the data ends before its end-of-image marker)")},
      {"not an image",
       [&] {
         // The good page comes first, yet the loop below expects no processed page and no output
         // file: a later failure takes back what the batch had to report.
         return host.processImages({good, text}, path("out"));
       },
       QRegularExpression("^" + QRegularExpression::escape("Failed to load image: " + text) +
                          R"( \(.+\)$)")},
      {"folder of non-images",
       [&] { return host.processDirectory(path("nonimages"), path("out")); },
       QRegularExpression(
           "^" + QRegularExpression::escape("Failed to load image: " + path("nonimages/")) +
           R"([ab]\.(png|jpg) \(.+\)$)")},
      {"work folder cannot be made", [&] { return host.processImage(good, path("taken")); },
       exactly("Failed to create the work folder: " + path("taken/Quorvane"))},
      {"full disk",
       [&] {
         // Lives until processImage has returned and is gone before the next case runs, so the
         // limit covers this one call.
         const FileSizeLimit full(4096);
         return host.processImage(good, path("full"));
       },
       exactly("Processing error: Cannot write the output file " + path("full/Quorvane/good.tif"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BookScanAPI::ProcessingResult result = c.run();
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(c.message.match(result.errorMessage).hasMatch())
        << result.errorMessage.toStdString();
    // Holds for each case, including the list that begins with a good page.
    EXPECT_EQ(result.processedImages, 0);
    EXPECT_TRUE(result.outputFiles.isEmpty());
  }
  // The full disk left no part of a page behind.
  EXPECT_EQ(QDir(path("full/Quorvane")).entryList(QDir::Files), QStringList());
}

TEST_F(BookScanApiTest, AFileGivenTwiceIsOnePage) {
  // Only the output stage runs, so a listed output file stands for one rendered page.
  setStages(false, false, false, false, false, true);
  const QString page = savePage("twice.png");
  // The third entry is a different string for the same file, with `/./` in its path. Comparing the
  // strings alone would leave two pages, so the expected count of 1 needs the paths to be brought
  // to one form first.
  const auto result = host.processImages({page, page, path("./twice.png")}, path("out"));
  ASSERT_TRUE(result.success) << result.errorMessage.toStdString();
  EXPECT_EQ(result.totalImages, 1);
  EXPECT_EQ(result.processedImages, 1);
  EXPECT_EQ(result.outputFiles.size(), 1);
}

// The copy of an in-memory page is made under a name nobody can foresee, in a folder of its own
// that goes with it.
TEST_F(BookScanApiTest, InMemoryInputsAreCopiedUnderAnUnforeseeableName) {
  // With output off, the thumbnail is the trace by which the name of the copy can still be read
  // after the call.
  setStages(true, false, false, false, false, false);
  QImage output;
  ASSERT_TRUE(api.processSingleImage(textPage(QSize(200, 280), 100, 0.0), output, false).success);
  const QStringList thumbnails = QDir(temporaryWorkDir() + "/thumbnails").entryList(QDir::Files);
  ASSERT_EQ(thumbnails.size(), 1);
  // Named after the copy: six characters of Qt's temporary-file pattern, not the time.
  EXPECT_TRUE(QRegularExpression("^temp_input_\\w{6}_").match(thumbnails[0]).hasMatch())
      << thumbnails[0].toStdString();
  // Thirteen digits is the length of a present-day time in milliseconds.
  EXPECT_FALSE(QRegularExpression("^temp_input_\\d{13}").match(thumbnails[0]).hasMatch());
  // The interface's own work folder is plain `Quorvane` and does not match; the hyphen picks out
  // the folder made for the copy, which must be gone.
  EXPECT_EQ(QDir(dir).entryList({"Quorvane-*"}, QDir::Dirs), QStringList());
}

// A JPEG whose JFIF header says `units` (0: an aspect ratio only) and the density.
QByteArray jpegWithDensity(const QImage& image, int units, int density) {
  // Encodes the image normally and then overwrites three fields of its header, so the picture data
  // stays valid while the stated resolution is whatever the test wants.
  QByteArray bytes = hostile::encoded(image, "JPG");
  // The length of 5 takes in the zero byte that ends the identifier, which a plain C string would
  // drop.
  const int jfif = bytes.indexOf(QByteArray("JFIF\0", 5));
  EXPECT_GT(jfif, 0);
  // Counted from the J, five bytes of identifier and two of version come first, so the unit is at
  // 7 and the two densities at 8 and 10. Each density is 16 bits, high byte first: 200 is stored
  // as 00 C8.
  bytes[jfif + 7] = char(units);
  qToBigEndian<quint16>(quint16(density), bytes.data() + jfif + 8);
  qToBigEndian<quint16>(quint16(density), bytes.data() + jfif + 10);
  return bytes;
}

// The batch road takes a file without a usable resolution at the configured one, as the
// single-page road does: a page photo without one is not rendered at three times its size.
TEST_F(BookScanApiTest, ABatchTakesFilesWithoutAUsableResolutionAtTheConfiguredOne) {
  setStages(false, false, false, false, false, true);
  // A page of 500 pixels taken at 200 dpi and rendered at 200 dpi stays 500 wide. Taken at the 72
  // dpi its file states, it would become 500 x 200 / 72, about 1389.
  host.setDpi(200);
  const QImage page = textPage(QSize(500, 700), 100, 0.0);
  const struct {
    const char* name;
    int units;
    int density;
    int width;
  } cases[] = {
      {"none.jpg", 0, 1, 500},
      {"72.jpg", 1, 72, 500},
      {"1.jpg", 1, 1, 500},
      {"200.jpg", 1, 200, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = writeFile(c.name, jpegWithDensity(page, c.units, c.density));
    const auto result = host.processImage(file, path("out"));
    ASSERT_TRUE(result.success) << result.errorMessage.toStdString();
    ASSERT_EQ(result.outputFiles.size(), 1);
    const QImage written(result.outputFiles[0]);
    EXPECT_NEAR(written.width(), c.width, 2);
    // The page is 5 by 7, so a width of 500 asks for a height of 700. The margins leave room for
    // rounding.
    EXPECT_NEAR(written.height(), c.width * 7 / 5, 3);
  }
}

TEST_F(BookScanApiTest, AFileThatDoesNotDecodeGivesTheReadersReason) {
  QFile broken(path("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The .png suffix gets the file past the check of its name, so the failure comes from reading
  // its bytes.
  broken.write("not a picture at all");
  broken.close();
  QImage image;
  const auto result = api.processSingleImage(path("broken.png"), image, false);
  EXPECT_FALSE(result.success);
  // Either category of reader error is accepted, as the test is about the reason being passed on
  // and not about how the reader sorts such bytes.
  EXPECT_TRUE(result.errorMessage.startsWith("Unsupported format: ") ||
              result.errorMessage.startsWith("Invalid or corrupted data: "))
      << result.errorMessage.toStdString();
}

TEST_F(BookScanApiTest, SuffixesAreMatchedWithoutCase) {
  // None of these paths needs to exist: the name alone is judged. Only the part after the last dot
  // counts, as in `a.b.tif`.
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/scan.JPG"));
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/scan.png"));
  EXPECT_TRUE(BookScanBatchHost::isSupportedFormat("/x/a.b.tif"));
  EXPECT_FALSE(BookScanBatchHost::isSupportedFormat("/x/scan"));
  // The dot belongs to a folder, so the file itself has no suffix.
  EXPECT_FALSE(BookScanBatchHost::isSupportedFormat("/x.png/scan"));
}

// A JPEG (or PNG) stored with the given dots per metre.
QString saveWithDotsPerMeter(const QString& file, int x, int y) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(x);
  image.setDotsPerMeterY(y);
  // save() picks the format from the suffix, so the case's name also decides how the resolution is
  // stored: PNG in dots per metre, JPEG in whole dots per inch.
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
  // No file below states 100 dpi, so a result of 100 x 100 can only be the configured value.
  const int none = 100;
  // Dots per metre times 0.0254 gives dpi, with the fraction dropped: 11811 gives 299.9994 and so
  // 299, while 5906 gives 150.01 and so 150. Equal pairs of 72, 96 or 191 are replaced by the
  // configured value, but 72 x 300 is kept, so the two directions have to be judged together.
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
  // Supplies the expected value for the coefficient that the chosen method does not use, which
  // must stay untouched.
  const output::BlackWhiteOptions defaults;
  // The match respects case: `otsu` is not recognised and gets Sauvola with 0.5, just as if
  // SAUVOLA had been asked for. An unknown name is therefore no error.
  const std::vector<Case> cases = {
      {"OTSU", output::BlackWhiteOptions::Otsu, defaults.sauvolaCoef, defaults.wolfCoef},
      {"otsu", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
      {"SAUVOLA", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
      {"WOLF", output::BlackWhiteOptions::Wolf, defaults.sauvolaCoef, 0.45},
      {"", output::BlackWhiteOptions::Sauvola, 0.5, defaults.wolfCoef},
  };
  for (const Case& c : cases) {
    host.setBinarizationMethod(c.method);
    // Reads the method through host.impl(), so it has to be set on the host before this call.
    const output::ColorParams params = presetColorParams(host.impl(), PresetKind::SinglePage, true);
    EXPECT_EQ(params.colorMode, output::ColorParams::BlackWhite);
    const output::BlackWhiteOptions& bw = params.blackWhiteOptions;
    EXPECT_EQ(bw.binarizationMethod, c.expected) << c.method.toStdString();
    EXPECT_EQ(bw.sauvolaCoef, c.sauvolaCoef) << c.method.toStdString();
    EXPECT_EQ(bw.wolfCoef, c.wolfCoef) << c.method.toStdString();
    // The threshold adjustment, the window and the absence of smoothing are the same for every
    // method.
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
  // The last argument is true here as well and the result is still colour, so the request to
  // binarize has no effect on a batch page.
  const output::ColorParams batch = presetColorParams(host.impl(), PresetKind::Batch, true);
  EXPECT_EQ(batch.colorMode, output::ColorParams::ColorOrGray);
  EXPECT_EQ(batch.colorGrayscaleOptions, output::ColorGrayscaleOptions());
}

}  // namespace
