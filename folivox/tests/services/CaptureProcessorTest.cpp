/*
 * Runs frames through the processor's crop and effect stages with a scripted detector and a fake
 * SDK in place of the real ones. Before a fixture test runs, the fake is reset and the detector
 * handed to the processor; the detector answers from fields the test fills in and logs the image
 * size and crop flag it was asked with. A test builds a frame and parameters, calls process()
 * directly or through steps(), which also collects the progress values, and compares the result
 * and the detector's log. The tests outside the fixture call the acceptance check and the effect
 * stage on their own.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DocumentFrames.h"
#include "FakeSdk.h"
#include "LogCapture.h"
#include "services/CaptureProcessor.h"

using folivox::testing::documentFrame;
using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;
using folivox::testing::SdkCall;

namespace {

const QString kCropEdgeMessage = QString::fromUtf8("裁剪边缘无法安全修正，请调整裁剪范围后重试。");
const QString kEffectMessage = QString::fromUtf8("图像效果处理失败，请检查模型文件后重试。");

// Corners run clockwise from the top left. QRectF puts its right edge at x + width, so QRectF(100,
// 50, 400, 300) gives (100,50), (500,50), (500,350), (100,350), without the one-pixel loss of
// QRect::right().
QPolygonF quadOf(const QRectF& r) {
  return QPolygonF(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

// Polygon and bounding box describe the same area here; a test that needs them to disagree
// overwrites one afterwards.
DetectionResult detectionOf(const QRectF& rect) {
  DetectionResult result;
  result.valid = true;
  result.confidence = 1.0f;
  result.polygon = quadOf(rect);
  result.boundingRect = rect;
  return result;
}

}  // namespace

// A detector that answers scripted results and records what it was asked.
class ScriptedDetector : public DocumentDetector {
 public:
  DetectionResult single;
  QVector<MultiDetectionResult> multiple;  // one answer per call, in order
  QVector<QSize> searchedSizes;
  QVector<bool> cropRequests;

  // Works on a copy of the script, so a crop made for one call does not stay in the next answer.
  // The default script has no corners, hence no crop, which stands for "nothing found".
  DetectionResult detect(const QImage& image, bool withCrop) override {
    searchedSizes << image.size();
    cropRequests << withCrop;
    DetectionResult result = single;
    if (withCrop && result.polygon.size() == 4)
      result.croppedImage = CaptureProcessor::cropPerspective(image, result.polygon);
    return result;
  }
  // Once the scripted answers are used up, further calls find nothing; the fallback test relies on
  // that. The crop flag is merely logged, so scripted documents come back without cropped images.
  MultiDetectionResult detectMultiple(const QImage& image, bool withCrop) override {
    searchedSizes << image.size();
    cropRequests << withCrop;
    return multiple.isEmpty() ? MultiDetectionResult() : multiple.takeFirst();
  }
};

class CaptureProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeSdk::instance().reset();
    processor.setDetector(&detector);
  }
  // The spy has to exist before run() or the first value would be missed. What run() returns goes
  // to the result member, and the progress values come back as text in the order they were
  // emitted.
  QStringList steps(const std::function<CaptureResult()>& run) {
    QSignalSpy progress(&processor, &CaptureProcessor::progressChanged);
    result = run();
    QStringList values;
    for (const auto& arguments : progress) values << arguments.at(0).toString();
    return values;
  }
  // Declared before the processor, which holds a pointer to it, so it is destroyed after the
  // processor.
  ScriptedDetector detector;
  CaptureProcessor processor;
  CaptureResult result;
};

TEST_F(CaptureProcessorTest, NullFrameFailsWithoutAnyProgress) {
  EXPECT_TRUE(steps([&] { return processor.process(QImage(), CaptureParams()); }).isEmpty());
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorMessage, QString::fromUtf8("输入图像为空"));
}

TEST_F(CaptureProcessorTest, WholeFrameReportsEveryStep) {
  const QImage frame = documentFrame({320, 240}, {});
  // The values work as a trace: a refused crop stops after 20 and a failed effect after 60, as
  // later tests show, so 100 means that both stages went through.
  EXPECT_EQ(steps([&] { return processor.process(frame, CaptureParams()); }),
            (QStringList{"0", "20", "60", "100"}));
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.image, frame);
  EXPECT_TRUE(result.images.isEmpty());
}

TEST_F(CaptureProcessorTest, SingleCropUsesAGivenDetectionWithoutAskingTheDetector) {
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropSingle;
  params.detection = detectionOf(QRectF(100, 50, 400, 300));
  result = processor.process(documentFrame({800, 600}, {QRect(100, 50, 400, 300)}), params);
  ASSERT_TRUE(result.success);
  EXPECT_NEAR(result.image.width(), 400, 3);
  EXPECT_NEAR(result.image.height(), 300, 3);
  // An empty log proves that the detection in the parameters was used and no search was run.
  EXPECT_TRUE(detector.searchedSizes.isEmpty());
}

TEST_F(CaptureProcessorTest, SingleCropWithNothingFoundProcessesTheWholeFrame) {
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropSingle;
  const QImage frame = documentFrame({640, 480}, {});
  result = processor.process(frame, params);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.image.size(), frame.size());
  // One search, with crops requested. Finding nothing is no error: the run goes on with the
  // uncropped frame.
  EXPECT_EQ(detector.cropRequests, QVector<bool>{true});
}

TEST_F(CaptureProcessorTest, MultiCropDetectsOnAReducedCopyAndCropsTheFullFrame) {
  const QRect sheetA(100, 100, 400, 300), sheetB(700, 200, 400, 400);
  // One answer with two documents, in the coordinates of the half-size copy: sheet A at (100,100)
  // with 400 × 300 is reported at (50,50) with 200 × 150. The processor has to scale the corners
  // back by two before it crops.
  detector.multiple = {{detectionOf(QRectF(sheetA.topLeft() / 2, sheetA.size() / 2)),
                        detectionOf(QRectF(sheetB.topLeft() / 2, sheetB.size() / 2))}};
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropMulti;
  result = processor.process(documentFrame({1280, 720}, {sheetA, sheetB}), params);
  ASSERT_TRUE(result.success) << result.errorMessage.toStdString();
  EXPECT_EQ(detector.searchedSizes, QVector<QSize>{QSize(640, 360)});
  // The reduced search must not cut crops, as they would have half the resolution. The sizes
  // checked below, 400 × 300 and 400 × 400, show that the cuts came from the full frame.
  EXPECT_EQ(detector.cropRequests, QVector<bool>{false});
  ASSERT_EQ(result.images.size(), 2);
  EXPECT_EQ(result.image, result.images.first());
  EXPECT_NEAR(result.images[0].width(), 400, 3);
  EXPECT_NEAR(result.images[0].height(), 300, 3);
  EXPECT_NEAR(result.images[1].width(), 400, 3);
  EXPECT_NEAR(result.images[1].height(), 400, 3);
}

TEST_F(CaptureProcessorTest, MultiCropFailsWhenOneDocumentIsRefused) {
  // The second "document" is the whole frame but covers too little of it to be believed.
  DetectionResult wholeFrame = detectionOf(QRectF(0, 0, 1280, 720));
  // The polygon still spans the frame, so the crop is as large as the frame itself, while the box
  // claims 100 × 100 = 10,000 of 921,600 pixels, about 1 percent.
  wholeFrame.boundingRect = QRectF(0, 0, 100, 100);
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropMulti;
  params.multiDetection = {detectionOf(QRectF(100, 100, 400, 300)), wholeFrame};
  // Progress ends at 20: the refused document fails the whole run, although the first one is fine.
  EXPECT_EQ(
      steps([&] {
        return processor.process(documentFrame({1280, 720}, {QRect(100, 100, 400, 300)}), params);
      }),
      (QStringList{"0", "20"}));
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorMessage, kCropEdgeMessage);
}

TEST_F(CaptureProcessorTest, MultiCropFallsBackToGivenDetectionsThenToAFullSearch) {
  CaptureParams params;
  params.cropMode = CaptureProcessor::AutoCropMulti;
  params.multiDetection = {detectionOf(QRectF(40, 40, 200, 100))};
  // The detector has no scripted answers left to give, so the documents can only come from the
  // parameters.
  result = processor.process(documentFrame({320, 240}, {}), params);
  ASSERT_EQ(result.images.size(), 1);
  EXPECT_NEAR(result.image.width(), 200, 3);

  // Nothing anywhere: the full-resolution search with crops runs, then the whole frame.
  CaptureParams multiParams;
  multiParams.cropMode = CaptureProcessor::AutoCropMulti;
  // Drops whatever the first run logged, so that the lists below hold the second run alone.
  detector.searchedSizes.clear();
  detector.cropRequests.clear();
  result = processor.process(documentFrame({320, 240}, {}), multiParams);
  EXPECT_TRUE(result.success);
  EXPECT_TRUE(result.images.isEmpty());
  EXPECT_EQ(result.image.size(), QSize(320, 240));
  // This frame is small enough to be searched unreduced, so both searches see 320 × 240; what
  // tells them apart is the crop flag, off in the first and on in the second.
  EXPECT_EQ(detector.searchedSizes, (QVector<QSize>{QSize(320, 240), QSize(320, 240)}));
  EXPECT_EQ(detector.cropRequests, (QVector<bool>{false, true}));
}

TEST(CaptureAcceptance, FullFrameCropsAreBelievedOnlyForLargeDocuments) {
  // The pixels are never filled in, so the expected answers may depend on sizes and areas alone.
  const QImage frame(1920, 1080, QImage::Format_RGB32);
  const QImage sameSize(1920, 1080, QImage::Format_RGB32);
  // Turns an area into a box 1000 high: 1,800,000 becomes 1800 × 1000. The box may be wider than
  // the frame, since just its area matters here.
  const auto covering = [](double area) {
    DetectionResult d;
    d.boundingRect = QRectF(0, 0, area / 1000.0, 1000.0);
    return d;
  };
  // The frame has 1920 × 1080 = 2,073,600 pixels. A crop of the same size is believed at 1,800,000
  // (86.8 percent) and refused at 1,700,000 (82.0 percent), so the limit lies between them. A null
  // crop is refused even when the detected area equals the frame.
  struct Case {
    QImage crop;
    double detectedArea;
    bool accepted;
  } cases[] = {
      {sameSize, 1800000, true},
      {sameSize, 1700000, false},
      {QImage(1000, 800, QImage::Format_RGB32), 10, true},  // another size is always fine
      {QImage(), 2073600, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptureProcessor::isCropAcceptable(frame, c.crop, covering(c.detectedArea)),
              c.accepted)
        << c.detectedArea;
}

TEST_F(CaptureProcessorTest, CustomRegionsByCropMode) {
  const QImage frame = documentFrame({800, 600}, {});
  const QPolygonF triangle(QVector<QPointF>{{100, 100}, {500, 120}, {300, 400}});
  // A region that cannot be used leads to the whole frame, not to a failure: a triangle in polygon
  // mode, or a box at (900,700) outside an 800 × 600 frame. In rectangle mode the triangle spans x
  // 100 to 500 and y 100 to 400, hence 400 × 300.
  struct Case {
    int cropMode;
    QPolygonF region;
    QSize expected;
  } cases[] = {
      {CaptureProcessor::CustomPolygon, triangle, QSize(800, 600)},    // not four corners
      {CaptureProcessor::CustomRectangle, triangle, QSize(400, 300)},  // its bounding box
      {CaptureProcessor::CustomRectangle, quadOf(QRectF(900, 700, 50, 50)), QSize(800, 600)},
      {CaptureProcessor::CustomPolygon, quadOf(QRectF(100, 100, 300, 200)), QSize(300, 200)},
  };
  for (const Case& c : cases) {
    CaptureParams params;
    params.cropMode = c.cropMode;
    params.hasCustomRegion = 1;
    params.customRegion = c.region;
    result = processor.process(frame, params);
    ASSERT_TRUE(result.success) << c.cropMode;
    EXPECT_NEAR(result.image.width(), c.expected.width(), 2) << c.cropMode;
    EXPECT_NEAR(result.image.height(), c.expected.height(), 2) << c.cropMode;
  }
}

// The user is told why: a missing model file by the option that needs it.
TEST_F(CaptureProcessorTest, EffectFailuresNameTheStepThatFailed) {
  const QString noPictureModel = QString::fromUtf8(
      "“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。");
  const QString noStampModel = QString::fromUtf8(
      "“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。");
  // Status -402 selects a message that names the model file, worded by the effect that needs it;
  // -403 gives the general message whatever the effect. Grayscale appears with both codes to show
  // that the code decides. Plain black-white has a log line of its own.
  struct Case {
    int effect;
    int status;
    const char* logLine;
    QString message;
  } cases[] = {
      {CaptureProcessor::EffectBinary, -403, "Document black-white failed: -403", kEffectMessage},
      {CaptureProcessor::EffectBleachBinary, -403, "Document effect failed: -403", kEffectMessage},
      {CaptureProcessor::EffectGrayscale, -402, "Document effect failed: -402", noPictureModel},
      {CaptureProcessor::EffectBinaryKeepStamps, -402, "Document effect failed: -402",
       noStampModel},
      {CaptureProcessor::EffectGrayscale, -403, "Document effect failed: -403", kEffectMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    // Has to be queued before process() runs, because the effect stage picks it up from the fake
    // SDK.
    FakeSdk::instance().queueStatus(SdkCall::ApplyColorMode, c.status);
    // Made anew for each case, so the count of exactly one covers this case's run alone.
    LogCapture log;
    CaptureParams params;
    params.effect = c.effect;
    EXPECT_EQ(steps([&] {
                return processor.process(documentFrame({64, 64}, {}), params);
              }),
              (QStringList{"0", "20", "60"}));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorMessage, c.message);
    EXPECT_EQ(log.count(c.logLine), 1) << c.logLine;
  }
}

TEST(CaptureEffects, BookEffectsAndOutOfRangeValuesLeaveTheImageAlone) {
  CaptureProcessor processor;
  const QImage image = documentFrame({64, 48}, {QRect(8, 8, 20, 20)});
  const int unchanged[] = {CaptureProcessor::EffectOriginal, CaptureProcessor::EffectBookScanGray,
                           CaptureProcessor::EffectBookScanBinary, 42};
  for (int effect : unchanged) {
    EXPECT_EQ(processor.applyEffect(image, effect, 128), image) << effect;
  }
  // The counterpart to the loop: an effect that is applied changes the format but keeps the size,
  // so the equality above does not come from applyEffect ignoring its argument.
  const QImage binary = processor.applyEffect(image, CaptureProcessor::EffectBinary, 128);
  EXPECT_EQ(binary.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(binary.size(), image.size());
}
