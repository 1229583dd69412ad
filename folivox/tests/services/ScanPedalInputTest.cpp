/*
 * Covers the path from a raw key event to a capture signal: evdev codes become Windows key codes,
 * a learned key becomes a stored binding, and later presses are matched against that binding. The
 * first tests check bindings and key tables as plain values. The fixture tests plug fake keyboards
 * into a ScanPedalInput, where learning must be started, a key pressed and the candidate accepted
 * before presses can trigger anything. Device status, exclusive grabs and saved settings are
 * checked along the way.
 */
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include "evdev/EvdevKeyMap.h"
#include "evdev/fake/FakeKeyboardInput.h"
#include "services/ConfigService.h"
#include "services/ScanPedalInput.h"
#include "utils/AppPaths.h"

using platform::evdev::FakeKeyboardInput;

namespace {

// A complete binding for the F5 key, matched by serial number. Tests alter one part of it at a
// time, so a refusal can be traced to that part.
ScanPedalBinding validBinding() {
  ScanPedalBinding binding;
  binding.name = QStringLiteral("Pedal");
  binding.path = QStringLiteral("usb-0:2:1.0/Pedal");
  binding.family = QStringLiteral("VID_0C45&PID_7403");
  binding.serial = QStringLiteral("S1");
  binding.strategy = QStringLiteral("serial");
  binding.virtualKey = 0x74;
  binding.scanCode = 0x3F;
  return binding;
}

TEST(ScanPedalBindingTest, AValidBindingSurvivesTheSettingsRoundTrip) {
  const ScanPedalBinding binding = validBinding();
  const QVariantMap map = binding.toVariantMap();
  EXPECT_EQ(map.value("schema").toInt(), 1);
  EXPECT_EQ(map.value("scan_code").toInt(), 0x3F);
  const ScanPedalBinding back = ScanPedalBinding::fromVariantMap(map);
  EXPECT_TRUE(back.isValid());
  EXPECT_EQ(back.path, binding.path);
  EXPECT_EQ(back.virtualKey, binding.virtualKey);
  EXPECT_EQ(back.strategy, binding.strategy);
}

TEST(ScanPedalBindingTest, StoredBindingsFromAnotherSchemaOrWithBadCodesLoadAsNone) {
  // Each entry overwrites one key of an otherwise valid map. Virtual key 16 is Shift on Windows:
  // in range, but a modifier and so not usable as a pedal key.
  const struct {
    const char* key;
    QVariant value;
  } cases[] = {
      {"schema", 2},      {"virtual_key", 0},    {"virtual_key", 255},     {"scan_code", 600},
      {"scan_code", -1},  {"platform", "macos"}, {"strategy", "anything"}, {"path", ""},
      {"virtual_key", 16}};
  for (const auto& c : cases) {
    QVariantMap map = validBinding().toVariantMap();
    map.insert(c.key, c.value);
    const ScanPedalBinding loaded = ScanPedalBinding::fromVariantMap(map);
    EXPECT_FALSE(loaded.isValid()) << c.key << " " << c.value.toString().toStdString();
    EXPECT_TRUE(ScanPedalInput::keyDisplayName(loaded).isEmpty()) << c.key;
  }
  // The serial strategy needs a serial to match on. An invalid binding also turns into an empty
  // map, so it cannot be written to the settings as if it were usable.
  ScanPedalBinding noSerial = validBinding();
  noSerial.serial.clear();
  EXPECT_FALSE(noSerial.isValid());
  EXPECT_TRUE(noSerial.toVariantMap().isEmpty());
}

TEST(ScanPedalBindingTest, KeyNamesFollowTheVirtualKey) {
  // Function keys count up from 112, so 135 is F24 (135 - 112 + 1). Codes without a name fall back
  // to two upper-case hex digits, 173 giving "VK 0XAD". The extended flag alone tells the two
  // Enter keys apart.
  const struct {
    quint16 vk;
    bool extended;
    const char* name;
  } cases[] = {{65, false, "A"},        {112, false, "F1"},   {135, false, "F24"},
               {173, false, "VK 0XAD"}, {13, false, "ENTER"}, {13, true, "NUM ENTER"},
               {8, false, "BACKSPACE"}, {32, false, "SPACE"}, {5, false, "VK 0X05"}};
  for (const auto& c : cases) {
    ScanPedalBinding binding = validBinding();
    binding.virtualKey = c.vk;
    binding.extended = c.extended;
    EXPECT_EQ(ScanPedalInput::keyDisplayName(binding), QString(c.name)) << c.vk;
  }
}

TEST(ScanPedalBindingTest, DeviceFamilyIsTheVendorAndProductPartOfThePath) {
  EXPECT_EQ(ScanPedalInput::devicePathFamily(R"(\\?\HID#vid_0c45&pid_7403&mi_00#7&1a#{884b})"),
            "VID_0C45&PID_7403&MI_00");
  // The family is whatever stands between the first and second '#', in upper case; it need not
  // look like a vendor and product pair.
  EXPECT_EQ(ScanPedalInput::devicePathFamily("a#Second#third"), "SECOND");
}

TEST(EvdevKeyMapTest, EvdevCodesGiveTheWindowsKeyCodes) {
  // Enter and keypad Enter share virtual key 0x0D and scan code 0x1C, so a lookup that dropped the
  // extended flag would merge them. Pause is listed with scan code 0, which is therefore a legal
  // value here.
  const struct {
    unsigned code;
    quint16 vk, scan;
    bool extended;
  } cases[] = {{KEY_A, 'A', 0x1E, false},        {KEY_1, '1', 0x02, false},
               {KEY_F12, 0x7B, 0x58, false},     {KEY_F13, 0x7C, 0x64, false},
               {KEY_PAGEDOWN, 0x22, 0x51, true}, {KEY_KPENTER, 0x0D, 0x1C, true},
               {KEY_ENTER, 0x0D, 0x1C, false},   {KEY_VOLUMEUP, 0xAF, 0x30, true},
               {KEY_PAUSE, 0x13, 0, false},      {KEY_ESC, 0x1B, 0x01, false}};
  for (const auto& c : cases) {
    const auto key = platform::evdev::windowsKeyForEvdevCode(c.code);
    ASSERT_TRUE(key) << c.code;
    EXPECT_EQ(key->virtualKey, c.vk) << c.code;
    EXPECT_EQ(key->scanCode, c.scan) << c.code;
    EXPECT_EQ(key->extended, c.extended) << c.code;
  }
  // Mouse buttons and the reserved code 0 have no key equivalent and give an empty result, so
  // callers must test it before use.
  EXPECT_FALSE(platform::evdev::windowsKeyForEvdevCode(BTN_LEFT));
  EXPECT_FALSE(platform::evdev::windowsKeyForEvdevCode(KEY_RESERVED));
}

class ScanPedalInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts each test with an empty config folder, so files saved by an earlier test are gone.
    QDir(AppPaths::configDir()).removeRecursively();
    QDir().mkpath(AppPaths::configDir());
    auto owned = std::make_unique<FakeKeyboardInput>();
    // Ownership moves into the ScanPedalInput below. This plain pointer lets tests inject events
    // and must not be used once pedalInput is destroyed.
    input = owned.get();
    laptop = input->plug("platform-i8042-serio-0/AT Keyboard", "VID_0001&PID_0001");
    pedal = input->plug("usb-0:2:1.0/Pedal", "VID_0C45&PID_7403", "S1", "FootSwitch");
    // The predicate reads allowCapture through the fixture, so a test can allow or forbid captures
    // at any moment.
    pedalInput = std::make_unique<ScanPedalInput>(
        &window, [this] { return allowCapture; }, nullptr, true, std::move(owned));
    pedalInput->setConfigService(&config);
  }

  // Learns the given key of the given device and accepts it.
  void learn(std::uint64_t device, unsigned code) {
    ASSERT_TRUE(pedalInput->startLearning([] { return true; }));
    // A full press, down and up, is needed: the candidate has to be confirmed before it can be
    // accepted.
    input->press(device, code);
    ASSERT_TRUE(pedalInput->isCandidateConfirmed());
    ASSERT_TRUE(pedalInput->acceptLearnedBinding());
  }

  QWidget window;
  ConfigService config;
  FakeKeyboardInput* input = nullptr;
  std::uint64_t laptop = 0;
  std::uint64_t pedal = 0;
  bool allowCapture = true;
  // Declared last so that it is destroyed first, while the window, the config and the flag it
  // refers to still exist.
  std::unique_ptr<ScanPedalInput> pedalInput;
};

TEST_F(ScanPedalInputTest, WithoutReadableKeyboardsThePedalIsPassive) {
  // The false argument makes the fake report that no keyboard can be read. That status differs
  // from merely having no binding, which the fixture's own instance reports below.
  ScanPedalInput passive(
      &window, [] { return true; }, nullptr, true, std::make_unique<FakeKeyboardInput>(false));
  EXPECT_FALSE(passive.isListening());
  EXPECT_EQ(passive.bindingStatus(), ScanPedalInput::StatusListenerUnavailable);
  EXPECT_FALSE(passive.startLearning([] { return true; }));
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusNotBound);
}

TEST_F(ScanPedalInputTest, ALearnedPedalCapturesOncePerPressAndOnlyFromItsOwnDevice) {
  learn(pedal, KEY_F5);
  const ScanPedalBinding binding = pedalInput->binding();
  EXPECT_EQ(binding.virtualKey, 0x74);
  EXPECT_EQ(binding.scanCode, 0x3F);
  EXPECT_EQ(binding.strategy, "serial");
  EXPECT_EQ(binding.name, "FootSwitch");
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusReady);
  // With a usable binding the pedal is grabbed, while the laptop keyboard is left alone.
  EXPECT_EQ(input->grabbed(), pedal);
  EXPECT_EQ(ScanPedalBinding::fromVariantMap(config.value("ScanPedal/binding").toMap()).path,
            binding.path);

  QSignalSpy captures(pedalInput.get(), &ScanPedalInput::capturePressed);
  // Evdev values are 1 for down, 2 for auto-repeat and 0 for up. Only the down event may capture,
  // or holding the pedal would fire repeatedly.
  input->key(pedal, KEY_F5, 1);
  input->key(pedal, KEY_F5, 2);  // held down: the key repeats
  input->key(pedal, KEY_F5, 2);
  input->key(pedal, KEY_F5, 0);
  EXPECT_EQ(captures.count(), 1);
  // Same key on another device, then another key on the bound device: both device and key must
  // match.
  input->press(laptop, KEY_F5);
  input->press(pedal, KEY_F6);
  EXPECT_EQ(captures.count(), 1);
  allowCapture = false;
  input->press(pedal, KEY_F5);
  EXPECT_EQ(captures.count(), 1);
  allowCapture = true;
  pedalInput->setEnabled(false);
  input->press(pedal, KEY_F5);
  EXPECT_EQ(captures.count(), 1);
  // Zero means nothing is grabbed. Disabling must release the pedal, or its keys would stay
  // withheld from other programs.
  EXPECT_EQ(input->grabbed(), 0u);
}

TEST_F(ScanPedalInputTest, ASecondDeviceWithTheSameFamilyAndSerialMakesTheBindingAmbiguous) {
  learn(pedal, KEY_B);
  // Only the port differs, so the serial now matches two devices. Neither may trigger and the grab
  // is dropped; unplugging the twin restores the binding without learning again.
  const auto twin = input->plug("usb-0:3:1.0/Pedal", "VID_0C45&PID_7403", "S1");
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusDeviceAmbiguous);
  EXPECT_EQ(input->grabbed(), 0u);
  QSignalSpy captures(pedalInput.get(), &ScanPedalInput::capturePressed);
  input->press(pedal, KEY_B);
  input->press(twin, KEY_B);
  EXPECT_EQ(captures.count(), 0);
  input->unplug(twin);
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusReady);
}

TEST_F(ScanPedalInputTest, ReplugIntoAnotherPortKeepsASerialBindingAndLosesAPathBinding) {
  learn(pedal, KEY_B);
  input->unplug(pedal);
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusDeviceMissing);
  const auto moved = input->plug("usb-0:4:1.0/Pedal", "VID_0C45&PID_7403", "S1");
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusReady);
  EXPECT_EQ(input->grabbed(), moved);

  // The binding still holds the path it was learned on, port 2, while the pedal now sits on port
  // 4. Matching by path therefore finds nothing, though matching by serial did.
  ScanPedalBinding byPath = pedalInput->binding();
  byPath.strategy = "path";
  ASSERT_TRUE(pedalInput->saveSettings(true, byPath));
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusDeviceMissing);
}

TEST_F(ScanPedalInputTest, LearningRefusesModifiersAndEscapeAndAcceptsTheLoneKeyAfterwards) {
  QSignalSpy errors(pedalInput.get(), &ScanPedalInput::errorOccurred);
  ASSERT_TRUE(pedalInput->startLearning([] { return true; }));
  // Shift is held on the laptop while the key comes from the pedal, so keys held on any device
  // count against a lone press.
  input->key(laptop, KEY_LEFTSHIFT, 1);
  input->key(pedal, KEY_B, 1);
  ASSERT_GE(errors.count(), 1);
  EXPECT_EQ(errors.first().first().toString(), "请只踩踏一个按键，不要同时按其他键。");
  EXPECT_FALSE(pedalInput->candidate().isValid());
  // Letting go of the keys must not confirm the press that was refused.
  input->key(pedal, KEY_B, 0);
  input->key(laptop, KEY_LEFTSHIFT, 0);
  EXPECT_FALSE(pedalInput->isCandidateConfirmed());

  input->press(pedal, KEY_ESC);
  EXPECT_FALSE(pedalInput->candidate().isValid());

  // The refusals did not end the learning session, so a lone key is accepted without starting
  // again.
  input->press(pedal, KEY_B);
  EXPECT_TRUE(pedalInput->isCandidateConfirmed());
  EXPECT_EQ(pedalInput->candidate().virtualKey, 'B');
}

TEST_F(ScanPedalInputTest, UnpluggingTheCandidateDropsIt) {
  ASSERT_TRUE(pedalInput->startLearning([] { return true; }));
  input->press(pedal, KEY_ENTER);
  ASSERT_TRUE(pedalInput->isCandidateConfirmed());
  QSignalSpy changed(pedalInput.get(), &ScanPedalInput::learningCandidateChanged);
  input->unplug(pedal);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(pedalInput->candidate().isValid());
  EXPECT_FALSE(pedalInput->isCandidateConfirmed());
  EXPECT_FALSE(pedalInput->acceptLearnedBinding());
  // Losing the device discards the candidate but not the session, so another key can be pressed
  // straight away.
  EXPECT_TRUE(pedalInput->isLearning());
}

TEST_F(ScanPedalInputTest, AFailedSaveKeepsTheStateAndSaysSo) {
  // The file has to go first, because a folder cannot be created where a file exists. The folder
  // then makes the save fail.
  QFile::remove(config.filePath());
  ASSERT_TRUE(QDir().mkpath(config.filePath()));  // a folder where the file should go
  QSignalSpy errors(pedalInput.get(), &ScanPedalInput::errorOccurred);
  EXPECT_FALSE(pedalInput->saveSettings(true, validBinding()));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.first().first().toString(), "保存失败，请重试。");
  // Neither the binding in use nor the stored value takes the new data, so memory and settings
  // stay in agreement after a failure.
  EXPECT_FALSE(pedalInput->binding().isValid());
  EXPECT_TRUE(config.value("ScanPedal/binding").toMap().isEmpty());
  QDir(config.filePath()).removeRecursively();
}

TEST_F(ScanPedalInputTest, SettingsChangedElsewhereAreLoaded) {
  // Nothing tells the pedal input to reload: it follows changes of the config by itself. The
  // family and serial match the pedal plugged in by SetUp(), hence the ready status.
  config.setValue("ScanPedal/binding", validBinding().toVariantMap());
  EXPECT_EQ(pedalInput->bindingStatus(), ScanPedalInput::StatusReady);
  config.setValue("ScanPedal/enabled", false);
  EXPECT_FALSE(pedalInput->isEnabled());
}

TEST_F(ScanPedalInputTest, TriggerButtonClicksLaterAndOnlyWhenStillAllowed) {
  QPushButton button;
  QSignalSpy clicks(&button, &QPushButton::clicked);
  // The click is posted to the event loop, so nothing happens until events are processed.
  ScanPedalInput::triggerButton(&button, [] { return true; });
  EXPECT_EQ(clicks.count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks.count(), 1);
  ScanPedalInput::triggerButton(&button, [] { return false; });
  // An empty predicate counts as a refusal and must not be called.
  ScanPedalInput::triggerButton(&button, {});
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
