/*
 * Drives a real page split view with mouse input and checks the cutter lines, the tints painted
 * over the halves and the button that restores a removed page. The fixture builds the view and its
 * project pages from a layout, shows it, and records reported layouts and thumbnail pages. Tests
 * take points from the view in widget coordinates, drag or click there, then compare the lines,
 * the reports or the painted colours. The static clipping of a line to a rectangle is tested
 * apart, without a view.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "TestApplication.h"
#include "ViewInput.h"
#include "core/ImageInfo.h"
#include "core/ProjectPages.h"
#include "page_split/ImageView.h"

namespace {

using page_split::PageLayout;

const ImageId kSplitViewImage("/scans/spread.tif", 0);

// An 800 x 600 white spread in a shown 640 x 480 view.
class SplitViewTest : public ::testing::Test {
 protected:
  SplitViewTest() {
    testApplication();
    image.fill(Qt::white);
  }

  // The image counts as one page when its left half is removed and as two otherwise. A second call
  // in a test replaces the view and pages, but `reported` and `thumbnails` keep their entries.
  void open(const PageLayout& layout, bool leftRemoved = false) {
    pages = std::make_shared<ProjectPages>(
        Qt::LeftToRight,
        std::vector<ImageInfo>{
            ImageInfo(kSplitViewImage, ImageMetadata(), leftRemoved ? 1 : 2, leftRemoved, false)});
    view = std::make_unique<page_split::ImageView>(
        image, QImage(), ImageTransformation(image.rect(), Dpi(300, 300)), layout, pages,
        kSplitViewImage, leftRemoved, false);
    QObject::connect(view.get(), &page_split::ImageView::pageLayoutSetLocally,
                     [this](const PageLayout& l) { reported.push_back(l); });
    QObject::connect(view.get(), &page_split::ImageView::invalidateThumbnail,
                     [this](const PageInfo& page) { thumbnails.push_back(page.id()); });
    view->resize(640, 480);
    view->show();
    // Lets the pending show and resize events arrive, so that the positions read afterwards belong
    // to the final geometry.
    QApplication::processEvents();
  }

  // Moves to the start before pressing, because a handle has to be under the cursor before a press
  // can take hold of it. The points are widget coordinates, reduced to whole pixels.
  void drag(QPointF from, QPointF to) {
    view_input::move(*view, view_input::pixelAt(from));
    view_input::press(*view, view_input::pixelAt(from));
    view_input::move(*view, view_input::pixelAt(to), Qt::LeftButton);
    view_input::release(*view, view_input::pixelAt(to));
  }

  // Asked from the view on each call, so it follows a line that has moved.
  QPointF middleOf(int line) const { return view->widgetCutterLine(line).center(); }
  // Reads the colour from a fresh grab of the viewport, with tints and buttons painted in.
  QColor shownAt(QPointF widgetPoint) {
    return view->viewport()->grab().toImage().pixelColor(view_input::pixelAt(widgetPoint));
  }

  QImage image{800, 600, QImage::Format_RGB32};
  std::shared_ptr<ProjectPages> pages;
  std::unique_ptr<page_split::ImageView> view;
  std::vector<PageLayout> reported;
  std::vector<PageId> thumbnails;
};

TEST_F(SplitViewTest, AnUncutPageIsTintedWithNothingToDrag) {
  open(PageLayout(QRectF(0, 0, 800, 600)));
  const QPointF centre = view->virtualToWidget().map(QPointF(400, 300));
  // The image is white, so a blue tint lowers red and leaves blue at 255.
  const QColor tint = shownAt(centre);
  EXPECT_LT(tint.red(), 235);
  EXPECT_EQ(tint.blue(), 255);
  // Where the cutters of the uncut layout lie: no handle answers.
  drag(view->virtualToWidget().map(QPointF(0, 0)), centre);
  drag(view->virtualToWidget().map(QPointF(0, 300)), centre);
  EXPECT_TRUE(reported.empty());
}

TEST_F(SplitViewTest, ALineStopsAtItsNeighbour) {
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(100, 0, 100, 600), QLineF(600, 0, 600, 600)));
  const double line1 = view->widgetCutterLine(1).p1().x();
  drag(middleOf(0), middleOf(0) + QPointF(1000, 0));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(view->widgetCutterLine(0).p1().x(), line1, 1e-6);
  EXPECT_NEAR(view->widgetCutterLine(0).p2().x(), line1, 1e-6);

  // And line 1 goes no further left than line 0.
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(100, 0, 100, 600), QLineF(600, 0, 600, 600)));
  const double line0 = view->widgetCutterLine(0).p2().x();
  drag(middleOf(1), middleOf(1) - QPointF(1000, 0));
  EXPECT_NEAR(view->widgetCutterLine(1).p2().x(), line0, 1e-6);
}

TEST_F(SplitViewTest, AHandleEndsOnTheVisibleEdgeWhereverTheMouseGoes) {
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(400, 0, 400, 600)));
  const QPointF top = view->widgetCutterLine(0).p1();
  const QRectF occupied = view->getOccupiedWidgetRect();
  // Moves the top end far left and 150 pixels down. The end is held to the top edge, so the move
  // down is lost and the left corner limits the rest.
  drag(top, top + QPointF(-1000, 150));
  // The top end is stored on the visible top edge, at its left end; the mouse's height does not
  // count. The bottom end stays where it was.
  const QLineF stored = view->pageLayout().cutterLine(0);
  // The corner is a widget position and the stored line is in virtual coordinates, so it is
  // converted before comparing.
  const QPointF corner = view->widgetToVirtual().map(occupied.topLeft());
  EXPECT_NEAR(stored.p1().x(), corner.x(), 1e-6);
  EXPECT_NEAR(stored.p1().y(), corner.y(), 1e-6);
  EXPECT_NEAR(stored.p2().x(), 400, 1e-6);
}

TEST_F(SplitViewTest, ADragThatMovesNothingStillReports) {
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(400, 0, 400, 600)));
  // Press and release on the same point: the report comes from ending the drag, not from a change.
  drag(middleOf(0), middleOf(0));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].cutterLine(0), view->pageLayout().cutterLine(0));
}

TEST_F(SplitViewTest, AnUncutLayoutFromThePanelLeavesNoActiveLine) {
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(400, 0, 400, 600)));
  // Taken before the layout is replaced, since the drag has to start where the cut used to be.
  const QPointF line = middleOf(0);
  view->pageLayoutSetExternally(PageLayout(QRectF(0, 0, 800, 600)));
  drag(line, line + QPointF(50, 0));
  EXPECT_TRUE(reported.empty());
}

TEST_F(SplitViewTest, RestoringTheLeftHalfReportsTheWholeImageOnce) {
  open(PageLayout(QRectF(0, 0, 800, 600), QLineF(400, 0, 400, 600)), true);
  const QPointF button = view->leftUnremoveButtonPosition();
  const QPointF rightHalf = view->virtualToWidget().map(QPointF(700, 300));
  EXPECT_LT(shownAt(view->virtualToWidget().map(QPointF(30, 30))).blue(), 235);  // darkened
  view_input::click(*view, view_input::pixelAt(button));
  // The restored image is reported under its single-page id, not as a left or right half. The
  // project then gives two pages instead of one.
  EXPECT_EQ(thumbnails, std::vector<PageId>{PageId(kSplitViewImage, PageId::Single)});
  EXPECT_EQ(pages->pageSequence(ProjectPages::PageView).size(), 2);
  // Blue again, and the button is gone.
  EXPECT_EQ(shownAt(view->virtualToWidget().map(QPointF(30, 30))).blue(), 255);
  // A second click at the same place must add nothing, as the button has gone.
  view_input::click(*view, view_input::pixelAt(button));
  EXPECT_EQ(thumbnails.size(), 1u);
  EXPECT_GT(shownAt(rightHalf).red(), shownAt(rightHalf).blue());  // the right page, red
}

TEST(SplitCutterLineTest, ClipsBetweenTopAndBottomAndStandsLevelLinesUpright) {
  const QRectF rect(10, 20, 100, 50);
  // x grows by 10 over a height of 100, so 0.1 per unit: 52 at the top, y = 20, and 57 at the
  // bottom, y = 70.
  EXPECT_EQ(page_split::ImageView::clipCutterLine(QLineF(50, 0, 60, 100), rect),
            QLineF(52, 20, 57, 70));
  // Held within the sides.
  EXPECT_EQ(page_split::ImageView::clipCutterLine(QLineF(0, 0, 300, 10), rect),
            QLineF(110, 20, 110, 70));
  // A horizontal line: upright at the mean of its ends.
  EXPECT_EQ(page_split::ImageView::clipCutterLine(QLineF(30, 40, 50, 40), rect),
            QLineF(40, 20, 40, 70));
}

}  // namespace
