#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <vector>

#include "TestApplication.h"
#include "ViewInput.h"
#include "deskew/ImageView.h"

namespace {

// A 600 x 800 page in a shown 640 x 480 view, level.
class DeskewViewTest : public ::testing::Test {
 protected:
  DeskewViewTest() {
    testApplication();
    QImage image(600, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    view = std::make_unique<deskew::ImageView>(image, QImage(),
                                               ImageTransformation(image.rect(), Dpi(300, 300)));
    QObject::connect(view.get(), &deskew::ImageView::manualDeskewAngleSet,
                     [this](double angle) { emitted.push_back(angle); });
    view->resize(640, 480);
    view->show();
    QApplication::processEvents();
  }

  double angle() const { return view->xform().postRotation(); }

  void wheel(int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF pos = view->rotationCircleRect().center();
    QWheelEvent event(pos, QPointF(view->viewport()->mapToGlobal(pos.toPoint())), QPoint(),
                      QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
  }

  void key(const char* shortcut) {
    for (QAction* action : view->actions()) {
      if (action->shortcut() == QKeySequence(shortcut)) action->trigger();
    }
  }

  std::unique_ptr<deskew::ImageView> view;
  std::vector<double> emitted;
};

TEST_F(DeskewViewTest, DraggingAHandleBelowTheCircleGivesFortyFiveDegrees) {
  const QRectF circle = view->rotationCircleRect();
  const double r = 0.5 * circle.width();
  const QPointF right = circle.center() + QPointF(r, 0);
  view_input::move(*view, view_input::pixelAt(right));
  view_input::press(*view, view_input::pixelAt(right));
  // Further down than the circle reaches: clamped to its edge.
  view_input::move(*view, view_input::pixelAt(right + QPointF(0, r + 40)), Qt::LeftButton);
  EXPECT_TRUE(emitted.empty());  // nothing while dragging
  view_input::release(*view, view_input::pixelAt(right + QPointF(0, r + 40)));
  EXPECT_DOUBLE_EQ(angle(), 45.0);
  EXPECT_EQ(emitted, std::vector<double>{45.0});

  // Handle 0 sits on the far end of the turned diameter; dragged down it turns the other way.
  const QPointF left = circle.center() - r * QPointF(std::cos(M_PI / 4), std::sin(M_PI / 4));
  view_input::move(*view, view_input::pixelAt(left));
  view_input::press(*view, view_input::pixelAt(left));
  view_input::move(*view, view_input::pixelAt(circle.center() + QPointF(-r, r)), Qt::LeftButton);
  view_input::release(*view, view_input::pixelAt(circle.center() + QPointF(-r, r)));
  EXPECT_DOUBLE_EQ(angle(), -45.0);
}

TEST_F(DeskewViewTest, CtrlWheelTurnsByATenthAndCtrlShiftByAHalfOfThat) {
  wheel(120, Qt::ControlModifier);
  EXPECT_NEAR(angle(), -0.1, 1e-12);
  wheel(120, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NEAR(angle(), -0.15, 1e-12);
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_NEAR(emitted[1], -0.15, 1e-12);

  // Other modifiers leave the angle to the following handlers.
  for (Qt::KeyboardModifiers other :
       {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
        Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
    wheel(120, other);
  }
  EXPECT_NEAR(angle(), -0.15, 1e-12);
  EXPECT_EQ(emitted.size(), 2u);

  // The wheel stops at the limit.
  wheel(-120 * 500, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(angle(), 45.0);
}

TEST_F(DeskewViewTest, KeysTurnByATenthEachPressAndStopAtTheLimit) {
  for (int i = 0; i < 10; ++i) key(",");
  EXPECT_NEAR(angle(), -1.0, 1e-9);
  EXPECT_EQ(emitted.size(), 10u);

  view->manualDeskewAngleSetExternally(44.95);
  EXPECT_EQ(emitted.size(), 10u);  // a set from the panel is not echoed
  key(".");
  key(".");
  EXPECT_DOUBLE_EQ(angle(), 45.0);
  // Each press reports, also the one that changed nothing.
  ASSERT_EQ(emitted.size(), 12u);
  EXPECT_DOUBLE_EQ(emitted.back(), 45.0);
}

}  // namespace
