/*
 * Checks how OutputService names, writes and exports images, using real files in a temporary
 * folder and a fake SDK that can be told to fail. A test sets up ImageProcessParams or a path,
 * saves through the service, and compares the returned path and the signals with what is on disk.
 * Written files are read back by Qt, pdfinfo or tiffinfo, so their real format counts and not just
 * their extension. The fake SDK is one shared instance, so the fixture resets it before and after
 * each test to keep queued failures from reaching the next one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "FakeSdk.h"
#include "OutputFileReaders.h"
#include "services/ImageProcessingService.h"
#include "services/OutputNaming.h"
#include "services/OutputService.h"
#include "services/OutputServiceCaptureOutput.h"
#include "utils/PageImageKinds.h"

using folivox::testing::FakeSdk;
using folivox::testing::pdfPageCount;
using folivox::testing::readerOutput;
using folivox::testing::SdkCall;

namespace output_service_test {

QImage filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(colour);
  return image;
}

// A grey picture that is not bi-level, so it reaches the general writers.
QImage photo(int width = 64, int height = 48) {
  // Blue stays at 90, so no pixel is pure black or pure white. Red and green wrap at 256 in larger
  // pictures: at y = 52 green is 260 % 256 = 4.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, 90));
  return image;
}

// Leaves an empty file, so a later size of 0 proves that nobody wrote to it. The ASSERT only
// leaves this helper, and the calling test goes on after a failure.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Hidden files are included so that staged files with a dot name are counted as leftovers.
QStringList visibleFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace output_service_test

using namespace output_service_test;

// The service writes into a temporary folder that is removed after each test.
class OutputServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeSdk::instance().reset(); }
  void TearDown() override { FakeSdk::instance().reset(); }
  // Sets the folder only. Tests rely on the defaults for the rest: a save with number 7 gives
  // IMG_007.jpg, which means the sequence rule, the prefix IMG and JPEG.
  ImageProcessParams params() const {
    ImageProcessParams p;
    p.savePath = folder.path();
    return p;
  }
  QString in(const QString& name) const { return folder.filePath(name); }

  // The output service points at processing, so processing is declared first and destroyed after
  // it.
  QTemporaryDir folder;
  ImageProcessingService processing;
  OutputService output{&processing};
};

TEST(OutputNamingTest, BaseNamesFollowTheRule) {
  // Numbers are padded to at least three digits and never cut: 7 gives 007 and 1234 stays whole.
  // An empty prefix is dropped under the sequence rule but becomes IMG under the prefix rule. The
  // unknown rule 9 behaves like the sequence rule.
  struct Case {
    int rule;
    QString prefix;
    int number;
    QString expected;
  } cases[] = {
      {NamingSequence, "IMG", 7, "IMG_007"},     {NamingSequence, "", 12, "012"},
      {NamingSequence, "IMG", 1234, "IMG_1234"}, {NamingPrefixOnly, "", 3, "IMG"},
      {NamingPrefixOnly, "scan", 3, "scan"},     {9, "doc", 5, "doc_005"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputService::generateBaseName(NamingRule(c.rule), c.prefix, c.number), c.expected)
        << c.rule << " " << c.prefix.toStdString();
  }
  // The current time can't be predicted, so only the shape is checked: eight digits for the date
  // and six for the time. The anchors rule out anything extra around them.
  const QRegularExpression withPrefix("^scan_\\d{8}_\\d{6}$");
  const QRegularExpression alone("^\\d{8}_\\d{6}$");
  EXPECT_TRUE(
      withPrefix.match(OutputService::generateBaseName(NamingDateTime, "scan", 1)).hasMatch());
  EXPECT_TRUE(alone.match(OutputService::generateBaseName(NamingDateTime, "", 1)).hasMatch());
}

TEST(OutputNamingTest, ExtensionsByFormat) {
  // The position in this list is the numeric value of the format, so the order must follow the
  // enum.
  const QStringList expected = {".jpg", ".png", ".bmp", ".tif", ".pdf", ".txt", ".xlsx", ".docx"};
  for (int format = 0; format < expected.size(); ++format)
    EXPECT_EQ(OutputNaming::extensionFor(format), expected[format]);
  // Values outside the list, on either side, fall back to JPEG.
  EXPECT_EQ(OutputNaming::extensionFor(42), ".jpg");
  EXPECT_EQ(OutputNaming::extensionFor(-1), ".jpg");
}

TEST(OutputNamingTest, NextSequenceNumberScansTheFolder) {
  QTemporaryDir folder;
  // The names are near misses for one another: another case, a suffix after the number, another
  // extension, and a prefix with a character that is special in regular expressions.
  for (const char* name : {"IMG_009.jpg", "IMG_010.pdf", "IMG_003_1.jpg", "img_050.jpg", "007.png",
                           "a+b_004.jpg", "aab_009.jpg", "IMG_0.jpg"})
    touch(folder.filePath(name));
  QDir(folder.path()).mkdir("IMG_200.jpg");  // a folder, not a file
  // IMG_010.pdf is the highest match, since the extension doesn't matter, so the answer is 10 + 1.
  // The lower-case 050 and the folder with number 200 are not counted.
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingSequence, "IMG"), 11);
  // The prefix is taken literally. Read as a pattern, a+b would match aab_009.jpg as well and give
  // 10.
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingSequence, "a+b"), 5);
  // With no prefix only bare numbers count, so 007.png leads to 8.
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingSequence, ""), 8);
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingSequence, "none"), 1);
  // The other two rules don't use the number, and an empty or missing folder has nothing to scan,
  // so all of these give 1.
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingDateTime, "IMG"), 1);
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.path(), NamingPrefixOnly, "IMG"), 1);
  EXPECT_EQ(OutputService::nextSequenceNumber("", NamingSequence, "IMG"), 1);
  EXPECT_EQ(OutputService::nextSequenceNumber(folder.filePath("missing"), NamingSequence, "IMG"),
            1);
}

TEST_F(OutputServiceTest, SavesUnderTheRuleAndTakesTheNextSuffix) {
  ImageProcessParams p = params();
  const QString first = output.saveImage(photo(), p, 7);
  EXPECT_EQ(first, in("IMG_007.jpg"));
  EXPECT_EQ(QImageReader(first).format(), "jpeg");

  // Under this rule the name holds no number, so a second save meets a taken name and must move on
  // to a suffix.
  p.namingRule = NamingPrefixOnly;
  p.customPrefix.clear();
  EXPECT_EQ(output.saveImage(photo(), p, 1), in("IMG.jpg"));
  EXPECT_EQ(output.saveImage(photo(), p, 1), in("IMG_1.jpg"));
  // IMG.jpg and IMG_1.jpg exist by now, so the next free name ends in _2.
  EXPECT_EQ(output.generateFilePath(folder.path(), NamingPrefixOnly, FormatJpg, "", 1),
            in("IMG_2.jpg"));

  // The unknown format is written as JPEG, and with the prefix still empty the name is the bare
  // number.
  p.outputFormat = 42;
  p.namingRule = NamingSequence;
  EXPECT_EQ(output.saveImage(photo(), p, 3), in("003.jpg"));
}

TEST_F(OutputServiceTest, DateTimeNamesWithinOneSecondGetASuffix) {
  ImageProcessParams p = params();
  p.namingRule = NamingDateTime;
  p.outputFormat = FormatPng;
  // Retried in the rare case the clock ticks over between the two saves, each attempt under a
  // prefix of its own: the files of an attempt cut by a tick must not take the next one's names.
  for (int attempt = 0; attempt < 3; ++attempt) {
    p.customPrefix = QString("scan%1").arg(attempt);
    // The stamp is taken before the two saves and again after them. If both are equal, the saves
    // fell within the same second and their names can be predicted.
    const QString stamp = OutputService::generateBaseName(NamingDateTime, p.customPrefix, 0);
    const QString first = output.saveImage(photo(), p, 0);
    const QString second = output.saveImage(photo(), p, 0);
    if (OutputService::generateBaseName(NamingDateTime, p.customPrefix, 0) != stamp) continue;
    EXPECT_EQ(first, in(stamp + ".png"));
    EXPECT_EQ(second, in(stamp + "_1.png"));
    return;
  }
  // Reached only when the second changed during all three attempts, so the test can't pass without
  // having compared any names.
  FAIL() << "the clock ticked during every attempt";
}

TEST_F(OutputServiceTest, ConcurrentSavesNeverShareAName) {
  ImageProcessParams p = params();
  p.namingRule = NamingPrefixOnly;
  p.customPrefix = "same";
  p.outputFormat = FormatBmp;
  constexpr int kWriters = 8;
  // The vector has its full size before the threads start, and each thread writes only its own
  // slot, so no lock is needed.
  std::vector<QString> paths(kWriters);
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] { paths[i] = output.saveImage(photo(16, 16), p, 1); });
  // All writers must be joined before the paths are read.
  for (std::thread& writer : writers) writer.join();
  QStringList distinct;
  for (const QString& path : paths) {
    EXPECT_FALSE(path.isEmpty());
    if (!distinct.contains(path)) distinct << path;
  }
  // All eight ask for the same base name, so every writer but one has to end up with a suffix.
  EXPECT_EQ(distinct.size(), kWriters);
  EXPECT_EQ(visibleFiles(folder.path()).size(), kWriters);  // no temporary file left
}

TEST_F(OutputServiceTest, PrefixThatLeavesTheFolderIsRefused) {
  QSignalSpy errors(&output, &OutputService::saveError);
  // These cover a step up, a subfolder, a backslash and the bare parent folder.
  for (const char* prefix : {"../evil", "sub/name", "a\\b", ".."}) {
    ImageProcessParams p = params();
    p.customPrefix = prefix;
    EXPECT_TRUE(output.saveImage(photo(), p, 1).isEmpty()) << prefix;
    EXPECT_TRUE(
        output.generateFilePath(folder.path(), NamingSequence, FormatJpg, prefix, 1).isEmpty());
  }
  // There are four errors for eight refusals: the saves report theirs, while generateFilePath only
  // returns an empty path.
  ASSERT_EQ(errors.size(), 4);
  EXPECT_TRUE(errors[0][0].toString().contains("../evil"));
  EXPECT_TRUE(visibleFiles(folder.path()).isEmpty());
  QDir parent(folder.path());
  parent.cdUp();
  // Joined without a check, the first prefix would have put this file next to the test folder.
  EXPECT_FALSE(QFile::exists(parent.filePath("evil_001.jpg")));
}

TEST_F(OutputServiceTest, AllNumberedAlternativesTakenFailsWithoutOverwriting) {
  touch(in("full.png"));
  // With the plain name and the suffixes 1 to 999 there are 1000 files, which uses up every
  // alternative.
  for (int n = 1; n <= 999; ++n) touch(in(QString("full_%1.png").arg(n)));
  EXPECT_TRUE(
      output.generateFilePath(folder.path(), NamingPrefixOnly, FormatPng, "full", 1).isEmpty());
  ImageProcessParams p = params();
  p.namingRule = NamingPrefixOnly;
  p.customPrefix = "full";
  p.outputFormat = FormatPng;
  QSignalSpy errors(&output, &OutputService::saveError);
  EXPECT_TRUE(output.saveImage(photo(), p, 1).isEmpty());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0][0].toString().startsWith(QString::fromUtf8("保存失败: ")));
  // The files were created empty, so a size of 0 and an unchanged count show that none was
  // overwritten and none was added.
  EXPECT_EQ(QFileInfo(in("full.png")).size(), 0);
  EXPECT_EQ(visibleFiles(folder.path()).size(), 1000);
}

TEST_F(OutputServiceTest, LosslessPagesBecomePngOnlyForJpeg) {
  QImage page = filled(32, 32, Qt::white, QImage::Format_Grayscale8);
  page.setPixel(3, 3, 0);
  // The mark travels as a text entry of the image. A marked page must not go through lossy JPEG,
  // so the JPEG default turns into PNG.
  page.setText(BinaryImageEncoding::kStandardBinaryKey, "1");
  ImageProcessParams p = params();
  EXPECT_EQ(output.saveImage(page, p, 1), in("IMG_001.png"));
  p.outputFormat = FormatBmp;
  // BMP loses nothing, so the requested format is kept.
  EXPECT_EQ(output.saveImage(page, p, 2), in("IMG_002.bmp"));
  page.setText(BinaryImageEncoding::kStandardBinaryKey, "yes");  // only "1" counts
  p.outputFormat = FormatJpg;
  EXPECT_EQ(output.saveImage(page, p, 3), in("IMG_003.jpg"));
}

TEST_F(OutputServiceTest, PureBlackAndWhiteIsWrittenAsOneBit) {
  // The image is stored with 32 bits per pixel but holds only black and white, so the writer has
  // to find that out from the pixels.
  QImage page = filled(40, 30, Qt::white);
  for (int x = 0; x < 40; ++x) page.setPixel(x, 10, qRgb(0, 0, 0));
  for (const auto format : {FormatPng, FormatTif}) {
    const QString path = in(QString("bw%1").arg(OutputNaming::extensionFor(format)));
    ASSERT_TRUE(output.saveImageToFile(page, path, format, 95));
    EXPECT_EQ(QImage(path).depth(), 1) << path.toStdString();
  }
  // Qt's depth is backed up by tiffinfo, which reports what is in the file itself.
  EXPECT_TRUE(readerOutput("tiffinfo", {in("bw.tif")}).contains("Bits/Sample: 1"));
  // One grey pixel is enough to rule out the one-bit form. The copy detaches on the first change,
  // so page stays black and white.
  QImage grey = page;
  grey.setPixel(5, 5, qRgb(128, 128, 128));
  ASSERT_TRUE(output.saveImageToFile(grey, in("grey.png"), FormatPng, 95));
  EXPECT_GT(QImage(in("grey.png")).depth(), 1);
}

TEST_F(OutputServiceTest, PictureTonePagesKeepTheirKind) {
  QImage page = photo().convertToFormat(QImage::Format_RGB32);
  page.setText(BinaryImageEncoding::kPictureToneKey, "1");
  ASSERT_TRUE(output.saveImageToFile(page, in("tone.png"), FormatPng, 95));
  const QImage read(in("tone.png"));
  // The mark is stored in the PNG as text, so a page that is loaded again is still known for what
  // it is.
  EXPECT_EQ(read.text(BinaryImageEncoding::kPictureToneKey), "1");
  EXPECT_EQ(read.size(), page.size());
  ASSERT_TRUE(output.saveImageToFile(page, in("tone.tif"), FormatTif, 95));
  // For TIFF the test asks only that tiffinfo can read the file.
  EXPECT_FALSE(readerOutput("tiffinfo", {in("tone.tif")}).isEmpty());
}

TEST_F(OutputServiceTest, VirtualResolutionScalesCapturesOfTheRealSize) {
  // The first size is the virtual one and the second the real one, so a capture that matches the
  // real size is doubled.
  output.setVirtualResolution(QSize(4000, 3000), QSize(2000, 1500));
  struct Case {
    QSize capture;
    QSize written;
    // A width of 2030 is 1.5 percent off the real 2000 and still counts as a match, giving 4060. A
    // width of 2100 is 5 percent off and is written as it is. An image marked as final sampling
    // isn't scaled even at the exact size.
    bool finalSampling;
  } cases[] = {
      {{2000, 1500}, {4000, 3000}, false},
      {{2030, 1500}, {4060, 3000}, false},
      {{2100, 1500}, {2100, 1500}, false},
      {{2000, 1500}, {2000, 1500}, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    QImage image = filled(c.capture.width(), c.capture.height(), Qt::white);
    if (c.finalSampling) image.setText(BinaryImageEncoding::kFinalSamplingKey, "1");
    const QString path = in(QString("v%1.png").arg(i++));
    ASSERT_TRUE(output.saveImageToFile(image, path, FormatPng, 95));
    EXPECT_EQ(QImageReader(path).size(), c.written) << path.toStdString();
  }
  // With both sizes equal there is nothing to scale, and the image keeps its size.
  output.setVirtualResolution(QSize(2000, 1500), QSize(2000, 1500));
  ASSERT_TRUE(output.saveImageToFile(filled(2000, 1500, Qt::white), in("same.png"), FormatPng, 95));
  EXPECT_EQ(QImageReader(in("same.png")).size(), QSize(2000, 1500));
}

TEST_F(OutputServiceTest, BatchGoesOnPastAFailedImage) {
  QSignalSpy progress(&output, &OutputService::saveProgress);
  QSignalSpy errors(&output, &OutputService::saveError);
  QSignalSpy completed(&output, &OutputService::batchSaveCompleted);
  // The empty image in the middle still uses up number 2, so the third is saved as IMG_003.
  const QStringList paths = output.saveImages({photo(), QImage(), photo()}, params(), 1);
  EXPECT_EQ(paths, QStringList({in("IMG_001.jpg"), in("IMG_003.jpg")}));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("图像为空，无法保存"));
  ASSERT_EQ(progress.size(), 3);
  // Progress counts the images handled, not those saved, so the failed one is reported too: 1 of
  // 3, 2 of 3, 3 of 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(progress[i][0].toInt(), i + 1);
    EXPECT_EQ(progress[i][1].toInt(), 3);
  }
  ASSERT_EQ(completed.size(), 1);
  // The closing signal carries the written paths alone, the same list that is returned.
  EXPECT_EQ(completed[0][0].toStringList(), paths);

  EXPECT_TRUE(output.saveImages({}, params(), 1).isEmpty());
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("没有要保存的图像"));
}

TEST_F(OutputServiceTest, ErrorsOfASingleWrite) {
  QSignalSpy errors(&output, &OutputService::saveError);
  EXPECT_FALSE(output.saveImageToFile(QImage(), in("x.png"), FormatPng, 95));
  EXPECT_FALSE(output.saveImageToFile(photo(), "", FormatPng, 95));
  // A regular file stands where a folder is needed, so making the folder fails whatever rights the
  // test has.
  touch(in("file"));
  EXPECT_FALSE(output.saveImageToFile(photo(), in("file/sub/x.png"), FormatPng, 95));
  ASSERT_EQ(errors.size(), 3);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("图像为空，无法保存"));
  EXPECT_EQ(errors[1][0].toString(), QString::fromUtf8("保存路径为空"));
  EXPECT_EQ(errors[2][0].toString(), QString::fromUtf8("无法创建目录: %1").arg(in("file/sub")));
}

TEST_F(OutputServiceTest, ReplacingWriteSwapsTheFileInWhole) {
  ASSERT_TRUE(output.saveImageToFile(photo(), in("a.bmp"), FormatBmp, 95));
  ASSERT_TRUE(output.saveImageToFile(photo(20, 10), in("a.bmp"), FormatBmp, 95));
  // The second picture is smaller than the first, so its size shows that the old content was
  // replaced.
  EXPECT_EQ(QImage(in("a.bmp")).size(), QSize(20, 10));
  // An explicit path is replaced and gets no suffix, and no staged file is left beside it.
  EXPECT_EQ(visibleFiles(folder.path()), QStringList({"a.bmp"}));
}

TEST_F(OutputServiceTest, WithoutProcessingServiceQtWritesTheImage) {
  // Without a processing service the SDK is out of reach, and the file must still be a real JPEG
  // and be announced once.
  OutputService plain(nullptr);
  QSignalSpy saved(&plain, &OutputService::imageSaved);
  ASSERT_TRUE(plain.saveImageToFile(photo(), in("plain.jpg"), FormatJpg, 80));
  EXPECT_EQ(QImageReader(in("plain.jpg")).format(), "jpeg");
  EXPECT_EQ(saved.size(), 1);
}

TEST_F(OutputServiceTest, PdfExportsAreReadByPoppler) {
  QSignalSpy progress(&output, &OutputService::saveProgress);
  QSignalSpy saved(&output, &OutputService::imageSaved);
  // The doc folder doesn't exist yet, and the export has to make it.
  ASSERT_TRUE(output.exportToPdf({photo(), photo(80, 60)}, in("doc/two.pdf"), 90));
  EXPECT_EQ(pdfPageCount(in("doc/two.pdf")), 2);
  EXPECT_EQ(progress.size(), 2);
  // Progress comes once for each page, but the document is announced as a single file.
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0][0].toString(), in("doc/two.pdf"));

  // A PDF format save is a PDF document, not PNG bytes under a .pdf name.
  ImageProcessParams p = params();
  p.outputFormat = FormatPdf;
  const QString single = output.saveImage(photo(), p, 4);
  EXPECT_EQ(single, in("IMG_004.pdf"));
  EXPECT_EQ(pdfPageCount(single), 1);

  QSignalSpy errors(&output, &OutputService::saveError);
  EXPECT_FALSE(output.exportToPdf({}, in("none.pdf"), 90));
  // The first page is good and the second is empty. One bad page fails the whole document, and the
  // part already built must not stay on disk.
  EXPECT_FALSE(output.exportToPdf({photo(), QImage()}, in("broken.pdf"), 90));
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("没有要导出的图像"));
  EXPECT_EQ(errors[1][0].toString(), QString::fromUtf8("无法创建 PDF: %1").arg("Empty page"));
  EXPECT_FALSE(QFile::exists(in("broken.pdf")));
}

TEST_F(OutputServiceTest, TiffSeriesNamesPagesFromThePath) {
  // Takes the name of the second page in advance, so that page has to move to scan_002_1.tif while
  // pages one and three keep their plain numbers.
  touch(in("scan_002.tif"));
  QSignalSpy saved(&output, &OutputService::imageSaved);
  QStringList written;
  // The extension is recognised in upper case and removed from the base name, and the pages get
  // .tif.
  ASSERT_TRUE(output.exportToMultiPageTiff({photo(), photo(), photo()}, in("scan.TIFF"), &written));
  const QStringList expected = {in("scan_001.tif"), in("scan_002_1.tif"), in("scan_003.tif")};
  EXPECT_EQ(written, expected);
  ASSERT_EQ(saved.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(saved[i][0].toString(), expected[i]);
    EXPECT_TRUE(readerOutput("tiffinfo", {expected[i]}).contains("Image Width: 64"));
  }
  EXPECT_EQ(QFileInfo(in("scan_002.tif")).size(), 0);  // the earlier file is untouched

  // A path without an extension is used whole as the base name, and the list of written files may
  // be null.
  ASSERT_TRUE(output.exportToMultiPageTiff({photo()}, in("plain"), nullptr));
  EXPECT_TRUE(QFile::exists(in("plain_001.tif")));
  QSignalSpy errors(&output, &OutputService::saveError);
  EXPECT_FALSE(output.exportToMultiPageTiff({}, in("x.tif")));
  // The series stops at the empty second page. The first page is already written and stays, and
  // the third is never tried.
  EXPECT_FALSE(output.exportToMultiPageTiff({photo(), QImage(), photo()}, in("stop.tif")));
  EXPECT_TRUE(QFile::exists(in("stop_001.tif")));
  EXPECT_FALSE(QFile::exists(in("stop_003.tif")));
  // One error comes from the empty list and one from the series that stopped.
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("没有要导出的图像"));
}

TEST_F(OutputServiceTest, OcrLanguagesMustNameOne) {
  QSignalSpy errors(&output, &OutputService::saveError);
  EXPECT_TRUE(output.validateOcrLanguages("ChinesePRC,English"));
  // Blank entries between the commas are ignored, so one real name is enough.
  EXPECT_TRUE(output.validateOcrLanguages(" , English"));
  EXPECT_FALSE(output.validateOcrLanguages(" , ,, "));
  EXPECT_FALSE(output.validateOcrLanguages(""));
  // Only the two refusals send a signal, and the accepted lists stay silent.
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("请先选择 OCR 识别语言"));
}

TEST_F(OutputServiceTest, AFailedWriteLeavesNoFileUnderItsName) {
  ImageProcessParams p = params();
  // The queued status hits the next SDK save only, so the save to old.jpg below succeeds without a
  // reset.
  FakeSdk::instance().queueStatus(SdkCall::SaveImage, -1);
  EXPECT_TRUE(output.saveImage(photo(), p, 1).isEmpty());
  ASSERT_TRUE(output.saveImageToFile(photo(), in("old.jpg"), FormatJpg, 90));
  FakeSdk::instance().queueStatus(SdkCall::SaveImage, -1);
  EXPECT_FALSE(output.saveImageToFile(photo(20, 10), in("old.jpg"), FormatJpg, 90));
  // The failed write brought a 20 by 10 picture. The old size of 64 by 48 shows that the earlier
  // file was left whole.
  EXPECT_EQ(QImage(in("old.jpg")).size(), QSize(64, 48));
  EXPECT_EQ(visibleFiles(folder.path()), QStringList({"old.jpg"}));
}

TEST_F(OutputServiceTest, AFullDiskSaysWhyAndLeavesNoStagedFile) {
  QSignalSpy errors(&output, &OutputService::saveError);
  FakeSdk::instance().setDiskFull(true);
  const QString written = output.saveImage(photo(), params(), 5);
  // The disk is released before the checks, so an ASSERT that ends the test early can't leave it
  // full.
  FakeSdk::instance().setDiskFull(false);
  EXPECT_TRUE(written.isEmpty());
  ASSERT_EQ(errors.size(), 1);
  const QString message = errors[0][0].toString();
  EXPECT_TRUE(message.startsWith(QString::fromUtf8("保存失败: "))) << message.toStdString();
  // The system's own text for a full disk has to be in the message. It is made in the local
  // encoding, hence fromLocal8Bit, and compared with strerror so that the test holds in any
  // locale.
  EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
      << message.toStdString();
  EXPECT_TRUE(visibleFiles(folder.path()).isEmpty())
      << visibleFiles(folder.path()).join(' ').toStdString();
}

TEST_F(OutputServiceTest, WhiteboardCapturesGoThroughTheService) {
  // The adapter only points at the service, so its saves show up in the spy on output.
  const OutputServiceCaptureOutput capture(&output);
  EXPECT_EQ(capture.defaultFolder(), output.defaultOutputFolder());
  const QString path = capture.generateFilePath(folder.path(), NamingSequence, FormatPng, "WB", 4);
  EXPECT_EQ(path, in("WB_004.png"));
  QSignalSpy saved(&output, &OutputService::imageSaved);
  const QImage blackWhite = capture.applyOutputEffect(photo(), OutputEffectBlackWhite);
  ASSERT_FALSE(blackWhite.isNull());
  EXPECT_TRUE(capture.saveImageToFile(blackWhite, path, FormatPng, 95));
  // The effect leaves only black and white, so the file comes out with one bit per pixel.
  EXPECT_EQ(QImage(path).depth(), 1);
  EXPECT_EQ(saved.size(), 1);
  // The scan finds the WB_004.png just written and answers 4 + 1.
  EXPECT_EQ(capture.nextSequenceNumber(folder.path(), NamingSequence, "WB"), 5);
}

TEST_F(OutputServiceTest, StampCompositesKeepTheirKindAsPng) {
  QImage page = photo().convertToFormat(QImage::Format_RGB888);
  // Like the black and white mark, this one moves a JPEG save to PNG.
  page.setText(BinaryImageEncoding::kStampCompositeKey, "1");
  ImageProcessParams p = params();
  const QString path = output.saveImage(page, p, 9);  // JPEG asked: lossless kinds become PNG
  ASSERT_EQ(path, in("IMG_009.png"));
  const QImage read(path);
  EXPECT_EQ(read.text(BinaryImageEncoding::kStampCompositeKey), "1");
  // The equal pixel shows that no lossy step came in between.
  EXPECT_EQ(read.pixel(10, 10), page.pixel(10, 10));
}
