/*
 * Pins down polygon rounding, fuzzy comparison and convex hulls, and the search for occupied spans
 * in a profile, with small inputs whose answers can be worked out by hand. The comparison table
 * runs through the call in both argument orders, so symmetry is tested too. For spans, a helper
 * gathers what the finder passes to its callback into a vector that can be compared whole.
 */
#include <gtest/gtest.h>

#include "imaging/PolygonUtils.h"
#include "imaging/RunSpanFinder.h"

namespace imageproc {
namespace {

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(points); }

const QPolygonF kSquareAtOrigin = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});

TEST(PolygonUtils, RoundSnapsToQuarterOfAThousandth) {
  // The grid step is 1/4096 = 0.000244140625. 10.00012 * 4096 is about 40960.49 and goes down to
  // 10; 10.00013 * 4096 is about 40960.53 and goes up one step. -0.5 and 3 lie on the grid and
  // must not move.
  const QPolygonF rounded = PolygonUtils::round(polygon({{10.00012, 10.00013}, {-0.5, 3}}));
  EXPECT_EQ(rounded[0].x(), 10.0);
  EXPECT_EQ(rounded[0].y(), 10.000244140625);
  EXPECT_EQ(rounded[1], QPointF(-0.5, 3));
}

TEST(PolygonUtils, FuzzyCompare) {
  struct Case {
    const char* what;
    QPolygonF other;
    bool equal;
  } cases[] = {
      {"itself", kSquareAtOrigin, true},
      {"other corner, other direction", polygon({{10, 10}, {10, 0}, {0, 0}, {0, 10}}), true},
      {"closed form", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), true},
      {"doubled point", polygon({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
      {"extra vertex mid-edge", polygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
      {"within 1/4096", polygon({{0.0002, 0}, {10, 0}, {10, 10.0002}, {0, 10}}), true},
      {"beyond 1/4096", polygon({{0.0003, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
      {"one point", polygon({{0, 0}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PolygonUtils::fuzzyCompare(kSquareAtOrigin, c.other), c.equal) << c.what;
    EXPECT_EQ(PolygonUtils::fuzzyCompare(c.other, kSquareAtOrigin), c.equal) << c.what;
  }
  EXPECT_TRUE(PolygonUtils::fuzzyCompare(QPolygonF(), polygon({{3, 4}})));
}

TEST(PolygonUtils, ConvexHull) {
  const QPolygonF expected = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
  EXPECT_EQ(PolygonUtils::convexHull({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}), expected);
  // The added (1, 0) lies on the bottom edge, so it must vanish just as the inner (1, 1) does.
  EXPECT_EQ(PolygonUtils::convexHull({{1, 0}, {0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}), expected);
  EXPECT_TRUE(PolygonUtils::convexHull({}).isEmpty());
  EXPECT_EQ(PolygonUtils::convexHull({{3, 4}}), polygon({{3, 4}}));
}

std::vector<std::pair<int, int>> spansOf(const RunSpanFinder& finder,
                                         const std::vector<int>& profile) {
  std::vector<std::pair<int, int>> spans;
  finder.find(profile, [&spans](Span s) { spans.emplace_back(s.begin, s.end); });
  return spans;
}

TEST(RunSpanFinder, Profiles) {
  using Spans = std::vector<std::pair<int, int>>;
  // With these settings a gap of 3 (positions 5 to 7) is bridged, a gap of 15 (5 to 19) splits,
  // and a run of 1 is dropped. Ends are exclusive: twelve occupied positions give {0, 12}.
  const RunSpanFinder finder(2, 8);
  std::vector<int> twoRuns(30, 0);
  std::fill(twoRuns.begin() + 2, twoRuns.begin() + 5, 1);
  std::fill(twoRuns.begin() + 20, twoRuns.begin() + 24, 3);
  std::vector<int> lone(30, 0);
  lone[15] = 9;
  struct Case {
    const char* what;
    std::vector<int> profile;
    Spans spans;
  } cases[] = {
      {"all empty", std::vector<int>(20, 0), {}},
      {"short gap absorbed", {0, 0, 5, 5, 5, 0, 0, 0, 4, 4}, {{2, 10}}},
      {"long gap separates", twoRuns, {{2, 5}, {20, 24}}},
      {"lone position too short", lone, {}},
      {"occupied everywhere", std::vector<int>(12, 1), {{0, 12}}},
      {"empty profile", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spansOf(finder, c.profile), c.spans) << c.what;
  }
}

}  // namespace
}  // namespace imageproc
