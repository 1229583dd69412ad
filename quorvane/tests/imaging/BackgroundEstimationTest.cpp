/*
 * Estimates the paper background of synthetic grey pages and compares the rendered surface with
 * the light that was painted in. Each page starts from the same left to right gradient, then gets
 * text or a dark picture that must not pull the surface away. The last test covers cancelling and
 * the debug images of a run.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>

#include "TestImages.h"
#include "core/DebugImages.h"
#include "core/TaskStatus.h"
#include "imaging/BackgroundEstimation.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// Paper lit from the left: 150 at the left edge to 230 at the right.
GrayImage litPage(int w, int h) {
  GrayImage page(QSize(w, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The width must be at least 2 because of the divisor. Whole-number division: x = 200 of 400
      // gives 150 + 16000 / 399 = 190.
      page.data()[y * page.stride() + x] = uint8_t(150 + 80 * x / (w - 1));
    }
  }
  return page;
}

// Walks the size of a and indexes b with b's own stride, so b must be at least as large.
int largestDifference(const GrayImage& a, const GrayImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      worst =
          std::max(worst, std::abs(a.data()[y * a.stride() + x] - b.data()[y * b.stride() + x]));
    }
  }
  return worst;
}

TEST(BackgroundEstimationTest, LitBlankPageRendersThePaper) {
  const GrayImage page = litPage(400, 300);
  const PolynomialSurface surface = estimateBackground(page, QPolygonF(), SimpleTaskStatus());
  EXPECT_LE(largestDifference(surface.render(page.size()), page), 2);
}

TEST(BackgroundEstimationTest, TextDoesNotTakePart) {
  const GrayImage blank = litPage(400, 300);
  GrayImage page = blank;
  for (int line = 0; line < 8; ++line) {
    for (int y = 30 + 30 * line; y < 36 + 30 * line; ++y) {
      for (int x = 40; x < 360; ++x) {
        // Dark strokes 8 pixels wide with gaps of 4, which leave paper visible inside the lines.
        if ((x / 4) % 3 != 0) page.data()[y * page.stride() + x] = 20;
      }
    }
  }
  const PolynomialSurface surface = estimateBackground(page, QPolygonF(), SimpleTaskStatus());
  EXPECT_LE(largestDifference(surface.render(page.size()), blank), 3);
}

TEST(BackgroundEstimationTest, AreaToConsiderLimitsTheSamples) {
  // Left half paper, right half a dark picture: only the left half is considered.
  GrayImage page = litPage(300, 300);
  // Covers columns 150 to 299, just outside the polygon below.
  for (int y = 0; y < 300; ++y) std::fill_n(page.data() + y * page.stride() + 150, 150, 60);
  const QPolygonF left(QRectF(0, 0, 150, 300));
  const GrayImage rendered = estimateBackground(page, left, SimpleTaskStatus()).render(page.size());
  const int leftLevel = rendered.data()[150 * rendered.stride() + 10];
  EXPECT_NEAR(leftLevel, page.data()[150 * page.stride() + 10], 3);

  // A polygon outside the page leaves no candidates: the surface is black.
  const GrayImage none =
      estimateBackground(page, QPolygonF(QRectF(-50, -50, 10, 10)), SimpleTaskStatus())
          .render(QSize(10, 10));
  EXPECT_EQ(none.data()[0], 0);
}

TEST(BackgroundEstimationTest, CancellationAndDebugImages) {
  SimpleTaskStatus cancelled;
  cancelled.cancel();
  expectThrowWithText<std::runtime_error>(
      [&] { estimateBackground(litPage(50, 50), QPolygonF(), cancelled); }, "Task was cancelled");

  DebugImagesImpl dbg;
  estimateBackground(litPage(60, 40), QPolygonF(), SimpleTaskStatus(), &dbg);
  QStringList labels;
  QString label;
  // Taking the images empties the queue in the order they were added.
  while (!dbg.isEmpty()) {
    dbg.takeNext(&label);
    labels << label;
  }
  EXPECT_EQ(labels.first(), "downscaled");
  EXPECT_EQ(labels.last(), "lines_extended");
  // Either method may be chosen, but the count below is 11 in both cases.
  EXPECT_TRUE(labels.contains("use_method1") || labels.contains("use_method2"));
  EXPECT_EQ(labels.size(), 11);
}

}  // namespace
}  // namespace imageproc
