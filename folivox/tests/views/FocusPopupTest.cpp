/*
 * Runs the focus popup against a fake camera whose property 20 holds the mode (0 automatic, 1
 * manual) and whose property 21 holds the distance. The fixture opens that camera through the
 * service and hands the service to the popup. The tests then change values in the fake or work the
 * widgets, and compare the two sides. Counting SetProperty calls shows that displaying a value
 * does not write it back.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSlider>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "views/FocusPopup.h"
#include "views/ThemeManager.h"

using folivox::testing::FakeSdk;
using folivox::testing::namedCamera;
using folivox::testing::SdkCall;

namespace {

tavisk_property_info focusProperty(int id, double min, double max) {
  tavisk_property_info info{};
  info.id = id;
  info.min = min;
  info.max = max;
  info.step = 1;
  return info;
}

class FocusPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is a shared instance, so devices and call counts from an earlier test would
    // otherwise carry over.
    sdk.reset();
    camera = sdk.addDevice(namedCamera("a"));
    sdk.setProperties(camera, {focusProperty(20, 0, 1), focusProperty(21, 0, 1023)});
    sdk.setPropertyValue(camera, 20, 1);
    sdk.setPropertyValue(camera, 21, 300);
    service.enumerateDevices();
    ASSERT_TRUE(service.openDevice(0));
    popup.setCameraService(&service);
    // The buttons are told apart by their order in the popup, automatic first. value() gives null
    // when one is missing, which the assertion below catches.
    autoRadio = popup.findChildren<QRadioButton*>().value(0);
    manualRadio = popup.findChildren<QRadioButton*>().value(1);
    slider = popup.findChild<QSlider*>("focusSlider");
    ASSERT_TRUE(autoRadio && manualRadio && slider);
  }

  FakeSdk& sdk = FakeSdk::instance();
  tavisk_device_internal* camera = nullptr;
  // Declared before the popup, so it is destroyed after the popup that points to it.
  CameraService service;
  FocusPopup popup;
  QRadioButton* autoRadio = nullptr;
  QRadioButton* manualRadio = nullptr;
  QSlider* slider = nullptr;
};

TEST_F(FocusPopupTest, OpeningShowsTheCamerasManualFocusWithoutWriting) {
  popup.showAt(QPoint(400, 400));
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(manualRadio->text(), "手动对焦");
  EXPECT_TRUE(manualRadio->isChecked());
  EXPECT_TRUE(slider->isEnabled());
  EXPECT_EQ(slider->maximum(), 1023);
  EXPECT_EQ(slider->value(), 300);
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
}

TEST_F(FocusPopupTest, AutomaticFocusShowsAFlatDisabledSlider) {
  sdk.setPropertyValue(camera, 20, 0);
  popup.showAt(QPoint(400, 400));
  EXPECT_TRUE(autoRadio->isChecked());
  EXPECT_FALSE(slider->isEnabled());
  EXPECT_TRUE(slider->styleSheet().contains(ThemeManager::bgHoverColor().name()));
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
}

TEST_F(FocusPopupTest, ChoosingAModeWritesItAndShowsTheCamerasDistance) {
  sdk.setPropertyValue(camera, 20, 0);
  popup.showAt(QPoint(400, 400));
  // Changed after opening, so 512 can reach the slider only if choosing the mode reads the camera
  // again.
  sdk.setPropertyValue(camera, 21, 512);
  manualRadio->click();
  EXPECT_EQ(sdk.propertyValue(camera, 20), 1);
  EXPECT_EQ(slider->value(), 512);
  EXPECT_TRUE(slider->isEnabled());
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 1);  // the distance is not written back

  slider->setValue(700);
  EXPECT_EQ(sdk.propertyValue(camera, 21), 700);
  autoRadio->click();
  EXPECT_EQ(sdk.propertyValue(camera, 20), 0);
  EXPECT_FALSE(slider->isEnabled());
}

TEST_F(FocusPopupTest, ARefusedWriteShowsWhatTheCameraKept) {
  popup.showAt(QPoint(400, 400));
  // With this status the write of 900 fails, and the slider goes back to the camera's 300.
  sdk.setPropertyWriteStatus(camera, 21, -3);
  slider->setValue(900);
  EXPECT_EQ(slider->value(), 300);
  sdk.setPropertyWriteStatus(camera, 20, -3);
  autoRadio->click();
  EXPECT_TRUE(manualRadio->isChecked());
  EXPECT_TRUE(slider->isEnabled());
}

TEST_F(FocusPopupTest, AnUnreadableDistanceRangeKeepsTheEarlierRange) {
  // Without property 21 there is no range to read; 0 to 250 is the popup's own range, not the 0 to
  // 1023 set up above.
  sdk.setProperties(camera, {focusProperty(20, 0, 1)});
  popup.showAt(QPoint(400, 400));
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 250);
}

TEST_F(FocusPopupTest, WithoutACameraNothingIsWritten) {
  service.closeDevice();
  popup.showAt(QPoint(400, 400));
  EXPECT_TRUE(autoRadio->isChecked());
  EXPECT_EQ(slider->value(), 0);
  EXPECT_FALSE(slider->isEnabled());
  manualRadio->click();
  EXPECT_EQ(sdk.count(SdkCall::SetProperty), 0);
}

}  // namespace
