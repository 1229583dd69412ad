/*
 * Follows a page rectangle through the steps of ImageTransformation: pre-scaling to equal
 * resolutions, quarter turn, page crop, skew angle, content crop and final scaling. The steps
 * build on one another, so setting an early one can reset or rescale what came later. The tests
 * therefore depend on the order of their calls and look mostly at the resulting rectangle, which
 * is expected to start at (0, 0).
 */
#include <gtest/gtest.h>

#include "core/ImageTransformation.h"

namespace {

// Mapped points carry rounding errors, so they are compared by distance.
bool near(const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-9; }

bool nearRect(const QRectF& a, const QRectF& b) {
  return near(a.topLeft(), b.topLeft()) && near(a.bottomRight(), b.bottomRight());
}

TEST(ImageTransformationTest, AnisotropicSourceIsPreScaledByItsSmallerResolution) {
  // The smaller of 600 and 300 dpi is used for both axes. Only x shrinks, by half, and 600 x 300
  // pixels become 300 x 300.
  const ImageTransformation xform(QRectF(0, 0, 600, 300), Dpi(600, 300));
  EXPECT_EQ(xform.preScaledDpi(), Dpi(300, 300));
  EXPECT_TRUE(near(xform.transform().map(QPointF(100, 100)), QPointF(50, 100)));
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 300, 300)));
  EXPECT_TRUE(near(xform.inverseTransform().map(QPointF(50, 100)), QPointF(100, 100)));
}

TEST(ImageTransformationTest, SourceWithoutResolutionStaysIdentity) {
  // Dpi(1, 1) stands for an unknown resolution here: nothing is scaled, and the crop areas stay
  // empty.
  ImageTransformation xform(QRectF(0, 0, 40, 30), Dpi(1, 1));
  EXPECT_TRUE(xform.transform().isIdentity());
  EXPECT_TRUE(xform.preCropArea().isEmpty());
  EXPECT_TRUE(xform.resultingPostCropArea().isEmpty());
  xform.setSkewAngle(0);
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 40, 30)));
}

// After a turn by 90 degrees the 100 x 50 page area measures 50 x 100 and is shifted back to start
// at (0, 0).
TEST(ImageTransformationTest, QuarterPostRotationKeepsTheTopLeft) {
  ImageTransformation xform(QRectF(0, 0, 300, 200), Dpi(300, 300));
  xform.setPageArea(QPolygonF(QRectF(20, 30, 100, 50)));
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 100, 50)));
  xform.setSkewAngle(90);
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 50, 100)));
}

TEST(ImageTransformationTest, LaterStepsResetAndKeepTheRightThings) {
  ImageTransformation xform(QRectF(0, 0, 300, 200), Dpi(300, 300));
  xform.setSkewAngle(5);
  xform.setContentArea(QPolygonF(QRectF(10, 10, 50, 40)));
  EXPECT_EQ(xform.postRotation(), 5);
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 50, 40)));
  // A content area belongs to the angle it was drawn at, so a new angle discards it.
  xform.setSkewAngle(3);
  EXPECT_GT(xform.resultingRect().width(), 300);  // The content crop went with the new angle.

  // From 300 to 600 dpi the result doubles, while the crop area keeps its size.
  xform.scaleResultToDpi(Dpi(600, 600));
  EXPECT_NEAR(xform.resultingRect().width(), 2 * xform.postCropArea().boundingRect().width(), 1e-6);
  // A zero resolution asks for no final scaling and removes the earlier one.
  xform.scaleResultToDpi(Dpi(0, 0));
  EXPECT_TRUE(xform.postScaleTransform().isIdentity());
}

TEST(ImageTransformationTest, TurnAndRescaleCarryTheCropAreasOver) {
  ImageTransformation xform(QRectF(0, 0, 400, 200), Dpi(300, 300));
  OrthogonalRotation turn;
  turn.rotateClockwise();
  xform.setOrthogonalTurn(turn);
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 200, 400)));
  xform.setPageArea(QPolygonF(QRectF(0, 0, 200, 200)));
  // Taken before the rescale, because the inverse transform changes with it. Going from 300 to 150
  // dpi halves the 200 x 200 page area to 100 x 100 and moves the point from (10, 20) to (5, 10).
  const QPointF sourcePoint = xform.inverseTransform().map(QPointF(10, 20));
  xform.scaleToDpi(Dpi(150, 150));
  EXPECT_TRUE(nearRect(xform.resultingRect(), QRectF(0, 0, 100, 100)));
  // The same source point lands at half the distance.
  EXPECT_TRUE(near(xform.transform().map(sourcePoint), QPointF(5, 10)));
}

}  // namespace
