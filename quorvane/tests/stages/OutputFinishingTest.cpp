/*
 * Exercises the finishing steps applied to a rendered page (margin fill, black and white
 * reservation, fill zones, edge smoothing, picture rectangles) and two adjustments of dewarping
 * curves. Tests draw a small synthetic image or a curve of two or three points, pass it to an
 * output function, then read single pixels or points on both sides of a limit. Two helpers build
 * the repeated inputs: a zone set with one coloured rectangle, and a distortion model whose left
 * side leans by a given angle. The tests share only constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "dewarping/DistortionModel.h"
#include "imaging/Grayscale.h"
#include "math/XSpline.h"
#include "output/CurveEndAdjustments.h"
#include "output/FillColorProperty.h"
#include "output/FinishingOperations.h"
#include "output/PictureZones.h"
#include "zones/ZoneSet.h"

namespace {

using imageproc::BinaryImage;

// Maps zone points to themselves, so a zone drawn at (2, 2) in a test covers the image pixels with
// the same numbers.
const output::ZonePointMapper kFinishingIdentity = [](const QPointF& p) { return p; };

ZoneSet finishingFillZone(const QRectF& rect, const QColor& color) {
  PropertySet properties;
  properties.locateOrReplace(std::make_shared<output::FillColorProperty>(color));
  ZoneSet zones;
  zones.add(Zone(ZoneSpline(QPolygonF(rect)), properties));
  return zones;
}

// The content polygon may touch the image border but not cross it: 2 + 18 = 20 equals the width
// and is accepted, 2 + 18.01 = 20.01 is refused. The binary and the colour overload must report
// this with the same message.
TEST(OutputFinishingTest, AContentPolygonPastTheImageIsRefused) {
  BinaryImage bw(20, 20, imageproc::BLACK);
  // The pixels are left unset because the only fill of this image has to throw, and no assertion
  // reads them.
  QImage colour(20, 20, QImage::Format_RGB32);
  const QPolygonF inside(QRectF(2, 2, 18, 18));
  const QPolygonF past(QRectF(2, 2, 18.01, 18));
  output::fillMarginsInPlace(bw, inside, imageproc::WHITE);
  EXPECT_EQ(bw.getPixel(0, 0), imageproc::WHITE);
  EXPECT_EQ(bw.getPixel(10, 10), imageproc::BLACK);
  for (const auto& fill : std::vector<std::function<void()>>{
           [&] { output::fillMarginsInPlace(bw, past, imageproc::WHITE); },
           [&] { output::fillMarginsInPlace(colour, past, Qt::white); }}) {
    try {
      fill();
      FAIL() << "a polygon past the image was filled";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "fillMarginsInPlace: the content area exceeds image rect.");
    }
  }
  // The overload taking a mask instead of a polygon needs a mask that fits the image; 5 x 5
  // against 20 x 20 is refused.
  EXPECT_THROW(output::fillMarginsInPlace(bw, BinaryImage(5, 5), imageproc::WHITE),
               std::invalid_argument);
}

TEST(OutputFinishingTest, PicturesKeepNoPureBlackOrWhite) {
  // On an indexed image setPixel takes the index and pixelIndex returns it, so the numbers below
  // are raw grey levels rather than colours.
  QImage gray = imageproc::GrayImage(QSize(3, 2)).toQImage();
  gray.setPixel(0, 0, 0);
  gray.setPixel(1, 0, 255);
  gray.setPixel(2, 0, 128);
  gray.setPixel(0, 1, 0);
  // Black in the mask marks picture pixels. Row 0 is marked, so 0 becomes 1, 255 becomes 254 and
  // 128 stays; the 0 at (0, 1) lies outside the mask and must remain 0.
  BinaryImage mask(3, 2, imageproc::WHITE);
  mask.fill(QRect(0, 0, 3, 1), imageproc::BLACK);
  output::reserveBlackAndWhite(gray, mask);
  EXPECT_EQ(gray.pixelIndex(0, 0), 1);
  EXPECT_EQ(gray.pixelIndex(1, 0), 254);
  EXPECT_EQ(gray.pixelIndex(2, 0), 128);
  EXPECT_EQ(gray.pixelIndex(0, 1), 0);

  QImage colour(1, 1, QImage::Format_RGB32);
  colour.fill(Qt::white);
  output::reserveBlackAndWhite(colour, BinaryImage(1, 1, imageproc::BLACK));
  EXPECT_EQ(colour.pixel(0, 0), qRgb(254, 254, 254));
  // A one-bit image has no level beside black or white to move a pixel to, so the format is
  // rejected.
  QImage mono(1, 1, QImage::Format_Mono);
  EXPECT_THROW(output::reserveBlackAndWhite(mono, BinaryImage(1, 1, imageproc::BLACK)),
               std::invalid_argument);
}

TEST(OutputFinishingTest, AMidGreyFillZoneIsWhiteInBlackAndWhiteAndGreyInColour) {
  const ZoneSet zones = finishingFillZone(QRectF(2, 2, 6, 6), QColor(128, 128, 128));
  // Starts black so that the white written for grey 128 is visible at (5, 5), while (0, 0) outside
  // the zone shows that nothing else was touched.
  BinaryImage bw(10, 10, imageproc::BLACK);
  output::applyFillZones(bw, zones, kFinishingIdentity);
  EXPECT_EQ(bw.getPixel(5, 5), imageproc::WHITE);
  EXPECT_EQ(bw.getPixel(0, 0), imageproc::BLACK);
  QImage colour(10, 10, QImage::Format_RGB32);
  colour.fill(Qt::white);
  output::applyFillZones(colour, zones, kFinishingIdentity, false);
  EXPECT_EQ(colour.pixel(5, 5), qRgb(128, 128, 128));
  EXPECT_EQ(colour.format(), QImage::Format_RGB32);
  const ZoneSet dark = finishingFillZone(QRectF(2, 2, 6, 6), QColor(20, 20, 20));
  // Reuses the image whose zone area has just turned white, so black at (5, 5) can only come from
  // this second fill.
  output::applyFillZones(bw, dark, kFinishingIdentity);
  EXPECT_EQ(bw.getPixel(5, 5), imageproc::BLACK);
}

TEST(OutputFinishingTest, EdgeSmoothingPatternsTurnedAFullCircle) {
  // A one-pixel bump on the top edge of a block is removed whichever edge it sits on.
  for (int turn = 0; turn < 4; ++turn) {
    BinaryImage image(20, 20, imageproc::WHITE);
    image.fill(QRect(5, 5, 10, 10), imageproc::BLACK);
    // The block covers 5 to 14 in both directions, so these pixels sit just outside its top,
    // right, bottom and left edge, in that order.
    const QPoint bumps[] = {{9, 4}, {15, 9}, {9, 15}, {4, 9}};
    image.fill(QRect(bumps[turn], QSize(1, 1)), imageproc::BLACK);
    // Read as three rows of three: XXX is the black edge of the block, the dash is the black pixel
    // to turn white, and blanks are white surroundings. Unturned it fits only the bump at (9, 15),
    // which has the block above it; the other three need the rotated forms.
    output::hitMissReplaceRotated(image, "XXX -    ", 3, 3);
    EXPECT_EQ(image.getPixel(bumps[turn].x(), bumps[turn].y()), imageproc::WHITE) << turn;
    EXPECT_EQ(image.getPixel(9, 9), imageproc::BLACK);
  }
}

TEST(OutputFinishingTest, PhotoRectanglesMergeWithinSixteenPixelsOfEachOther) {
  const struct {
    int gap;
    size_t rects;
  } cases[] = {{31, 1}, {32, 2}};
  for (const auto& c : cases) {
    // One above the other: side by side, photos sharing a 32-pixel word of a row join anyway.
    BinaryImage mask(100, 300, imageproc::BLACK);
    // The upper photo ends at row 59 and the lower starts at 60 + gap, so gap is the number of
    // rows between them. Sixteen pixels around each bridge 31 rows but not 32.
    mask.fill(QRect(10, 10, 60, 50), imageproc::WHITE);
    mask.fill(QRect(10, 60 + c.gap, 60, 50), imageproc::WHITE);
    const std::vector<QRect> rects = output::findPictureRects(mask, imageproc::WHITE, 100);
    ASSERT_EQ(rects.size(), c.rects) << c.gap;
    EXPECT_EQ(rects.front().topLeft(), QPoint(10, 10));
    if (c.rects == 1) {
      // The merged rectangle spans both photos and the gap: 50 + 31 + 50 = 131 rows from row 10.
      EXPECT_EQ(rects.front(), QRect(10, 10, 60, 100 + c.gap));
    }
  }
}

// Builds straight top and bottom curves 900 pixels apart. The left ends are shifted by 900 *
// tan(degrees), about 47 pixels for 3 degrees and 39 for 2.5, while both right ends stand at x =
// 900, exactly vertical.
dewarping::DistortionModel finishingLeaningModel(double degrees) {
  const double dx = 900 * std::tan(degrees * M_PI / 180);
  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(std::vector<QPointF>{{100, 100}, {900, 100}}));
  model.setBottomCurve(dewarping::Curve(std::vector<QPointF>{{100 + dx, 1000}, {900, 1000}}));
  return model;
}

TEST(OutputFinishingTest, AnOuterEndLeaningThreeDegreesIsExtendedTwoAndAHalfNot) {
  dewarping::DistortionModel leaning = finishingLeaningModel(3.0);
  // With false the left ends are compared. The bottom curve starts about 47 pixels inside the top
  // one, so it gains a point straight below the top end, at (100, 1000), and the top curve keeps
  // its two points.
  output::alignOuterCurveEnds(leaning, QTransform(), false);
  ASSERT_EQ(leaning.bottomCurve().polyline().size(), 3u);
  EXPECT_DOUBLE_EQ(leaning.bottomCurve().polyline().front().x(), 100.0);
  EXPECT_DOUBLE_EQ(leaning.bottomCurve().polyline().front().y(), 1000.0);
  EXPECT_EQ(leaning.topCurve().polyline().size(), 2u);

  dewarping::DistortionModel slight = finishingLeaningModel(2.5);
  output::alignOuterCurveEnds(slight, QTransform(), false);
  EXPECT_EQ(slight.bottomCurve().polyline().size(), 2u);
  EXPECT_EQ(slight.topCurve().polyline().size(), 2u);

  // On a right page the right ends count: these stand straight.
  dewarping::DistortionModel right = finishingLeaningModel(3.0);
  output::alignOuterCurveEnds(right, QTransform(), true);
  EXPECT_EQ(right.bottomCurve().polyline().size(), 2u);
}

TEST(OutputFinishingTest, MarginalControlPointsFollowTheFirstWhiteRunInsideTheImage) {
  BinaryImage paper(40, 200, imageproc::WHITE);
  XSpline top;
  top.appendControlPoint(QPointF(5, 100), 0);
  top.appendControlPoint(QPointF(-3, 100), 1);  // its column lies outside the image
  top.appendControlPoint(QPointF(30, 100), 0);
  // The flag picks the edge: true moves points up to the first row of the white run, false down to
  // its last, here 0 and 199. Only y changes, and a point whose column is outside the image keeps
  // its place.
  output::snapToPaperEdge(top, paper, true);
  EXPECT_EQ(top.controlPointPosition(0), QPointF(5, 0));
  EXPECT_EQ(top.controlPointPosition(1), QPointF(-3, 100));
  EXPECT_EQ(top.controlPointPosition(2), QPointF(30, 0));
  XSpline bottom;
  bottom.appendControlPoint(QPointF(5, 100), 0);
  bottom.appendControlPoint(QPointF(30, 100), 0);
  output::snapToPaperEdge(bottom, paper, false);
  EXPECT_EQ(bottom.controlPointPosition(0), QPointF(5, 199));

  // Dark to row 189: the ten white rows below would need rows past the image.
  BinaryImage desk(40, 200, imageproc::WHITE);
  desk.fill(QRect(0, 0, 40, 190), imageproc::BLACK);
  XSpline low;
  low.appendControlPoint(QPointF(5, 199.5), 0);
  low.appendControlPoint(QPointF(30, 199.5), 0);
  output::snapToPaperEdge(low, desk, true);
  EXPECT_EQ(low.controlPointPosition(0), QPointF(5, 199.5));
}

}  // namespace
