/*
 * Draws a white column on black images and checks the score and column that seamScore reports,
 * with sizes chosen around its limits.
 */
#include <gtest/gtest.h>

#include "utils/FrameSeamDiag.h"

namespace {

// Black image whose column `column` is white on the rows selected by `onRow`.
template <typename RowTest>
QImage withColumn(int width, int height, int column, RowTest onRow) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (int y = 0; y < height; ++y) {
    if (onRow(y)) image.setPixel(column, y, qRgb(255, 255, 255));
  }
  return image;
}

TEST(FrameSeamDiag, ScoresTheColumnAtTheEndOfTheFirstQuarter) {
  const auto all = [](int) { return true; };
  struct Case {
    const char* what;
    QImage image;
    int column;
    double score;
  };
  // The column is width / 4 - 1: 479 for 1920, 15 for 64. Width 7 is refused with -1, while width
  // 8 names column 1 but scores 0. With 399 rows, marking 99 to 298 alone still gives the full
  // 255, so rows outside that range do not count.
  const Case cases[] = {
      {"1920 x 1080", withColumn(1920, 1080, 479, all), 479, 255.0},
      // Only even rows from 270 are sampled (step 2): odd-row marks are not seen.
      {"odd rows only", withColumn(1920, 1080, 479, [](int y) { return y % 2 == 1; }), 479, 0.0},
      {"398 rows: no step", withColumn(64, 398, 15, all), 15, 0.0},
      {"399 rows: step 1", withColumn(64, 399, 15, all), 15, 255.0},
      {"rows 99 to 298 only", withColumn(64, 399, 15, [](int y) { return y >= 99 && y < 299; }), 15,
       255.0},
      {"too small", withColumn(7, 64, 0, all), -1, 0.0},
      {"column too close to the edge", withColumn(8, 64, 1, all), 1, 0.0},
      {"grey converted", withColumn(64, 399, 15, all).convertToFormat(QImage::Format_Grayscale8),
       15, 255.0},
      {"null", QImage(), -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at a value no case expects, so the call must set it even for a null image.
    int column = 99;
    EXPECT_DOUBLE_EQ(FrameSeamDiag::seamScore(c.image, &column), c.score);
    EXPECT_EQ(column, c.column);
  }
}

}  // namespace
