/*
 * Runs the diagnostics panel against a scripted SDK and checks the texts it shows. A test sets the
 * probe's answer on the shared FakeSdk, calls refresh() and reads the device tree, the count or
 * the summary by object name. An export asks for a path and ends later, so a subclass answers in
 * place of the dialog and the test waits for the button. The panel does not own its service and
 * can outlive it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <memory>

#include "FakeSdk.h"
#include "SettingsFakes.h"
#include "services/SystemPermissionService.h"
#include "views/settings/DiagnosticsPanel.h"

using folivox::testing::FakeSdk;

namespace {

using folivox::testing::probeRecord;

// Exports to a fixed path instead of asking.
class ScriptedDiagnosticsPanel : public DiagnosticsPanel {
 public:
  using DiagnosticsPanel::DiagnosticsPanel;
  // An empty path stands for a cancelled dialog.
  QString path;
  int asked = 0;

 protected:
  QString askExportPath() override {
    ++asked;
    return path;
  }
};

class DiagnosticsPanelTest : public ::testing::Test {
 protected:
  // FakeSdk is one object shared by the tests, so without the reset a scripted answer would reach
  // the next one.
  void SetUp() override { FakeSdk::instance().reset(); }
  void TearDown() override { FakeSdk::instance().reset(); }

  QLabel* label(QWidget& panel, const char* name) { return panel.findChild<QLabel*>(name); }
  QTreeWidget* tree(QWidget& panel) { return panel.findChild<QTreeWidget*>("diagnosticDevices"); }
  QString summary(QWidget& panel) {
    return panel.findChild<QPlainTextEdit*>("diagnosticSummary")->toPlainText();
  }

  DiagnosticsService service{nullptr, nullptr};
};

TEST_F(DiagnosticsPanelTest, AFreshPanelListsEmptyRowsAndNoDevice) {
  DiagnosticsPanel panel(&service);
  EXPECT_EQ(summary(panel), "应用：\n操作系统：\n内核：\n架构：\nTAVISK：");
  EXPECT_EQ(label(panel, "diagnosticCount")->text(), "未检测到连接设备");
  EXPECT_EQ(tree(panel)->topLevelItemCount(), 0);
  EXPECT_EQ(tree(panel)->headerItem()->text(3), "VID:PID");
}

TEST_F(DiagnosticsPanelTest, DevicesAreListedAndAnUnchangedListIsLeftAlone) {
  FakeSdk::instance().setDiagnostics({probeRecord("Doc Cam", "usb#1", 0x7),
                                      probeRecord("", "v4l#2", 0x8),
                                      probeRecord("Web Cam", "usb#3", 0x3)});
  DiagnosticsPanel panel(&service);
  panel.refresh();
  QTreeWidget* devices = tree(panel);
  ASSERT_EQ(devices->topLevelItemCount(), 3);
  QTreeWidgetItem* first = devices->topLevelItem(0);
  EXPECT_EQ(first->text(0), "Doc Cam");
  EXPECT_EQ(first->text(1), "受支持");
  EXPECT_EQ(first->text(2), "USB（已确认）");
  EXPECT_EQ(first->text(3), "0C45:7403");
  EXPECT_EQ(first->toolTip(1), "SDK 支持（不代表一定可打开）");
  // The cell falls back to a stock name, while the tooltip keeps the raw one: its first line is
  // empty, then come the ID and the note that the ID was cut.
  QTreeWidgetItem* unnamed = devices->topLevelItem(1);
  EXPECT_EQ(unnamed->text(0), "未命名设备");
  EXPECT_EQ(unnamed->toolTip(0), "\nv4l#2\n设备 ID 已截断");
  EXPECT_EQ(unnamed->text(1), "其他视频设备");
  EXPECT_EQ(unnamed->text(2), "USB");
  EXPECT_EQ(unnamed->text(3), "不可用");
  EXPECT_EQ(unnamed->toolTip(1), "");
  EXPECT_EQ(devices->topLevelItem(2)->text(1), "已检测，暂不支持");
  EXPECT_EQ(label(panel, "diagnosticCount")->text(), "共 3 个");
  EXPECT_TRUE(summary(panel).startsWith("应用：folivox_tests"));

  devices->setCurrentItem(devices->topLevelItem(2));
  panel.refresh();
  EXPECT_EQ(devices->topLevelItem(0), first);  // not rebuilt
  EXPECT_EQ(devices->currentItem(), devices->topLevelItem(2));

  // Web Cam moves from row 2 to row 0, and the selection must follow the device instead of staying
  // on an index. The rows may be rebuilt here, so first is not used from this point on.
  FakeSdk::instance().setDiagnostics(
      {probeRecord("Web Cam", "usb#3", 0x3), probeRecord("Doc Cam", "usb#1", 0x7)});
  panel.refresh();
  ASSERT_EQ(devices->topLevelItemCount(), 2);
  EXPECT_EQ(devices->currentItem(), devices->topLevelItem(0));
  EXPECT_EQ(devices->currentItem()->text(0), "Web Cam");
}

TEST_F(DiagnosticsPanelTest, TheCountSaysWhatTheProbeAnswered) {
  DiagnosticsPanel panel(&service);
  const struct {
    int status;
    int records;
    const char* text;
    const char* tip;
  } cases[] = {{-11, 0, "设备枚举尚未完成", "设备诊断不可用，错误码：-11"},
               {-12, 0, "诊断接口不可用", "设备诊断不可用，错误码：-12"},
               {0, 5000, "显示 4096 个，共 5000 个", ""},
               {0, 0, "未检测到连接设备", ""}};
  // One panel serves all cases, so each must clear the one before: the error tooltip of -12 is
  // gone once 5000 records arrive. Of these, 4096 are shown and the text gives both numbers.
  for (const auto& c : cases) {
    FakeSdk::instance().setDiagnostics(
        std::vector<tavisk_probe_device_info>(c.records, probeRecord("Cam", "id", 0x1)), c.status);
    panel.refresh();
    EXPECT_EQ(label(panel, "diagnosticCount")->text(), c.text);
    EXPECT_EQ(label(panel, "diagnosticCount")->toolTip(), c.tip);
  }
}

TEST_F(DiagnosticsPanelTest, PermissionRowsShowARequestInFlight) {
  auto platform = std::make_unique<folivox::testing::ScriptedPermissionPlatform>();
  platform->entries = {{SystemPermissionKind::Camera, SystemPermissionState::NotRequested,
                        SystemPermissionAction::Request, false},
                       {SystemPermissionKind::Microphone, SystemPermissionState::Denied,
                        SystemPermissionAction::Request, false}};
  SystemPermissionService permissions(std::move(platform), nullptr);
  DiagnosticsService withPermissions(nullptr, &permissions);
  DiagnosticsPanel panel(&withPermissions);
  // The request comes before refresh(), so the panel finds it under way. The camera row shows that
  // in place of its state, while the microphone, with the same action but no request, still shows
  // its own.
  ASSERT_TRUE(permissions.performAction(SystemPermissionKind::Camera));
  panel.refresh();
  EXPECT_TRUE(summary(panel).endsWith("\n摄像头权限：正在请求权限…\n麦克风权限：未允许"));
}

TEST_F(DiagnosticsPanelTest, CopyPutsTheWholeSummaryOnTheClipboard) {
  DiagnosticsPanel panel(&service);
  panel.copyDeviceInfo();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Diagnostic format: 4\n"));
  QLabel* status = nullptr;
  for (QLabel* candidate : panel.findChildren<QLabel*>()) {
    if (candidate->text() == "设备信息已复制") status = candidate;
  }
  ASSERT_NE(status, nullptr);
  // isHidden() asks about the label alone; isVisible() would be false, as the panel itself is
  // never shown.
  EXPECT_FALSE(status->isHidden());
}

TEST_F(DiagnosticsPanelTest, OneExportRunsAtATimeAndItsEndIsShown) {
  QTemporaryDir out;
  ScriptedDiagnosticsPanel panel(&service);
  panel.path = out.filePath("diag.zip");
  QPushButton* exportButton = nullptr;
  for (QPushButton* button : panel.findChildren<QPushButton*>()) {
    if (button->text() == "导出诊断包") exportButton = button;
  }
  ASSERT_NE(exportButton, nullptr);
  panel.exportDiagnostics();
  EXPECT_FALSE(exportButton->isEnabled());
  // The first export still runs, so this call must return before it asks for a path: asked stays
  // 1.
  panel.exportDiagnostics();
  EXPECT_EQ(panel.asked, 1);
  // The wait keeps events running, and the button turning enabled again marks the end of the
  // export.
  ASSERT_TRUE(QTest::qWaitFor([&] { return exportButton->isEnabled(); }, 20000));
  EXPECT_TRUE(QFileInfo(panel.path).size() > 0);
  bool shown = false;
  for (QLabel* label : panel.findChildren<QLabel*>()) {
    shown = shown || label->text() == "已导出至：\n" + panel.path;
  }
  EXPECT_TRUE(shown);

  // A cancelled dialog starts nothing; a dead service neither.
  panel.path.clear();
  // Checked without a wait: an export that had started would have disabled the button before the
  // call returned.
  panel.exportDiagnostics();
  EXPECT_TRUE(exportButton->isEnabled());
}

TEST_F(DiagnosticsPanelTest, ADeadServiceLeavesTheLastState) {
  auto owned = std::make_unique<DiagnosticsService>(nullptr, nullptr);
  FakeSdk::instance().setDiagnostics({probeRecord("Doc Cam", "usb#1", 0x7)});
  ScriptedDiagnosticsPanel panel(owned.get());
  panel.refresh();
  // The panel now refers to a service that is gone. The fake has no devices from here on, so the
  // one row left shows that refresh() kept the old state.
  owned.reset();
  FakeSdk::instance().setDiagnostics({});
  panel.refresh();
  EXPECT_EQ(tree(panel)->topLevelItemCount(), 1);
  // The call gives up before the dialog, so no path is asked for that could not be used.
  panel.exportDiagnostics();
  EXPECT_EQ(panel.asked, 0);
}

}  // namespace
