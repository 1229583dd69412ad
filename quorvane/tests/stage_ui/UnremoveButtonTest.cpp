/*
 * Checks a button that is painted and clicked through a root interaction handler, without a
 * window. The fixture makes the button a follower of the root, then sends proximity updates,
 * presses and paint calls to the root with one shared interaction state. Proximity has to be
 * updated before a press or a paint, since that decides whether the button counts as under the
 * cursor.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "TestApplication.h"
#include "WithTestApplication.h"
#include "core/IconProvider.h"
#include "interaction/InteractionState.h"
#include "interaction/ObjectDragHandler.h"
#include "page_split/UnremoveButton.h"

namespace {

// A button centred at (200, 200) under a root handler, driven as a view drives its handlers.
class UnremoveButtonTest : public WithTestApplication, public ::testing::Test {
 protected:
  UnremoveButtonTest() {
    button.setClickCallback([this] { ++clicks; });
    root.makeLastFollower(button);
  }

  void hover(QPointF pos) {
    // Clears the last position's result first. While a handler holds the interaction, no new
    // proximity is worked out.
    state.resetProximity();
    if (!state.captured()) root.proximityUpdate(pos, state);
  }

  void press(QPoint pos) {
    // Half a pixel further is the centre of the pixel pressed.
    hover(QPointF(pos) + QPointF(0.5, 0.5));
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A new mouse event starts out accepted, so it is cleared before the handlers see it.
    event.ignore();
    root.mousePressEvent(&event, state);
  }

  // What the button paints now.
  QImage painted() {
    QImage canvas(400, 400, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    root.paint(painter, state);
    painter.end();
    // The 128 x 128 square around (200, 200) starts at 200 - 64 = 136.
    return canvas.copy(136, 136, 128, 128);
  }

  // The icon painted the same way on the same canvas.
  static QImage icon(const char* name) {
    QImage canvas(128, 128, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, IconProvider::getInstance().getIcon(name).pixmap(128, 128));
    painter.end();
    return canvas;
  }

  InteractionHandler root;
  InteractionState state;
  page_split::UnremoveButton button{[] { return QPointF(200, 200); }};
  int clicks = 0;
};

TEST_F(UnremoveButtonTest, ShowsTheRestoringBinOnlyWhileTheCursorIsOverIt) {
  hover(QPointF(20, 20));
  EXPECT_EQ(painted(), icon("trashed"));
  // 50 off in both directions is about 71 from the centre, more than the half width of 64, so the
  // whole square answers and not just a circle within it.
  hover(QPointF(250, 150));  // inside the 128 x 128 pixmap, off its centre
  EXPECT_TRUE(state.redrawRequested());
  EXPECT_EQ(state.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(state.statusTip(), "Restore removed page.");
  EXPECT_EQ(painted(), icon("untrash"));
}

TEST_F(UnremoveButtonTest, OnlyAPressOnItWhileNothingIsCapturedClicks) {
  press(QPoint(20, 20));
  EXPECT_EQ(clicks, 0);
  press(QPoint(200, 200));
  EXPECT_EQ(clicks, 1);

  // Another handler holds the interaction.
  InteractionCaptor other;
  // The other handler reports distance zero and then captures the state. The press lands on the
  // button's centre as before, but the count must stay at 1.
  state.updateProximity(other, Proximity::fromSqDist(0), 10);
  state.capture(other);
  press(QPoint(200, 200));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
