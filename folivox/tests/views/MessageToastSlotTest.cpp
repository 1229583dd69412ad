#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "views/shared/MessageToastSlot.h"

namespace {

QString textOf(const ToastWidget* toast) {
  return toast->findChild<QLabel*>(QStringLiteral("toastText"))->text();
}

class MessageToastSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area.setGeometry(60, 40, 640, 480);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  }

  QWidget area;
  QWidget* host = &area;
  MessageToastSlot messages{[this] { return host; }};
};

// Only the newest message shows; it stays past any fade until closed or cleared.
TEST_F(MessageToastSlotTest, TheNewestMessageTakesThePlaceOfTheOneShown) {
  messages.show(QStringLiteral("第一条"), ToastWidget::Error);
  QPointer<ToastWidget> first = messages.current();
  ASSERT_FALSE(first.isNull());
  messages.show(QStringLiteral("第二条"), ToastWidget::Info);
  EXPECT_TRUE(first.isNull());
  const QList<ToastWidget*> shown = area.findChildren<ToastWidget*>();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], messages.current());
  EXPECT_EQ(textOf(shown[0]), "第二条");
  EXPECT_EQ(shown[0]->property("level").toString(), "info");
  QTest::qWait(600);  // longer than a fade
  ASSERT_NE(messages.current(), nullptr);
  EXPECT_TRUE(messages.current()->isVisible());

  messages.clear();
  EXPECT_EQ(messages.current(), nullptr);
  EXPECT_TRUE(area.findChildren<ToastWidget*>().isEmpty());
  messages.clear();  // nothing shown: nothing happens
}

TEST_F(MessageToastSlotTest, ItsCloseButtonDismissesIt) {
  messages.show(QStringLiteral("保存失败"), ToastWidget::Error);
  QPointer<ToastWidget> shown = messages.current();
  auto* close = shown->findChild<QToolButton*>(QStringLiteral("toastClose"));
  ASSERT_NE(close, nullptr);
  close->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }));
  EXPECT_EQ(messages.current(), nullptr);
}

// The message shows over the widget the host names at the time: the one it came for, or a
// dialog in front; without one nothing is shown.
TEST_F(MessageToastSlotTest, EachMessageShowsOverTheHostOfItsTime) {
  QWidget dialog;
  dialog.setGeometry(200, 200, 300, 200);
  dialog.show();
  host = &dialog;
  messages.show(QStringLiteral("对话框"), ToastWidget::Warning);
  ASSERT_NE(messages.current(), nullptr);
  EXPECT_EQ(messages.current()->parentWidget(), &dialog);
  host = &area;
  messages.show(QStringLiteral("预览"), ToastWidget::Warning);
  EXPECT_TRUE(dialog.findChildren<ToastWidget*>().isEmpty());
  EXPECT_EQ(messages.current()->parentWidget(), &area);
  host = nullptr;
  messages.show(QStringLiteral("无处"), ToastWidget::Warning);
  EXPECT_EQ(messages.current(), nullptr);
  EXPECT_TRUE(area.findChildren<ToastWidget*>().isEmpty());
}

}  // namespace
