/*
 * Checks listing, describing, reading, writing and resetting of camera properties against fake
 * cameras whose controls are filled in by hand. openWith() places the controls before the device
 * is opened, because the modes found at open become the defaults of the mode properties and the
 * targets of a reset. The tests then compare the returned codes with the control the camera holds
 * afterwards, and for a reset also with the log. Callers name a property by its TAVISK_PROP_* id,
 * while the camera names a control by group and number, and the two numberings differ: brightness
 * is control 0 but is logged as prop=1.
 */
#include <algorithm>
#include <cmath>

#include "DeviceTestSupport.h"

namespace devicetest {
namespace {

using tavisk::platform::ControlGroup;
using tavisk::platform::ControlRange;
using tavisk::platform::FakeControl;
using tavisk::platform::kControlAuto;
using tavisk::platform::kControlManual;

// These numbers count within ControlGroup::VideoProcAmp and those on the next line within
// ControlGroup::CameraControl. They overlap: 4 is exposure in the second group but shows up as
// sharpness in the first, so a number means nothing without its group.
constexpr long kBrightness = 0, kContrast = 1, kWhiteBalance = 7, kBacklight = 8, kPowerline = 13;
constexpr long kZoom = 3, kExposure = 4, kFocus = 6;

// Seven longs in a row, so a swapped pair still compiles. caps holds the modes the control can
// take and flags the one it is in now; def is the default and value the current setting. For
// example, control(-64, 64, 1, 0, kControlManual, 10, kControlManual) stands at 10 and would be
// reset to 0.
FakeControl control(long min, long max, long step, long def, long caps, long value, long flags) {
  FakeControl c;
  c.range = ControlRange{min, max, step, def, caps};
  c.value = value;
  c.flags = flags;
  return c;
}

class CameraPropertiesTest : public DeviceFixture {
 protected:
  tavisk_device_internal* openWith(const std::function<void(FakeCamera&)>& script) {
    camera = addCamera(supportedLink("1-1:1.0"), "Doc A");
    // The controls have to be in place before the open below, which captures their modes.
    script(*camera);
    initialize();
    tavisk_device_internal* device = tavisk_get_device(0);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; a
    // failed open is reported and the test goes on with the handle.
    EXPECT_EQ(tavisk_open_device(device), 0);
    return device;
  }

  std::vector<int> listedIds(tavisk_device_internal* device) {
    tavisk_property_info infos[32];
    // Goes in as the room in the array and comes back as the number of properties.
    int count = 32;
    EXPECT_EQ(tavisk_list_properties(device, infos, &count), 0);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(infos[i].id);
    return ids;
  }

  // The camera behind the opened device, kept so that a test can see what a call really wrote to a
  // control.
  std::shared_ptr<FakeCamera> camera;
};

// A typical document camera: picture controls, manual-capable exposure and focus, both
// automatic at open, and a white balance that starts manual.
void typicalCamera(FakeCamera& c) {
  c.setControl(ControlGroup::VideoProcAmp, kBrightness,
               control(-64, 64, 1, 0, kControlManual, 10, kControlManual));
  c.setControl(ControlGroup::VideoProcAmp, kContrast,
               control(0, 100, 1, 50, kControlManual, 50, kControlManual));
  c.setControl(ControlGroup::VideoProcAmp, kWhiteBalance,
               control(2800, 6500, 10, 4600, kControlAuto | kControlManual, 5000, kControlManual));
  // The current value 0 differs from the default 1, so a description that reported the one for the
  // other would be noticed.
  c.setControl(ControlGroup::VideoProcAmp, kBacklight,
               control(0, 1, 1, 1, kControlManual, 0, kControlManual));
  c.setControl(ControlGroup::VideoProcAmp, kPowerline,
               control(0, 2, 1, 1, kControlManual, 1, kControlManual));
  c.setControl(ControlGroup::CameraControl, kExposure,
               control(-13, -1, 1, -6, kControlAuto | kControlManual, -6, kControlAuto));
  c.setControl(ControlGroup::CameraControl, kFocus,
               control(0, 250, 5, 80, kControlAuto | kControlManual, 80, kControlAuto));
  c.setControl(ControlGroup::CameraControl, kZoom,
               control(100, 500, 1, 100, kControlManual, 200, kControlManual));
}

TEST_F(CameraPropertiesTest, ListsSupportedValuesThenModesAndNeverTheOptics) {
  tavisk_device_internal* device = openWith(typicalCamera);
  // The order is part of the check and does not follow the ids: the reset log shows focus as 21
  // and focus mode as 20, yet focus comes first because modes follow all the values.
  const std::vector<int> expected = {TAVISK_PROP_BRIGHTNESS,
                                     TAVISK_PROP_CONTRAST,
                                     TAVISK_PROP_WHITE_BALANCE,
                                     TAVISK_PROP_BACKLIGHT_COMPENSATION,
                                     TAVISK_PROP_POWERLINE_FREQUENCY,
                                     TAVISK_PROP_EXPOSURE,
                                     TAVISK_PROP_FOCUS,
                                     TAVISK_PROP_EXPOSURE_MODE,
                                     TAVISK_PROP_FOCUS_MODE,
                                     TAVISK_PROP_WHITE_BALANCE_MODE};
  EXPECT_EQ(listedIds(device), expected);
  double zoom = 0;
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_ZOOM, &zoom), 0);  // readable, not listed
  EXPECT_EQ(zoom, 200);
}

TEST_F(CameraPropertiesTest, ListCountsWithANullArrayAndReportsAShortOne) {
  tavisk_device_internal* device = openWith(typicalCamera);
  int count = 0;
  EXPECT_EQ(tavisk_list_properties(device, nullptr, &count), 0);
  // Seven values and three modes; zoom is left out of the count as well.
  EXPECT_EQ(count, 10);
  tavisk_property_info two[2];
  count = 2;
  // A short array is still filled as far as it goes, and count comes back as the full 10, so a
  // caller can size a second try.
  EXPECT_EQ(tavisk_list_properties(device, two, &count), -2);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(two[1].id, TAVISK_PROP_CONTRAST);
  EXPECT_EQ(tavisk_list_properties(device, two, nullptr), -1);
}

TEST_F(CameraPropertiesTest, DescriptionsCarryRangeTypeAndDefaults) {
  tavisk_device_internal* device = openWith(typicalCamera);
  tavisk_property_info info;
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_EXPOSURE, &info), 0);
  // The type differs with the control: exposure, from -13 to -1, gives 0; backlight, from 0 to 1,
  // gives 1, as the focus mode does; powerline, from 0 to 2, gives 2.
  EXPECT_EQ(info.type, 0);
  EXPECT_EQ(info.access, 3);
  EXPECT_EQ(info.min, -13);
  EXPECT_EQ(info.max, -1);
  EXPECT_EQ(info.defaultValue, -6);
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_BACKLIGHT_COMPENSATION, &info), 0);
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.defaultValue, 1);
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_POWERLINE_FREQUENCY, &info), 0);
  EXPECT_EQ(info.type, 2);
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_FOCUS_MODE, &info), 0);
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.defaultValue, 0);  // captured automatic
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_WHITE_BALANCE_MODE, &info), 0);
  EXPECT_EQ(info.defaultValue, 1);  // captured manual
  // Zoom can be read but not described. The id is filled in even though the call fails.
  EXPECT_EQ(tavisk_get_property_info(device, TAVISK_PROP_ZOOM, &info), -100);
  EXPECT_EQ(info.id, TAVISK_PROP_ZOOM);
  EXPECT_EQ(tavisk_get_property_info(device, TAVISK_PROP_GAMMA, nullptr), -1);
}

TEST_F(CameraPropertiesTest, AutomaticOnlyExposureListsItsModeButNotItsValue) {
  tavisk_device_internal* device = openWith([](FakeCamera& c) {
    // With automatic as its only mode and an all-zero range there is no value to offer, but the
    // mode can still be reported.
    c.setControl(ControlGroup::CameraControl, kExposure,
                 control(0, 0, 0, 0, kControlAuto, 0, kControlAuto));
  });
  EXPECT_EQ(listedIds(device), std::vector<int>{TAVISK_PROP_EXPOSURE_MODE});
}

TEST_F(CameraPropertiesTest, RangesThatCannotBeShownAreUnsupported) {
  tavisk_device_internal* device = openWith([](FakeCamera& c) {
    // Three ranges are turned down here: a step of 0, a minimum equal to the maximum, and a span
    // of 3000000. The fourth, 0 to 10 in steps of 1, is ordinary and is the one that gets listed.
    c.setControl(ControlGroup::VideoProcAmp, kBrightness,
                 control(0, 10, 0, 5, kControlManual, 5, kControlManual));
    c.setControl(ControlGroup::VideoProcAmp, kContrast,
                 control(5, 5, 1, 5, kControlManual, 5, kControlManual));
    c.setControl(ControlGroup::VideoProcAmp, 3,
                 control(0, 3000000, 1, 5, kControlManual, 5, kControlManual));
    c.setControl(ControlGroup::VideoProcAmp, 4,
                 control(0, 10, 1, 5, kControlManual, 5, kControlManual));
  });
  EXPECT_EQ(listedIds(device), std::vector<int>{TAVISK_PROP_SHARPNESS});
}

TEST_F(CameraPropertiesTest, SettingAValueTruncatesAndSwitchesToManual) {
  tavisk_device_internal* device = openWith(typicalCamera);
  double mode = -1;
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_EXPOSURE_MODE, &mode), 0);
  EXPECT_EQ(mode, 0);
  // Truncation goes towards zero, so -5.7 becomes -5. Rounding or flooring would give -6, which is
  // the value already there, and the write would not show.
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_EXPOSURE, -5.7), 0);
  const FakeControl written = camera->control(ControlGroup::CameraControl, kExposure);
  EXPECT_EQ(written.value, -5);
  EXPECT_EQ(written.flags, kControlManual);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_EXPOSURE_MODE, &mode), 0);
  EXPECT_EQ(mode, 1);
  // Mode 0 is automatic and 1 is manual, so this undoes the switch that the value write caused.
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_EXPOSURE_MODE, 0), 0);
  EXPECT_EQ(camera->control(ControlGroup::CameraControl, kExposure).flags, kControlAuto);
}

TEST_F(CameraPropertiesTest, ValuesNoControlCanHoldAreRefusedAndChangeNothing) {
  tavisk_device_internal* device = openWith(typicalCamera);
  // Leaves exposure manual at -5, so a refused call that still touched the value or the mode would
  // be seen below.
  ASSERT_EQ(tavisk_set_property(device, TAVISK_PROP_EXPOSURE, -5), 0);
  // 2147483648 and -2147483649 lie one step outside the signed 32-bit range. Converting a floating
  // value that the integer type cannot hold is undefined in C++, so NaN, the infinities and the
  // huge values have to be refused before any conversion.
  for (const double value :
       {std::nan(""), HUGE_VAL, -HUGE_VAL, 2147483648.0, -2147483649.0, 1e300}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_EXPOSURE, value), -104);
    EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_EXPOSURE_MODE, value), -104);
    EXPECT_EQ(camera->control(ControlGroup::CameraControl, kExposure).value, -5);
    EXPECT_EQ(camera->control(ControlGroup::CameraControl, kExposure).flags, kControlManual);
  }
}

TEST_F(CameraPropertiesTest, FailuresMapToTheirCodes) {
  tavisk_device_internal* device = openWith([](FakeCamera& c) {
    typicalCamera(c);
    FakeControl broken = control(0, 100, 1, 50, kControlManual, 50, kControlManual);
    broken.failGet = true;
    broken.failSet = true;
    // Replaces the working contrast that typicalCamera() set just before.
    c.setControl(ControlGroup::VideoProcAmp, kContrast, broken);
  });
  double value;
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_CONTRAST, &value), -103);
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_CONTRAST, 3), -104);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_GAMMA, &value), -103);  // absent in the group
  // An id that names no property gives -100, and so does the LED below, whereas gamma, a known
  // property missing from a working group, fails as a read with -103.
  EXPECT_EQ(tavisk_get_property(device, 99, &value), -100);
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_LED, 1), -100);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_CONTRAST, nullptr), -1);
}

TEST_F(CameraPropertiesTest, CameraWithoutControlsHasNoPropertiesAndAnswersUnsupported) {
  tavisk_device_internal* device = openWith([](FakeCamera&) {});
  // Starts at 5 so that the 0 is seen to be written.
  int count = 5;
  EXPECT_EQ(tavisk_list_properties(device, nullptr, &count), 0);
  EXPECT_EQ(count, 0);
  double value;
  // With no control in either group even brightness is unsupported, not a failed read; a reset
  // then has nothing to do and succeeds.
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_BRIGHTNESS, &value), -100);
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_FOCUS_MODE, 1), -100);
  EXPECT_EQ(tavisk_reset_properties(device), 0);
}

TEST_F(CameraPropertiesTest, NotOpenOrUnlistedDevicesGiveMinusSix) {
  camera = addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  tavisk_property_info info;
  double value;
  int count = 0;
  EXPECT_EQ(tavisk_list_properties(device, nullptr, &count), -6);
  EXPECT_EQ(tavisk_get_property_info(device, 1, &info), -6);
  EXPECT_EQ(tavisk_get_property(device, 1, &value), -6);
  EXPECT_EQ(tavisk_set_property(device, 1, 1), -6);
  EXPECT_EQ(tavisk_reset_properties(device), -6);
  // Property calls do not tell an unlisted handle from a closed device; both give -6.
  EXPECT_EQ(tavisk_reset_properties(reinterpret_cast<tavisk_device_internal*>(0x20)), -6);
}

TEST_F(CameraPropertiesTest, ResetRestoresDefaultsAndTheModesCapturedAtOpen) {
  tavisk_device_internal* device = openWith(typicalCamera);
  // The application changed focus to manual 120 and brightness; exposure stayed automatic.
  ASSERT_EQ(tavisk_set_property(device, TAVISK_PROP_FOCUS, 120), 0);
  ASSERT_EQ(tavisk_set_property(device, TAVISK_PROP_BRIGHTNESS, 30), 0);
  EXPECT_EQ(tavisk_reset_properties(device), 0);
  // A value write switches a control to manual, so the reset has to restore the mode as well as
  // the value: focus ends at 80 and automatic again, with the mode change logged on its own.
  const FakeControl focus = camera->control(ControlGroup::CameraControl, kFocus);
  EXPECT_EQ(focus.value, 80);
  EXPECT_EQ(focus.flags, kControlAuto);
  // Goes to the control's default 0, not to the 10 it had when the device was opened.
  EXPECT_EQ(camera->control(ControlGroup::VideoProcAmp, kBrightness).value, 0);
  const FakeControl exposure = camera->control(ControlGroup::CameraControl, kExposure);
  EXPECT_EQ(exposure.value, -6);
  EXPECT_EQ(exposure.flags, kControlAuto);
  // Exposure was automatic at open and still is, so the log shows its value as deferred; flag 0x1
  // is automatic and 0x2, seen for focus below, is manual.
  EXPECT_EQ(log.count("[reset] prop=11 defer_auto_value value=-6 flags=0x1 capturedMode=auto"), 1);
  EXPECT_EQ(log.count("[reset] prop=21 before=120 beforeFlags=0x2 default=80 after=80"), 1);
  EXPECT_EQ(log.count("[reset] mode prop=20 before=manual target=auto"), 1);
  EXPECT_EQ(log.count("[reset] complete result=0"), 1);
}

TEST_F(CameraPropertiesTest, ResetKeepsTheFirstErrorAndGoesOn) {
  tavisk_device_internal* device = openWith([](FakeCamera& c) {
    typicalCamera(c);
    // The default 99 lies outside -64 to 64, so the reset has no valid value to write for
    // brightness.
    c.setControl(ControlGroup::VideoProcAmp, kBrightness,
                 control(-64, 64, 1, 99, kControlManual, 10, kControlManual));  // bad default
  });
  // Contrast opened at 50, so it is moved to 70 first; finding 50 afterwards proves that the reset
  // carried on past the brightness error.
  ASSERT_EQ(tavisk_set_property(device, TAVISK_PROP_CONTRAST, 70), 0);
  EXPECT_EQ(tavisk_reset_properties(device), -101);
  EXPECT_EQ(log.count("[reset] prop=1 invalid_default=99 range=[-64,64] skipped"), 1);
  EXPECT_EQ(camera->control(ControlGroup::VideoProcAmp, kContrast).value, 50);
}

}  // namespace
}  // namespace devicetest
