/*
 * Tests the permission panel against a real SystemPermissionService whose platform layer is a
 * scripted fake. The fake supplies the entries the panel turns into cards, records the actions a
 * button click starts, and can be told to refuse them or to complete a pending request. Clicks
 * thus travel from panel to service to fake, and the outcome is read back from the labels and
 * buttons.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <memory>

#include "SettingsFakes.h"
#include "services/SystemPermissionService.h"
#include "views/settings/SystemPermissionPanel.h"

using folivox::testing::ScriptedPermissionPlatform;

namespace {

// Owns the service and keeps access to the fake inside it. Declare it before the panel in a test,
// so that the panel is destroyed first and never outlives the service it was given.
struct PermissionPanelFixture {
  PermissionPanelFixture() {
    auto owned = std::make_unique<ScriptedPermissionPlatform>();
    // The raw pointer has to be taken before the move below, which leaves the unique_ptr null.
    platform = owned.get();
    platform->entries = folivox::testing::systemManagedCameraAndMicrophone();
    service = std::make_unique<SystemPermissionService>(std::move(owned), nullptr);
  }
  QList<QLabel*> labels(SystemPermissionPanel& panel, const char* name) {
    return panel.findChildren<QLabel*>(name);
  }
  // Returns the first label that is a direct child of the panel, or null. The card labels sit
  // deeper in the widget tree, so the direct-children search passes over them and finds the error
  // line.
  QLabel* errorLabel(SystemPermissionPanel& panel) {
    for (QLabel* label : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      return label;
    }
    return nullptr;
  }

  // Not owned: the service holds the fake, so this pointer is valid only as long as the service
  // lives.
  ScriptedPermissionPlatform* platform = nullptr;
  std::unique_ptr<SystemPermissionService> service;
};

TEST(SystemPermissionPanelTest, WithoutAServiceThereIsNoCardAndAHiddenEmptyError) {
  SystemPermissionPanel panel(nullptr);
  EXPECT_TRUE(panel.findChildren<QWidget*>("systemPermissionCard").isEmpty());
  const QList<QLabel*> labels = panel.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_TRUE(labels[0]->text().isEmpty());
  // isHidden() is used because the panel is never shown here; isVisible() would be false whatever
  // the label's own state.
  EXPECT_TRUE(labels[0]->isHidden());
}

TEST(SystemPermissionPanelTest, SystemManagedCardsOpenTheSettingsAndAFailureSaysSo) {
  PermissionPanelFixture f;
  SystemPermissionPanel panel(f.service.get());
  panel.show();
  ASSERT_EQ(panel.findChildren<QWidget*>("systemPermissionCard").size(), 2);
  const QList<QLabel*> names = f.labels(panel, "systemPermissionName");
  EXPECT_EQ(names[0]->text(), "摄像头");
  EXPECT_EQ(names[1]->text(), "麦克风");
  EXPECT_EQ(f.labels(panel, "systemPermissionDescription")[0]->text(), "用于实时预览、拍照和录像");
  const QList<QLabel*> states = f.labels(panel, "systemPermissionStatus");
  EXPECT_EQ(states[1]->text(), "由系统管理");
  // The property carries a fixed state key beside the translated text, so styling does not depend
  // on the language.
  EXPECT_EQ(states[1]->property("permissionState").toString(), "unknown");
  const QList<QPushButton*> actions = panel.findChildren<QPushButton*>("systemPermissionAction");
  ASSERT_EQ(actions.size(), 2);
  for (QPushButton* action : actions) {
    EXPECT_EQ(action->text(), "打开系统设置");
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
  }

  // Cards follow the order of the entries, so index 1 is the microphone, and the fake must have
  // recorded exactly that one kind.
  actions[1]->click();
  EXPECT_EQ(f.platform->started, QList<SystemPermissionKind>{SystemPermissionKind::Microphone});
  QLabel* error = f.errorLabel(panel);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isHidden());

  // The fake now refuses to start actions, which must bring up the error; the next successful
  // start has to hide it again.
  f.platform->startsActions = false;
  actions[0]->click();
  EXPECT_EQ(error->text(), "无法执行权限操作，请稍后重试");
  EXPECT_TRUE(error->isVisible());
  f.platform->startsActions = true;
  actions[0]->click();
  EXPECT_TRUE(error->isHidden());
}

TEST(SystemPermissionPanelTest, StatesRequestsAndMissingActionsShowAsTheyShould) {
  PermissionPanelFixture f;
  // The entries are replaced before the panel is built, since the cards are created from what the
  // service reports at that point.
  f.platform->entries = {{SystemPermissionKind::Camera, SystemPermissionState::Denied,
                          SystemPermissionAction::Request, false},
                         {SystemPermissionKind::InputMonitoring, SystemPermissionState::Allowed,
                          SystemPermissionAction::None, false}};
  SystemPermissionPanel panel(f.service.get());
  panel.show();
  const QList<QLabel*> states = f.labels(panel, "systemPermissionStatus");
  const QList<QPushButton*> actions = panel.findChildren<QPushButton*>("systemPermissionAction");
  EXPECT_EQ(states[0]->text(), "未允许");
  EXPECT_EQ(states[0]->property("permissionState").toString(), "denied");
  EXPECT_EQ(actions[0]->text(), "请求访问");
  EXPECT_EQ(f.labels(panel, "systemPermissionName")[1]->text(), "输入监控（脚踏板）");
  EXPECT_EQ(states[1]->text(), "已允许");
  // An entry whose action is None keeps its button object, so the two lists stay aligned by index,
  // but the button is not visible.
  EXPECT_FALSE(actions[1]->isVisible());

  // The request is in flight until the platform completes it.
  actions[0]->click();
  EXPECT_EQ(states[0]->text(), "正在请求权限…");
  EXPECT_EQ(states[0]->property("permissionState").toString(), "pending");
  EXPECT_FALSE(actions[0]->isEnabled());
  // The new state must be in place before complete(), so that the refresh following the completion
  // finds Restricted instead of Denied.
  f.platform->entries[0].state = SystemPermissionState::Restricted;
  f.platform->complete();
  // Lets completion work that was queued on the event loop reach the panel before the labels are
  // read.
  QCoreApplication::processEvents();
  EXPECT_EQ(states[0]->text(), "受系统或组织限制");
  EXPECT_EQ(states[0]->property("permissionState").toString(), "restricted");
  EXPECT_TRUE(actions[0]->isEnabled());
}

TEST(SystemPermissionPanelTest, ALanguageChangeSetsTheTextsAgainOnTheSameCards) {
  PermissionPanelFixture f;
  SystemPermissionPanel panel(f.service.get());
  QLabel* name = f.labels(panel, "systemPermissionName")[0];
  // A marker text shows that the label was really written again, since the language itself does
  // not change in this test.
  name->setText("stale");
  QEvent change(QEvent::LanguageChange);
  // sendEvent() delivers synchronously, so the result can be checked on the next line. The pointer
  // comparison then proves that the card was kept and not rebuilt.
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_EQ(f.labels(panel, "systemPermissionName")[0], name);
  EXPECT_EQ(name->text(), "摄像头");
  EXPECT_EQ(panel.findChildren<QWidget*>("systemPermissionCard").size(), 2);
}

}  // namespace
