/*
 * Shows a pop-up beside a second window and checks what hides it: a press elsewhere, Escape, or
 * focus going to another window. A press inside it, or focus in a dialog it owns, must leave it
 * open. Mouse presses are sent straight to widgets, but the focus tests need a platform that
 * really activates windows, so they wait for activation before going on.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "MouseEvents.h"
#include "views/shared/PopupPanel.h"

namespace {

using folivox::testing::press;

class TestPopup : public PopupPanel {
 public:
  TestPopup() {
    // The fixed size is what makes the geometry expected after showAt() predictable.
    setFixedSize(200, 100);
    auto* layout = new QVBoxLayout(this);
    field = new QLineEdit(this);
    layout->addWidget(field);
  }
  void setSuppressed(bool on) { suppressAutoHide = on; }
  QLineEdit* field;
};

class PopupPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts at y 400, below the pop-up, which covers y 200 to 299, so the two windows never
    // overlap.
    other.setGeometry(0, 400, 300, 150);
    otherButton = new QPushButton(QStringLiteral("other"), &other);
    otherButton->setGeometry(10, 10, 100, 30);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    popup.showAt(QPoint(500, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
  }

  QWidget other;
  QPushButton* otherButton = nullptr;
  TestPopup popup;
};

TEST_F(PopupPanelTest, OpensCentredAboveThePoint) {
  // The point becomes the middle of the lower edge: 500 - 200 / 2 = 400 and 300 - 100 = 200.
  EXPECT_EQ(popup.geometry(), QRect(400, 200, 200, 100));
  EXPECT_TRUE(popup.isVisible());
  EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(popup.windowType(), Qt::Tool);
}

TEST_F(PopupPanelTest, PressesInsideKeepItOpenPressesElsewhereHideItAndStillAct) {
  // A press on a child and one on the bare margin both count as inside.
  press(popup.field, popup.field->mapToGlobal(QPoint(3, 3)));
  EXPECT_TRUE(popup.isVisible());
  press(&popup, popup.mapToGlobal(QPoint(2, 2)));
  EXPECT_TRUE(popup.isVisible());

  popup.setSuppressed(true);
  press(otherButton, otherButton->mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(popup.isVisible());
  popup.setSuppressed(false);

  QSignalSpy pressed(otherButton, &QPushButton::pressed);
  press(otherButton, otherButton->mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(popup.isVisible());
  // Hiding must not swallow the press: the button under it still gets its click.
  EXPECT_EQ(pressed.size(), 1);
}

TEST_F(PopupPanelTest, EscapeHidesIt) {
  QTest::keyClick(&popup, Qt::Key_A);
  EXPECT_TRUE(popup.isVisible());
  QTest::keyClick(&popup, Qt::Key_Escape);
  EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupPanelTest, FocusMovingToAnotherWindowHidesIt) {
  // The pop-up must hold the focus first, or there would be none to lose.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
  other.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !popup.isVisible(); }));
}

TEST_F(PopupPanelTest, FocusInADialogOfThePopupKeepsItOpen) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
  // The pop-up is the dialog's parent, and this is what sets it apart from the unrelated window in
  // the test before.
  QDialog chooser(&popup);
  auto* name = new QLineEdit(&chooser);
  chooser.show();
  chooser.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([name] { return QApplication::focusWidget() == name; }));
  // The pop-up checks the new focus on a zero-time timer; one started now runs after it.
  bool checked = false;
  QTimer::singleShot(0, [&checked] { checked = true; });
  // Without this wait the last check could pass simply because the pop-up had not yet looked at
  // the focus.
  ASSERT_TRUE(QTest::qWaitFor([&checked] { return checked; }));
  EXPECT_TRUE(popup.isVisible());
}

}  // namespace
