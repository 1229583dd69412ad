/*
 * Checks how TopBottomEdgeFinder picks its working size and path ends, and then runs its trace on
 * drawn pages whose edges are known by formula. A trace takes an image and two vertical bounds and
 * adds the curves it finds to a DistortionModelBuilder. The checks compare those curves with the
 * drawn edge in the coordinates of the input image, also when the search ran on a smaller copy. A
 * debug sink gives the steep edge tests a look at the path found before the snakes refine it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CountingDebugSink.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/TopBottomEdgeFinder.h"

namespace {

using dewarping::DistortionModelBuilder;
using dewarping::TopBottomEdgeFinder;
using EndCandidate = TopBottomEdgeFinder::EndCandidate;

// Upright bounds 40 pixels in from either side of the 600 x 400 uniform image.
const std::pair<QLineF, QLineF> kEdgeBounds(QLineF(40, 0, 40, 400), QLineF(560, 0, 560, 400));

TEST(TopBottomEdgeFinderTest, LargeImagesAreFittedInto1000) {
  struct Case {
    QSize image;
    QSize expected;
  };
  // Scaling begins when the longer side reaches 1500, not 1000, so 1499 is left alone. The longer
  // side then becomes 1000 and the other drops its fraction: 2000 * 1000 / 3000 = 666.7 gives 666.
  for (const Case& c : {Case{QSize(1499, 800), QSize(1499, 800)},
                        Case{QSize(1500, 900), QSize(1000, 600)},
                        Case{QSize(2000, 3000), QSize(666, 1000)}}) {
    EXPECT_EQ(TopBottomEdgeFinder::workingSize(c.image), c.expected);
  }
}

TEST(TopBottomEdgeFinderTest, EndPointsAreTheTwoCheapestFarApart) {
  struct Case {
    const char* name;
    std::vector<EndCandidate> along;
    std::vector<EndCandidate> expected;
  };
  // At most two ends are kept, and their order in the result is the order of the slots, not of the
  // costs. In the third case the 0.3 takes the slot of the 0.5, while the 0.7 stays in the second.
  // The cost limit is exclusive: 0.94 is used, 0.95 is not.
  const Case cases[] = {
      {"99 px apart count as one, the cheaper wins",
       {{QPoint(0, 0), 0.5f}, {QPoint(0, 99), 0.4f}},
       {{QPoint(0, 99), 0.4f}}},
      {"101 px apart are two",
       {{QPoint(0, 0), 0.5f}, {QPoint(0, 101), 0.4f}},
       {{QPoint(0, 0), 0.5f}, {QPoint(0, 101), 0.4f}}},
      {"a third cheaper than the first replaces the first",
       {{QPoint(0, 0), 0.5f}, {QPoint(0, 200), 0.7f}, {QPoint(0, 400), 0.3f}},
       {{QPoint(0, 400), 0.3f}, {QPoint(0, 200), 0.7f}}},
      {"an end cost of 0.95 is not used",
       {{QPoint(0, 0), 0.95f}, {QPoint(0, 200), 0.94f}},
       {{QPoint(0, 200), 0.94f}}},
  };
  for (const Case& c : cases) {
    const std::vector<EndCandidate> picked = TopBottomEdgeFinder::pickEndPoints(c.along);
    // Must stop the test on a mismatch, as the loop indexes both lists by the same i.
    ASSERT_EQ(picked.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < picked.size(); ++i) {
      EXPECT_EQ(picked[i].pos, c.expected[i].pos) << c.name;
      EXPECT_EQ(picked[i].cost, c.expected[i].cost) << c.name;
    }
  }
}

TEST(TopBottomEdgeFinderTest, UniformImageAddsNothing) {
  QImage image(600, 400, QImage::Format_Grayscale8);
  image.fill(128);
  DistortionModelBuilder builder(QPointF(0, 1));
  TopBottomEdgeFinder::trace(image, kEdgeBounds, builder, SimpleTaskStatus(), nullptr);
  EXPECT_TRUE(builder.curves().empty());
  // The left bound has zero length and so no direction. The call must return normally and leave
  // the builder, still empty from the first call, as it is.
  TopBottomEdgeFinder::trace(image, {QLineF(5, 5, 5, 5), kEdgeBounds.second}, builder,
                             SimpleTaskStatus(), nullptr);
  EXPECT_TRUE(builder.curves().empty());
}

// A light sheet with a dark block between y = 100 and y = 300 whose edges sag.
QImage edgePage(QSize size) {
  QImage image(size, QImage::Format_Grayscale8);
  image.fill(230);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath block;
  // The block is laid out for 600 x 400 and stretched to the size asked for, so dividing results
  // by the scale brings them back to the same numbers.
  const double sx = size.width() / 600.0;
  const double sy = size.height() / 400.0;
  block.moveTo(0, 100 * sy);
  // A quadratic curve passes its middle at a quarter of each end plus half the control point: 25 +
  // 65 + 25 = 115. The lower edge gives 315 in the same way.
  block.quadTo(300 * sx, 130 * sy, 600 * sx, 100 * sy);
  block.lineTo(600 * sx, 300 * sy);
  block.quadTo(300 * sx, 330 * sy, 0, 300 * sy);
  block.closeSubpath();
  painter.fillPath(block, QColor(40, 40, 40));
  return image;
}

TEST(TopBottomEdgeFinderTest, FindsBothEdgesOfABlock) {
  struct Case {
    QSize size;
    double scale;
  };
  // The second size is over the 1500 limit and is searched at 1000 x 666, so it also checks that
  // the curves are scaled back to the input.
  for (const Case& c : {Case{QSize(600, 400), 1.0}, Case{QSize(1800, 1200), 3.0}}) {
    DistortionModelBuilder builder(QPointF(0, 1));
    const std::pair<QLineF, QLineF> bounds(
        QLineF(40 * c.scale, 0, 40 * c.scale, 400 * c.scale),
        QLineF(560 * c.scale, 0, 560 * c.scale, 400 * c.scale));
    CountingDebugSink sink;
    TopBottomEdgeFinder::trace(edgePage(c.size), bounds, builder, SimpleTaskStatus(), &sink);
    ASSERT_EQ(builder.curves().size(), 2u) << c.scale;
    for (const auto& curve : builder.curves()) {
      const double mid = curve[curve.size() / 2].y() / c.scale;
      // Accepts either edge, so the order in which the two are added does not matter.
      EXPECT_TRUE(std::abs(mid - 115) < 4 || std::abs(mid - 315) < 4) << mid;
      EXPECT_LT(curve.front().x(), curve.back().x());
    }
    DistortionModelBuilder plain(QPointF(0, 1));
    TopBottomEdgeFinder::trace(edgePage(c.size), bounds, plain, SimpleTaskStatus(), nullptr);
    EXPECT_EQ(plain.curves(), builder.curves());
    EXPECT_EQ(sink.labels.back(), "up_the_hill_snakes");
  }
}

// A light sheet above a dark desk whose edge crosses from bound to bound in a straight line
// `degrees` steep (rising to the right when positive), as the bottom edge of a page bent over
// a cylinder meets the bounds.
struct SteepEdge {
  // Image rows grow downwards, so an edge rising to the right has a negative slope. The slope is
  // set before the body runs, which needs it for rowAt.
  explicit SteepEdge(double degrees) : slope(-std::tan(degrees * M_PI / 180.0)) {
    image = QImage(320, 720, QImage::Format_Grayscale8);
    image.fill(230);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPolygon(QPolygonF(
        {QPointF(0, rowAt(0)), QPointF(320, rowAt(320)), QPointF(320, 720), QPointF(0, 720)}));
  }
  // The edge turns about the image centre (160, 360). At 64 degrees it runs from row 688 at the
  // left side to row 32 at the right, so it still fits the 720 rows.
  double rowAt(double x) const { return 360 + slope * (x - 160); }
  // The distance of p from the edge.
  double distance(const QPointF& p) const {
    // Dividing by hypot(1, slope) turns the vertical gap into the perpendicular one. At 64 degrees
    // a point 4.56 rows off is just 2 pixels from the edge.
    return std::fabs(p.y() - rowAt(p.x())) / std::hypot(1.0, slope);
  }

  double slope;
  QImage image;
};

struct SteepEdgeCase {
  const char* name;
  double degrees;
  double lean;  // both bounds' x shift over their height
};

class TopBottomEdgeFinderSteepTest : public ::testing::TestWithParam<SteepEdgeCase> {};

// Keeps the picture of the best paths the search found.
class BestPathsSink : public CountingDebugSink {
 public:
  using DebugImages::add;
  // Passes the picture on first, so the labels are still recorded. An override alone would hide
  // the other add overloads, hence the using declaration above.
  void add(const QImage& image, const QString& label, const ViewFactory& factory) override {
    CountingDebugSink::add(image, label, factory);
    if (label == "best_paths_ltr") {
      // In this format pixel() always reports full alpha, so the path can be found by comparing
      // with opaque red.
      paths = image.convertToFormat(QImage::Format_RGB32);
    }
  }
  QImage paths;
};

// Which way the bounds lean by a hair must not decide whether an edge steeper than 45 degrees
// is found: the path search steps along the bounds both ways, so its path runs on the edge from
// bound to bound.
TEST_P(TopBottomEdgeFinderSteepTest, FindsAnEdgeSteeperThan45Degrees) {
  const SteepEdgeCase& c = GetParam();
  const SteepEdge edge(c.degrees);
  BestPathsSink sink;
  DistortionModelBuilder builder(QPointF(0, 1));
  // At 720 rows the image is below the scaling limit, so the pixels of the debug picture are in
  // the same coordinates as the edge.
  TopBottomEdgeFinder::trace(edge.image,
                             {QLineF(40, 0, 40 + c.lean, 720), QLineF(280, 0, 280 + c.lean, 720)},
                             builder, SimpleTaskStatus(), &sink);
  ASSERT_EQ(builder.curves().size(), 1u);
  ASSERT_FALSE(sink.paths.isNull());
  // Starting values beyond the opposite sides: if no red pixel turns up, left stays 320 and right
  // -1, and both checks after the loop fail.
  int left = 320;
  int right = -1;
  for (int y = 0; y < sink.paths.height(); ++y) {
    for (int x = 0; x < sink.paths.width(); ++x) {
      if (sink.paths.pixel(x, y) == 0xffff0000u) {
        left = std::min(left, x);
        right = std::max(right, x);
        EXPECT_LE(edge.distance(QPointF(x, y)), 2.0) << x << ", " << y;
      }
    }
  }
  EXPECT_LE(left, 42);  // the bounds are drawn over the path
  EXPECT_GE(right, 278);
  // The snakes settle back on the edge.
  const std::vector<QPointF>& curve = builder.curves().front();
  // Looks for the ends by x, so the check holds whichever way the curve runs.
  const auto [leftEnd, rightEnd] = std::minmax_element(
      curve.begin(), curve.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  EXPECT_LE(leftEnd->x(), 45.0);
  EXPECT_GE(rightEnd->x(), 275.0);
  for (const QPointF& p : curve) {
    EXPECT_LE(edge.distance(p), 2.0) << p.x() << ", " << p.y();
  }
}

// Each steep edge is tried with the bounds leaning half a pixel either way over their height. The
// 30 degree case with upright bounds covers an edge flatter than 45.
INSTANTIATE_TEST_SUITE_P(Edges, TopBottomEdgeFinderSteepTest,
                         ::testing::Values(SteepEdgeCase{"Up64LeaningIn", 64, 0.5},
                                           SteepEdgeCase{"Up64LeaningOut", 64, -0.5},
                                           SteepEdgeCase{"Down64LeaningIn", -64, 0.5},
                                           SteepEdgeCase{"Down64LeaningOut", -64, -0.5},
                                           SteepEdgeCase{"Up30Upright", 30, 0.0}),
                         [](const ::testing::TestParamInfo<SteepEdgeCase>& info) {
                           // The name becomes part of the test name, so it must be unique and made
                           // of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
