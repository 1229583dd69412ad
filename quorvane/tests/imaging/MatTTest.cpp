/*
 * Checks column-major storage of a small dense matrix, then its copying, scaling and in-place
 * addition.
 */
#include <gtest/gtest.h>

#include "imaging/MatT.h"

namespace {

TEST(MatT, ColumnMajorWithCopyScaleAndSum) {
  imageproc::MatT m(2, 3);
  m(1, 2) = 5.0;
  m(0, 1) = 2.0;
  // Element (i, j) at i + j * rows.
  EXPECT_DOUBLE_EQ(m.data()[1 + 2 * 2], 5.0);
  EXPECT_DOUBLE_EQ(m.data()[0 + 1 * 2], 2.0);

  // Element (0, 0) has not been written yet, so reading 0.0 below shows both zero initialisation
  // and a copy with its own storage.
  const imageproc::MatT copy(m);
  m(0, 0) = 1.0;
  EXPECT_DOUBLE_EQ(copy(0, 0), 0.0);

  const imageproc::MatT scaled = copy.scaled(-2.0);
  EXPECT_DOUBLE_EQ(scaled(1, 2), -10.0);
  EXPECT_DOUBLE_EQ(copy(1, 2), 5.0);

  m += scaled;
  EXPECT_DOUBLE_EQ(m(1, 2), -5.0);
  EXPECT_DOUBLE_EQ(m(0, 1), -2.0);
  EXPECT_DOUBLE_EQ(m(0, 0), 1.0);
}

}  // namespace
