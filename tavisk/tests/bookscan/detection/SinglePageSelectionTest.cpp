/*
 * Page outlines in a 1000 x 800 photo are scored and one page is chosen, either automatically
 * (side -1) or for a requested side, 0 for left and 1 for right. Each test builds a valid request,
 * changes the fields under test and reads back the page, side, scores and reason string. `page` is
 * an index into the request's outlines while `side` is a place in the book, so the two can differ
 * when there is one page. Refusals give -1 for both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tavisk/tavisk_bookscan_page_selection.hpp"

namespace {

constexpr int kSelectionWidth = 1000;
constexpr int kSelectionHeight = 800;

std::vector<qd_bookscan_point> box(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

qd_bookscan_single_page_request request(int pages) {
  qd_bookscan_single_page_request r;
  r.valid = 1;
  r.width = kSelectionWidth;
  r.height = kSelectionHeight;
  r.page_count = pages;
  r.first_outline = box(100, 100, 450, 700);
  r.second_outline = box(550, 100, 900, 700);
  return r;
}

// The choice starts with values the tests do not expect, so a field the function leaves unwritten
// shows up as a failure instead of passing by luck.
qd_bookscan_single_page_choice select(const qd_bookscan_single_page_request* r, int side) {
  qd_bookscan_single_page_choice choice{7, 7, "stale", 9, 9};
  qd_bookscan_select_single_page(r, side, &choice);
  return choice;
}

// Outline scores follow the documented formula: A = 0.2625 of the photo, aspect 350/600, no
// edge contact, centre offset hypot(2 (0.275 - 0.5), 0) = 0.45.
TEST(SinglePageSelection, ScoresFollowAreaShapeAndOffset) {
  const auto r = request(2);
  const auto choice = select(&r, -1);
  // Works out as 0.2625 x 0.9325, about 0.2448. The right page's centre lies as far from the
  // middle on the other side, so the scores tie and the left page wins.
  const double expected =
      1.0 * (350.0 * 600 / (kSelectionWidth * kSelectionHeight)) * (1 - 0.15 * 0.45);
  EXPECT_NEAR(choice.first_score, expected, 1e-12);
  EXPECT_NEAR(choice.second_score, expected, 1e-12);
  EXPECT_EQ(choice.page, 0);
  EXPECT_STREQ(choice.reason, "default-left");

  // A page touching all four edges: shape 1 - 4 x 0.15 = 0.4, half a pixel off-centre.
  auto full = request(1);
  full.first_outline = box(0, 0, kSelectionWidth - 1, kSelectionHeight - 1);
  const double offset =
      std::hypot(2 * (499.5 / kSelectionWidth - 0.5), 2 * (399.5 / kSelectionHeight - 0.5));
  // The box covers 0.9978 of the photo and its centre offset is about 0.0016, so the score comes
  // to roughly 0.399, nearly all of the loss being the edge penalty.
  EXPECT_NEAR(select(&full, -1).first_score,
              0.4 * (999.0 * 799 / (kSelectionWidth * kSelectionHeight)) * (1 - 0.15 * offset),
              1e-12);
}

TEST(SinglePageSelection, RightPageWinsOnlyAboveOneAndAQuarterTimesTheLeft) {
  // Widening the right page moves its score from 1.240 to 1.255 times the left one's.
  struct {
    double rightEdge;
    const char* reason;
    int page;
  } const cases[] = {{940, "default-left", 0}, {945, "higher-score-right", 1}};
  // The left page scores 0.21875 x 0.9325 = 0.2040. With its edge at 940 the right one scores
  // 0.273 x 0.9265 = 0.2529, below the limit of 0.2550; at 945 it scores 0.2765 x 0.92575 = 0.2560
  // and wins. Its growing offset takes back a little of the added area.
  for (const auto& c : cases) {
    auto r = request(2);
    r.first_outline = box(100, 150, 450, 650);
    r.second_outline = box(550, 120, c.rightEdge, 680);
    const auto choice = select(&r, -1);
    EXPECT_STREQ(choice.reason, c.reason) << c.rightEdge;
    EXPECT_EQ(choice.page, c.page);
    EXPECT_EQ(choice.side, c.page);
    EXPECT_EQ(choice.second_score > 1.25 * choice.first_score, c.page == 1);
  }
}

TEST(SinglePageSelection, DecisionTable) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int pages;
    int side;
    std::vector<qd_bookscan_point> first;
    std::vector<qd_bookscan_point> second;
    std::string method;
    // Index of the chosen outline: a single page on the right has page 0 but side 1.
    int page;
    int chosenSide;
    const char* reason;
  };
  const auto left = box(100, 100, 450, 700);
  const auto right = box(550, 100, 900, 700);
  // Centred at x 500, the middle of the photo, so it belongs to neither side: it defaults to left
  // but also satisfies a request for the right.
  const auto wide = box(150, 100, 850, 700);  // 70 % of the width
  const auto tiny = box(10, 10, 100, 100);    // about 1 % of the photo
  const auto thin = box(100, 100, 200, 700);  // aspect 1 : 6
  // In the one-page rows, a method ending in `-dominant-left` or `-dominant-right` overrides the
  // outline's position, so a right-hand box marked left cannot serve a request for the right. When
  // a side is requested, an unusable page there is refused and the other page is not offered
  // instead.
  const Case cases[] = {
      {"side 2", 2, 2, left, right, "", -1, -1, "invalid-side"},
      {"side -2", 1, -2, left, right, "", -1, -1, "invalid-side"},
      {"three pages", 3, -1, left, right, "", -1, -1, "invalid-geometry"},
      {"one page automatic, left", 1, -1, left, {}, "", 0, 0, "only-page"},
      {"one page automatic, right", 1, -1, right, {}, "", 0, 1, "only-page"},
      {"one page undecided", 1, -1, wide, {}, "", 0, 0, "only-page"},
      {"wide page grants any side", 1, 1, wide, {}, "", 0, 1, "requested-side"},
      {"left page asked for the right", 1, 1, left, {}, "", -1, -1, "requested-side-unavailable"},
      {"left page asked for the left", 1, 0, left, {}, "", 0, 0, "requested-side"},
      {"method puts it right", 1, -1, left, {}, "onnx-dominant-right", 0, 1, "only-page"},
      {"method puts it left",
       1,
       1,
       right,
       {},
       "x-dominant-left",
       -1,
       -1,
       "requested-side-unavailable"},
      {"one tiny page", 1, -1, tiny, {}, "", -1, -1, "no-usable-page"},
      {"one thin page", 1, -1, thin, {}, "", -1, -1, "no-usable-page"},
      {"two-point outline", 1, -1, {{1, 1}, {500, 500}}, {}, "", -1, -1, "no-usable-page"},
      {"only the left usable",
       2,
       -1,
       left,
       {{550, 100}, {inf, 100}, {900, 700}},
       "",
       0,
       0,
       "only-usable-page"},
      {"only the right usable", 2, -1, tiny, right, "", 1, 1, "only-usable-page"},
      {"neither usable", 2, -1, tiny, thin, "", -1, -1, "no-usable-page"},
      {"right requested", 2, 1, left, right, "", 1, 1, "requested-side"},
      {"unusable right requested", 2, 1, left, tiny, "", -1, -1, "requested-side-unavailable"},
  };
  for (const Case& c : cases) {
    auto r = request(c.pages);
    r.first_outline = c.first;
    r.second_outline = c.second;
    r.method = c.method;
    const auto choice = select(&r, c.side);
    EXPECT_EQ(choice.page, c.page) << c.name;
    EXPECT_EQ(choice.side, c.chosenSide) << c.name;
    EXPECT_STREQ(choice.reason, c.reason) << c.name;
    // The side is checked before any scoring, so even good outlines must leave both scores at 0
    // rather than at the stale 9.
    if (std::string(c.reason) == "invalid-side") {
      EXPECT_EQ(choice.first_score, 0) << c.name;
      EXPECT_EQ(choice.second_score, 0) << c.name;
    }
  }
}

TEST(SinglePageSelection, NullArgumentsAndInvalidRequests) {
  EXPECT_STREQ(select(nullptr, -1).reason, "invalid-geometry");
  EXPECT_EQ(select(nullptr, -1).page, -1);
  qd_bookscan_select_single_page(nullptr, -1, nullptr);  // nothing to write: no crash
  auto r = request(1);
  r.valid = 0;
  EXPECT_STREQ(select(&r, -1).reason, "invalid-geometry");
  r = request(1);
  r.height = 0;
  EXPECT_STREQ(select(&r, -1).reason, "invalid-geometry");
  r = request(2);
  // One bad coordinate makes that page unusable with score 0, not the whole request invalid, so
  // the left page is still chosen.
  r.second_outline[1].y = std::nan("");
  const auto choice = select(&r, -1);
  EXPECT_STREQ(choice.reason, "only-usable-page");
  EXPECT_EQ(choice.second_score, 0);
}

}  // namespace
