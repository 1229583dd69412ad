/*
 * Checks a widget with two image slots bound to a cache list model, and the pane that sketches how
 * the two images will share a page. The tests change the model or emit a slot's signals directly,
 * then read the model, slots and pane at once, so updates must arrive without an event loop. The
 * pane's contentSize() gives the page's proportions, while slotRects(pageRect()) gives the places
 * of slots A and B on the painted page. The layout mode picks the arrangement: stacked by default,
 * 1 for side by side, 2 for two cards on a fixed page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "viewmodels/TestImages.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "views/shared/CacheItemWidget.h"
#include "views/shared/ImagePreviewWindow.h"
#include "views/shared/MergeCacheWidget.h"
#include "views/shared/MergePreviewPane.h"

namespace {

using folivox::testing::solidImage;

class MergeCacheWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory has to be set before any image is added, as the model keeps its images as
    // files; the limit of two matches the two slots.
    vm.setCacheDirectory(dir.path());
    vm.setMaxCount(2);
    widget.resize(280, 435);
    widget.show();  // lays the pane out
  }
  MergePreviewPane& pane() { return *widget.pane(); }
  QPair<QRect, QRect> slotAreas() { return pane().slotRects(pane().pageRect()); }

  // Members are destroyed in reverse order: the widget goes before the model it is bound to, and
  // the model before the directory is removed.
  QTemporaryDir dir;
  CacheListViewModel vm;
  MergeCacheWidget widget;
};

TEST_F(MergeCacheWidgetTest, TwoLetteredSlotsOverAPaneMake435Pixels) {
  EXPECT_EQ(widget.sizeHint().height(), 435);
  EXPECT_EQ(widget.minimumSizeHint().height(), 435);
  EXPECT_EQ(widget.slotA()->placeholderText(), "A");
  EXPECT_EQ(widget.slotB()->placeholderText(), "B");
  EXPECT_EQ(widget.slotA()->height(), 100);
  // isHidden() asks whether the part itself was hidden, so the answer does not depend on its
  // parents being shown.
  EXPECT_TRUE(widget.slotA()->indexLabel()->isHidden());
  EXPECT_TRUE(widget.slotA()->checkBox()->isHidden());
  EXPECT_NE(widget.findChild<QFrame*>("cacheSeparator"), nullptr);
  EXPECT_NE(widget.findChild<QFrame*>("cachePreviewSeparator"), nullptr);
}

TEST_F(MergeCacheWidgetTest, AnEmptyModelSketchesTheLettersOnAnEmptyPage) {
  widget.setViewModel(&vm);
  EXPECT_TRUE(widget.slotA()->image().isNull());
  // With no images the page is only a shape: 3 to 4 upright when stacked, 4 to 3 when side by
  // side.
  EXPECT_EQ(pane().contentSize(), QSize(3, 4));
  const auto stacked = slotAreas();
  // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the row where the next
  // slot starts: the two touch without gap or overlap. right() works the same way below.
  EXPECT_EQ(stacked.first.bottom() + 1, stacked.second.top());
  EXPECT_EQ(stacked.first.width(), stacked.second.width());
  widget.setLayoutMode(1);
  EXPECT_EQ(pane().contentSize(), QSize(4, 3));
  const auto sideBySide = slotAreas();
  EXPECT_EQ(sideBySide.first.right() + 1, sideBySide.second.left());
  widget.setLayoutMode(5);  // unknown: painted as stacked
  EXPECT_EQ(pane().contentSize(), QSize(3, 4));
  widget.setLayoutMode(5);
  // The unknown value is kept as it was set; only the painting falls back to the stacked layout.
  EXPECT_EQ(widget.layoutMode(), 5);
}

TEST_F(MergeCacheWidgetTest, OneImageSideBySideFillsTheLeftHalfOfADoubleWidthPage) {
  widget.setViewModel(&vm);
  widget.setLayoutMode(1);
  vm.addImage(solidImage(300, 200));
  EXPECT_FALSE(widget.slotA()->image().isNull());
  EXPECT_TRUE(widget.slotB()->image().isNull());
  // The empty slot B takes the width of A, so an image A of 150 x 100 would give a page of 300 x
  // 100.
  EXPECT_EQ(pane().contentSize(), QSize(2 * pane().imageA().width(), pane().imageA().height()));
  const QRect page = pane().pageRect();
  const auto [a, b] = slotAreas();
  EXPECT_EQ(a, QRect(page.left(), page.top(), page.width() / 2, page.height()));
  EXPECT_EQ(b.left(), page.left() + page.width() / 2);
}

TEST_F(MergeCacheWidgetTest, BothImagesStackedStartAtThePagesLeftEdge) {
  widget.setViewModel(&vm);
  vm.addImage(solidImage(200, 100));
  vm.addImage(solidImage(100, 100));
  const QSize a = pane().imageA().size();
  const QSize b = pane().imageB().size();
  // Stacked, the page is as wide as the wider image and as high as both together, without scaling
  // the two to a common width.
  EXPECT_EQ(pane().contentSize(), QSize(std::max(a.width(), b.width()), a.height() + b.height()));
  const QRect page = pane().pageRect();
  const auto [ra, rb] = slotAreas();
  EXPECT_EQ(ra.left(), page.left());
  EXPECT_EQ(rb.left(), page.left());
  EXPECT_EQ(rb.top(), ra.bottom() + 1);
  // B is half as wide as A in the source images and must stay narrower, aligned left and not
  // stretched.
  EXPECT_LT(rb.width(), ra.width());
}

TEST_F(MergeCacheWidgetTest, TheIdentityCardLayoutPlacesTwoCardsOnAnA4Page) {
  widget.setViewModel(&vm);
  widget.setLayoutMode(2);
  vm.addImage(solidImage(100, 300));  // its shape does not matter
  // The page size is fixed in this mode and is not derived from the images, unlike in the other
  // two layouts.
  EXPECT_EQ(pane().contentSize(), QSize(2480, 3508));
  const QRect page = pane().pageRect();
  EXPECT_NEAR(double(page.width()) / page.height(), 2480.0 / 3508.0, 0.02);
  const auto [a, b] = slotAreas();
  for (const QRect& card : {a, b}) {
    // The areas are whole pixels, so the ratio of about 1.585 is only met within a tolerance.
    EXPECT_NEAR(double(card.width()) / card.height(), 1011.0 / 638.0, 0.02);
    EXPECT_EQ(card.width(), page.width());
  }
  // Each card keeps to its own half. On a page 200 wide and about 283 high, a card is about 126
  // high and fits in a half of 141.
  EXPECT_LT(a.bottom(), page.top() + page.height() / 2);
  EXPECT_GE(b.top(), page.top() + page.height() / 2);
}

TEST_F(MergeCacheWidgetTest, ClicksChooseTheActiveSlotEvenWhenItIsEmpty) {
  widget.setViewModel(&vm);
  vm.addImage(solidImage(40, 30));
  QSignalSpy second(&widget, &MergeCacheWidget::slot2Clicked);
  // The signal carries the slot that sent it. Slot B holds no image here, yet the model must
  // accept index 1 as active.
  emit widget.slotB()->clicked(widget.slotB());
  EXPECT_EQ(vm.activeSlot(), 1);
  EXPECT_EQ(second.size(), 1);
  EXPECT_TRUE(widget.slotB()->isSelected());
  EXPECT_FALSE(widget.slotA()->isSelected());
  emit widget.slotA()->clicked(widget.slotA());
  EXPECT_EQ(vm.activeSlot(), 0);
  EXPECT_TRUE(widget.slotA()->isSelected());
}

TEST_F(MergeCacheWidgetTest, SlotsSwapRotateAndDelete) {
  widget.setViewModel(&vm);
  vm.addImage(solidImage(40, 30));
  vm.addImage(solidImage(60, 30));
  // The id stays with an item when it changes places, so it shows which image sits in which slot
  // after each swap.
  const QString first = vm.itemAt(0).id;
  emit widget.slotA()->moveDown(widget.slotA());
  EXPECT_EQ(vm.itemAt(1).id, first);
  emit widget.slotB()->moveUp(widget.slotB());
  EXPECT_EQ(vm.itemAt(0).id, first);

  emit widget.slotA()->rotateLeft(widget.slotA());
  // The image is loaded back from the cached item, so this shows that the rotation reached the
  // stored image: 40 x 30 becomes 30 x 40. The size alone does not tell left from right.
  EXPECT_EQ(CacheListViewModel::loadItemImage(vm.itemAt(0)).size(), QSize(30, 40));
  emit widget.slotB()->rotateRight(widget.slotB());
  EXPECT_EQ(CacheListViewModel::loadItemImage(vm.itemAt(1)).size(), QSize(30, 60));
  EXPECT_EQ(widget.slotB()->image().size(), vm.itemAt(1).thumbnail.size());

  emit widget.slotB()->removeRequested(widget.slotB());
  EXPECT_EQ(vm.count(), 1);
  EXPECT_TRUE(widget.slotB()->image().isNull());
  EXPECT_TRUE(pane().imageB().isNull());
}

TEST_F(MergeCacheWidgetTest, ADoubleClickPreviewsTheFullCacheFileAndAnEmptySlotNothing) {
  // The preview is looked for among this window's children, so the test needs its own parent
  // window instead of the fixture's widget.
  QWidget window;
  auto* merge = new MergeCacheWidget(&window);
  merge->setViewModel(&vm);
  vm.addImage(solidImage(1200, 900));
  QSignalSpy opened(merge, &MergeCacheWidget::slot1DoubleClicked);
  // Only slot A is filled, so a double click on B must create no preview at all.
  emit merge->slotB()->doubleClicked(merge->slotB());
  EXPECT_EQ(window.findChild<ImagePreviewWindow*>(), nullptr);
  emit merge->slotA()->doubleClicked(merge->slotA());
  EXPECT_EQ(opened.size(), 1);
  auto* preview = window.findChild<ImagePreviewWindow*>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->title(), "1 - " + QFileInfo(vm.itemAt(0).filePath).fileName());
  // The full 1200 x 900 shows that the preview is made from the cached file and not from the
  // slot's thumbnail.
  EXPECT_EQ(preview->displayPixmap().size(), QSize(1200, 900));
  delete preview;
}

TEST_F(MergeCacheWidgetTest, UnbindingEmptiesTheSlots) {
  widget.setViewModel(&vm);
  vm.addImage(solidImage(40, 30));
  widget.setViewModel(nullptr);
  EXPECT_TRUE(widget.slotA()->image().isNull());
  EXPECT_TRUE(pane().imageA().isNull());
  // Adding an image after the unbinding shows that the widget no longer listens to the model,
  // beyond having emptied its slots.
  vm.addImage(solidImage(40, 30));
  EXPECT_TRUE(widget.slotA()->image().isNull());
}

}  // namespace
