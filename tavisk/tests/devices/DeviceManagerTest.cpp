/*
 * Checks the device list, the diagnostics and the arrival and removal events as a caller of the
 * library meets them. Cameras are added to or taken from the fake video system, and a refresh is
 * started by hand, by a posted hotplug event or by polling. ListenerLog notes what the callback
 * was told and on which thread. Registering first replays the devices already present, so later
 * event counts include that replay. Where something must happen a test waits with eventually(),
 * and where nothing may happen it sleeps past the moment it would have.
 */
#include <algorithm>
#include <cstring>
#include <thread>

#include "DeviceTestSupport.h"
#include "devices/DeviceManager.h"

namespace devicetest {
namespace {

using tavisk::platform::HotplugEvent;

// The strings are copied because the handle of a removed device can no longer be read once the
// listener has returned.
struct Event {
  int event;
  tavisk_device_internal* device;
  std::string id;    // read during the call
  std::string name;  // read during the call
  std::thread::id thread;
};

// Records every event; optionally runs an action inside the callback.
struct ListenerLog {
  static void onEvent(int event, tavisk_device_internal* device, void* user) {
    auto* self = static_cast<ListenerLog*>(user);
    const char* id = tavisk_device_get_id(device);
    const char* name = tavisk_device_get_name(device);
    {
      // The lock ends before the action runs, because an action may call back into the library and
      // the mutex cannot be taken twice by one thread.
      std::lock_guard lock(self->mutex);
      self->events.push_back(
          {event, device, id ? id : "", name ? name : "", std::this_thread::get_id()});
    }
    if (self->action) self->action();
  }
  // Returns a copy, so a test can walk through the events while another thread adds more.
  std::vector<Event> snapshot() {
    std::lock_guard lock(mutex);
    return events;
  }
  size_t size() {
    std::lock_guard lock(mutex);
    return events.size();
  }
  std::mutex mutex;
  std::vector<Event> events;
  // Runs on the thread that delivers the event and is read without the lock, so it has to be set
  // before the listener is registered.
  std::function<void()> action;
};

class DeviceManagerTest : public DeviceFixture {};

TEST_F(DeviceManagerTest, NoDevicesAndNotRunDiagnosticsBeforeInitialize) {
  // A camera is plugged in, so the empty list below comes from the missing initialize() alone.
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  EXPECT_EQ(tavisk_get_device_count(), 0);
  EXPECT_EQ(tavisk_get_device(0), nullptr);
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 0), -11);
}

TEST_F(DeviceManagerTest, ListsSupportedCamerasWithTheirIdentity) {
  addCamera(supportedLink("1-1:1.0"), "Doc A", {mjpeg(1280, 720), mjpeg(1920, 1080)});
  addCamera(unsupportedLink("1-2:1.0"), "Webcam");
  initialize();
  ASSERT_EQ(tavisk_get_device_count(), 1);
  tavisk_device_internal* device = tavisk_get_device(0);
  EXPECT_STREQ(tavisk_device_get_id(device), supportedLink("1-1:1.0").c_str());
  EXPECT_STREQ(tavisk_device_get_name(device), "Doc A");
  EXPECT_EQ(tavisk_device_get_transport(device), TAVISK_TRANSPORT_USB);
  ASSERT_EQ(tavisk_device_get_resolution_count(device), 2);
  int width = 0;
  int height = 0;
  EXPECT_EQ(tavisk_device_get_resolution(device, 0, &width, &height), 0);
  // The larger size was added second but is listed first. Index 2 is one past the end of the two
  // sizes and is refused like -1.
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  EXPECT_EQ(tavisk_device_get_resolution(device, 2, &width, &height), -1);
  EXPECT_EQ(tavisk_device_get_resolution(device, -1, &width, &height), -1);
  EXPECT_EQ(tavisk_device_get_resolution(device, 0, nullptr, &height), -1);
  for (int mask : {0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}) {
    EXPECT_EQ(tavisk_device_has_capability(device, mask), 0);
  }
}

TEST_F(DeviceManagerTest, UnlistedHandlesAreAnsweredWithoutBeingRead) {
  initialize();
  // The answers have to come from comparing the pointer with the listed handles; reading through
  // it would crash. Transport and capability then answer 0, the resolution calls -1 and the text
  // calls null.
  tavisk_device_internal* bogus = reinterpret_cast<tavisk_device_internal*>(0x10);
  EXPECT_EQ(tavisk_device_get_id(bogus), nullptr);
  EXPECT_EQ(tavisk_device_get_name(bogus), nullptr);
  EXPECT_EQ(tavisk_device_get_resolution_count(bogus), -1);
  int w, h;
  EXPECT_EQ(tavisk_device_get_resolution(bogus, 0, &w, &h), -1);
  EXPECT_EQ(tavisk_device_get_transport(bogus), 0);
  EXPECT_EQ(tavisk_device_has_capability(bogus, 0x1F), 0);
  EXPECT_EQ(tavisk_get_device(-1), nullptr);
}

TEST_F(DeviceManagerTest, DiagnosticsListEveryVideoDeviceWithItsFlags) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  addCamera(unsupportedLink("1-2:1.0"), "Webcam");
  addCamera("platform#soc-camera#video5", "Built-in");
  initialize();
  // A null array with length 0 only asks for the count; with any other length it is refused.
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 0), 3);
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 1), -1);
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, -1), -1);
  tavisk_probe_device_info one[1];
  // Returns the full count of 3 even though only one entry fits.
  EXPECT_EQ(tavisk_diagnose_devices(one, 1), 3);
  // One bit more than the 0x3 of the webcam below: 0x4 marks a supported camera.
  EXPECT_EQ(one[0].flags, 0x7u);
  tavisk_probe_device_info all[4] = {};
  ASSERT_EQ(tavisk_diagnose_devices(all, 4), 3);
  EXPECT_EQ(all[0].transport, 1);
  EXPECT_EQ(all[0].vid, 0x0c45);
  EXPECT_EQ(all[0].pid, 0x636d);
  EXPECT_EQ(all[0].bus, 1);
  EXPECT_STREQ(all[1].name, "Webcam");
  EXPECT_EQ(all[1].flags, 0x3u);  // USB, ids read, not supported
  EXPECT_EQ(all[2].flags, 0x0u);
  EXPECT_EQ(all[2].bus, 0);
}

TEST_F(DeviceManagerTest, FailedEnumerationReportsTheEnumeratorsCode) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  video->failListing(true);
  initialize();
  EXPECT_EQ(tavisk_get_device_count(), 0);
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 0), -12);
  video->failListing(false);
  // The next successful refresh replaces both the empty list and the stored -12.
  tavisk::DeviceManager::instance().refreshNow();
  EXPECT_EQ(tavisk_get_device_count(), 1);
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 0), 1);
}

TEST_F(DeviceManagerTest, RegisteringReplaysPresentDevicesOnTheCallingThread) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  addCamera(supportedLink("1-2:1.0"), "Doc B");
  initialize();
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  // Read without waiting, since the replay is over when the registration returns.
  const auto events = listener.snapshot();
  ASSERT_EQ(events.size(), 2u);
  for (const Event& e : events) {
    EXPECT_EQ(e.event, TAVISK_DEVICE_ADDED);
    EXPECT_EQ(e.thread, std::this_thread::get_id());
  }
  EXPECT_EQ(events[0].name, "Doc A");
  EXPECT_EQ(events[1].name, "Doc B");
}

TEST_F(DeviceManagerTest, RefreshReportsRemovalsBeforeArrivalsInIdOrder) {
  // C is added before A here, and D before B further down, so that order by id differs from order
  // of arrival.
  addCamera(supportedLink("1-3:1.0"), "Doc C");
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* a = deviceWithId(supportedLink("1-1:1.0"));
  tavisk_device_internal* c = deviceWithId(supportedLink("1-3:1.0"));
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  ASSERT_EQ(listener.size(), 2u);

  video->removeCamera(supportedLink("1-1:1.0"));
  video->removeCamera(supportedLink("1-3:1.0"));
  addCamera(supportedLink("1-4:1.0"), "Doc D");
  addCamera(supportedLink("1-2:1.0"), "Doc B");
  tavisk::DeviceManager::instance().refreshNow();
  const auto events = listener.snapshot();
  // Two replayed events, then the removals of A and C, then the arrivals of B and D.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[2].event, TAVISK_DEVICE_REMOVED);
  EXPECT_EQ(events[2].device, a);
  EXPECT_EQ(events[2].name, "Doc A");  // still readable during the call
  EXPECT_EQ(events[3].event, TAVISK_DEVICE_REMOVED);
  EXPECT_EQ(events[3].device, c);
  EXPECT_EQ(events[4].event, TAVISK_DEVICE_ADDED);
  EXPECT_EQ(events[4].name, "Doc B");
  EXPECT_EQ(events[5].name, "Doc D");
  // Purged once the listener returned.
  EXPECT_EQ(tavisk_device_get_id(a), nullptr);
  EXPECT_EQ(tavisk_device_get_name(c), nullptr);
}

TEST_F(DeviceManagerTest, CameraBackWithTheSameIdKeepsItsHandleSilently) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* before = tavisk_get_device(0);
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  // The camera leaves and returns before the refresh, which compares ids and therefore sees no
  // change; the single event is the replay.
  video->removeCamera(supportedLink("1-1:1.0"));
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  tavisk::DeviceManager::instance().refreshNow();
  EXPECT_EQ(listener.size(), 1u);
  EXPECT_EQ(tavisk_get_device(0), before);
}

TEST_F(DeviceManagerTest, WithoutAListenerNothingRefreshesByItself) {
  initialize();
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  hotplug->post(HotplugEvent::Change);
  // Longer than the settle pause that follows a hotplug event, so a refresh would have shown by
  // now.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(tavisk_get_device_count(), 0);
  // No monitor exists until a listener is registered.
  EXPECT_EQ(hotplug->monitorsCreated(), 0);
}

TEST_F(DeviceManagerTest, HotplugWakeRefreshesOnTheNotifierThread) {
  initialize();
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  EXPECT_EQ(hotplug->monitorsOpen(), 1);
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  // Taken before the post, so the measured time cannot come out shorter than the real pause.
  const auto posted = std::chrono::steady_clock::now();
  hotplug->post(HotplugEvent::Change);
  ASSERT_TRUE(eventually([&] { return listener.size() == 1; }));
  // The refresh waits for the system to settle after an event; this bound fails if it runs at
  // once.
  EXPECT_GE(std::chrono::steady_clock::now() - posted, std::chrono::milliseconds(290));
  const auto events = listener.snapshot();
  EXPECT_EQ(events[0].event, TAVISK_DEVICE_ADDED);
  EXPECT_NE(events[0].thread, std::this_thread::get_id());
  tavisk_unregister_device_listener();
  EXPECT_EQ(hotplug->monitorsOpen(), 0);
}

TEST_F(DeviceManagerTest, StopWithinTheSettlePauseCallsNoWakeFunction) {
  initialize();
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  hotplug->post(HotplugEvent::Change);
  // Falls inside the settle pause, so the wake is pending when the listener is removed. Together
  // with the 350 ms below that makes 400 ms, past the time the refresh would have run.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  tavisk_unregister_device_listener();
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_EQ(listener.size(), 0u);
  // The camera is plugged in but not listed: the refresh itself was dropped, not just its event.
  EXPECT_EQ(tavisk_get_device_count(), 0);
}

TEST_F(DeviceManagerTest, MonitorThatCannotBeMadeLeavesPollingToFindChanges) {
  hotplug->failCreation(true);
  tavisk::DeviceManager::instance().setPollPeriod(50);
  initialize();
  ListenerLog listener;
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  // No hotplug event is posted, so only polling can find this camera.
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  EXPECT_TRUE(eventually([&] { return listener.size() == 1; }));
}

TEST_F(DeviceManagerTest, PollingThreadReportsChangesAndMayUnregisterFromItsCallback) {
  tavisk::DeviceManager::instance().setPollPeriod(50);
  initialize();
  ListenerLog listener;
  // Runs on the polling thread, so unregistering there must not wait for that thread to end, or it
  // would wait for itself.
  listener.action = [] { tavisk_unregister_device_listener(); };
  // No camera is present yet, so nothing is replayed and the action cannot run on the test's own
  // thread.
  tavisk_register_device_listener(ListenerLog::onEvent, &listener);
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  addCamera(supportedLink("1-2:1.0"), "Doc B");
  ASSERT_TRUE(eventually([&] { return listener.size() >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The second event of that detection is dropped: the registration is gone.
  EXPECT_EQ(listener.size(), 1u);
  EXPECT_NE(listener.snapshot()[0].thread, std::this_thread::get_id());
  addCamera(supportedLink("1-3:1.0"), "Doc C");
  // Four poll periods of 50 ms, in which the new camera must go unreported.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(listener.size(), 1u);
}

TEST_F(DeviceManagerTest, NewRegistrationReplacesTheOldListenerAtOnce) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  ListenerLog first;
  ListenerLog second;
  tavisk_register_device_listener(ListenerLog::onEvent, &first);
  tavisk_register_device_listener(ListenerLog::onEvent, &second);
  video->removeCamera(supportedLink("1-1:1.0"));
  tavisk::DeviceManager::instance().refreshNow();
  // Each listener got one replayed event; the removal went to the second alone.
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 2u);
  tavisk_register_device_listener(nullptr, nullptr);  // acts as unregistration
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  tavisk::DeviceManager::instance().refreshNow();
  EXPECT_EQ(second.size(), 2u);
}

TEST_F(DeviceManagerTest, InitializingTwiceKeepsOneUsbProvider) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  // A second USB provider would list the same camera twice.
  initialize();
  EXPECT_EQ(tavisk_get_device_count(), 1);
  EXPECT_EQ(tavisk_uninitialize(), 0);
  EXPECT_EQ(tavisk_get_device_count(), 0);
  // After shutdown the diagnostics are back to the code for not having run, and a second shutdown
  // still answers 0.
  EXPECT_EQ(tavisk_diagnose_devices(nullptr, 0), -11);
  EXPECT_EQ(tavisk_uninitialize(), 0);
}

}  // namespace
}  // namespace devicetest
