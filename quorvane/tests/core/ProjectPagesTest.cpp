/*
 * Checks how images become pages and how per-image data is prepared for processing. The project
 * tests follow one list of images through layout changes, page listing, restoring a removed half
 * and new metadata, counting modified signals to tell real changes from calls without effect. The
 * FilterData test covers resolution scaling and the inverted forms used for light ink on dark
 * paper.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "core/FilterData.h"
#include "core/ProjectPages.h"

namespace {

struct CountCase {
  QSize size;
  Dpi dpi;
  int degrees;
  int pages;
};

// Size is judged in inches after rotation. 3000 x 2000 at 300 dpi is 10 by 6.7 and gives two
// pages; at 600 dpi across it is 5 by 6.7 and gives one, as does a quarter turn. At 1 dpi the same
// wide shape still gives one, so shape alone does not decide.
TEST(ProjectPagesTest, SuggestedPageCountFollowsThePhysicalShape) {
  const CountCase cases[] = {{{3000, 2000}, {300, 300}, 0, 2},
                             {{2000, 3000}, {300, 300}, 0, 1},
                             {{3000, 2000}, {600, 300}, 0, 1},
                             {{3000, 2000}, {300, 300}, 90, 1},
                             {{3000, 2000}, {1, 1}, 0, 1}};
  for (const CountCase& c : cases) {
    OrthogonalRotation rotation;
    if (c.degrees == 90) rotation.rotateClockwise();
    EXPECT_EQ(ProjectPages::suggestPageCount(ImageMetadata(c.size, c.dpi), rotation), c.pages)
        << c.size.width() << "x" << c.size.height();
  }
}

const ImageMetadata kMeta(QSize(3000, 2000), Dpi(300, 300));

TEST(ProjectPagesTest, LayoutAndSequence) {
  const ImageId both("/a.png", 0), leftGone("/b.png", 0);
  ProjectPages pages(Qt::RightToLeft, {ImageInfo(both, kMeta, 1, false, false),
                                       ImageInfo(leftGone, kMeta, 1, true, false)});
  int modified = 0;
  QObject::connect(&pages, &ProjectPages::modified, [&] { ++modified; });

  pages.applyLayoutType(leftGone, ProjectPages::TwoPages);  // Exactly one half removed: 1 page.
  EXPECT_EQ(modified, 0);
  // This image goes from one page to two, a real change, so the signal comes once.
  pages.applyLayoutType(both, ProjectPages::TwoPages);
  EXPECT_EQ(modified, 1);

  const PageSequence seq = pages.pageSequence(ProjectPages::PageView);
  ASSERT_EQ(seq.size(), 3);
  EXPECT_EQ(seq[0].id(), PageId(both, PageId::Right));  // Right to left.
  EXPECT_EQ(seq[1].id(), PageId(both, PageId::Left));
  EXPECT_EQ(seq[2].id(), PageId(leftGone, PageId::Right));
  EXPECT_EQ(pages.pageSequence(ProjectPages::ImageView).size(), 2);

  // The right half was never removed, so there is nothing to restore and the returned info has
  // zero logical pages.
  EXPECT_EQ(pages.restoreRemovedHalf(PageId(leftGone, PageId::Right)).imageLogicalPages(), 0);
  const PageInfo restored = pages.restoreRemovedHalf(PageId(leftGone, PageId::Left));
  EXPECT_EQ(restored.imageLogicalPages(), 2);
  EXPECT_FALSE(restored.leftHalfDropped());

  // Equal metadata is no change. The count still at 1 also shows that restoring the half above
  // sent no signal.
  pages.replaceImageMetadata(both, kMeta);
  EXPECT_EQ(modified, 1);
  pages.replaceImageMetadata(both, ImageMetadata(QSize(10, 10), Dpi(300, 300)));
  EXPECT_EQ(modified, 2);
}

TEST(ProjectPagesTest, EmptyProjectFindsNothing) {
  ProjectPages pages;
  pages.applyLayoutType(ImageId("/x.png", 0), ProjectPages::TwoPages);
  EXPECT_TRUE(pages.pageSequence(ProjectPages::PageView).isEmpty());
  EXPECT_EQ(pages.restoreRemovedHalf(PageId(ImageId("/x.png", 0), PageId::Left)).id(), PageId());
}

TEST(FilterDataTest, ImageResolutionAndDarkInkForms) {
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(qRgb(200, 200, 200));
  image.setDotsPerMeterX(23622);  // 600 dpi
  image.setDotsPerMeterY(11811);  // 300 dpi
  const FilterData data(image);
  // 600 pixels at 600 dpi and 300 pixels at 300 dpi are both one inch, so the transformed page is
  // a square of 300 by 300 units, equal in both directions.
  EXPECT_EQ(data.xform().resultingRect(), QRectF(0, 0, 300, 300));
  EXPECT_TRUE(data.isBlackOnWhite());
  EXPECT_EQ(data.bwThreshold(), 0);
  EXPECT_EQ(data.grayImage().size(), image.size());

  const FilterData whiteOnBlack(data,
                                ImageSettings::PageParams(imageproc::BinaryThreshold(100), false));
  // Inverting turns a gray v into 255 - v, and v >= 100 holds exactly when 255 - v < 156. The
  // threshold therefore mirrors to 256 - 100, not 255 - 100.
  EXPECT_EQ(whiteOnBlack.thresholdForDarkInk(), 156);
  EXPECT_EQ(whiteOnBlack.grayForDarkInk().data()[0], 255 - data.grayImage().data()[0]);
  // Deriving the second object left the first with its own threshold and polarity.
  EXPECT_EQ(data.thresholdForDarkInk(), 0);
}

}  // namespace
