/*
 * Tests despeckle() on small synthetic pages where the fate of each blob can be worked out by
 * hand. A piece counts as big once it reaches a size that scales with the resolution; a small one
 * stays only if it is close enough to a big one, directly or through another small one that stays.
 * pageWith() paints the blobs and isBlack() tells whether one came through whole. The other tests
 * cover levels, the in-place variant, cancellation and debug images.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestImages.h"
#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "imaging/Despeckle.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::randomImage;

const Dpi k300(300, 300);
const QRect kLetter(40, 20, 30, 30);

BinaryImage pageWith(const std::vector<QRect>& blobs) {
  BinaryImage page(100, 70, WHITE);
  for (const QRect& blob : blobs) {
    page.fill(blob, BLACK);
  }
  return page;
}

// True only if all pixels of rect are black. Its negation would also accept a half-erased blob, so
// a test that needs a blob gone checks for a count of 0.
bool isBlack(const BinaryImage& image, const QRect& rect) {
  return image.countBlackPixels(rect) == rect.width() * rect.height();
}

struct DotCase {
  const char* name;
  QRect dot;
  bool survives;
};

// Ten white columns between dot and letter make a distance of 11: the dot ends at column 29, the
// letter starts at 40, and 121 is within 168. Fifteen make 16, squared 256, which is too far. The
// rows work out the same way.
TEST(DespeckleTest, DotSurvivesOnlyWithinReachOfTheLetter) {
  // Medium at 300 dpi: a 4-pixel dot reaches squared distances up to 4 * 42 = 168.
  const DotCase cases[] = {
      {"10 columns left", QRect(28, 30, 2, 2), true},
      {"15 columns left", QRect(23, 30, 2, 2), false},
      {"10 rows above", QRect(50, 8, 2, 2), true},
      {"15 rows above", QRect(50, 3, 2, 2), false},
  };
  for (const DotCase& c : cases) {
    const BinaryImage result =
        despeckle(pageWith({kLetter, c.dot}), k300, DespeckleLevel::medium, SimpleTaskStatus());
    EXPECT_TRUE(isBlack(result, kLetter)) << c.name;
    EXPECT_EQ(isBlack(result, c.dot), c.survives) << c.name;
    EXPECT_EQ(result.countBlackPixels(c.dot) == 0, !c.survives) << c.name;
  }
}

TEST(DespeckleTest, ChainSurvivesUpToTheFirstDotOutOfReach) {
  // Gaps of 10, 10, 15 and 5 columns leading left from the letter.
  const QRect first(28, 30, 2, 2), second(16, 30, 2, 2);
  const QRect third(second.left() - 15 - 2, 30, 2, 2);
  const QRect fourth(third.left() - 5 - 2, 30, 2, 2);
  BinaryImage page(100, 70, WHITE);
  page.fill(kLetter, BLACK);
  for (const QRect& dot : {first, second, third, fourth}) {
    page.fill(dot, BLACK);
  }
  const BinaryImage result = despeckle(page, k300, DespeckleLevel::medium, SimpleTaskStatus());
  EXPECT_TRUE(isBlack(result, first));
  // The second dot is 40 - 17 = 23 columns from the letter, squared 529, so it stays only because
  // the first dot, 11 columns away, stays.
  EXPECT_TRUE(isBlack(result, second));
  EXPECT_EQ(result.countBlackPixels(third), 0);
  EXPECT_EQ(result.countBlackPixels(fourth), 0);
}

TEST(DespeckleTest, PagesWithoutContent) {
  const BinaryImage white(50, 40, WHITE);
  EXPECT_EQ(despeckle(white, k300, DespeckleLevel::strong, SimpleTaskStatus()), white);

  // Nothing reaches the bigSize of 12: every speck goes.
  const BinaryImage specks =
      pageWith({QRect(5, 5, 3, 3), QRect(10, 5, 11, 11), QRect(30, 30, 1, 1)});
  // The 3 x 3 and 11 x 11 blocks have just two white columns between them, yet neither saves the
  // other: without a big piece there is nothing to hold on to.
  EXPECT_EQ(despeckle(specks, k300, DespeckleLevel::medium, SimpleTaskStatus()).countBlackPixels(),
            0);
}

TEST(DespeckleTest, ResolutionScalesTheBigSize) {
  // 13 pixels wide is big at 300 dpi (bigSize 12) but small at 600 dpi (bigSize 24).
  const BinaryImage page = pageWith({QRect(10, 10, 13, 5)});
  // One long side is enough to be big: the blob is 13 wide but only 5 high.
  EXPECT_EQ(despeckle(page, k300, DespeckleLevel::medium, SimpleTaskStatus()), page);
  EXPECT_EQ(
      despeckle(page, Dpi(600, 600), DespeckleLevel::medium, SimpleTaskStatus()).countBlackPixels(),
      0);
}

TEST(DespeckleTest, LevelsAgreeAndUnknownLevelsKeepEverything) {
  const BinaryImage page = randomImage(120, 90, 7);
  const SimpleTaskStatus status;
  EXPECT_EQ(despeckle(page, k300, 1.0, status),
            despeckle(page, k300, DespeckleLevel::light, status));
  EXPECT_EQ(despeckle(page, k300, 2.0, status),
            despeckle(page, k300, DespeckleLevel::medium, status));
  EXPECT_EQ(despeckle(page, k300, 3.0, status),
            despeckle(page, k300, DespeckleLevel::strong, status));
  const BinaryImage sparse = pageWith({QRect(5, 5, 1, 1), QRect(80, 60, 2, 1)});
  // The value 7 lies outside the named levels used here; the page comes back unchanged, even
  // though its specks have no big piece near them.
  EXPECT_EQ(despeckle(sparse, k300, static_cast<DespeckleLevel>(7), status), sparse);

  // Stronger levels never keep more.
  const int light = despeckle(page, k300, DespeckleLevel::light, status).countBlackPixels();
  const int strong = despeckle(page, k300, DespeckleLevel::strong, status).countBlackPixels();
  EXPECT_LE(light, page.countBlackPixels());
  EXPECT_LE(strong, light);
}

TEST(DespeckleTest, InPlaceMatchesCopyAndLeavesTheSourceAlone) {
  const BinaryImage page = randomImage(64, 64, 9);
  const BinaryImage before = page;
  BinaryImage inPlace = page;
  despeckleInPlace(inPlace, k300, DespeckleLevel::medium, SimpleTaskStatus());
  EXPECT_EQ(inPlace, despeckle(page, k300, DespeckleLevel::medium, SimpleTaskStatus()));
  EXPECT_EQ(page, before);
}

TEST(DespeckleTest, CancelledTaskLeavesByItsException) {
  SimpleTaskStatus status;
  status.cancel();
  expectThrowWithText<std::runtime_error>(
      [&] { despeckle(pageWith({kLetter}), k300, DespeckleLevel::medium, status); },
      "Task was cancelled");
}

TEST(DespeckleTest, DebugImagesNameTheSteps) {
  // A 70-pixel blob whose only neighbour is an 11-pixel line, less than 0.175 of its size,
  // is blocked and gets the second map.
  const BinaryImage page = pageWith({QRect(30, 20, 1, 11), QRect(20, 21, 7, 10)});
  DebugImagesImpl dbg;
  // The line's 11 pixels are about 0.157 of the blob's 70, below the 0.175 limit. The returned
  // image is not needed, only what dbg collects.
  despeckle(page, k300, DespeckleLevel::medium, SimpleTaskStatus(), &dbg);
  QStringList labels;
  QString label;
  while (!dbg.isEmpty()) {
    dbg.takeNext(&label, nullptr);
    labels << label;
  }
  // The whole list is compared, so a step that is missing, added or out of order fails the test.
  EXPECT_EQ(labels, QStringList({"big_components_unified", "voronoi", "voronoi_special"}));
}

}  // namespace
}  // namespace imageproc
