/*
 * Checks the mapping between a bent page and its flattened form, from the small projective maps up
 * to output coordinates. Helpers build straight or sine-shaped page edges, and the mappers made
 * from them are compared with known values or run there and back. A round trip shows just that the
 * two directions agree, so separate checks on points of the curves and on the model domain pin
 * where results lie. Each test builds its own curves and mappers and shares no state with the
 * others.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <QTransform>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "dewarping/CylindricalMapper.h"
#include "dewarping/DewarpingPointMapper.h"
#include "dewarping/DistortionModel.h"
#include "dewarping/Homography.h"
#include "dewarping/ProjectiveMap1D.h"

namespace {

using dewarping::CylindricalMapper;

// Needs at least two points, since the step divides by points - 1. The last fraction is exactly 1,
// so the line ends on the second point given.
std::vector<QPointF> straight(QPointF from, QPointF to, int points) {
  std::vector<QPointF> line;
  for (int i = 0; i < points; ++i) {
    line.push_back(from + (to - from) * (double(i) / (points - 1)));
  }
  return line;
}

// A page bulging upwards at the top and downwards at the bottom, as under a camera.
std::vector<QPointF> bent(double y0, double bulge, int points) {
  // The ends stay at y0 and the middle moves by the full bulge, negative being up: bent(100, -60,
  // 41) runs from y 100 to 40 at x 500 and back to 100.
  std::vector<QPointF> line;
  for (int i = 0; i < points; ++i) {
    const double x = 100 + 800.0 * i / (points - 1);
    line.emplace_back(x, y0 + bulge * std::sin(M_PI * i / (points - 1)));
  }
  return line;
}

// The pairs are deliberately not in rising order, since the map must go through them whatever
// their order.
TEST(ProjectiveMap1D, ThroughThreePairs) {
  const double s[] = {0, 1, 0.3};
  const double t[] = {0.1, 0.9, 0.25};
  const dewarping::ProjectiveMap1D map = dewarping::ProjectiveMap1D::fromThreePairs(s, t);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(map(s[i]), t[i], 1e-12);
  }
  // A repeated pair leaves two unknowns for three.
  const double sameS[] = {0.5, 0.5, 1};
  const double sameT[] = {0.1, 0.1, 0.25};
  EXPECT_THROW(dewarping::ProjectiveMap1D::fromThreePairs(sameS, sameT), std::runtime_error);
}

TEST(Homography, CornersAndInverse) {
  // The order is top left, top right, bottom left, bottom right, row by row and not around the
  // outline. The unit points below must keep the same order or the comparison pairs the wrong
  // corners.
  const QPointF corners[] = {QPointF(10, 20), QPointF(300, 0), QPointF(0, 400), QPointF(350, 420)};
  const dewarping::Homography h =
      dewarping::Homography::fromUnitSquare(corners[0], corners[1], corners[2], corners[3]);
  const QPointF unit[] = {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)};
  const dewarping::Homography inverse = h.inverted();
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(QLineF(h(unit[i]), corners[i]).length(), 1e-9);
    EXPECT_LE(QLineF(inverse(corners[i]), unit[i]).length(), 1e-9);
  }
  EXPECT_THROW(dewarping::Homography::fromUnitSquare(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0),
                                                     QPointF(0, 0)),
               std::runtime_error);
}

TEST(CylindricalMapper, FlatModelIsTheCornerHomography) {
  // The two edges have 6 and 4 points, so the result must depend on their shape and not on
  // matching point counts.
  const CylindricalMapper mapper(straight(QPointF(0, 0), QPointF(1000, 50), 6),
                                 straight(QPointF(20, 1500), QPointF(980, 1400), 4), 2.0);
  const dewarping::Homography h = dewarping::Homography::fromUnitSquare(
      QPointF(0, 0), QPointF(1000, 50), QPointF(20, 1500), QPointF(980, 1400));
  for (const QPointF p : {QPointF(0.2, 0.3), QPointF(0.5, 0.5), QPointF(0.9, 0.05)}) {
    EXPECT_LE(QLineF(mapper.dewarpedToWarped(p), h(p)).length(), 1e-6) << p.x() << "," << p.y();
  }
  // Flat: the profile is level, its arc the flat width.
  EXPECT_NEAR(mapper.totalArcLength(), 1.0, 1e-9);
}

TEST(CylindricalMapper, RoundTripBetweenTheCurves) {
  for (const double depth : {1.0, 2.0, 3.0}) {
    const CylindricalMapper mapper(bent(100, -60, 40), bent(1300, 60, 40), depth);
    EXPECT_GT(mapper.totalArcLength(), 1.0);
    for (const QPointF q :
         {QPointF(150, 200), QPointF(500, 700), QPointF(880, 1250), QPointF(500, 60)}) {
      const QPointF back = mapper.dewarpedToWarped(mapper.warpedToDewarped(q));
      EXPECT_LE(QLineF(back, q).length(), 1e-6) << depth << " " << q.x() << "," << q.y();
    }
    // The curves themselves sit at y 0 and 1.
    EXPECT_NEAR(mapper.warpedToDewarped(QPointF(500, 40)).y(), 0.0, 1e-3);
    // With 40 points no sample falls on x 500, so the polyline passes there at about 1359.95
    // instead of 1360. Over a height of 1320 that is about 0.00004, well within the tolerance.
    EXPECT_NEAR(mapper.warpedToDewarped(QPointF(500, 1360)).y(), 1.0, 1e-3);
  }
}

TEST(CylindricalMapper, DeeperPerceptionStretchesMore) {
  const CylindricalMapper shallow(bent(100, -30, 30), bent(1300, 30, 30), 1.0);
  const CylindricalMapper deep(bent(100, -30, 30), bent(1300, 30, 30), 3.0);
  EXPECT_GT(deep.totalArcLength(), shallow.totalArcLength());
  // Strongly curved: the clamp at 0.5 bounds the profile, so the arc stays below the flat
  // width plus twice the clamp.
  const CylindricalMapper extreme(bent(100, -600, 30), bent(1300, 600, 30), 3.0);
  // Rising by at most 0.5 and falling back adds at most 0.5 each way, which makes the limit 2.0;
  // the last term is slack for rounding.
  EXPECT_LT(extreme.totalArcLength(), 1.0 + 2 * 0.5 + 1e-9);
}

TEST(DewarpingPointMapper, OutputCoordinatesRoundTrip) {
  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(bent(100, -60, 41)));
  model.setBottomCurve(dewarping::Curve(bent(1300, 60, 41)));
  ASSERT_TRUE(model.isValid());
  const CylindricalMapper mapper(model.topCurve().polyline(), model.bottomCurve().polyline(), 2);
  const QRectF domain = model.modelDomain(mapper, QTransform(), QRectF(0, 0, 1000, 1400));
  EXPECT_NEAR(domain.left(), 100, 1e-9);
  EXPECT_NEAR(domain.width(), 800, 1e-9);
  // 1320 is the distance from the top curve's highest point, 40, to the bottom curve's lowest,
  // 1360; at the ends the curves are 1200 apart. The 41 points put a sample exactly on the middle,
  // which this tight tolerance needs.
  EXPECT_NEAR(domain.height(), 1320 / mapper.totalArcLength(), 1e-9);

  // The shift by (5, -7) has to be applied in one direction and undone in the other; if one side
  // dropped it, the points would come back displaced.
  const dewarping::DewarpingPointMapper pointMapper(model, 2, QTransform(), QRect(0, 0, 1000, 1400),
                                                    QTransform::fromTranslate(5, -7));
  for (const QPointF q : {QPointF(300, 400), QPointF(700, 1100)}) {
    const QPointF out = pointMapper.warpedToDewarped(q);
    EXPECT_LE(QLineF(pointMapper.dewarpedToWarped(out), q).length(), 1e-6);
  }
}

}  // namespace
