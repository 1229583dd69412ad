#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <cmath>
#include <ostream>
#include <vector>

#include "dewarping/RidgeTracer.h"
#include "imaging/BinaryImage.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/SquaredDistanceMap.h"

namespace {

using dewarping::RidgeTracer;

// A 9-pixel band from the seed towards the left bound, turning `degrees` above or below the
// way across, on a 240 x 400 field; its second derivative peaks on the band's centre line.
struct SteepBand {
  SteepBand(double degrees, QPoint seedPoint) : seed(seedPoint) {
    const double radians = degrees * M_PI / 180.0;
    end = QPointF(seed) + 200.0 * QPointF(-std::cos(radians), -std::sin(radians));
    QImage picture(240, 400, QImage::Format_Grayscale8);
    picture.fill(255);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 9.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(seed), end);
    painter.end();
    distances = imageproc::SquaredDistanceMap(
        imageproc::BinaryImage(picture.convertToFormat(QImage::Format_RGB32),
                               imageproc::BinaryThreshold(128)),
        imageproc::SquaredDistanceMap::TargetWhite,
        imageproc::SquaredDistanceMap::BorderTop | imageproc::SquaredDistanceMap::BorderLeft |
            imageproc::SquaredDistanceMap::BorderRight |
            imageproc::SquaredDistanceMap::BorderBottom);
    const QLineF centre(QPointF(seed), end);
    const QPointF unit = (centre.p2() - centre.p1()) / centre.length();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QPointF d = QPointF(x, y) - centre.p1();
        grid.push_back(-float(std::fabs(d.x() * unit.y() - d.y() * unit.x())));
      }
    }
  }

  // The points of a walk from the seed to the bound.
  std::vector<QPoint> trace(const QLineF& bound) const {
    RidgeTracer tracer(distances.data(), distances.stride(), grid.data(), 240, QSize(240, 400),
                       bound, seed);
    std::vector<QPoint> points;
    while (const auto point = tracer.next(10.0)) {
      points.push_back(*point);
    }
    return points;
  }

  QPoint seed;
  QPointF end;
  imageproc::SquaredDistanceMap distances;
  std::vector<float> grid;
};

struct SteepCase {
  const char* name;
  double degrees;  // the band's turn off the way across, upwards positive
  double lean;     // the bound's x shift over its height
};

void PrintTo(const SteepCase& c, std::ostream* os) { *os << c.name; }

class RidgeTracerSteepTest : public ::testing::TestWithParam<SteepCase> {};

// A bound leaning by a hair either way must not decide whether a line end steeper than 45
// degrees is followed: the walk may step along the bound both ways.
TEST_P(RidgeTracerSteepTest, FollowsABandSteeperThan45DegreesToItsEnd) {
  const SteepCase& c = GetParam();
  const SteepBand band(c.degrees, QPoint(200, 200));
  const std::vector<QPoint> points = band.trace(QLineF(20, 0, 20 + c.lean, 400));
  ASSERT_FALSE(points.empty());
  // The band ends 200 px from the seed (short of the bound); the walk reaches its last few
  // pixels and stays on it.
  EXPECT_LE(QLineF(QPointF(points.back()), band.end).length(), 8.0)
      << points.back().x() << ", " << points.back().y();
  for (const QPoint& p : points) {
    EXPECT_GE(band.grid[size_t(p.y()) * 240 + size_t(p.x())], -5.0f) << p.x() << ", " << p.y();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, RidgeTracerSteepTest,
    ::testing::Values(SteepCase{"Up60LeaningIn", 60, 0.5}, SteepCase{"Up60LeaningOut", 60, -0.5},
                      SteepCase{"Down60LeaningIn", -60, 0.5},
                      SteepCase{"Down60LeaningOut", -60, -0.5}, SteepCase{"Up30Upright", 30, 0.0}),
    [](const ::testing::TestParamInfo<SteepCase>& info) { return std::string(info.param.name); });

// Straight along the bound, up and down alternately, the walk would never end: it does not
// step straight back.
TEST(RidgeTracerTest, AVerticalBandAlongTheBoundEnds) {
  const SteepBand band(90, QPoint(100, 300));
  const std::vector<QPoint> points = band.trace(QLineF(20, 0, 20, 400));
  ASSERT_FALSE(points.empty());
  EXPECT_LE(QLineF(QPointF(points.back()), band.end).length(), 8.0);
}

}  // namespace
