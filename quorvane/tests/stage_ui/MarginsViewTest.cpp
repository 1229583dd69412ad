/*
 * Sends mouse, key and context menu events to a shown page layout view and checks the margins and
 * guides that result. open() prepares the settings and the panel for a page and builds a view on
 * both; the helpers then turn page coordinates into viewport pixels and play the input. Results
 * are read from the view, from its recorded margin signals and from the settings, which the panel
 * and successive views share.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "WithTestApplication.h"
#include "core/TaskStatus.h"
#include "page_layout/ImageView.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"

namespace {

using page_layout::Alignment;
using page_layout::Guide;

// One pixel at 300 dpi is about 0.0847 mm, so a 10 mm margin is about 118 pixels of the page.
constexpr double kMarginsViewMMPerPixel = 25.4 / 300;

// An 800 x 600 page at 300 dpi whose content box is 400 x 300 in the middle, in a shown
// 640 x 480 view.
class MarginsViewTest : public WithTestApplication, public ::testing::Test {
 protected:
  // QImage leaves its pixels uninitialised, so the page is painted white before use.
  MarginsViewTest() { image.fill(Qt::white); }

  // Can be called several times in a test. The new view is built before the assignment destroys
  // the old one, and the emitted list is not cleared. Settings and panel are filled first, because
  // the view is constructed from them.
  void open(const Margins& margins, const Alignment& alignment = {},
            const PageId& page = ScriptedPageSelection::page(1)) {
    kPage = page;
    settings->updateContentSizeAndGetParams(kPage, QRectF(0, 0, 800, 600), kContent,
                                            QSizeF(400, 300) * kMarginsViewMMPerPixel);
    settings->setHardMarginsMM(kPage, margins);
    settings->setPageAlignment(kPage, alignment);
    panel.preUpdateUI(selection->allPages().pageInfoOf(kPage), margins, alignment);
    panel.postUpdateUI();
    view = std::make_unique<page_layout::ImageView>(settings, kPage, image, QImage(), contentImage,
                                                    xform, kContent, panel);
    QObject::connect(view.get(), &page_layout::ImageView::marginsSetLocally,
                     [this](const Margins& m) { emitted.push_back(m); });
    view->resize(640, 480);
    view->show();
    // Lets the pending show and resize events through, so that the view has its final geometry
    // before a test maps coordinates with it.
    QApplication::processEvents();
  }

  // Maps with the view's current transform, so a result is good only until the view is scaled or
  // moved; tests call it again after a change.
  QRectF widget(const QRectF& virtualRect) const {
    return view->virtualToWidget().mapRect(virtualRect);
  }
  // A key that is no modifier itself: QKeyEvent reports a modifier key's own bit flipped.
  void contextMenuAt(const QPointF& widgetPoint) {
    const QPoint at = view_input::pixelAt(widgetPoint);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
  }
  // Matches the full text of the action and returns null when there is none. Hidden actions are
  // found as well, so tests check isVisible() separately.
  QAction* menuAction(const QString& text) {
    for (QAction* action : view->findChild<QMenu*>()->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
  // No key release is sent. Calling this again with Qt::NoModifier is what ends the hold.
  void holdKeys(Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers);
    QCoreApplication::sendEvent(view.get(), &press);
  }
  // Press, two moves, and (unless told otherwise) release, all with the modifiers held.
  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
            bool release = true) {
    const QPoint a = view_input::pixelAt(from);
    const QPoint b = view_input::pixelAt(to);
    holdKeys(modifiers);
    // The view sees the cursor arrive with no button down before the press, as with a real mouse.
    // A drag from x = 100 to x = 140 then moves to 120 and on to 140.
    view_input::move(*view, a, Qt::NoButton, modifiers);
    view_input::press(*view, a, modifiers);
    view_input::move(*view, a + (b - a) / 2, Qt::LeftButton, modifiers);
    view_input::move(*view, b, Qt::LeftButton, modifiers);
    if (release) view_input::release(*view, b, modifiers);
    holdKeys(Qt::NoModifier);
  }

  // Set by open(), and not meaningful before that.
  PageId kPage;
  const QRectF kContent{200, 150, 400, 300};
  QImage image{800, 600, QImage::Format_RGB32};
  const ImageTransformation xform{QRectF(0, 0, 800, 600), Dpi(300, 300)};
  imageproc::BinaryContentImage contentImage;
  std::shared_ptr<ScriptedPageSelection> selection =
      std::make_shared<ScriptedPageSelection>(2, Dpi(300, 300));
  std::shared_ptr<page_layout::Settings> settings = std::make_shared<page_layout::Settings>();
  page_layout::OptionsWidget panel{settings, accessorOf(selection)};
  // Declared after the panel and the settings, so it is destroyed before them; the view is
  // constructed from both.
  std::unique_ptr<page_layout::ImageView> view;
  std::vector<Margins> emitted;
};

TEST_F(MarginsViewTest, LinkingUnequalMarginsTakesTheSmallerOne) {
  open(Margins(10, 5, 4, 5));
  EXPECT_FALSE(panel.leftRightLinked());
  // Left is 10 and right is 4, so both become 4. Top and bottom are not part of this link and stay
  // at 5.
  view->leftRightLinkToggled(true);
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_NEAR(emitted[0].left(), 4.0, 1e-6);
  EXPECT_NEAR(emitted[0].right(), 4.0, 1e-6);
  EXPECT_NEAR(emitted[0].top(), 5.0, 1e-6);
  EXPECT_NEAR(settings->getHardMarginsMM(kPage).left(), 4.0, 1e-6);
  EXPECT_NEAR(view->calcHardMarginsMM().left(), 4.0, 1e-6);

  // Equal margins: nothing to do.
  view->topBottomLinkToggled(true);
  // Top and bottom are both 5 already, so the count stays at the one signal sent before.
  EXPECT_EQ(emitted.size(), 1u);
}

TEST_F(MarginsViewTest, AMiddleBoxSideStopsAtTheViewportEdge) {
  open(Margins(10, 10, 10, 10));
  const QRectF middle = widget(view->middleRect());
  const QPointF grip(middle.left(), middle.center().y());
  // The mouse goes far outside the viewport and the button stays down, so the clamped side is
  // checked in the middle of the drag.
  drag(grip, QPointF(-300, grip.y()), Qt::NoModifier, false);
  EXPECT_NEAR(widget(view->middleRect()).left(), view->maxViewportRect().left(), 0.01);
  // Linked: the right side went out as far.
  ASSERT_FALSE(emitted.empty());
  EXPECT_NEAR(emitted.back().left(), emitted.back().right(), 1e-6);
  EXPECT_GT(emitted.back().left(), 10.0);
  view_input::release(*view, QPoint(-300, int(grip.y())));
  // Once the button is up, the settings hold the margins that were last sent out.
  EXPECT_NEAR(settings->getHardMarginsMM(kPage).left(), emitted.back().left(), 1e-6);
}

TEST_F(MarginsViewTest, TheModifiersDecideHowTheContentMoves) {
  struct ContentDragCase {
    // Ctrl alone lets the content move vertically, Shift alone horizontally, both together in both
    // directions, and neither not at all.
    Qt::KeyboardModifiers modifiers;
    bool movesX;
    bool movesY;
  };
  for (const ContentDragCase& c :
       {ContentDragCase{Qt::ControlModifier, false, true},
        ContentDragCase{Qt::ShiftModifier, true, false},
        ContentDragCase{Qt::ControlModifier | Qt::ShiftModifier, true, true},
        ContentDragCase{Qt::NoModifier, false, false}}) {
    // open() puts the margins back to 10 mm for each case but leaves this list alone.
    emitted.clear();
    open(Margins(10, 10, 10, 10));
    const QPointF centre = widget(kContent).center();
    // At a scale of 1, 20 and 15 pixels would be about 1.7 and 1.3 mm, clear of the 0.5 mm limit
    // below.
    drag(centre, centre + QPointF(20, 15), c.modifiers);
    const Margins m = settings->getHardMarginsMM(kPage);
    EXPECT_EQ(std::abs(m.left() - 10) > 0.5, c.movesX) << int(c.modifiers);
    EXPECT_EQ(std::abs(m.top() - 10) > 0.5, c.movesY) << int(c.modifiers);
    // The content moves within its margins: what one side gains the other loses.
    EXPECT_NEAR(m.left() + m.right(), 20.0, 1e-6);
    EXPECT_NEAR(m.top() + m.bottom(), 20.0, 1e-6);
    if (c.movesY) {
      // Moving the content down widens the margin above it.
      EXPECT_GT(m.top(), 10.0);
    }
  }
}

TEST_F(MarginsViewTest, AGuideMovesOnlyWithCtrlAltAndStaysInTheOuterBox) {
  // Guide positions are millimetres from the centre of the outer box, so 0 is its middle line. It
  // is set before open(), so that the new view picks it up.
  settings->guides() = {Guide(Qt::Vertical, 0.0)};
  open(Margins(10, 10, 10, 10));
  ASSERT_EQ(view->guides().size(), 1u);
  const QPointF onGuide = view->guideUiLine(0).pointAt(0.3);

  drag(onGuide, onGuide + QPointF(40, 0));
  EXPECT_DOUBLE_EQ(settings->guides()[0].position(), 0.0);

  drag(onGuide, onGuide + QPointF(40, 0), Qt::ControlModifier | Qt::AltModifier);
  const double scale = view->virtualToWidget().m11();
  // 40 widget pixels divided by the scale give page pixels, which the constant turns into
  // millimetres.
  EXPECT_NEAR(settings->guides()[0].position(), 40 / scale * kMarginsViewMMPerPixel, 0.05);

  const QPointF moved = view->guideUiLine(0).pointAt(0.3);
  // The target near the right end of the 640 pixel view lies past the outer box, so the guide
  // stops at the box's side, half its width from the centre.
  drag(moved, QPointF(630, moved.y()), Qt::ControlModifier | Qt::AltModifier);
  const double halfOuterMM = 0.5 * view->outerRect().width() * kMarginsViewMMPerPixel;
  // (Millimetres go by whole dots per metre.)
  EXPECT_NEAR(settings->guides()[0].position(), halfOuterMM, 1e-3);
}

TEST_F(MarginsViewTest, WithoutAlignmentThereIsNoGuideMenu) {
  Alignment none;
  none.setNull(true);
  open(Margins(10, 10, 10, 10), none);
  const QPoint centre = view_input::pixelAt(widget(kContent).center());
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre, view->viewport()->mapToGlobal(centre));
  QCoreApplication::sendEvent(view->viewport(), &event);
  auto* menu = view->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  // The menu object exists from the start, so what matters is that the event did not open it.
  EXPECT_FALSE(menu->isVisible());
  // The outer box is the hard box.
  EXPECT_NEAR(view->outerRect().width(), view->middleRect().width(), 1e-6);
  EXPECT_NEAR(view->outerRect().height(), view->middleRect().height(), 1e-6);

  // A default Alignment is not null. The same event is sent again, which works because sendEvent()
  // does not take ownership of it.
  view->alignmentChanged(Alignment());
  QCoreApplication::sendEvent(view->viewport(), &event);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

TEST_F(MarginsViewTest, AGuideAddedOnOnePageShowsOnTheNextAtTheSameDistance) {
  open(Margins(10, 10, 10, 10));
  const QPointF centre = widget(view->outerRect()).center();
  // No guide exists yet, so there is one to add and none to remove.
  contextMenuAt(centre + QPointF(30, 0));
  ASSERT_NE(menuAction("Add a vertical guide"), nullptr);
  EXPECT_TRUE(menuAction("Add a vertical guide")->isVisible());
  EXPECT_FALSE(menuAction("Remove this guide")->isVisible());
  EXPECT_FALSE(menuAction("Remove all the guides")->isVisible());
  menuAction("Add a vertical guide")->trigger();
  // trigger() runs the action without closing the popup, so the menu is hidden by hand.
  view->findChild<QMenu*>()->hide();
  ASSERT_EQ(settings->guides().size(), 1);
  const double mm = settings->guides()[0].position();
  // The extra 0.5 counts to the middle of the clicked pixel, not to its corner.
  EXPECT_NEAR(mm, 30.5 / view->virtualToWidget().m11() * kMarginsViewMMPerPixel, 0.01);

  open(Margins(5, 5, 5, 5), Alignment(), ScriptedPageSelection::page(2));
  ASSERT_EQ(view->guides().size(), 1u);
  // The settings keep the guide in millimetres and the view in page pixels, both from the centre,
  // hence the conversion. The different margins of page 2 do not change the distance.
  EXPECT_NEAR(view->guides().begin()->second.position() * kMarginsViewMMPerPixel, mm, 1e-3);
  // On the guide only "Remove this guide" is offered.
  contextMenuAt(view->guideUiLine(0).pointAt(0.5));
  EXPECT_TRUE(menuAction("Remove this guide")->isVisible());
  EXPECT_FALSE(menuAction("Add a vertical guide")->isVisible());
  menuAction("Remove this guide")->trigger();
  view->findChild<QMenu*>()->hide();
  EXPECT_TRUE(view->guides().empty());
  EXPECT_TRUE(settings->guides().isEmpty());
}

TEST_F(MarginsViewTest, ADoubleClickPullsTheContentOntoTheNearestGuide) {
  // The temporary painter is destroyed at the end of the statement, so painting on the image is
  // over before the next line reads it.
  QPainter(&image).fillRect(kContent, Qt::black);
  contentImage = imageproc::BinaryContentImage(image, xform, SimpleTaskStatus());
  // A vertical guide 150 px left of the centre, and a horizontal one far off.
  settings->guides() = {Guide(Qt::Vertical, -150 * kMarginsViewMMPerPixel),
                        Guide(Qt::Horizontal, 280 * kMarginsViewMMPerPixel)};
  open(Margins(30, 10, 30, 10));
  // Three pixels inside the corner of the hard box is still margin and not content, so this double
  // click changes nothing.
  const QPoint outside = view_input::pixelAt(widget(view->middleRect()).topLeft() + QPointF(3, 3));
  view_input::sendMouse(*view, QEvent::MouseButtonDblClick, outside, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
  EXPECT_EQ(settings->getHardMarginsMM(kPage), Margins(30, 10, 30, 10));

  // 15 pixels inside the left side of the content, at half its height.
  const QPoint inside = view_input::pixelAt(view->virtualToWidget().map(QPointF(215, 300)));
  view_input::sendMouse(*view, QEvent::MouseButtonDblClick, inside, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
  const Margins m = settings->getHardMarginsMM(kPage);
  // The content went right, within its margins; the horizontal guide was farther.
  EXPECT_GT(m.left(), 30.2);
  EXPECT_NEAR(m.left() + m.right(), 60.0, 1e-6);
  EXPECT_NEAR(m.top(), 10.0, 1e-6);
}

TEST_F(MarginsViewTest, TheContentSideDraggedOutwardNarrowsBothLinkedMargins) {
  open(Margins(10, 10, 10, 10));
  // Read before the drag, since this is the scale at which the 20 pixels are covered.
  const double scale = view->virtualToWidget().m11();
  const QRectF inner = widget(view->innerRect());
  const QPointF grip(inner.right(), inner.center().y());
  drag(grip, grip + QPointF(20, 0), Qt::NoModifier, false);
  // The content's side follows the mouse; the hard box's side stays on screen.
  EXPECT_NEAR(widget(view->innerRect()).right(), view_input::pixelAt(grip).x() + 20.5, 1.0);
  view_input::release(*view, view_input::pixelAt(grip + QPointF(20, 0)));
  // At a scale of 1, d would be about 1.69 mm, leaving 8.31 mm on the right and, through the link,
  // on the left as well.
  const double d = 20 / scale * kMarginsViewMMPerPixel;
  const Margins m = settings->getHardMarginsMM(kPage);
  EXPECT_NEAR(m.right(), 10 - d, 0.1);
  EXPECT_NEAR(m.left(), 10 - d, 0.1);
  EXPECT_NEAR(m.top(), 10, 1e-6);
}

}  // namespace
