/*
 * Runs the camera properties dialog against a fake SDK: properties set on a fake device appear as
 * rows on pages, and moving a control comes back as a write that the fake records. The fixture
 * opens the device through the real service and waits for the pages, because the first read ends
 * after the constructor has returned. Rows are found by their label text. Writes take effect
 * within the control's own signal and are checked directly, while restoring defaults needs
 * waiting. Where a test calls exec(), a ten-second timer hides the dialog so that the run cannot
 * hang.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/shared/CameraPropertiesDialog.h"

using folivox::testing::FakeSdk;
using folivox::testing::namedCamera;
using folivox::testing::SdkCall;

namespace {

constexpr int kReadWrite = 0x3;

// Type 0 becomes a slider, types 1 and 2 become a choice, and the battery row uses 3. The default
// is also the value that open() gives the property before its own values are applied.
tavisk_property_info property(int id, int type, double min, double max, double def = 0,
                              int access = kReadWrite) {
  tavisk_property_info info{};
  info.id = id;
  info.type = type;
  info.access = access;
  info.min = min;
  info.max = max;
  info.step = 1;
  info.defaultValue = def;
  return info;
}

// The USB camera of the table: every id but the LED's, modes as choices, the rest as ranges.
std::vector<tavisk_property_info> usbProperties() {
  std::vector<tavisk_property_info> list;
  // The ids are not in the order of the rows, and the modes are added last, so the dialog has to
  // do the sorting itself.
  for (int id : {1, 2, 3, 4, 5, 6, 7, 31, 11, 21, 40, 42, 43, 44, 45, 46}) {
    list.push_back(property(id, 0, 0, 255, 128));
  }
  for (int id : {30, 10, 20}) list.push_back(property(id, 1, 0, 1, 1));
  list.push_back(property(41, 2, 0, 2, 1));
  return list;
}

struct PageContent {
  QString name;
  QStringList labels;
};

class CameraPropertiesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk.reset();
    // The reset comes first because the fake is shared between tests; the device is then added
    // anew and is first in the list.
    camera = sdk.addDevice(namedCamera("a"));
  }

  // Opens the camera with these properties and values, and builds a dialog for it.
  void open(const std::vector<tavisk_property_info>& list, const std::map<int, double>& values) {
    sdk.setProperties(camera, list);
    // Defaults go in first and the given values overwrite them, so a test names just the
    // properties that differ.
    for (const tavisk_property_info& p : list) sdk.setPropertyValue(camera, p.id, p.defaultValue);
    for (const auto& [id, value] : values) sdk.setPropertyValue(camera, id, value);
    service.enumerateDevices();
    ASSERT_TRUE(service.openDevice(0));
    dialog = std::make_unique<CameraPropertiesDialog>(&service, nullptr);
    // The stacked widget appears once the first read is done, even if it has no pages, so it marks
    // the end of loading. A failure here leaves this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QStackedWidget*>() != nullptr; }));
  }

  QList<PageContent> pages() const {
    QList<PageContent> result;
    auto* nav = dialog->findChild<QWidget*>("modalNavPanel");
    auto* stack = dialog->findChild<QStackedWidget*>();
    // Buttons and pages are matched by position. Without a navigation panel, or with too few
    // buttons, value() gives null and the name stays empty.
    const QList<QPushButton*> buttons =
        nav ? nav->findChildren<QPushButton*>() : QList<QPushButton*>();
    for (int i = 0; i < stack->count(); ++i) {
      PageContent page;
      page.name = buttons.value(i) ? buttons.value(i)->text() : QString();
      auto* grid = stack->widget(i)->findChild<QGridLayout*>();
      for (int r = 0; r < grid->rowCount(); ++r) {
        // Grid rows with nothing in column 0 carry no property and are skipped.
        if (QLayoutItem* item = grid->itemAtPosition(r, 0)) {
          page.labels << qobject_cast<QLabel*>(item->widget())->text();
        }
      }
      result << page;
    }
    return result;
  }

  // The value cell's control of the row labelled `label`.
  template <typename Control>
  Control* control(const QString& label) const {
    // The label is looked up first, then its place in the grid, and the control is taken from
    // column 1 of the same row. Asking for a QLabel gives the text that shows the value. The
    // result is null if there is no such row or control.
    for (QLabel* name : dialog->findChildren<QLabel*>("modalFieldLabel")) {
      if (name->text() != label) continue;
      auto* grid = name->parentWidget()->findChild<QGridLayout*>();
      const int index = grid->indexOf(name);
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
      return grid->itemAtPosition(row, 1)->widget()->findChild<Control*>();
    }
    return nullptr;
  }

  QLabel* nameLabel(const QString& label) const {
    for (QLabel* name : dialog->findChildren<QLabel*>("modalFieldLabel")) {
      if (name->text() == label) return name;
    }
    return nullptr;
  }

  // Another hint can have the same object name, as the focus test shows; the first one found is
  // taken as the status line.
  QLabel* statusHint() const { return dialog->findChild<QLabel*>("modalHintLabel"); }

  FakeSdk& sdk = FakeSdk::instance();
  tavisk_device_internal* camera = nullptr;
  CameraService service;
  // Declared after the service so that the dialog is destroyed first, while the service it points
  // to is still alive.
  std::unique_ptr<CameraPropertiesDialog> dialog;
};

TEST_F(CameraPropertiesDialogTest, AUsbCameraFillsTwoPagesInTableOrder) {
  open(usbProperties(), {});
  const QList<PageContent> content = pages();
  ASSERT_EQ(content.size(), 2);
  EXPECT_EQ(content[0].name, "色彩");
  EXPECT_EQ(content[0].labels, QStringList({"亮度", "对比度", "饱和度", "锐度", "增益", "伽马",
                                            "色调", "白平衡模式", "色温"}));
  EXPECT_EQ(content[1].name, "高级");
  EXPECT_EQ(content[1].labels,
            QStringList({"曝光模式", "曝光时间", "对焦模式", "对焦距离", "背光补偿", "电源频率",
                         "缩放", "光圈", "水平转动", "俯仰", "翻滚"}));
  EXPECT_EQ(dialog->findChild<QLabel*>("modalTitleLabel")->text(), "Camera a 属性");
  EXPECT_EQ(control<QLabel>("色温")->text(), "128 K");
  EXPECT_FALSE(statusHint()->isVisible() && !statusHint()->text().isEmpty());
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);  // opening writes nothing
}

TEST_F(CameraPropertiesDialogTest, AWifiCameraShowsItsLedAndBatteryLevel) {
  const struct {
    double reported;
    int bar;
    // Readings outside the range are clamped before they are shown: 140 becomes 100 and -5 becomes
    // 0, in the bar and in the text alike.
    const char* text;
  } cases[] = {{87, 87, "87%"}, {140, 100, "100%"}, {-5, 0, "0%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    open({property(50, 0, 0, 100, 50), property(51, 3, 0, 100, 0, 0x1)}, {{51, c.reported}});
    const QList<PageContent> content = pages();
    ASSERT_EQ(content.size(), 2);
    EXPECT_EQ(content[0].labels, QStringList({"LED 亮度"}));
    EXPECT_EQ(content[1].name, "设备");
    EXPECT_EQ(content[1].labels, QStringList({"电量"}));
    EXPECT_EQ(dialog->findChild<QProgressBar*>("modalBatteryBar")->value(), c.bar);
    EXPECT_EQ(dialog->findChild<QLabel*>("modalBatteryLabel")->text(), c.text);
    // The dialog goes before the device is closed, and open() then builds a new one for the next
    // reading.
    dialog.reset();
    service.closeDevice();
  }
}

TEST_F(CameraPropertiesDialogTest, ModeRowsGovernTheirDependentRows) {
  // Value 0 of id 10 is the mode in which the camera sets the exposure, so exposure time and gain
  // cannot be moved. Entry 1 releases both, together with their labels.
  open(usbProperties(), {{10, 0}});
  QSlider* exposure = control<QSlider>("曝光时间");
  QSlider* gain = control<QSlider>("增益");
  EXPECT_FALSE(exposure->isEnabled());
  EXPECT_FALSE(gain->isEnabled());
  EXPECT_FALSE(nameLabel("曝光时间")->isEnabled());
  control<QComboBox>("曝光模式")->setCurrentIndex(1);
  EXPECT_EQ(sdk.propertyValue(camera, 10), 1);
  EXPECT_TRUE(exposure->isEnabled());
  EXPECT_TRUE(gain->isEnabled());
  EXPECT_TRUE(nameLabel("曝光时间")->isEnabled());
  exposure->setValue(200);
  EXPECT_EQ(sdk.propertyValue(camera, 11), 200);
  EXPECT_EQ(control<QLabel>("曝光时间")->text(), "200");
}

TEST_F(CameraPropertiesDialogTest, ManualFocusWithoutADistanceSaysSo) {
  // Id 20 comes without the distance property, so the manual mode has no slider to enable and a
  // hint takes its place.
  open({property(20, 1, 0, 1, 0)}, {});
  QLabel* hint = nullptr;
  for (QLabel* label : dialog->findChildren<QLabel*>("modalHintLabel")) {
    if (label->text() == "此设备不支持对焦距离调节") hint = label;
  }
  ASSERT_NE(hint, nullptr);
  // isHidden reports the widget's own flag, so it works although the dialog is not on screen.
  EXPECT_TRUE(hint->isHidden());
  control<QComboBox>("对焦模式")->setCurrentIndex(1);
  EXPECT_FALSE(hint->isHidden());
  control<QComboBox>("对焦模式")->setCurrentIndex(0);
  EXPECT_TRUE(hint->isHidden());
}

TEST_F(CameraPropertiesDialogTest, OnlyUsableRangesGetRowsAndUnknownIdsComeLast) {
  // Id 1 has an empty range and gets no row. Id 45 spans 360000 and is kept, while 400000 and
  // 3000000 are too wide, and so is a choice with 1e9 entries. The unknown id 47 is listed first
  // here but shown last, under its number.
  open({property(47, 0, 0, 10), property(1, 0, 0, 0), property(44, 0, 0, 400000),
        property(45, 0, -180000, 180000), property(7, 0, 0, 3000000), property(2, 0, 0, 100),
        property(48, 2, 0, 1e9)},
       {});
  const QList<PageContent> content = pages();
  ASSERT_EQ(content.size(), 2);
  EXPECT_EQ(content[0].labels, QStringList({"对比度"}));
  EXPECT_EQ(content[1].labels, QStringList({"俯仰", "Prop 47"}));
}

TEST_F(CameraPropertiesDialogTest, AChoiceShowsTheExactTheTruncatedOrTheFirstEntry) {
  // A reading of 1.6 is cut to 1 and not rounded to 2, and 7 matches no entry, so the first one is
  // shown.
  const struct {
    double read;
    const char* shown;
  } cases[] = {{1.0, "50 Hz"}, {1.6, "50 Hz"}, {2.0, "60 Hz"}, {7, "关闭"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    open({property(41, 2, 0, 2, 0)}, {{41, c.read}});
    EXPECT_EQ(control<QComboBox>("电源频率")->currentText(), c.shown);
    // Showing a substitute entry must not write it to the camera.
    EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
    dialog.reset();
    service.closeDevice();
  }
}

TEST_F(CameraPropertiesDialogTest, MissingValuesAreShownAndReported) {
  // Set before open(), because the dialog reads the values while it is being opened.
  sdk.setPropertyReadStatus(camera, 2, -100);
  open({property(1, 0, 0, 100, 40), property(2, 0, 0, 100, 40)}, {});
  EXPECT_EQ(control<QLabel>("对比度")->text(), "--");
  // One failed read disables its own row; the others stay usable.
  EXPECT_FALSE(control<QSlider>("对比度")->isEnabled());
  EXPECT_TRUE(control<QSlider>("亮度")->isEnabled());
  EXPECT_EQ(statusHint()->text(), "部分设备属性读取失败");
  EXPECT_FALSE(statusHint()->isHidden());
}

TEST_F(CameraPropertiesDialogTest, NothingReadableLeavesNoPagesAndNoRestore) {
  sdk.queueStatus(SdkCall::ListProperties, -5, camera);
  open({property(1, 0, 0, 100)}, {});
  // An empty stack is still created, which is what lets open() finish waiting.
  EXPECT_EQ(dialog->findChild<QStackedWidget*>()->count(), 0);
  EXPECT_EQ(statusHint()->text(), "无法读取设备属性");
  EXPECT_FALSE(dialog->findChild<QPushButton*>("cameraRestoreDefaultsButton")->isEnabled());
}

TEST_F(CameraPropertiesDialogTest, ARefusedWriteShowsTheCamerasValueAndTheHint) {
  open({property(1, 0, 0, 255, 128), property(41, 2, 0, 2, 1)}, {});
  sdk.setPropertyWriteStatus(camera, 1, -3);
  QSlider* brightness = control<QSlider>("亮度");
  brightness->setValue(200);
  // The refused value is undone inside setValue: the dialog goes back to the camera's 128, so
  // slider and text never stay at 200.
  EXPECT_EQ(brightness->value(), 128);
  EXPECT_EQ(control<QLabel>("亮度")->text(), "128");
  EXPECT_EQ(statusHint()->text(), "设备未接受此设置，已恢复为设备当前值");
  EXPECT_FALSE(statusHint()->isHidden());

  sdk.setPropertyWriteStatus(camera, 41, -3);
  control<QComboBox>("电源频率")->setCurrentIndex(2);
  EXPECT_EQ(control<QComboBox>("电源频率")->currentText(), "50 Hz");

  // Status 0 lets writes through again, and the first accepted one clears the hint.
  sdk.setPropertyWriteStatus(camera, 1, 0);
  brightness->setValue(90);
  EXPECT_EQ(sdk.propertyValue(camera, 1), 90);
  EXPECT_TRUE(statusHint()->isHidden());
}

TEST_F(CameraPropertiesDialogTest, WritesNeverReachAnotherCamera) {
  tavisk_device_internal* other = sdk.addDevice(namedCamera("b"));
  // The other camera has the same property id, so a write sent to whichever device is current
  // would change its 10.
  sdk.setProperties(other, {property(1, 0, 0, 255, 10)});
  sdk.setPropertyValue(other, 1, 10);
  open({property(1, 0, 0, 255, 128)}, {});
  // Another camera takes the first list position and is opened behind the dialog.
  sdk.moveDevice(other, 0);
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(0));
  ASSERT_TRUE(service.isCurrentDevice(other));
  control<QSlider>("亮度")->setValue(250);
  EXPECT_EQ(sdk.propertyValue(other, 1), 10);
  // The write is dropped altogether; it does not go to the first camera either, which is no longer
  // the open one.
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
}

TEST_F(CameraPropertiesDialogTest, RestoringDefaultsRereadsAndReportsAFailedReset) {
  open({property(1, 0, 0, 255, 128)}, {{1, 30}});
  auto* restore = dialog->findChild<QPushButton*>("cameraRestoreDefaultsButton");
  auto* progress = dialog->findChild<QProgressBar*>("cameraPropertyOperationProgress");
  restore->click();
  // The reset runs on after the click returns, so the rows are locked and the progress bar is
  // shown until it has ended.
  EXPECT_FALSE(progress->isHidden());
  EXPECT_FALSE(control<QSlider>("亮度")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isHidden(); }));
  EXPECT_EQ(control<QSlider>("亮度")->value(), 128);
  EXPECT_TRUE(control<QSlider>("亮度")->isEnabled());
  EXPECT_TRUE(statusHint()->isHidden());

  // Changed behind the dialog, whose slider still shows 128. Seeing 60 afterwards proves that the
  // values are read again even when the reset fails.
  sdk.setPropertyValue(camera, 1, 60);
  sdk.queueStatus(SdkCall::ResetProperties, -9, camera);
  restore->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isHidden(); }));
  EXPECT_EQ(statusHint()->text(), "恢复默认失败，请重试");
  EXPECT_EQ(control<QSlider>("亮度")->value(), 60);
}

TEST_F(CameraPropertiesDialogTest, UnpluggingTheCameraDisablesAndClosesTheDialog) {
  open({property(1, 0, 0, 255, 128)}, {});
  DeviceInfo removed;
  removed.id = service.currentDeviceId();
  DeviceInfo otherCamera;
  otherCamera.id = "another";
  const int result = [&] {
    // A zero timer fires once exec() runs its event loop, so the removal arrives while the dialog
    // is open. The captured references stay valid because exec() has not returned yet.
    QTimer::singleShot(0, dialog.get(), [&] {
      // Removal is announced for every camera; one with a different id must leave the dialog
      // untouched.
      emit SharedCameraViewModel::instance()->deviceRemoved(otherCamera);
      EXPECT_TRUE(control<QSlider>("亮度")->isEnabled());
      emit SharedCameraViewModel::instance()->deviceRemoved(removed);
      EXPECT_FALSE(control<QSlider>("亮度")->isEnabled());
      EXPECT_EQ(statusHint()->text(), "设备已断开，无法继续调节属性");
      QPushButton* ok = nullptr;
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->property("variant") == "primary") ok = b;
      }
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->text(), "知道了");
      EXPECT_TRUE(ok->isEnabled());
    });
    QTimer::singleShot(10000, dialog.get(), [&] { dialog->hide(); });
    return dialog->exec();
  }();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CameraPropertiesDialogTest, UnpluggingWhileTheFirstReadRunsBuildsNothing) {
  sdk.setProperties(camera, {property(1, 0, 0, 255, 128)});
  sdk.setPropertyValue(camera, 1, 128);
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(0));
  // Built without open(), which would wait until the pages exist.
  CameraPropertiesDialog early(&service, nullptr);
  DeviceInfo removed;
  removed.id = service.currentDeviceId();
  // No event loop has run since the constructor, so the result of the first read cannot have been
  // delivered yet. When it comes it must find the dialog closing and create no widgets.
  emit SharedCameraViewModel::instance()->deviceRemoved(removed);
  QTimer::singleShot(10000, &early, [&] { early.hide(); });
  EXPECT_EQ(early.exec(), 0);
  EXPECT_EQ(early.findChild<QStackedWidget*>(), nullptr);
}

TEST_F(CameraPropertiesDialogTest, WithoutAServiceTheDialogRejectsAtOnce) {
  CameraPropertiesDialog none(nullptr, nullptr);
  QTimer::singleShot(10000, &none, [&] { none.hide(); });
  EXPECT_EQ(none.exec(), 0);
}

TEST_F(CameraPropertiesDialogTest, ALanguageChangeKeepsEverySelectionAndWritesNothing) {
  // Neither value is the first entry of its choice, so a selection lost while the texts are
  // renewed would be noticed.
  open(usbProperties(), {{41, 2}, {10, 1}});
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(dialog.get(), &change);
  EXPECT_EQ(control<QComboBox>("电源频率")->currentText(), "60 Hz");
  EXPECT_EQ(control<QComboBox>("曝光模式")->currentText(), "手动");
  EXPECT_EQ(pages().value(0).name, "色彩");
  // Refilling the choices can emit index changes, and none of them may be taken for the user's and
  // sent to the camera.
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
}

}  // namespace
