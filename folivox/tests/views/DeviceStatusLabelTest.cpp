/*
 * Checks how a DeviceStatusLabel places itself and its action button in the parent. The tests take
 * the button from the parent and check that it moves, hides and returns with the label. Expected
 * positions are worked out from the sizes the widgets report, so they hold for any font.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "views/shared/DeviceStatusLabel.h"

namespace {

QPushButton* actionOf(QWidget* parent) {
  return parent->findChild<QPushButton*>(QStringLiteral("devicePermissionAction"));
}

TEST(DeviceStatusLabel, SideMarginsAreATenthOfTheParentUpTo20) {
  const struct {
    int parentWidth;
    int x;
    int width;
  } cases[] = {{150, 15, 120}, {1000, 20, 960}, {5, 0, 5}, {1, 0, 1}};
  // 150 gives 15 on each side and leaves 120; 1000 would give 100 and is held at 20; 5 / 10 is 0
  // in whole numbers, so a tiny parent gets no margin.
  for (const auto& c : cases) {
    QWidget parent;
    parent.resize(c.parentWidth, 400);
    DeviceStatusLabel label(&parent);
    label.setStatusText(QStringLiteral("正在等待相机"));
    EXPECT_EQ(label.x(), c.x) << c.parentWidth;
    EXPECT_EQ(label.width(), c.width) << c.parentWidth;
    EXPECT_EQ(label.y(), (400 - label.height()) / 2) << c.parentWidth;
  }
}

TEST(DeviceStatusLabel, ActionSitsCentredBelowAndGoesWithTheLabel) {
  QWidget parent;
  parent.resize(600, 400);
  auto* label = new DeviceStatusLabel(&parent);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  label->setStatusText(QStringLiteral("相机访问被拒绝"));
  const int aloneY = label->y();
  QPushButton* action = actionOf(&parent);
  ASSERT_NE(action, nullptr);
  EXPECT_FALSE(action->isVisible());
  EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));

  label->setAction(QStringLiteral("打开设置"), false);
  EXPECT_TRUE(action->isVisible());
  EXPECT_FALSE(action->isEnabled());
  // Label, gap of 12 and button are centred as one block, so the label moves up by half of extra.
  const int extra = action->sizeHint().height() + 12;
  EXPECT_EQ(label->y(), (400 - extra - label->height()) / 2);
  EXPECT_LT(label->y(), aloneY);
  EXPECT_EQ(action->y(), label->y() + label->height() + 12);
  EXPECT_EQ(action->x(), (600 - action->width()) / 2);

  parent.resize(300, 300);  // follows the parent
  EXPECT_EQ(label->width(), 300 - 2 * 20);
  EXPECT_EQ(action->x(), (300 - action->width()) / 2);

  label->hide();
  EXPECT_FALSE(action->isVisible());
  label->show();
  EXPECT_TRUE(action->isVisible());

  // A new status drops the old action whole: hidden, without text, and enabled again after the
  // earlier false.
  label->setStatusText(QStringLiteral("正在等待相机"));
  EXPECT_FALSE(action->isVisible());
  EXPECT_TRUE(action->isEnabled());
  EXPECT_TRUE(action->text().isEmpty());
  label->setAction(QString(), true);
  EXPECT_FALSE(action->isVisible());
}

}  // namespace
