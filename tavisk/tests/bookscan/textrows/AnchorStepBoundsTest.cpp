#include <gtest/gtest.h>

#include "bookscan/textrows/AnchorStepBounds.h"

namespace quendal::bookscan {
namespace {

TEST(AnchorStepBounds, StepsAreClampedBetweenAnchorsAndFarAnchorsAreRefused) {
  struct Case {
    std::vector<double> values;
    std::vector<bool> anchors;
    double minStep, maxStep;
    bool joined;
    std::vector<double> limited;
  } cases[] = {
      {{0, 5, 0}, {true, false, true}, -1, 1, true, {0, 1, 0}},
      {{0, 0, 3}, {true, false, true}, -1, 1, false, {0, 0, 3}},
      {{0, -5, 0, 0}, {true, false, false, true}, -1, 1, true, {0, -1, 0, 0}},
      // The first value is an anchor whether flagged or not.
      {{0, 5, 0}, {false, false, true}, -1, 1, true, {0, 1, 0}},
      // Values after the last anchor are left alone, and the column is not joined.
      {{0, 9, 0, 9}, {true, false, true, false}, -1, 1, false, {0, 1, 0, 9}},
      // A rising band: the forward sweep lifts the start, the backward sweep the end.
      {{0, 0, 0, 0, 4}, {true, false, false, false, true}, 0.5, 1.5, true, {0, 0.5, 1, 2.5, 4}},
      {{7}, {true}, -1, 1, true, {7}},
  };
  for (Case& c : cases) {
    std::vector<double> values = c.values;
    EXPECT_EQ(boundStepsBetweenAnchors(values, c.anchors, c.minStep, c.maxStep), c.joined);
    EXPECT_EQ(values, c.limited);
  }
}

TEST(AnchorStepBounds, MalformedCallsAreRefused) {
  std::vector<double> values{0, 1};
  EXPECT_FALSE(boundStepsBetweenAnchors(values, {true}, -1, 1));
  EXPECT_FALSE(boundStepsBetweenAnchors(values, {true, true}, 1, -1));
  std::vector<double> none;
  EXPECT_FALSE(boundStepsBetweenAnchors(none, {}, -1, 1));
}

}  // namespace
}  // namespace quendal::bookscan
