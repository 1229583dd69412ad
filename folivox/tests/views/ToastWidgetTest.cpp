/*
 * Exercises toast notifications on real, exposed windows: stacking, levels, timed fading, the
 * close button, wrapping and cleanup with the parent. Toasts are children of the window passed to
 * show(), which is how the tests find them, but they are placed in global screen coordinates. Each
 * parent has its own stack, starting 360 px below its top edge with 8 px gaps. Most toasts get a
 * 60 second lifetime so that none expires during a check, and are then deleted by hand or with
 * their parent.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "views/shared/ToastWidget.h"

namespace {

// findChildren() lists children in the order they were added, so index 0 is the oldest toast and
// the top of the stack.
QList<ToastWidget*> toastsOf(QWidget* parent) { return parent->findChildren<ToastWidget*>(); }

class ToastWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(40, 30, 700, 520);
    window.show();
    // Global positions are reliable only once the window is on screen, so the tests wait for
    // exposure before placing any toast.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  int windowTop() const { return window.mapToGlobal(QPoint(0, 0)).y(); }
  // The two halves are divided separately, as integers, so an odd width loses its half pixel
  // before the subtraction: a 201 px toast in the 700 px window starts 350 - 100 = 250 px from the
  // left.
  int centredX(const QWidget* toast) const {
    return window.mapToGlobal(QPoint(0, 0)).x() + window.width() / 2 - toast->width() / 2;
  }

  QWidget window;
};

TEST_F(ToastWidgetTest, ToastsStackBelowEachOtherAndCloseUpWhenOneGoes) {
  ToastWidget::show(&window, QStringLiteral("相机已连接"), ToastWidget::Success, 60000);
  ToastWidget::show(&window, QStringLiteral("相机已断开"), ToastWidget::Warning, 60000);
  ToastWidget::show(&window, QStringLiteral("保存失败"), ToastWidget::Error, 60000);
  QList<ToastWidget*> toasts = toastsOf(&window);
  ASSERT_EQ(toasts.size(), 3);
  // The newest is still sliding in from 30 px above; the stack places the others at once.
  EXPECT_EQ(toasts[0]->pos(), QPoint(centredX(toasts[0]), windowTop() + 360));
  EXPECT_EQ(toasts[1]->pos(),
            QPoint(centredX(toasts[1]), windowTop() + 360 + toasts[0]->height() + 8));
  // With toasts 40 px high, for example, the second would sit at 360 + 48 = 408 and the third at
  // 456, starting its slide from 426.
  const int thirdY = windowTop() + 360 + toasts[0]->height() + 8 + toasts[1]->height() + 8;
  EXPECT_EQ(toasts[2]->pos(), QPoint(centredX(toasts[2]), thirdY - 30));
  EXPECT_TRUE(QTest::qWaitFor([&] { return toasts[2]->y() == thirdY; }));

  delete toasts[0];
  // The old list still holds the deleted pointer, so it has to be fetched again. The positions are
  // checked without waiting: the stack closes up during the deletion itself.
  toasts = toastsOf(&window);
  ASSERT_EQ(toasts.size(), 2);
  EXPECT_EQ(toasts[0]->y(), windowTop() + 360);
  EXPECT_EQ(toasts[1]->y(), windowTop() + 360 + toasts[0]->height() + 8);
  qDeleteAll(toasts);
}

TEST_F(ToastWidgetTest, EachWindowHasItsOwnStack) {
  QWidget second;
  second.setGeometry(300, 10, 400, 500);
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  ToastWidget::show(&window, QStringLiteral("一"), ToastWidget::Info, 60000);
  ToastWidget::show(&second, QStringLiteral("二"), ToastWidget::Info, 60000);
  // value(0) gives null for an empty list, where operator[] would be out of bounds.
  ToastWidget* onSecond = toastsOf(&second).value(0);
  ASSERT_NE(onSecond, nullptr);
  // The toast must settle at the top offset of its own window; a stack shared between windows
  // would have pushed it below the first toast.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return onSecond->y() == second.mapToGlobal(QPoint(0, 0)).y() + 360; }));
  // The toast of the second window needs no deletion, as it goes with its parent at the end of the
  // scope.
  qDeleteAll(toastsOf(&window));
}

TEST_F(ToastWidgetTest, LevelsGiveTheirNameAndGlyph) {
  // Levels outside 0 to 3 fall back to info, tested on both sides with 7 and -1.
  const struct {
    int level;
    const char* name;
    const char* glyph;
  } cases[] = {{0, "info", "ℹ"},  {1, "success", "✓"}, {2, "warning", "⚠"},
               {3, "error", "✗"}, {7, "info", "ℹ"},    {-1, "info", "ℹ"}};
  for (const auto& c : cases) {
    // Built directly, not through show(), so it lives on the stack and ends with the loop pass.
    ToastWidget toast(&window, QStringLiteral("text"), c.level);
    EXPECT_EQ(toast.objectName(), "toastWidget");
    EXPECT_EQ(toast.property("level").toString(), c.name) << c.level;
    auto* icon = toast.findChild<QLabel*>(QStringLiteral("toastIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->text(), QString::fromUtf8(c.glyph)) << c.level;
    EXPECT_EQ(icon->property("level").toString(), c.name) << c.level;
    EXPECT_EQ(toast.findChild<QLabel*>(QStringLiteral("toastText"))->text(), "text");
    EXPECT_GE(toast.minimumWidth(), 200);
  }
}

TEST_F(ToastWidgetTest, WithoutParentNothingHappens) {
  // Toasts float as windows of their own, so one created without a parent would raise this count.
  const int before = QApplication::topLevelWidgets().size();
  ToastWidget::show(nullptr, QStringLiteral("lost"), ToastWidget::Info, 2000);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(ToastWidgetTest, AToastFadesOutAfterItsTimeAndDeletesItself) {
  // A duration of 0 still shows the toast and lets it fade straight away; staying open takes
  // kUntilClosed.
  ToastWidget::show(&window, QStringLiteral("短暂"), ToastWidget::Info, 0);
  // The toast deletes itself, so a plain pointer would dangle; the QPointer turns null instead.
  QPointer<ToastWidget> toast = toastsOf(&window).value(0);
  ASSERT_FALSE(toast.isNull());
  EXPECT_TRUE(toast->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, 10000));
  // The stack is empty again: a new toast starts at the top.
  ToastWidget::show(&window, QStringLiteral("新"), ToastWidget::Info, 60000);
  ToastWidget* fresh = toastsOf(&window).value(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fresh->y() == windowTop() + 360; }));
  delete fresh;
}

// A toast shown until closed outlives any fade and goes with its close button.
TEST_F(ToastWidgetTest, AToastUntilClosedStaysUntilItsCloseButtonIsPressed) {
  ToastWidget::show(&window, QStringLiteral("短暂"), ToastWidget::Info, 0);
  ToastWidget::show(&window, QStringLiteral("保存失败"), ToastWidget::Error,
                    ToastWidget::kUntilClosed);
  QList<ToastWidget*> toasts = toastsOf(&window);
  ASSERT_EQ(toasts.size(), 2);
  // A timed toast has no close button; it is created just for toasts that stay until closed.
  EXPECT_EQ(toasts[0]->findChild<QToolButton*>(QStringLiteral("toastClose")), nullptr);
  QPointer<ToastWidget> kept = toasts[1];
  // Waits for the timed toast to vanish, leaving the kept one as the single child.
  EXPECT_TRUE(QTest::qWaitFor([&] { return toastsOf(&window).size() == 1; }, 10000));
  QTest::qWait(500);  // longer than a fade
  ASSERT_FALSE(kept.isNull());
  EXPECT_TRUE(kept->isVisible());
  auto* close = kept->findChild<QToolButton*>(QStringLiteral("toastClose"));
  ASSERT_NE(close, nullptr);
  close->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return kept.isNull(); }, 10000));
}

// A toast stays inside its parent: a long message wraps to the parent's width, and a narrow,
// short parent (a panel beside others) keeps the toast between its sides and above its bottom.
TEST_F(ToastWidgetTest, ALongMessageWrapsInsideItsParent) {
  QWidget narrow;
  // At 300 px high this parent ends above the usual 360 px offset, so the toast has to be moved up
  // as well as wrapped to fit inside.
  narrow.setGeometry(100, 80, 360, 300);
  narrow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&narrow));
  const QString text = QStringLiteral(
      "书页处理失败，未生成扫描结果。书页处理未通过，原图已保留。请检查书页范围或版式。"
      "原图保存在：/home/user/Documents/Folivox/Capture/Book/Originals/photo.png");
  ToastWidget* toast =
      ToastWidget::show(&narrow, text, ToastWidget::Error, ToastWidget::kUntilClosed);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toastsOf(&narrow), QList<ToastWidget*>{toast});
  const QRect area(narrow.mapToGlobal(QPoint(0, 0)), narrow.size());
  // The geometry is polled because the toast may still be sliding towards its final place.
  EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(toast->geometry()); }))
      << toast->geometry().x() << "," << toast->geometry().y() << " " << toast->width() << "x"
      << toast->height();
  EXPECT_TRUE(toast->findChild<QLabel*>(QStringLiteral("toastText"))->wordWrap());
  EXPECT_NE(toast->findChild<QToolButton*>(QStringLiteral("toastClose")), nullptr);
  delete toast;
  // A short message keeps its one line.
  toast = ToastWidget::show(&narrow, QStringLiteral("已保存"), ToastWidget::Success, 60000);
  EXPECT_FALSE(toast->findChild<QLabel*>(QStringLiteral("toastText"))->wordWrap());
  delete toast;
}

TEST_F(ToastWidgetTest, DeletingTheParentTakesItsToasts) {
  auto* parent = new QWidget;
  parent->setGeometry(0, 0, 300, 300);
  parent->show();
  ToastWidget::show(parent, QStringLiteral("a"), ToastWidget::Info, 60000);
  ToastWidget::show(parent, QStringLiteral("b"), ToastWidget::Info, 60000);
  // Following one of the two toasts is enough to see that they are destroyed together with the
  // parent, synchronously and without a fade.
  QPointer<ToastWidget> first = toastsOf(parent).value(0);
  delete parent;
  EXPECT_TRUE(first.isNull());
}

}  // namespace
