/*
 * Runs the detector on painted frames whose sheet rectangles are known, so the expected polygon,
 * crop and signal count follow from the input. Each detector test builds its own detector, and a
 * signal spy attached before the calls shows whether a result was announced. The last test needs
 * no detector and works on a plain DetectionResult.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DocumentFrames.h"
#include "services/DocumentDetector.h"

using folivox::testing::documentFrame;

namespace {

// Every corner of `polygon` lies within `tolerance` pixels of a corner of `sheet`.
bool matchesSheet(const QPolygonF& polygon, const QRect& sheet, double tolerance = 6) {
  // A closed polygon that repeats its first point has five entries and fails here. The rest
  // compares bounding box edges only. QRect::right() is left + width - 1, so the sheet (200, 120,
  // 600, 420) is compared with right 799 and bottom 539.
  if (polygon.size() != 4) return false;
  const QRectF box = polygon.boundingRect();
  return std::abs(box.left() - sheet.left()) < tolerance &&
         std::abs(box.top() - sheet.top()) < tolerance &&
         std::abs(box.right() - sheet.right()) < tolerance &&
         std::abs(box.bottom() - sheet.bottom()) < tolerance;
}

}  // namespace

TEST(DocumentDetector, FindsTheSheetWithItsCropAndAnnouncesIt) {
  DocumentDetector detector;
  QSignalSpy updated(&detector, &DocumentDetector::detectionUpdated);
  const QRect sheet(200, 120, 600, 420);
  const DetectionResult result = detector.detect(documentFrame({1024, 680}, {sheet}), true);
  ASSERT_TRUE(result.valid);
  EXPECT_TRUE(matchesSheet(result.polygon, sheet));
  EXPECT_EQ(result.boundingRect, result.polygon.boundingRect());
  EXPECT_FLOAT_EQ(result.confidence, 1.0f);
  ASSERT_FALSE(result.croppedImage.isNull());
  EXPECT_NEAR(result.croppedImage.width(), sheet.width(), 10);
  EXPECT_NEAR(result.croppedImage.height(), sheet.height(), 10);
  EXPECT_EQ(updated.count(), 1);

  // The flag alone decides about the crop: the same frame without it yields a null image. This
  // call comes after the signal count, which therefore covers a single detection.
  EXPECT_TRUE(detector.detect(documentFrame({1024, 680}, {sheet}), false).croppedImage.isNull());
}

TEST(DocumentDetector, SwitchedOffOrGivenNothingItFindsNothingAndStaysSilent) {
  DocumentDetector detector;
  QSignalSpy single(&detector, &DocumentDetector::detectionUpdated);
  QSignalSpy multiple(&detector, &DocumentDetector::multiDetectionUpdated);
  // This frame does hold a sheet, so an empty result below can only come from the detector being
  // switched off.
  const QImage frame = documentFrame({800, 600}, {QRect(100, 100, 500, 350)});
  detector.setEnabled(false);
  EXPECT_FALSE(detector.detect(frame, true).valid);
  EXPECT_TRUE(detector.detectMultiple(frame, true).isEmpty());
  detector.setEnabled(true);
  EXPECT_FALSE(detector.detect(QImage(), true).valid);
  EXPECT_FALSE(detector.detect(documentFrame({800, 600}, {}), true).valid);
  EXPECT_TRUE(detector.detectMultiple(documentFrame({800, 600}, {}), false).isEmpty());
  // Both spies cover the whole test, so neither the disabled calls nor the null and bare-desk
  // frames may emit anything.
  EXPECT_EQ(single.count() + multiple.count(), 0);
}

TEST(DocumentDetector, MultipleDetectionAnnouncesItsWholeListOnce) {
  DocumentDetector detector;
  QSignalSpy updated(&detector, &DocumentDetector::multiDetectionUpdated);
  const QVector<QRect> sheets{{300, 160, 600, 400}};
  const MultiDetectionResult found =
      detector.detectMultiple(documentFrame({1200, 720}, sheets), false);
  ASSERT_EQ(found.size(), 1);
  for (const DetectionResult& result : found) {
    EXPECT_FLOAT_EQ(result.confidence, 1.0f);
    EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(),
                            [&](const QRect& s) { return matchesSheet(result.polygon, s, 16); }))
        << result.boundingRect.x() << " " << result.boundingRect.y() << " "
        << result.boundingRect.width() << " " << result.boundingRect.height();
  }
  // One signal is expected per call, carrying the list, and not one per sheet.
  EXPECT_EQ(updated.count(), 1);
}

TEST(DocumentDetector, ThresholdIsClampedIntoTheSdkRange) {
  struct Case {
    int given, stored;
  } cases[] = {{0, 1}, {-5, 1}, {35, 35}, {255, 255}, {300, 255}};
  DocumentDetector detector;
  EXPECT_EQ(detector.threshold(), 35);
  // The same detector takes the values in turn, so each row also shows that the previous value is
  // replaced: after -5 is stored as 1, 35 comes back as 35.
  for (const Case& c : cases) {
    detector.setThreshold(c.given);
    EXPECT_EQ(detector.threshold(), c.stored) << c.given;
  }
}

TEST(DocumentDetector, IsFoundAsAnIDetectorByInterfaceCast) {
  DocumentDetector detector;
  QObject* object = &detector;
  // qobject_cast finds an interface only if the class lists it in Q_INTERFACES; otherwise it
  // returns null. The static_cast gives the address of the IDetector base, which may differ from
  // that of the QObject base.
  EXPECT_EQ(qobject_cast<IDetector*>(object), static_cast<IDetector*>(&detector));
}

TEST(DetectionResult, ScaleMapsCornersAndBoundsButKeepsTheRest) {
  DetectionResult result;
  result.valid = true;
  result.confidence = 1.0f;
  result.polygon = QPolygonF(QVector<QPointF>{{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  result.scale(2.0, 1.5);
  EXPECT_EQ(result.polygon, QPolygonF(QVector<QPointF>{{20, 15}, {40, 15}, {40, 30}, {20, 30}}));
  // The test leaves boundingRect unset before scaling, so the expected value has to come from the
  // scaled polygon: x from 20 to 40 and y from 15 to 30.
  EXPECT_EQ(result.boundingRect, QRectF(20, 15, 20, 15));
  EXPECT_TRUE(result.valid);
  result.reset();
  EXPECT_FALSE(result.valid);
  EXPECT_TRUE(result.polygon.isEmpty());
}
