/*
 * Tests the Wi-Fi cameras through the tavisk_* calls, with a fake camera library loaded in the
 * SDK's usual way. WifiTest opens that same library once more to reach its scripting functions, so
 * the tests and the SDK work on one set of fake cameras, which are in place before initialize. The
 * tests search, add, open and preview cameras while the fake goes offline, answers slowly or sends
 * frames that are too long. Searches, health checks and frames run beside the test thread, so
 * results are polled with eventually. NoWifiLibraryTest covers a process in which the library is
 * not loaded.
 */
#include <dlfcn.h>
#include <linux/videodev2.h>

#include <thread>

#include "DeviceTestSupport.h"
#include "devices/CameraRegistry.h"
#include "devices/DeviceManager.h"
#include "devices/wifi/MlCameraLoader.h"
#include "devices/wifi/WifiCamera.h"

namespace devicetest {
namespace {

// The scripting functions of the fake library.
struct FakeMl {
  void (*Reset)();
  void (*AddCamera)(const char*, const char*);
  void (*SetOnline)(const char*, int);
  void (*SetResolutionCount)(const char*, int);
  void (*SetParameterCount)(const char*, int);
  void (*SetOversizeFrames)(const char*, int);
  void (*SetResolutionDelay)(int);
  int (*LastAutoFocus)(const char*);
  int (*Calls)(const char*);
  // Writes the last access setting call as text into a buffer of the given size.
  void (*LastApCall)(char*, int);
  // The hook runs inside the library's stop call, on the thread that stops; null removes it.
  void (*SetStopPreviewHook)(void (*)(void*), void*);
};

// Stores an exported function in slot under the type slot already has. dlsym knows no types, so
// each FakeMl member must be declared exactly like the function in the library.
template <typename F>
void bind(void* module, const char* name, F& slot) {
  slot = reinterpret_cast<F>(dlsym(module, name));
  ASSERT_NE(slot, nullptr) << name;
}

// Collects device events. The C interface takes a plain function and a user pointer, so onEvent is
// static and gets its object back by the cast. Events can arrive while the test counts, hence the
// mutex in both places.
struct Events {
  static void onEvent(int event, tavisk_device_internal* device, void* user) {
    auto* self = static_cast<Events*>(user);
    std::lock_guard lock(self->mutex);
    self->events.emplace_back(event, device);
  }
  int count(int event) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& e : events) n += e.first == event;
    return n;
  }
  std::mutex mutex;
  std::vector<std::pair<int, tavisk_device_internal*>> events;
};

struct Found {
  static void onFound(const char* ip, const char* ssid, void* user) {
    auto* self = static_cast<Found*>(user);
    std::lock_guard lock(self->mutex);
    self->seen.emplace_back(std::string(ip) + "/" + ssid);
  }
  size_t size() {
    std::lock_guard lock(mutex);
    return seen.size();
  }
  std::mutex mutex;
  std::vector<std::string> seen;
};

class WifiTest : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    tavisk::CameraRegistry::instance().setCameraFactory(nullptr);  // Wi-Fi ids get WifiCamera
    ASSERT_TRUE(tavisk::MlCameraLoader::instance().load(TAVISK_FAKE_ML_CAMERA));
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is in the process already.
    // So this proves that the loader took this very file, and that ml scripts the instance the SDK
    // calls.
    void* module = dlopen(TAVISK_FAKE_ML_CAMERA, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    bind(module, "FakeMl_Reset", ml.Reset);
    bind(module, "FakeMl_AddCamera", ml.AddCamera);
    bind(module, "FakeMl_SetOnline", ml.SetOnline);
    bind(module, "FakeMl_SetResolutionCount", ml.SetResolutionCount);
    bind(module, "FakeMl_SetParameterCount", ml.SetParameterCount);
    bind(module, "FakeMl_SetOversizeFrames", ml.SetOversizeFrames);
    bind(module, "FakeMl_SetResolutionDelay", ml.SetResolutionDelay);
    bind(module, "FakeMl_LastAutoFocus", ml.LastAutoFocus);
    bind(module, "FakeMl_Calls", ml.Calls);
    bind(module, "FakeMl_LastApCall", ml.LastApCall);
    bind(module, "FakeMl_SetStopPreviewHook", ml.SetStopPreviewHook);
    // The library and its state outlast a single test, so what an earlier test scripted is wiped
    // before the two cameras are added.
    ml.Reset();
    ml.AddCamera("10.0.0.2", "Cam-A");
    ml.AddCamera("10.0.0.3", "Cam-B");
    initialize();
  }

  void TearDown() override {
    // The callback goes first, because its user pointer may be a local of the test that has just
    // ended. The search stops before the base fixture takes down the rest.
    tavisk_wifi_set_search_callback(nullptr, nullptr);
    tavisk_wifi_search_stop();
    DeviceFixture::TearDown();
  }

  tavisk_device_internal* addAndFind(const char* ip) {
    EXPECT_EQ(tavisk_wifi_add_device(ip), 0);
    return deviceWithId(std::string("wifi://") + ip);
  }

  FakeMl ml{};
  FrameSink sink;
};

TEST_F(WifiTest, SearchReportsEachCameraOnceAndFillsTheFoundList) {
  Found found;
  tavisk_wifi_set_search_callback(Found::onFound, &found);
  // No targets given: the search goes to the broadcast address, as the call count below shows.
  ASSERT_EQ(tavisk_wifi_search_start(nullptr), 0);
  EXPECT_EQ(tavisk_wifi_is_searching(), 1);
  ASSERT_TRUE(eventually([&] { return tavisk_wifi_get_found_count() == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // more passes, no new reports
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(tavisk_wifi_search_stop(), 0);
  EXPECT_EQ(tavisk_wifi_is_searching(), 0);
  EXPECT_GT(ml.Calls("search:255.255.255.255"), 0);
  char ip[64];
  char ssid[64];
  ASSERT_EQ(tavisk_wifi_get_found_device(0, ip, sizeof ip, ssid, sizeof ssid), 0);
  // The found list keeps the order in which the cameras were reported.
  EXPECT_EQ(std::string(ip) + "/" + ssid, found.seen[0]);
  // One byte has room for the terminator alone: the call still succeeds and overwrites the x. The
  // null buffer of size 0 is passed over.
  char tiny[1] = {'x'};
  EXPECT_EQ(tavisk_wifi_get_found_device(0, tiny, 1, nullptr, 0), 0);
  EXPECT_EQ(tiny[0], '\0');
  // Two cameras were found, so 0 and 1 are the valid indexes.
  EXPECT_EQ(tavisk_wifi_get_found_device(2, ip, sizeof ip, ssid, sizeof ssid), -1);
  EXPECT_EQ(tavisk_wifi_get_found_device(-1, ip, sizeof ip, ssid, sizeof ssid), -1);
}

TEST_F(WifiTest, SearchAsksTheGivenTargetsInOrder) {
  // Empty pieces between the separators are skipped, leaving two targets.
  ASSERT_EQ(tavisk_wifi_search_start("10.0.0.3;;10.0.0.9;"), 0);
  ASSERT_TRUE(eventually([&] { return ml.Calls("search:10.0.0.9") >= 1; }));
  tavisk_wifi_search_stop();
  EXPECT_EQ(ml.Calls("search:255.255.255.255"), 0);
  EXPECT_EQ(tavisk_wifi_get_found_count(), 1);
  // Separators alone count as no target, so the search broadcasts as it does for null.
  ASSERT_EQ(tavisk_wifi_search_start(";;"), 0);
  ASSERT_TRUE(eventually([&] { return ml.Calls("search:255.255.255.255") >= 1; }));
}

// A caller that stops (or restarts) the search from its callback, on the search thread.
TEST_F(WifiTest, SearchCallbackMayStopOrRestartTheSearch) {
  struct Stopper {
    static void onFound(const char*, const char*, void* user) {
      auto* self = static_cast<Stopper*>(user);
      self->stopResult = tavisk_wifi_search_stop();
      self->startResult = tavisk_wifi_search_start("10.0.0.3");
      ++self->calls;
    }
    // The results start at 1, which neither call is expected to return, so a call that was not
    // made would show.
    std::atomic<int> calls{0};
    std::atomic<int> stopResult{1};
    std::atomic<int> startResult{1};
  } stopper;
  tavisk_wifi_set_search_callback(Stopper::onFound, &stopper);
  ASSERT_EQ(tavisk_wifi_search_start("10.0.0.2"), 0);
  ASSERT_TRUE(eventually([&] { return tavisk_wifi_is_searching() == 0; }));
  EXPECT_EQ(stopper.calls, 1);
  EXPECT_EQ(stopper.stopResult, 0);
  EXPECT_EQ(stopper.startResult, -1);  // refused on the search thread
  EXPECT_EQ(tavisk_wifi_get_found_count(), 1);
  tavisk_wifi_set_search_callback(nullptr, nullptr);
  EXPECT_EQ(tavisk_wifi_search_start("10.0.0.3"), 0);  // a new search from outside still works
  EXPECT_TRUE(eventually(
      [&] { return tavisk_wifi_get_found_count() == 1 && ml.Calls("search:10.0.0.3") >= 1; }));
}

TEST_F(WifiTest, AddedCameraIsAWifiDeviceNamedAfterItsNetwork) {
  ASSERT_EQ(tavisk_wifi_search_start("10.0.0.2"), 0);
  ASSERT_TRUE(eventually([&] { return tavisk_wifi_get_found_count() == 1; }));
  tavisk_wifi_search_stop();
  Events events;
  tavisk_register_device_listener(Events::onEvent, &events);
  EXPECT_EQ(tavisk_wifi_add_device(nullptr), -1);
  EXPECT_EQ(tavisk_wifi_add_device(""), -1);
  // No camera at this address: the add probes it and gives -7, apart from the -1 for a null or
  // empty address.
  EXPECT_EQ(tavisk_wifi_add_device("10.0.0.77"), -7);
  EXPECT_EQ(log.count("[addManualDevice] device not reachable at 10.0.0.77"), 1);
  tavisk_device_internal* a = addAndFind("10.0.0.2");
  tavisk_device_internal* b = addAndFind("10.0.0.3");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(events.count(TAVISK_DEVICE_ADDED), 2);
  EXPECT_STREQ(tavisk_device_get_name(a), "WiFi (Cam-A) [10.0.0.2]");
  EXPECT_STREQ(tavisk_device_get_name(b), "WiFi [10.0.0.3]");  // added by hand: no network name
  EXPECT_EQ(tavisk_device_get_transport(a), TAVISK_TRANSPORT_WIFI);
  EXPECT_EQ(tavisk_device_has_capability(a, 0x10), 1);
  EXPECT_EQ(tavisk_device_get_resolution_count(a), 2);
  EXPECT_EQ(addAndFind("10.0.0.2"), a);  // once more: same record
  EXPECT_EQ(tavisk_wifi_get_found_count(), 2);
  EXPECT_EQ(tavisk_get_device_count(), 2);
}

TEST_F(WifiTest, InitializingAgainRegistersTheWifiProviderOnce) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  // SetUp has initialized once already, so this is the second time and the one below the third. A
  // provider registered again would list the Wi-Fi camera more than once and push the count above
  // 2.
  initialize();
  ASSERT_NE(addAndFind("10.0.0.2"), nullptr);
  initialize();
  tavisk::DeviceManager::instance().refreshNow();
  EXPECT_EQ(tavisk_get_device_count(), 2);  // one USB camera, one Wi-Fi camera
  // The USB camera comes first in the list, although both kinds were refreshed together.
  EXPECT_EQ(tavisk_device_get_transport(tavisk_get_device(0)), TAVISK_TRANSPORT_USB);
  EXPECT_EQ(tavisk_device_get_transport(tavisk_get_device(1)), TAVISK_TRANSPORT_WIFI);
}

TEST_F(WifiTest, ResolutionTableKeepsTheFirstSixtyFourLargestFirst) {
  // Entry n of the fake is n * 16 by n * 9. The first 64 of the 70 are kept and then sorted, so
  // the largest is 1024 x 576; sorting before the cut would put 1120 x 630 on top.
  ml.SetResolutionCount("10.0.0.2", 70);
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_EQ(tavisk_device_get_resolution_count(device), 64);
  int width = 0, height = 0;
  ASSERT_EQ(tavisk_device_get_resolution(device, 0, &width, &height), 0);
  EXPECT_EQ(width, 64 * 16);
  EXPECT_EQ(height, 64 * 9);
  ml.SetResolutionCount("10.0.0.2", 3);
  // The refresh updates the existing record: the same device pointer now shows 3 sizes, so a table
  // can also shrink.
  EXPECT_EQ(tavisk_wifi_refresh_resolutions("10.0.0.2"), 0);
  EXPECT_EQ(tavisk_device_get_resolution_count(device), 3);
  EXPECT_EQ(log.count("[refreshResolutions] got 3 resolutions for 10.0.0.2"), 1);
}

TEST_F(WifiTest, PreviewDeliversDecodedFramesRotatedWhenAsked) {
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_EQ(tavisk_open_device(device), 0);
  EXPECT_EQ(tavisk_capture_frame(device), nullptr);
  EXPECT_EQ(tavisk_set_rotation(device, 90), 0);
  // USB cameras answer -101 to this value.
  EXPECT_EQ(tavisk_set_rotation(device, 45), 0);  // any value is kept
  int rotation = 0;
  EXPECT_EQ(tavisk_get_rotation(device, &rotation), 0);
  EXPECT_EQ(rotation, 45);
  EXPECT_EQ(tavisk_set_rotation(device, 90), 0);
  // 0 x 0 asks for no particular size; the stream is 640 x 480, which the turn by 90 makes 480 x
  // 640.
  ASSERT_EQ(tavisk_start_preview(device, 0, 0, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() >= 2; }));
  {
    std::lock_guard lock(sink.mutex);
    EXPECT_EQ(sink.width, 480);
    EXPECT_EQ(sink.height, 640);
  }
  tavisk_image* frame = tavisk_capture_frame(device);
  ASSERT_NE(frame, nullptr);
  tavisk_image_view view{};
  ASSERT_EQ(tavisk_image_acquire_view(frame, &view), 0);
  // The stored copy is turned as well, not just the frame handed to the callback.
  EXPECT_EQ(view.width, 480);
  tavisk_image_release_view(&view);
  tavisk_image_release(frame);
  EXPECT_EQ(tavisk_stop_preview(device), 0);
  const int frames = sink.count();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(sink.count(), frames);
  EXPECT_EQ(tavisk_close_device(device), 0);
}

// A frame callback that calls back into the SDK while another thread restarts the preview,
// or that stops or closes its own camera, must not hang either thread.
struct ReentrantSink {
  enum class Action { Capture, StopPreview, CloseDevice };
  static void onFrame(const tavisk_image_view*, void* user) {
    auto* self = static_cast<ReentrantSink*>(user);
    switch (self->action) {
      case Action::Capture:
        // The captured image belongs to the caller, so it is released at once.
        tavisk_image_release(tavisk_capture_frame(self->device));
        break;
      case Action::StopPreview:
        // Acts on the first frame only. A second stop or close would overwrite the result of the
        // first.
        if (self->frames == 0) self->result = tavisk_stop_preview(self->device);
        break;
      case Action::CloseDevice:
        if (self->frames == 0) self->result = tavisk_close_device(self->device);
        break;
    }
    // Counted after the action, so a count above 0 says that at least one action has come back.
    ++self->frames;
  }
  // Tests fill these two by position, as in ReentrantSink{action, device}, so their order matters.
  Action action;
  tavisk_device_internal* device;
  std::atomic<int> frames{0};
  // Starts at 1, a value the stop and the close are not expected to return, so any other value
  // means that the call has come back.
  std::atomic<int> result{1};
};

// The callback captures while another thread stops its camera's frame pump: released from
// inside the library's stop call, when the stopping thread holds what the stop holds.
TEST_F(WifiTest, RestartWhileTheCallbackCapturesDoesNotHang) {
  ASSERT_NE(ml.SetStopPreviewHook, nullptr);
  for (const Restart restart : {Restart::StopAndStart, Restart::Reopen, Restart::Close}) {
    SCOPED_TRACE(restartName(restart));
    // The record persists between rounds, so adding the address again gives the same device, ready
    // to be opened anew.
    tavisk_device_internal* device = addAndFind("10.0.0.2");
    ASSERT_EQ(tavisk_open_device(device), 0);
    CapturingSink& sink = capturingSinks.emplace_back();
    sink.device = device;
    // The library takes a plain function pointer, so the lambda captures nothing and gets the gate
    // through the user pointer.
    ml.SetStopPreviewHook([](void* user) { static_cast<Gate*>(user)->open(); }, &sink.released);
    ASSERT_EQ(tavisk_start_preview(device, 0, 0, CapturingSink::onFrame, &sink), 0);
    sink.armed = true;
    ASSERT_TRUE(sink.entered.wait());
    finishesOrAbort([&] { restartDevice(device, restart, sink, 0, 0); });
    EXPECT_TRUE(sink.captured.isOpen());
    // Removed before the close below, which may stop the preview once more, and before the next
    // round brings a new gate.
    ml.SetStopPreviewHook(nullptr, nullptr);
    if (restart == Restart::StopAndStart) {
      const int frames = sink.frames;
      EXPECT_TRUE(eventually([&] { return sink.frames > frames; }));  // the new pump delivers
    }
    EXPECT_EQ(tavisk_close_device(device), restart == Restart::Close ? -6 : 0);
  }
}

TEST_F(WifiTest, FrameCallbackMayStopOrCloseItsOwnCamera) {
  for (const auto action :
       {ReentrantSink::Action::StopPreview, ReentrantSink::Action::CloseDevice}) {
    tavisk_device_internal* device = addAndFind("10.0.0.2");
    ASSERT_EQ(tavisk_open_device(device), 0);
    ReentrantSink reentrant{action, device};
    ASSERT_EQ(tavisk_start_preview(device, 0, 0, ReentrantSink::onFrame, &reentrant), 0);
    // The stop or close runs on the thread that delivers frames. If it waited for that thread to
    // end, it would wait for itself and result would stay 1.
    finishesOrAbort([&] { ASSERT_TRUE(eventually([&] { return reentrant.result != 1; })); });
    EXPECT_EQ(reentrant.result, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Exactly one frame: after the callback has stopped its own camera, no second one may follow.
    EXPECT_EQ(reentrant.frames, 1);
    if (action == ReentrantSink::Action::StopPreview) {
      // The stopped camera starts again from outside.
      ReentrantSink counting{ReentrantSink::Action::Capture, device};
      ASSERT_EQ(tavisk_start_preview(device, 0, 0, ReentrantSink::onFrame, &counting), 0);
      EXPECT_TRUE(eventually([&] { return counting.frames > 0; }));
      // Closed inside this block, because the running preview holds the address of counting, which
      // ends with the block.
      EXPECT_EQ(tavisk_close_device(device), 0);
    } else {
      EXPECT_EQ(tavisk_close_device(device), -6);  // already closed
    }
  }
}

TEST_F(WifiTest, FrameLongerThanTheBufferIsNeverDecoded) {
  ml.SetOversizeFrames("10.0.0.2", 1);
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_EQ(tavisk_open_device(device), 0);
  ASSERT_EQ(tavisk_start_preview(device, 0, 0, FrameSink::onFrame, &sink), 0);
  // Time for several frames to arrive and be dropped, so a count of 0 means more than a slow
  // start.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(sink.count(), 0);
  ml.SetOversizeFrames("10.0.0.2", 0);
  // Dropping frames does not end the preview: once the lengths are right again, pictures come
  // without a new start.
  EXPECT_TRUE(eventually([&] { return sink.count() > 0; }));
}

TEST_F(WifiTest, CameraThatStopsAnsweringIsRemovedAsOffline) {
  Events events;
  tavisk_register_device_listener(Events::onEvent, &events);
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_NE(device, nullptr);
  ml.SetOnline("10.0.0.2", 0);
  // Removal takes two failed checks with a pause of a second between them, so the limit is longer
  // than the usual one.
  ASSERT_TRUE(eventually([&] { return events.count(TAVISK_DEVICE_REMOVED) == 1; },
                         std::chrono::milliseconds(5000)));
  EXPECT_EQ(log.count("[health] device 10.0.0.2 unhealthy (fail 1/2"), 1);
  EXPECT_EQ(log.count("[health] removing offline WiFi device 10.0.0.2"), 1);
  EXPECT_EQ(tavisk_get_device_count(), 0);
  // The record is gone, so its old pointer no longer leads to an id.
  EXPECT_EQ(tavisk_device_get_id(device), nullptr);
  EXPECT_EQ(tavisk_wifi_get_found_count(), 1);  // listed, not present, until the next search
}

// The next pass begins a second after the previous one ended, however long its probes took.
TEST_F(WifiTest, HealthPassesArePausedASecondAfterEachPass) {
  Events events;
  tavisk_register_device_listener(Events::onEvent, &events);
  ASSERT_NE(addAndFind("10.0.0.2"), nullptr);
  // Set before the camera goes offline, so the first failing probe is a slow one already.
  ml.SetResolutionDelay(500);
  ml.SetOnline("10.0.0.2", 0);
  ASSERT_TRUE(eventually([&] { return log.count("unhealthy (fail 1/2") == 1; },
                         std::chrono::milliseconds(3000)));
  // Pause and probe add up to 1500 ms from here, and the check for 1300 leaves 200 ms for the
  // delay in noticing the first failure. Passes started a second apart, whatever their length,
  // would remove the camera after about 1000 ms and miss that mark.
  const auto firstFailure = std::chrono::steady_clock::now();
  ASSERT_TRUE(eventually([&] { return events.count(TAVISK_DEVICE_REMOVED) == 1; },
                         std::chrono::milliseconds(5000)));
  // The second check: a 1 s pause, then a 500 ms probe.
  EXPECT_GE(std::chrono::steady_clock::now() - firstFailure, std::chrono::milliseconds(1300));
}

TEST_F(WifiTest, PreviewingCameraIsKeptWhileASearchRuns) {
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_EQ(tavisk_open_device(device), 0);
  ASSERT_EQ(tavisk_start_preview(device, 0, 0, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() > 0; }));
  // Searches for another address, so the previewing camera cannot be kept merely because the
  // search found it.
  ASSERT_EQ(tavisk_wifi_search_start("10.0.0.3"), 0);
  ml.SetOnline("10.0.0.2", 0);  // no frames, no answers
  // Longer than the two failed checks that remove an idle camera would take.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  EXPECT_EQ(deviceWithId("wifi://10.0.0.2"), device);
  // Not even a first failure is logged for it.
  EXPECT_EQ(log.count("[health]"), 0);
}

TEST_F(WifiTest, PropertiesFollowTheParameterBlockAndTheLibrary) {
  // The block holds two parameters, so brightness and contrast exist, while hue and gamma answer
  // -100 below.
  ml.SetParameterCount("10.0.0.2", 2);
  tavisk_device_internal* device = addAndFind("10.0.0.2");
  ASSERT_EQ(tavisk_open_device(device), 0);
  tavisk_property_info infos[16];
  // Goes in as the room in infos and comes back as the number of entries written.
  int count = 16;
  ASSERT_EQ(tavisk_list_properties(device, infos, &count), 0);
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(infos[i].id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 20, 21, 50, 51}));
  tavisk_property_info info;
  EXPECT_EQ(tavisk_get_property_info(device, TAVISK_PROP_HUE, &info), -100);
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_CONTRAST, &info), 0);
  EXPECT_EQ(info.max, 101);
  EXPECT_EQ(info.defaultValue, 51);
  ASSERT_EQ(tavisk_get_property_info(device, TAVISK_PROP_BATTERY, &info), 0);
  EXPECT_EQ(info.type, 3);
  EXPECT_EQ(info.access, 1);
  // The two scales run opposite ways: focus mode 0 switches the library's auto focus on, mode 1
  // switches it off.
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_FOCUS_MODE, 0), 0);
  EXPECT_EQ(ml.LastAutoFocus("10.0.0.2"), 1);
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_FOCUS_MODE, 1), 0);
  EXPECT_EQ(ml.LastAutoFocus("10.0.0.2"), 0);
  double value = 0;
  // The fraction is cut off, not rounded: 12.9 is read back as 12.
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_BRIGHTNESS, 12.9), 0);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_BRIGHTNESS, &value), 0);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_BATTERY, &value), 0);
  EXPECT_EQ(value, 80);
  // A value beyond the range is refused, not clamped.
  EXPECT_EQ(tavisk_set_property(device, TAVISK_PROP_LED, 101), -104);
  EXPECT_EQ(tavisk_get_property(device, TAVISK_PROP_GAMMA, &value), -100);
  EXPECT_EQ(tavisk_reset_properties(device), 0);
}

// The library takes Linux's numbers of the UVC controls.
TEST(WifiControlIds, AreTheVideoControlIdsOfLinux) {
  // -1 marks a property that has no Linux control number here.
  const std::pair<int, int> cases[] = {
      {TAVISK_PROP_BRIGHTNESS, V4L2_CID_BRIGHTNESS},
      {TAVISK_PROP_CONTRAST, V4L2_CID_CONTRAST},
      {TAVISK_PROP_SATURATION, V4L2_CID_SATURATION},
      {TAVISK_PROP_SHARPNESS, V4L2_CID_SHARPNESS},
      {TAVISK_PROP_HUE, V4L2_CID_HUE},
      {TAVISK_PROP_GAIN, V4L2_CID_GAIN},
      {TAVISK_PROP_FOCUS, V4L2_CID_FOCUS_ABSOLUTE},
      {TAVISK_PROP_LED, -1},
      {TAVISK_PROP_ZOOM, -1},
  };
  for (const auto& [property, control] : cases) {
    EXPECT_EQ(tavisk::wifiPropertyControlId(property), control) << property;
  }
}

TEST_F(WifiTest, StationSettingsUseTheFormTheLibraryHasAndNeverLogThePassword) {
  char call[128];
  // A missing password is refused before the library is asked.
  EXPECT_EQ(tavisk_wifi_set_sta_params("10.0.0.2", "Office", nullptr, nullptr), -1);
  EXPECT_EQ(tavisk_wifi_set_sta_params("10.0.0.2", "Office", "s3cret!", "192.0.2.9"), 0);
  ml.LastApCall(call, sizeof call);
  EXPECT_STREQ(call, "ap 10.0.0.2 2 Office s3cret!");  // no static form in this library
  // The library knows no camera at this address, which gives -104; this failing call must keep the
  // password out of the log too.
  EXPECT_EQ(tavisk_wifi_set_sta_params("10.0.0.99", "Office", "s3cret!", ""), -104);
  EXPECT_EQ(tavisk_wifi_clear_sta_params("10.0.0.2"), 0);
  EXPECT_EQ(tavisk_wifi_clear_sta_params(nullptr), -1);
  // Looks through the whole log, after a call that worked and one that failed.
  EXPECT_EQ(log.count("s3cret!"), 0);
}

// Without the library (none beside the test program) every Wi-Fi entry answers as documented
// and USB cameras are unaffected.
class NoWifiLibraryTest : public DeviceFixture {};

TEST_F(NoWifiLibraryTest, WifiAnswersUnavailableAndUsbStillWorks) {
  // The loader is one object for the whole process and stays loaded, so this test means something
  // only where no WifiTest ran before it.
  if (tavisk::MlCameraLoader::instance().isLoaded()) {
    GTEST_SKIP() << "an earlier test in this process loaded the Wi-Fi library (ctest runs each "
                    "test alone)";
  }
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  EXPECT_EQ(log.count("[MlCameraLoader] LoadLibrary failed"), 1);
  EXPECT_EQ(tavisk_wifi_search_start(nullptr), -1);
  EXPECT_EQ(tavisk_wifi_is_searching(), 0);
  // -100 says that the library is missing; with the library, an address that does not answer gives
  // -7.
  EXPECT_EQ(tavisk_wifi_add_device("10.0.0.2"), -100);
  EXPECT_EQ(tavisk_wifi_set_sta_params("10.0.0.2", "a", "b", nullptr), -100);
  EXPECT_EQ(tavisk_wifi_clear_sta_params("10.0.0.2"), -100);
  EXPECT_EQ(tavisk_wifi_get_found_count(), 0);
  EXPECT_EQ(tavisk_get_device_count(), 1);
  // The missing library does not get in the way of the USB camera, which is listed and opens as
  // usual.
  EXPECT_EQ(tavisk_open_device(tavisk_get_device(0)), 0);
  // Drops the fixture's factory, so that the Wi-Fi id gets a real WifiCamera.
  tavisk::CameraRegistry::instance().setCameraFactory(nullptr);
  // Asks the registry directly: without the library no Wi-Fi camera can be added, so there is no
  // device to pass to tavisk_open_device.
  EXPECT_EQ(tavisk::CameraRegistry::instance().openDevice("wifi://10.0.0.2"), -5);
  EXPECT_EQ(log.count("[WifiCamera] ml_camera not loaded"), 1);
}

}  // namespace
}  // namespace devicetest
