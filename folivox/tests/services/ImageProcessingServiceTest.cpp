/*
 * Checks page composition, merging, rotation, cropping, watermarks, saving and frame comparison
 * through returned images, written files, signals and log text. Inputs are mostly single-colour
 * images, so probing a pixel on each side of an expected edge proves where a picture was placed.
 * The SDK is replaced by one shared FakeSdk object, in which a test queues a failure status just
 * before the call that should receive it. The fixture's spies gather signals over a whole test, so
 * the order of calls and checks matters wherever progress or errors are examined.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "FakeSdk.h"
#include "LogCapture.h"
#include "OutputFileReaders.h"
#include "services/ImageProcessingService.h"

using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;
using folivox::testing::pdfPageCount;
using folivox::testing::SdkCall;

namespace image_processing_test {

// RGB32 keeps pixel() values exactly comparable with qRgb() and lets whole images be compared with
// ==, which also looks at the format.
QImage solid(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Takes the first argument of each recorded signal, in the order of emission; the second argument
// is the step text.
QList<int> progressValues(const QSignalSpy& spy) {
  QList<int> values;
  for (const QList<QVariant>& signal : spy) values << signal[0].toInt();
  return values;
}

}  // namespace image_processing_test

using namespace image_processing_test;

// FakeSdk outlives the tests, so it is reset before and after each one; a status left in its queue
// would otherwise fail a call in a later test. The spies are declared after the service because
// their initialisers take its address and connect to it.
class ImageProcessingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeSdk::instance().reset(); }
  void TearDown() override { FakeSdk::instance().reset(); }
  ImageProcessingService service;
  QSignalSpy progress{&service, &ImageProcessingService::processingProgress};
  QSignalSpy errors{&service, &ImageProcessingService::processingError};
};

TEST_F(ImageProcessingServiceTest, IdCardFrontAloneIsCentredOnAHalfPage) {
  const QImage page = service.composeIdCard(solid(1011, 638, Qt::red));
  ASSERT_EQ(page.size(), QSize(2480, 1754));
  // The card starts at x = (2480 - 1011) / 2 = 734, rounded down, and y = (1754 - 638) / 2 = 558.
  // Its last pixel is therefore at 734 + 1010 and 558 + 637, and the white probes sit one pixel
  // outside.
  EXPECT_EQ(page.pixel(734, 558), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(734 + 1010, 558 + 637), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(733, 558), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(734, 557), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(734 + 1011, 558), qRgb(255, 255, 255));
  // A back without a front gives no page at all.
  EXPECT_TRUE(service.composeIdCard(QImage(), solid(10, 10, Qt::red)).isNull());
}

TEST_F(ImageProcessingServiceTest, IdCardWithBackCentresEachSideInItsHalf) {
  // A front twice the card size is fitted into it; a narrow back keeps its aspect ratio.
  const QImage page = service.composeIdCard(solid(2022, 1276, Qt::red), solid(319, 638, Qt::blue));
  // Two halves of 1754 rows make 3508. The front, 2022 x 1276, shrinks by two to 1011 x 638.
  ASSERT_EQ(page.size(), QSize(2480, 3508));
  EXPECT_EQ(page.pixel(734, 558), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(734 + 1010, 558 + 637), qRgb(255, 0, 0));
  // The back uses the same offsets, moved down by one half of 1754 rows. At 319 x 638 it already
  // has the full card height, so it is not widened: it starts at the card's left edge, 734, and
  // ends at 734 + 318, with white after that.
  EXPECT_EQ(page.pixel(734, 1754 + 558), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(734 + 318, 1754 + 558 + 637), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(734 + 319, 1754 + 558), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(734, 1754 + 557), qRgb(255, 255, 255));
}

TEST_F(ImageProcessingServiceTest, MergesPlaceTheSecondImageAfterTheGap) {
  const QImage side =
      service.mergeSideBySide(solid(100, 50, Qt::red), solid(200, 80, Qt::blue), 10);
  // Width is 100 + 10 + 200 = 310 and height the larger of 50 and 80. The gap covers x 100 to 109,
  // so the second image begins at 110.
  ASSERT_EQ(side.size(), QSize(310, 80));
  EXPECT_EQ(side.pixel(105, 10), qRgb(255, 255, 255));
  EXPECT_EQ(side.pixel(110, 0), qRgb(0, 0, 255));
  EXPECT_EQ(side.pixel(50, 60), qRgb(255, 255, 255));  // below the shorter first image
  const QImage stacked =
      service.mergeTopBottom(solid(100, 50, Qt::red), solid(200, 80, Qt::blue), 4);
  // Stacked, the larger width counts, 200, and the height is 50 + 4 + 80 = 134. The second image
  // begins at row 54, and the space beside the narrower first image stays white.
  ASSERT_EQ(stacked.size(), QSize(200, 134));
  EXPECT_EQ(stacked.pixel(0, 54), qRgb(0, 0, 255));
  EXPECT_EQ(stacked.pixel(150, 10), qRgb(255, 255, 255));
  EXPECT_TRUE(service.mergeSideBySide(QImage(), solid(2, 2, Qt::red), 0).isNull());
  EXPECT_TRUE(service.mergeTopBottom(solid(2, 2, Qt::red), QImage(), 0).isNull());
}

TEST_F(ImageProcessingServiceTest, RotationBelowTheThresholdIsACopyWithoutProgress) {
  const QImage image = solid(40, 20, Qt::red);
  EXPECT_EQ(service.rotateImage(image, 0.0), image);
  EXPECT_EQ(service.rotateImage(image, 1e-13), image);
  // This must be checked before the 90 degree turn below, since the spy keeps what it has
  // collected.
  EXPECT_TRUE(progress.isEmpty());
  EXPECT_EQ(service.rotateImage(image, 90).size(), QSize(20, 40));
  EXPECT_EQ(progressValues(progress), QList<int>({10, 100}));
}

TEST_F(ImageProcessingServiceTest, PerspectiveCropNeedsFourCorners) {
  LogCapture log;
  const QImage image = solid(40, 30, Qt::red);
  // Three points do not describe a quadrilateral, so the input comes back unchanged and the log
  // names the number of points.
  EXPECT_EQ(service.perspectiveCrop(image, QPolygonF({{0, 0}, {10, 0}, {10, 10}})), image);
  EXPECT_TRUE(log.contains("perspectiveCrop: invalid input, region points: 3"));
  const QImage cropped =
      service.perspectiveCrop(image, QPolygonF({{5, 5}, {35, 5}, {35, 25}, {5, 25}}));
  // The corners span 35 - 5 = 30 by 25 - 5 = 20 pixels.
  EXPECT_EQ(cropped.size(), QSize(30, 20));
}

TEST_F(ImageProcessingServiceTest, ProcessImageReportsEachStage) {
  ImageProcessParams params;
  params.rotation = 90;
  params.cropMode = CropCustomPolygon;
  // The region is in coordinates of the rotated image: 40 x 30 becomes 30 x 40, so y = 38 is
  // inside it only after the turn. The crop then measures 28 - 2 = 26 by 38 - 2 = 36.
  params.cropRegion = QPolygonF({{2, 2}, {28, 2}, {28, 38}, {2, 38}});
  params.outputEffect = OutputEffectBlackWhite;
  QSignalSpy completed(&service, &ImageProcessingService::processingCompleted);
  const QImage result = service.processImage(solid(40, 30, Qt::white), params);
  ASSERT_FALSE(result.isNull());
  EXPECT_EQ(result.size(), QSize(26, 36));
  QList<int> stages;
  for (const QList<QVariant>& signal : progress) {
    const QString step = signal[1].toString();
    // rotateImage reports 10 and 100 of its own on this signal, so only entries with one of the
    // four stage texts are kept.
    if (step == QString::fromUtf8("正在旋转...") || step == QString::fromUtf8("正在裁剪...") ||
        step == QString::fromUtf8("正在应用效果...") || step == QString::fromUtf8("处理完成"))
      stages << signal[0].toInt();
  }
  EXPECT_EQ(stages, QList<int>({20, 40, 70, 100}));
  ASSERT_EQ(completed.size(), 1);

  EXPECT_TRUE(service.processImage(QImage(), params).isNull());
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("输入图像为空"));
}

TEST_F(ImageProcessingServiceTest, RectangleCropModeCropsTheBoundingBox) {
  ImageProcessParams params;
  params.cropMode = CropCustomRectangle;
  // Two opposite corners are enough in this mode, as just the bounding box counts: 30 - 4 = 26 by
  // 20 - 6 = 14. With CropNone the region is ignored although it is still set.
  params.cropRegion = QPolygonF(QVector<QPointF>{{4, 6}, {30, 20}});
  EXPECT_EQ(service.processImage(solid(40, 30, Qt::white), params).size(), QSize(26, 14));
  params.cropMode = CropNone;
  EXPECT_EQ(service.processImage(solid(40, 30, Qt::white), params).size(), QSize(40, 30));
}

TEST_F(ImageProcessingServiceTest, WatermarkTextExpandsTheDateAndTime) {
  const QString text = ImageProcessingService::expandWatermarkText("WaterMark %y-%mo-%d %h:%mi:%s");
  // The anchored pattern fails if a placeholder is left over, for instance if %mo and %mi were
  // confused with a shorter code.
  const QRegularExpressionMatch match =
      QRegularExpression("^WaterMark (\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})$").match(text);
  ASSERT_TRUE(match.hasMatch()) << text.toStdString();
  const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyy-MM-dd hh:mm:ss");
  // The clock may tick between the expansion and this line, hence the two seconds of slack.
  EXPECT_LE(std::abs(stamp.secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(ImageProcessingServiceTest, WatermarkNeedsTextOrAnImage) {
  const QImage image = solid(200, 100, Qt::white);
  WatermarkConfig config;
  config.enabled = true;
  EXPECT_EQ(service.addWatermark(image, config), image);
  EXPECT_TRUE(progress.isEmpty());
  config.text = "A";
  config.enabled = false;
  EXPECT_EQ(service.addWatermark(image, config), image);
  config.enabled = true;
  config.color = Qt::black;
  config.position = WatermarkCenter;
  const QImage marked = service.addWatermark(image, config);
  EXPECT_EQ(marked.size(), image.size());
  // Images of different formats compare as unequal, so the result is converted first; the
  // difference must then lie in the pixels.
  EXPECT_NE(marked.convertToFormat(QImage::Format_RGB32), image);
  // The list covers the whole test, so it also shows that the disabled call above reported
  // nothing.
  EXPECT_EQ(progressValues(progress), QList<int>({10, 100}));
}

TEST_F(ImageProcessingServiceTest, SaveImageWritesThePdfFormatAsPdf) {
  QTemporaryDir folder;
  ASSERT_TRUE(service.saveImage(solid(60, 40, Qt::red), folder.filePath("a.pdf"), FormatPdf, 90));
  EXPECT_EQ(pdfPageCount(folder.filePath("a.pdf")), 1);
  ASSERT_TRUE(service.saveImage(solid(60, 40, Qt::red), folder.filePath("a.png"), FormatPng, 90));
  EXPECT_EQ(QImageReader(folder.filePath("a.png")).format(), "png");
  ASSERT_TRUE(service.saveImage(solid(60, 40, Qt::red), folder.filePath("a.tif"), FormatTif, 90));
  EXPECT_EQ(QImageReader(folder.filePath("a.tif")).format(), "tiff");
  // A one-bit image checks that JPEG output also accepts black and white pages.
  const QImage bilevel = solid(16, 16, Qt::white).convertToFormat(QImage::Format_Mono);
  ASSERT_TRUE(service.saveImage(bilevel, folder.filePath("bw.jpg"), FormatJpg, 90));
  EXPECT_EQ(QImageReader(folder.filePath("bw.jpg")).format(), "jpeg");
  EXPECT_FALSE(service.saveImage(QImage(), folder.filePath("b.png"), FormatPng, 90));
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("无效的图像或路径"));
  EXPECT_FALSE(
      service.saveImage(solid(2, 2, Qt::red), folder.filePath("none/b.png"), FormatPng, 90));
  // The subfolder does not exist, so writing fails with code -1, whereas a null image is refused
  // earlier with a text of its own.
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("保存失败，错误码: -1"));
}

TEST_F(ImageProcessingServiceTest, FrameChangeComparesSameSizedFrames) {
  const FrameChangeResult same =
      service.detectFrameChange(solid(64, 64, Qt::white), solid(64, 64, Qt::white), {});
  EXPECT_FALSE(same.changed);
  EXPECT_FLOAT_EQ(same.similarity, 1.0f);
  const FrameChangeResult changed =
      service.detectFrameChange(solid(64, 64, Qt::white), solid(64, 64, Qt::black), {});
  EXPECT_TRUE(changed.changed);
  EXPECT_EQ(changed.changedPixels, 64 * 64);
  // Frames of unequal size are not compared: the result is unchanged with full similarity, even
  // though white and black differ everywhere.
  const FrameChangeResult refused =
      service.detectFrameChange(solid(64, 64, Qt::white), solid(32, 64, Qt::black), {});
  EXPECT_FALSE(refused.changed);
  EXPECT_FLOAT_EQ(refused.similarity, 1.0f);
}

TEST_F(ImageProcessingServiceTest, SdkFailuresKeepTheInputAndSaySo) {
  LogCapture log;
  const QImage image = solid(200, 100, Qt::white);
  WatermarkConfig config;
  config.enabled = true;
  config.text = "A";
  config.imagePath = "/no/such/picture.png";  // the picture wins over the text
  // The queued -1 makes the SDK watermark call fail; the service must then hand back the input
  // instead of a null or half-marked image.
  FakeSdk::instance().queueStatus(SdkCall::Watermark, -1);
  EXPECT_EQ(service.addWatermark(image, config), image);
  EXPECT_TRUE(log.contains("[Watermark] TAVISK watermark failed, returning original"));
  FakeSdk::instance().queueStatus(SdkCall::Rotate, -1);
  EXPECT_EQ(service.rotateImage(image, 45), image);
  EXPECT_TRUE(log.contains("tavisk_rotate_image failed"));
}

TEST_F(ImageProcessingServiceTest, AFailedSaveLeavesTheEarlierFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("keep.png");
  ASSERT_TRUE(service.saveImage(solid(30, 20, Qt::red), path, FormatPng, 90));
  FakeSdk::instance().queueStatus(SdkCall::SaveImage, -3);
  EXPECT_FALSE(service.saveImage(solid(60, 40, Qt::blue), path, FormatPng, 90));
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("保存失败，错误码: -3"));
  EXPECT_EQ(QImage(path).size(), QSize(30, 20));
  // Hidden entries are listed too, so a temporary file left behind by the failed save would show
  // up even with a leading dot.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.png"}));
}

TEST_F(ImageProcessingServiceTest, PictureWatermarkWinsOverText) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("mark.png");
  ASSERT_TRUE(solid(40, 40, Qt::blue).save(picture));
  WatermarkConfig config;
  config.enabled = true;
  config.text = "A";
  config.imagePath = picture;
  config.position = WatermarkCenter;
  const QImage marked = service.addWatermark(solid(400, 300, Qt::white), config);
  ASSERT_EQ(marked.size(), QSize(400, 300));
  const QRgb centre = marked.pixel(200, 150);
  // The 40 x 40 picture is centred on the 400 x 300 image and so covers this pixel. Black, white
  // and grey have equal channels, so more blue than red can come only from the picture, even if it
  // is blended.
  EXPECT_GT(qBlue(centre), qRed(centre));  // blue picture, not black or white text
}
