/*
 * Checks the cards of the cache strip, first on their own and then as the list widget builds them
 * over a real view model that keeps its pictures in a temporary directory. Changes in the model
 * show up in the cards, while user actions travel the other way through card signals, which the
 * tests emit with the card as argument. Selecting a newly added item waits for the event loop, so
 * such a test has to turn it. A question box is answered by a timer that must be set before the
 * action that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "viewmodels/TestImages.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/CacheItemWidget.h"
#include "views/shared/CacheListWidget.h"
#include "views/shared/ImagePreviewWindow.h"
#include "views/shared/ScanSweepBand.h"

namespace {

using folivox::testing::solidImage;

QList<int> buttonXs(CacheItemWidget& card) {
  QList<int> xs;
  // findChildren does not promise an order from left to right, so the positions are sorted before
  // they are compared.
  for (auto* button : card.buttonBar()->findChildren<QPushButton*>()) xs.append(button->x());
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST(CacheItemWidgetTest, TheSelectedCardsButtonBarSpacesFiveButtonsEvenly) {
  // The numbers fit five buttons of 20 pixels with six equal gaps: (300 - 100) / 6 gives 33, and
  // each next button starts 53 further on. At 90 pixels nothing is left for gaps, so they become 0
  // and the last button reaches past the edge.
  const struct {
    int width;
    QList<int> xs;
  } cases[] = {
      {300, {33, 86, 139, 192, 245}},
      {90, {0, 20, 40, 60, 80}},
  };
  for (const auto& c : cases) {
    CacheItemWidget card;
    card.resize(c.width, 100);
    card.setSelected(true);
    EXPECT_EQ(buttonXs(card), c.xs) << c.width;
    // The bar lies over the bottom of the card: 72 + 28 makes the full height of 100.
    EXPECT_EQ(card.buttonBar()->geometry(), QRect(0, 72, c.width, 28)) << c.width;
    EXPECT_FALSE(card.buttonBar()->isHidden());
    card.setSelected(false);
    EXPECT_TRUE(card.buttonBar()->isHidden());
  }
}

TEST(CacheItemWidgetTest, MoveButtonsNeedAPictureAndANeighbour) {
  CacheItemWidget card;
  // The two flags mark the first and the last card, and the label counts from one. A first card
  // has no neighbour above it, whatever picture it holds.
  card.setIndex(0, true, false);
  EXPECT_EQ(card.indexLabel()->text(), "1");
  EXPECT_FALSE(card.moveUpButton()->isEnabled());
  EXPECT_FALSE(card.moveDownButton()->isEnabled());  // no picture yet
  card.setItem("a", solidImage(40, 30), QString());
  EXPECT_FALSE(card.moveUpButton()->isEnabled());
  EXPECT_TRUE(card.moveDownButton()->isEnabled());
  card.setIndex(2, false, true);
  EXPECT_EQ(card.indexLabel()->text(), "3");
  EXPECT_TRUE(card.moveUpButton()->isEnabled());
  EXPECT_FALSE(card.moveDownButton()->isEnabled());
  // A document file has no picture: neither move is offered.
  CacheItemWidget document;
  document.setItem("d", QImage(), "/x/report.pdf");
  // Neither first nor last, so the missing picture is the sole reason for both buttons to be
  // disabled.
  document.setIndex(1, false, false);
  EXPECT_FALSE(document.moveUpButton()->isEnabled());
  EXPECT_FALSE(document.moveDownButton()->isEnabled());
  EXPECT_TRUE(document.pixmap().isNull());
}

TEST(CacheItemWidgetTest, PixmapsAreBuiltForTheLabelOrATinyLabelsFallback) {
  CacheItemWidget card;
  // Without this the label's minimum size could keep the resize below from making it 5 pixels
  // wide.
  card.imageLabel()->setMinimumSize(0, 0);  // a squeezed layout
  card.imageLabel()->resize(5, 200);
  EXPECT_EQ(card.pixmapTarget(), QSize(80, 80));
  card.setItem("a", solidImage(400, 200), QString());
  // The 400 x 200 picture keeps its shape inside the 80 x 80 fallback, which gives 80 x 40.
  EXPECT_EQ(card.pixmap().size(), QSize(80, 40));
  card.imageLabel()->resize(120, 90);
  EXPECT_EQ(card.pixmapTarget(), QSize(120, 90));
  // A null image with an empty path keeps the picture; clear() empties it.
  card.setItem("b", QImage(), QString());
  EXPECT_FALSE(card.image().isNull());
  card.clear();
  EXPECT_TRUE(card.image().isNull());
  EXPECT_TRUE(card.pixmap().isNull());
  EXPECT_TRUE(card.id().isEmpty());
}

TEST(CacheItemWidgetTest, ClicksAndDoubleClicksOnTheIndexOrElsewhere) {
  CacheItemWidget card;
  card.resize(300, 100);
  card.show();
  QSignalSpy clicked(&card, &CacheItemWidget::clicked);
  QSignalSpy opened(&card, &CacheItemWidget::doubleClicked);
  QSignalSpy edit(&card, &CacheItemWidget::editTextRequested);
  const auto send = [&](QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, at, card.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&card, &event);
  };
  send(QEvent::MouseButtonPress, QPoint(150, 50));
  send(QEvent::MouseButtonDblClick, card.indexLabel()->geometry().center());
  send(QEvent::MouseButtonDblClick, QPoint(150, 50));
  // A double-click event sent by itself does not count as a click, so the single press accounts
  // for the one signal.
  EXPECT_EQ(clicked.size(), 1);
  EXPECT_EQ(edit.size(), 1);
  EXPECT_EQ(opened.size(), 1);
  card.setShowIndexAndCheck(false);  // a hidden index label opens the picture
  // The hidden label keeps its geometry, so this hits the same spot as before and now counts as
  // opening.
  send(QEvent::MouseButtonDblClick, card.indexLabel()->geometry().center());
  EXPECT_EQ(opened.size(), 2);
  EXPECT_EQ(edit.size(), 1);
}

TEST(CacheItemWidgetTest, TheLoadingBandFollowsTheLabelHeight) {
  // The half height fits a fifth of the label: 92 / 5 gives 18, while 25 / 5 = 5 is raised to the
  // minimum of 6. At phase 0.25 the line is halfway down, counted from the label's top.
  EXPECT_EQ(ScanSweepBand::halfHeight(QRect(0, 0, 100, 92), 6), 18);
  EXPECT_EQ(ScanSweepBand::halfHeight(QRect(0, 0, 100, 25), 6), 6);
  EXPECT_EQ(ScanSweepBand::lineY(QRect(0, 10, 100, 92), 0.25), 10 + 46);
  CacheItemWidget card;
  card.setLoading(true);
  EXPECT_TRUE(card.isLoading());
  card.setItem("a", solidImage(10, 10), QString());  // a finished item stops the sweep
  EXPECT_FALSE(card.isLoading());
}

class CacheListWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm.setCacheDirectory(dir.path());
    list.resize(260, 500);
  }
  void addImages(int n) {
    // Widths grow by 10 from 80, so the pictures differ in size and the second one is 90 x 60.
    for (int i = 0; i < n; ++i) vm.addImage(solidImage(80 + 10 * i, 60));
  }
  void turnEventLoop() { QApplication::processEvents(); }
  void answerQuestion(bool ok) {
    // The timer fires inside the box's own event loop, because the action that opens the box
    // blocks until it is answered. The answer is captured by value, as this function has returned
    // by then.
    QTimer::singleShot(0, [ok] {
      if (auto* box = qobject_cast<AppMessageBox*>(QApplication::activeModalWidget()))
        ok ? box->accept() : box->reject();
    });
  }

  // The directory comes first so that it is removed last, after the list and the model that use
  // it.
  QTemporaryDir dir;
  CacheListViewModel vm;
  CacheListWidget list;
};

TEST_F(CacheListWidgetTest, CardsMirrorTheModelAndTheLastIsSelected) {
  addImages(3);
  // The spy is attached before the model, since the count is reported while setViewModel runs.
  QSignalSpy count(&list, &CacheListWidget::countChanged);
  list.setViewModel(&vm);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(count.last()[0].toInt(), 3);
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_TRUE(list.cardAt(2)->isSelected());
  EXPECT_FALSE(list.cardAt(0)->isSelected());
  EXPECT_EQ(list.cardAt(1)->indexLabel()->text(), "2");
  EXPECT_EQ(list.scrollArea()->objectName(), "cacheScrollArea");
  EXPECT_EQ(list.checkedIndices(), (QList<int>{0, 1, 2}));
}

TEST_F(CacheListWidgetTest, AnUnreadablePageShowsSoAndCannotBeTicked) {
  addImages(1);
  // A picture that varies in both directions does not compress to almost nothing, so halving the
  // file really cuts into its pixel data. The PNG header at the start survives.
  QImage noise(200, 150, QImage::Format_RGB888);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, qRgb(x * 5 % 256, y * 11 % 256, 90));
  const QString cut = dir.filePath("cut.png");
  ASSERT_TRUE(noise.save(cut, "PNG"));
  QFile(cut).resize(QFileInfo(cut).size() / 2);
  // The file was written past the model, which learns of it by reading the directory again.
  vm.reloadFromDisk();
  list.setViewModel(&vm);
  ASSERT_EQ(list.count(), 2);
  list.show();
  turnEventLoop();
  CacheItemWidget* card = list.cardAt(1);
  EXPECT_TRUE(card->isUnreadable());
  EXPECT_FALSE(card->checkBox()->isEnabled());
  EXPECT_FALSE(card->isChecked());
  EXPECT_FALSE(list.cardAt(0)->isUnreadable());
  EXPECT_EQ(list.checkedIndices(), QList<int>{0});
}

TEST_F(CacheListWidgetTest, AnAddedItemIsSelectedOnceTheEventLoopTurns) {
  list.setViewModel(&vm);
  QSignalSpy selection(&list, &CacheListWidget::selectionChanged);
  addImages(1);
  EXPECT_EQ(list.count(), 1);
  // The card exists at once, but its selection is put off; code that reads the index straight
  // after adding still sees -1.
  EXPECT_EQ(list.currentIndex(), -1);
  turnEventLoop();
  EXPECT_EQ(list.currentIndex(), 0);
  ASSERT_EQ(selection.size(), 1);
  EXPECT_EQ(selection[0][0].toInt(), 0);
}

TEST_F(CacheListWidgetTest, RemovingTheSelectedLastCardSelectsTheNewLastSilently) {
  addImages(3);
  list.setViewModel(&vm);
  QSignalSpy selection(&list, &CacheListWidget::selectionChanged);
  vm.removeAt(2);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.currentIndex(), 1);
  EXPECT_TRUE(list.cardAt(1)->isSelected());
  // The index moved from 2 to 1 without a signal, so a listener cannot rely on selectionChanged
  // alone after a removal.
  EXPECT_TRUE(selection.isEmpty());
  EXPECT_EQ(list.cardAt(1)->indexLabel()->text(), "2");
}

TEST_F(CacheListWidgetTest, ChecksWrittenByTheListAreNotSentBack) {
  addImages(2);
  // Unticked before the list is attached, so building the cards has to write a check state without
  // reporting it as the user's.
  vm.setChecked(0, false);
  QSignalSpy checked(&list, &CacheListWidget::itemCheckedChanged);
  list.setViewModel(&vm);
  EXPECT_FALSE(list.cardAt(0)->isChecked());
  vm.setChecked(1, false);  // an update from the model refreshes the card
  EXPECT_FALSE(list.cardAt(1)->isChecked());
  EXPECT_TRUE(checked.isEmpty());
  // The user's check goes to the model.
  list.cardAt(0)->checkBox()->setChecked(true);
  ASSERT_EQ(checked.size(), 1);
  EXPECT_EQ(checked[0][0].toInt(), 0);
  EXPECT_TRUE(checked[0][1].toBool());
  EXPECT_TRUE(vm.itemAt(0).checked);
  list.setAllChecked(false);
  EXPECT_TRUE(list.checkedIndices().isEmpty());
  EXPECT_FALSE(vm.itemAt(0).checked);
}

TEST_F(CacheListWidgetTest, CardButtonsRotateReorderAndDeleteWithConfirmation) {
  addImages(3);
  list.setViewModel(&vm);
  const QString middle = vm.itemAt(1).id;
  emit list.cardAt(1)->moveUp(list.cardAt(1));
  EXPECT_EQ(vm.itemAt(0).id, middle);
  // The selection goes along with the moved card, which is why the way back starts from position
  // 0.
  EXPECT_EQ(list.currentIndex(), 0);
  emit list.cardAt(0)->moveDown(list.cardAt(0));
  EXPECT_EQ(vm.itemAt(1).id, middle);

  // The size is read from the stored item, not from the card, so the rotation must have reached
  // the cache. Swapped sides prove a quarter turn, not its direction.
  const QSize before = CacheListViewModel::loadItemImage(vm.itemAt(2)).size();
  emit list.cardAt(2)->rotateRight(list.cardAt(2));
  EXPECT_EQ(CacheListViewModel::loadItemImage(vm.itemAt(2)).size(), before.transposed());

  answerQuestion(false);
  emit list.cardAt(0)->removeRequested(list.cardAt(0));
  EXPECT_EQ(vm.count(), 3);
  answerQuestion(true);
  emit list.cardAt(0)->removeRequested(list.cardAt(0));
  EXPECT_EQ(vm.count(), 2);
  EXPECT_EQ(list.count(), 2);
}

TEST_F(CacheListWidgetTest, WithoutEditingNoCardActionChangesTheModel) {
  addImages(2);
  list.setViewModel(&vm);
  list.setEditable(false);
  EXPECT_TRUE(list.cardAt(0)->indexLabel()->isHidden());
  EXPECT_TRUE(list.cardAt(0)->checkBox()->isHidden());
  const QString first = vm.itemAt(0).id;
  emit list.cardAt(0)->moveDown(list.cardAt(0));
  emit list.cardAt(0)->rotateLeft(list.cardAt(0));
  emit list.cardAt(0)->removeRequested(list.cardAt(0));
  // Added items start out ticked, so this call would empty the cache if it were not ignored.
  list.removeCheckedItems();
  EXPECT_EQ(vm.count(), 2);
  EXPECT_EQ(vm.itemAt(0).id, first);
  list.setEditable(true);
  // The same call now removes both items, and no answer is queued for it, unlike for a card's
  // delete button.
  list.removeCheckedItems();
  EXPECT_EQ(vm.count(), 0);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(CacheListWidgetTest, ADoubleClickOpensTheCacheFileInThePreview) {
  addImages(2);
  list.setViewModel(&vm);
  QSignalSpy opened(&list, &CacheListWidget::itemDoubleClicked);
  emit list.cardAt(1)->doubleClicked(list.cardAt(1));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0][0].toInt(), 1);
  auto* preview = list.findChild<ImagePreviewWindow*>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->title(), "2 - " + QFileInfo(vm.itemAt(1).filePath).fileName());
  // The second picture appears at its own size of 90 x 60, not at the size of its card.
  EXPECT_EQ(preview->displayPixmap().size(), QSize(90, 60));
  // The window is a child of the list; deleting it here also takes it out of the list's children,
  // so it is not deleted twice.
  delete preview;
}

}  // namespace
