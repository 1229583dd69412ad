/*
 * Plays mouse and key input on the content stage's image view and checks how the content box and
 * the page box limit each other, and how the image and the black block on it limit them. open()
 * builds the view and gathers its two box signals, in one vector per box and in a common log that
 * keeps the order between them. Boxes are given in virtual coordinates but dragged in widget
 * coordinates, so the tests map them with widget() and do so again once a box has changed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <memory>
#include <vector>

#include "TestApplication.h"
#include "ViewInput.h"
#include "WithTestApplication.h"
#include "core/TaskStatus.h"
#include "select_content/ImageView.h"

namespace {

// A 1000 x 800 white page at 300 dpi with one black block (300, 200)-(700, 500), in a shown
// 640 x 480 view.
class ContentViewTest : public WithTestApplication, public ::testing::Test {
 protected:
  ContentViewTest() {
    // A QImage made from a size has undefined pixels, so it is filled before the block is painted.
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is used elsewhere.
    QPainter(&image).fillRect(kBlock, Qt::black);
  }

  // Has to come first in each test, since the view is null until then. A null content rectangle
  // stands for a page without a content box.
  void open(const QRectF& content, const QRectF& page, bool pageEnabled) {
    const ImageTransformation xform(image.rect(), Dpi(300, 300));
    const SimpleTaskStatus status;
    view = std::make_unique<select_content::ImageView>(
        image, QImage(), imageproc::BinaryContentImage(image, xform, status), xform, content, page,
        pageEnabled);
    QObject::connect(view.get(), &select_content::ImageView::manualContentRectSet,
                     [this](const QRectF& r) {
                       contentRects.push_back(r);
                       log.push_back("content");
                     });
    QObject::connect(view.get(), &select_content::ImageView::manualPageRectSet,
                     [this](const QRectF& r) {
                       pageRects.push_back(r);
                       log.push_back("page");
                     });
    view->resize(640, 480);
    view->show();
    // Lets the resize and show events arrive before a test asks for the mapping to widget
    // coordinates, which depends on the view's size.
    QApplication::processEvents();
  }

  QRectF widget(const QRectF& r) const { return view->virtualToWidget().mapRect(r); }
  // Takes widget coordinates. The move without a button comes first, as with a real mouse, so the
  // view can notice what lies under the pointer before the press; the halfway point makes the drag
  // more than a single jump.
  void drag(QPointF from, QPointF to) {
    view_input::move(*view, view_input::pixelAt(from));
    view_input::press(*view, view_input::pixelAt(from));
    view_input::move(*view, view_input::pixelAt((from + to) / 2), Qt::LeftButton);
    view_input::move(*view, view_input::pixelAt(to), Qt::LeftButton);
    view_input::release(*view, view_input::pixelAt(to));
  }
  // Takes a point in virtual coordinates, unlike drag(). Only the double-click event itself is
  // sent, without the presses and releases that surround a real one.
  void doubleClick(const QPointF& virtualPoint, Qt::KeyboardModifiers modifiers) {
    const QPoint at = view_input::pixelAt(view->virtualToWidget().map(virtualPoint));
    view_input::sendMouse(*view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton,
                          modifiers);
  }
  // Finds an action by its visible text, so a reworded menu entry gives null here.
  QAction* action(const QString& text) {
    for (QAction* a : view->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }

  const QRect kBlock{300, 200, 400, 300};
  QImage image{1000, 800, QImage::Format_RGB32};
  std::unique_ptr<select_content::ImageView> view;
  std::vector<QRectF> contentRects;
  std::vector<QRectF> pageRects;
  std::vector<std::string> log;
};

TEST_F(ContentViewTest, ACreatedBoxIsSevenTenthsOfTheDisplayArea) {
  open(QRectF(), QRectF(0, 0, 1000, 800), false);
  ASSERT_NE(action("Create Content Box"), nullptr);
  action("Create Content Box")->trigger();
  // 0.7 * 1000 = 700 and 0.7 * 800 = 560, centred: (1000 - 700) / 2 = 150 and (800 - 560) / 2 =
  // 120.
  EXPECT_EQ(view->contentRect(), QRectF(150, 120, 700, 560));
  EXPECT_EQ(contentRects, std::vector<QRectF>{QRectF(150, 120, 700, 560)});
  // It exists now: a second one is not made.
  action("Create Content Box")->trigger();
  EXPECT_EQ(contentRects.size(), 1u);
}

TEST_F(ContentViewTest, DeleteRemovesTheBoxAndInsMakesItAgain) {
  open(QRectF(100, 100, 800, 600), QRectF(0, 0, 1000, 800), false);
  view->activateWindow();
  view->setFocus();
  // Qt matches shortcuts against the active window, so the keys wait until the view is in it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  QTest::keyClick(view.get(), Qt::Key_Delete);
  ASSERT_EQ(contentRects.size(), 1u);
  // A deletion is reported through the same signal as a change, with a null rectangle.
  EXPECT_TRUE(contentRects[0].isNull());
  EXPECT_TRUE(view->contentRect().isNull());
  QTest::keyClick(view.get(), Qt::Key_Insert);
  ASSERT_EQ(contentRects.size(), 2u);
  EXPECT_EQ(contentRects[1], QRectF(150, 120, 700, 560));
}

TEST_F(ContentViewTest, ACornerStopsShortOfTheOppositeOneAndAtTheImageEdge) {
  open(QRectF(100, 100, 800, 600), QRectF(0, 0, 1000, 800), false);
  const QRectF before = widget(view->contentRect());
  drag(before.topLeft(), before.bottomRight() + QPointF(50, 50));
  const QRectF squeezed = widget(view->contentRect());
  // The smallest size is 10 widget pixels, whatever that is in image pixels at the current zoom.
  EXPECT_NEAR(squeezed.width(), 10.0, 1e-6);
  EXPECT_NEAR(squeezed.height(), 10.0, 1e-6);
  // The opposite corner stays put: the dragged one stops and does not push it along.
  EXPECT_NEAR(squeezed.right(), before.right(), 1e-6);

  const QRectF image = widget(view->virtualDisplayArea());
  drag(squeezed.topLeft(), image.topLeft() - QPointF(40, 40));
  EXPECT_NEAR(view->contentRect().left(), 0.0, 1e-6);
  EXPECT_NEAR(view->contentRect().top(), 0.0, 1e-6);
  // The page box covers the whole image here, so a content box held inside the image cannot push
  // it.
  EXPECT_TRUE(pageRects.empty());
}

TEST_F(ContentViewTest, AGrowingContentBoxTakesThePageBoxAlong) {
  open(QRectF(200, 200, 400, 300), QRectF(150, 150, 500, 400), true);
  const QRectF content = widget(view->contentRect());
  // The middle of the side is far from both corners, so the drag takes hold of the side alone.
  const QPointF rightEdge(content.right(), content.center().y());
  drag(rightEdge, rightEdge + QPointF(120, 0));
  // The page box has only 50 pixels of room on the right (650 - 600), so it has to move too. Each
  // box is reported once for the whole drag, the content box first.
  EXPECT_EQ(log, (std::vector<std::string>{"content", "page"}));
  EXPECT_NEAR(pageRects.back().right(), contentRects.back().right(), 1e-6);
  EXPECT_TRUE(view->pageRect().contains(view->contentRect()));

  // With page detection off the box follows silently.
  log.clear();
  view->setPageRectEnabled(false);
  const QRectF grown = widget(view->contentRect());
  drag(QPointF(grown.right(), grown.center().y()), QPointF(grown.right() + 60, grown.center().y()));
  EXPECT_EQ(log, std::vector<std::string>{"content"});
  EXPECT_GE(view->pageRect().right(), view->contentRect().right());
}

TEST_F(ContentViewTest, ADoubleClickMovesTheNearestSideOntoTheContent) {
  open(QRectF(100, 100, 800, 600), QRectF(0, 0, 1000, 800), false);
  // On empty paper: nothing.
  doubleClick(QPointF(150, 650), Qt::NoModifier);
  EXPECT_TRUE(contentRects.empty());

  // The point is 210 from the left side of the box and 590 from the right, so the left side moves,
  // to the block's edge at 300. The top stays at 100.
  doubleClick(QPointF(310, 350), Qt::NoModifier);
  ASSERT_EQ(contentRects.size(), 1u);
  EXPECT_NEAR(view->contentRect().left(), kBlock.left(), 2.5);
  EXPECT_EQ(view->contentRect().top(), 100);

  // Ctrl: the nearer of top and bottom, onto the top of what lies under the mouse.
  doubleClick(QPointF(320, 350), Qt::ControlModifier);
  ASSERT_EQ(contentRects.size(), 2u);
  EXPECT_NEAR(view->contentRect().top(), 320, 3.0);
}

TEST_F(ContentViewTest, ThePageBoxNeverLetsGoOfTheContentBox) {
  open(QRectF(300, 200, 400, 300), QRectF(100, 100, 800, 600), true);
  std::vector<QSizeF> sizes;
  QObject::connect(view.get(), &select_content::ImageView::pageRectSizeChanged,
                   [&](const QSizeF& size) { sizes.push_back(size); });
  // A page corner dragged inward past the content box.
  const QRectF page = widget(view->pageRect());
  drag(page.topLeft(), widget(view->contentRect()).center());
  EXPECT_TRUE(view->pageRect().contains(view->contentRect()));
  EXPECT_NEAR(view->pageRect().left(), 300, 1e-6);
  // The size has a signal of its own, apart from the final rectangle, which the log shows to be
  // sent just once.
  EXPECT_FALSE(sizes.empty());
  EXPECT_EQ(log, std::vector<std::string>{"page"});

  // The page box moved with Shift stops where it would leave the content.
  const QPointF inside = widget(view->pageRect()).bottomRight() - QPointF(20, 20);
  view_input::move(*view, view_input::pixelAt(inside), Qt::NoButton, Qt::ShiftModifier);
  // The key event goes straight to the view and needs no focus; it carries Shift as its modifier,
  // without naming a key.
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier);
  QCoreApplication::sendEvent(view.get(), &shift);
  drag(inside, inside + QPointF(200, 0));
  // Both left sides are already at 300, so the page box has no room to move right.
  EXPECT_NEAR(view->pageRect().left(), view->contentRect().left(), 1e-6);
}

TEST_F(ContentViewTest, APageBoxTypedInThePanelIsShownAndReportedWithTheContentInside) {
  open(QRectF(300, 200, 400, 300), QRectF(100, 100, 800, 600), true);
  view->pageRectSetExternally(QRectF(100, 100, 500, 600));
  // Grown back around the content box, and reported so that the panel shows and stores that.
  EXPECT_EQ(view->pageRect(), QRectF(100, 100, 600, 600));
  EXPECT_EQ(pageRects, std::vector<QRectF>{QRectF(100, 100, 600, 600)});
  // A box that holds the content is only shown: the panel has it already.
  view->pageRectSetExternally(QRectF(50, 50, 800, 700));
  EXPECT_EQ(view->pageRect(), QRectF(50, 50, 800, 700));
  EXPECT_EQ(pageRects.size(), 1u);

  view->setPageRectEnabled(false);
  view->pageRectSetExternally(QRectF(0, 0, 900, 700));
  EXPECT_EQ(pageRects.size(), 1u);
}

TEST_F(ContentViewTest, AContentBoxMovedWithShiftStaysInsideTheImage) {
  open(QRectF(100, 100, 300, 200), QRectF(0, 0, 1000, 800), false);
  const QPointF inside = widget(view->contentRect()).center();
  view_input::move(*view, view_input::pixelAt(inside), Qt::NoButton, Qt::ShiftModifier);
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier);
  QCoreApplication::sendEvent(view.get(), &shift);
  // Aims well past the upper left corner of the image. The position is limited and the size kept,
  // where dragging a corner would change the size.
  drag(inside, inside - QPointF(400, 300));
  EXPECT_NEAR(view->contentRect().left(), 0.0, 1e-6);
  EXPECT_NEAR(view->contentRect().top(), 0.0, 1e-6);
  EXPECT_NEAR(view->contentRect().width(), 300.0, 1e-6);
  EXPECT_NEAR(view->contentRect().height(), 200.0, 1e-6);
  EXPECT_EQ(contentRects.size(), 1u);
}

}  // namespace
