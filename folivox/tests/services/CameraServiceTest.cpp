/*
 * Drives CameraService against the fake SDK, from listing and opening a camera through preview,
 * stills, logging and property access to shutdown. Most tests script the fake first, with devices,
 * queued status codes or hooks, then call the service and compare its state with the calls the
 * fake counted. A camera has to be listed before it can be opened, and opened before it can
 * preview, which openAndPreview does in one step. The property task tests use ReadGate to hold a
 * background read at a known point, so that overlapping requests and closing can be checked
 * without guessing at timing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakeSdk.h"
#include "LogCapture.h"
#include "services/CameraService.h"

using folivox::testing::FakeCameraSpec;
using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;
using folivox::testing::namedCamera;
using folivox::testing::SdkCall;
using folivox::testing::solidFrame;

namespace {

class CameraServiceTest : public ::testing::Test {
 protected:
  // The fake is one instance shared by all tests, so devices, queued statuses and call counts must
  // be cleared before each.
  void SetUp() override { sdk.reset(); }

  // A service with one camera open and previewing at 1920 x 1080.
  tavisk_device_internal* openAndPreview(CameraService& service, const std::string& id = "a") {
    tavisk_device_internal* device = sdk.addDevice(namedCamera(id));
    service.enumerateDevices();
    // The new device is the last one listed, hence size minus one. The checks are EXPECT because
    // gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(service.openDevice(service.devices().size() - 1));
    EXPECT_TRUE(service.startPreview(1920, 1080));
    return device;
  }

  FakeSdk& sdk = FakeSdk::instance();
};

TEST_F(CameraServiceTest, EnumerationDescribesEveryListedCamera) {
  // With neither name nor id, the service has to build both from the index: "Camera 0" and
  // "device_0", then "Camera 1" and "device_1".
  FakeCameraSpec nameless;
  nameless.name = std::nullopt;
  nameless.id = std::nullopt;
  sdk.addDevice(nameless);
  sdk.addDevice(nameless);
  FakeCameraSpec wifi = namedCamera("wifi://192.168.4.1");
  wifi.transport = TAVISK_TRANSPORT_WIFI;
  wifi.capabilities = 0x1F;
  sdk.addDevice(wifi);
  FakeCameraSpec oddWifi = namedCamera("station-7");
  oddWifi.transport = TAVISK_TRANSPORT_WIFI;
  sdk.addDevice(oddWifi);
  FakeCameraSpec usb =
      namedCamera("usb#1", {QSize(3840, 2160), QSize(1920, 1080), QSize(640, 480)});
  // Resolution 1 is 1920 x 1080; its query fails, and the list must skip it and still go on to 640
  // x 480.
  usb.failingResolutions = {1};
  sdk.addDevice(usb);

  CameraService service;
  const QList<DeviceInfo> devices = service.enumerateDevices();
  ASSERT_EQ(devices.size(), 5);
  struct Expected {
    const char* name;
    const char* id;
    qint32 isWifi;
    const char* address;
    // For WiFi cameras this is the index in the whole list, 2 and 3 here, not a count among WiFi
    // cameras; for the others it is -1.
    int wifiIndex;
    quint32 capabilities;
  };
  const Expected expected[] = {
      {"Camera 0", "device_0", 0, "", -1, 0},
      {"Camera 1", "device_1", 0, "", -1, 0},
      {"Camera wifi://192.168.4.1", "wifi://192.168.4.1", 1, "192.168.4.1", 2, 0x1F},
      {"Camera station-7", "station-7", 1, "", 3, 0},
      {"Camera usb#1", "usb#1", 0, "", -1, 0},
  };
  for (int i = 0; i < devices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(devices[i].index, i);
    EXPECT_EQ(devices[i].name, QString(expected[i].name));
    EXPECT_EQ(devices[i].id, QString(expected[i].id));
    EXPECT_EQ(devices[i].isWifi, expected[i].isWifi);
    EXPECT_EQ(devices[i].wifiAddress, QString(expected[i].address));
    EXPECT_EQ(devices[i].wifiIndex, expected[i].wifiIndex);
    EXPECT_EQ(devices[i].capabilities, expected[i].capabilities);
    EXPECT_EQ(devices[i].transport, expected[i].isWifi == 1 ? 2 : 1);
    EXPECT_TRUE(devices[i].description.isEmpty());
    EXPECT_TRUE(devices[i].available);
  }
  EXPECT_EQ(devices[4].resolutions, (QList<QSize>{QSize(3840, 2160), QSize(640, 480)}));
  EXPECT_EQ(service.devices().size(), 5);
}

TEST_F(CameraServiceTest, TheOpenCameraIsFollowedByItsIdAndForgottenWhenGone) {
  CameraService service;
  sdk.addDevice(namedCamera("x"));
  sdk.addDevice(namedCamera("y"));
  tavisk_device_internal* chosen = sdk.addDevice(namedCamera("z"));
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(2));
  ASSERT_TRUE(service.startPreview(1920, 1080));

  // The chosen camera moves from index 2 to 0. The service must find it again by id and keep the
  // preview running.
  sdk.moveDevice(chosen, 0);
  service.enumerateDevices();
  EXPECT_EQ(service.currentDeviceIndex(), 0);
  EXPECT_EQ(service.currentDeviceHandle(), chosen);
  EXPECT_TRUE(service.isPreviewing());

  // Both ways of closing are summed, so the check below holds whichever one the service might use:
  // a camera that has vanished is dropped without any close call.
  const int closesBefore = sdk.count(SdkCall::Close) + sdk.count(SdkCall::CloseAll);
  sdk.removeDevice(chosen);
  service.enumerateDevices();
  EXPECT_EQ(service.currentDeviceIndex(), -1);
  EXPECT_EQ(service.currentDeviceHandle(), nullptr);
  EXPECT_FALSE(service.isPreviewing());
  EXPECT_EQ(sdk.count(SdkCall::Close) + sdk.count(SdkCall::CloseAll), closesBefore);
}

// A camera's list position is not its SDK index once a handle was skipped or the SDK list
// moved: the service must always reach the camera it listed.
TEST_F(CameraServiceTest, CamerasAreReachedByTheirOwnIndexAndId) {
  FakeCameraSpec hidden = namedCamera("hidden");
  // The SDK counts this camera but hands out no handle, so "b" has SDK index 1 and list position
  // 0.
  hidden.nullHandle = true;
  sdk.addDevice(hidden);
  tavisk_device_internal* b = sdk.addDevice(namedCamera("b"));
  CameraService service;
  ASSERT_EQ(service.enumerateDevices().size(), 1);
  ASSERT_TRUE(service.openDevice(0));
  EXPECT_TRUE(sdk.isOpen(b));
  service.enumerateDevices();
  EXPECT_EQ(service.currentDeviceHandle(), b);

  // Another camera arrives in front between the listing and the open.
  CameraService second;
  sdk.reset();
  tavisk_device_internal* c = sdk.addDevice(namedCamera("c"));
  tavisk_device_internal* d = sdk.addDevice(namedCamera("d"));
  second.enumerateDevices();
  tavisk_device_internal* newcomer = sdk.addDevice(namedCamera("new"));
  // The SDK order is now new, c, d, while the service still lists c, d. Position 1 means d, now at
  // SDK index 2; using 1 as the SDK index would open c.
  sdk.moveDevice(newcomer, 0);
  ASSERT_TRUE(second.openDevice(1));
  EXPECT_TRUE(sdk.isOpen(d));
  EXPECT_FALSE(sdk.isOpen(c));
  EXPECT_FALSE(sdk.isOpen(newcomer));
}

TEST_F(CameraServiceTest, OpeningRetriesABusyCameraOnceAndReportsFailures) {
  struct Case {
    const char* what;
    std::vector<int> openStatuses;
    bool opened;
    int opens;
    int closes;
    QString error;
  };
  // Status -3 means one close and one more open, and a second -3 ends the attempt. Any retry
  // beyond that would show up as a third open. Status -5 fails at once, with no close.
  const std::vector<Case> cases = {
      {"busy once", {-3}, true, 2, 1, QString()},
      {"busy twice", {-3, -3}, false, 2, 1, "Failed to open device"},
      {"refused", {-5}, false, 1, 0, "Failed to open device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk.reset();
    tavisk_device_internal* device = sdk.addDevice(namedCamera("a"));
    // Each queued status answers one call, and once the queue is empty the fake succeeds, so a
    // single -3 lets the retry through.
    for (int status : c.openStatuses) sdk.queueStatus(SdkCall::Open, status, device);
    CameraService service;
    service.enumerateDevices();
    QSignalSpy errors(&service, &CameraService::deviceError);
    EXPECT_EQ(service.openDevice(0), c.opened);
    EXPECT_EQ(sdk.count(SdkCall::Open, device), c.opens);
    EXPECT_EQ(sdk.count(SdkCall::Close, device), c.closes);
    EXPECT_EQ(service.lastError(), c.error);
    // Two failed opens still make one error signal, since only the final outcome is reported.
    EXPECT_EQ(errors.size(), c.error.isEmpty() ? 0 : 1);
    // Only "busy twice" queues two statuses, so the size picks out its -3; the others end at 0
    // when opened and at -5 when refused.
    EXPECT_EQ(service.lastResult(), c.openStatuses.size() == 2 ? -3 : (c.opened ? 0 : -5));
  }
}

TEST_F(CameraServiceTest, AnOutOfRangeOpenStillClosesTheOpenCamera) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  // Only index 0 exists. A failed switch leaves no camera open instead of returning to the earlier
  // one.
  EXPECT_FALSE(service.openDevice(5));
  EXPECT_EQ(service.lastError(), "Device index out of range");
  EXPECT_FALSE(sdk.isOpen(device));
  EXPECT_EQ(service.currentDeviceIndex(), -1);
  EXPECT_FALSE(service.isPreviewing());
}

TEST_F(CameraServiceTest, APreviewStartRecoversOnceFromTheKnownFailures) {
  struct Case {
    const char* what;
    std::vector<int> startStatuses;
    bool started;
    int closeAlls;
    int starts;
    bool cameraLeft;
  };
  // Recovery closes everything, reopens the camera and starts again, so it shows as one CloseAll
  // and two starts. Status -5 skips it, giving no CloseAll and one start. Even after two failures
  // the reopened camera stays current, only without a preview.
  const std::vector<Case> cases = {
      {"not open, then fine", {-6}, true, 1, 2, true},
      {"did not start, then fine", {-9}, true, 1, 2, true},
      {"other failure: no recovery", {-5}, false, 0, 1, true},
      {"two failures", {-6, -6}, false, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk.reset();
    tavisk_device_internal* device = sdk.addDevice(namedCamera("a"));
    CameraService service;
    service.enumerateDevices();
    ASSERT_TRUE(service.openDevice(0));
    for (int status : c.startStatuses) sdk.queueStatus(SdkCall::StartPreview, status, device);
    EXPECT_EQ(service.startPreview(1280, 720), c.started);
    EXPECT_EQ(sdk.count(SdkCall::CloseAll), c.closeAlls);
    EXPECT_EQ(sdk.count(SdkCall::StartPreview, device), c.starts);
    EXPECT_EQ(service.isPreviewing(), c.started);
    EXPECT_EQ(service.currentDeviceHandle() != nullptr, c.cameraLeft);
    EXPECT_EQ(service.lastResult(), c.started ? 0 : c.startStatuses.back());
    EXPECT_EQ(service.lastError(), c.started ? QString() : QString("Failed to start preview"));
  }
}

TEST_F(CameraServiceTest, AFailedReopenDuringRecoveryLeavesNoCamera) {
  tavisk_device_internal* device = sdk.addDevice(namedCamera("a"));
  CameraService service;
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(0));
  // Both statuses are queued after the first open has succeeded, so -5 meets the reopen inside the
  // recovery. The error still names the preview, which is what the caller asked for.
  sdk.queueStatus(SdkCall::StartPreview, -6, device);
  sdk.queueStatus(SdkCall::Open, -5, device);
  EXPECT_FALSE(service.startPreview(1280, 720));
  EXPECT_EQ(service.currentDeviceIndex(), -1);
  EXPECT_EQ(service.lastError(), "Failed to start preview");
}

TEST_F(CameraServiceTest, ARunningPreviewKeepsItsResolution) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  // Asking again during a preview succeeds without a restart, so callers must read previewSize()
  // and not assume they got the size they asked for.
  EXPECT_TRUE(service.startPreview(640, 480));
  EXPECT_EQ(service.previewSize(), QSize(1920, 1080));
  EXPECT_EQ(sdk.count(SdkCall::StartPreview, device), 1);
  // A service with no open camera refuses to start.
  EXPECT_FALSE(CameraService().startPreview(640, 480));
}

TEST_F(CameraServiceTest, FramesAreHandedOnFromTheFirstAndDroppedAfterAStop) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  QSignalSpy frames(&service, &CameraService::frameReceived);
  sdk.deliverFrame(device, solidFrame(64, 48, qRgb(1, 2, 3)));
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0][0].value<QImage>().pixel(0, 0), qRgb(1, 2, 3));

  // A refused view is dropped; the last frame stays.
  tavisk_image_view bad{};
  sdk.deliverFrame(device, bad);
  // No still is set in the fake, so captureFrame answers with the last good preview frame.
  EXPECT_EQ(service.captureFrame().size(), QSize(64, 48));

  service.stopPreview();
  // A frame arriving after the stop must not be signalled or stored. The stop also clears the last
  // frame, so the capture below is null.
  sdk.deliverFrame(device, solidFrame(64, 48, qRgb(4, 5, 6)));
  EXPECT_EQ(frames.size(), 1);
  EXPECT_TRUE(service.captureFrame().isNull());

  service.startPreview(1920, 1080);
  sdk.deliverFrame(device, solidFrame(64, 48, qRgb(7, 8, 9)));
  // One frame before the stop and one after the restart; the one in between was never counted.
  EXPECT_EQ(frames.size(), 2);
}

// Steady preview allocates no image memory: with no consumer holding a frame, every frame
// lands in one of the same three buffers; a frame a consumer keeps is never overwritten.
TEST_F(CameraServiceTest, FramesCycleThroughThreeBuffersAndSpareHeldOnes) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  // No signal spy is attached here, because its stored copies would hold every frame and force new
  // buffers.
  QSet<const uchar*> buffers;
  for (int i = 0; i < 12; ++i) {
    // The red channel carries the frame number, so the last of the twelve frames can be recognised
    // by its 11.
    sdk.deliverFrame(device, solidFrame(320, 240, qRgb(i, 0, 0)));
    // The temporary image is gone at the end of the statement, so only the address is kept.
    // constBits() does not detach, so it is the address of the shared buffer itself.
    buffers.insert(service.captureFrame().constBits());
  }
  EXPECT_EQ(buffers.size(), 3);

  const QImage held = service.captureFrame();  // sdk captures none: the newest preview frame
  // Six frames would go round three buffers twice, so an unprotected held frame would turn from
  // red 11 to red 100.
  for (int i = 0; i < 6; ++i) sdk.deliverFrame(device, solidFrame(320, 240, qRgb(100, 0, 0)));
  EXPECT_EQ(held.pixel(0, 0), qRgb(11, 0, 0));
}

TEST_F(CameraServiceTest, StillsComeFromTheSdkOrFallBackToThePreview) {
  CameraService service;
  // Without a camera there is neither a still nor a preview frame, so the image is null.
  EXPECT_TRUE(service.captureFrame().isNull());
  tavisk_device_internal* device = openAndPreview(service);
  sdk.deliverFrame(device, solidFrame(32, 16, qRgb(9, 9, 9)));
  EXPECT_EQ(service.captureFrame().pixel(0, 0), qRgb(9, 9, 9));
  sdk.setCaptureImage(device, solidFrame(64, 32, qRgb(50, 60, 70)));
  // Once the SDK delivers a still, it wins over the 32 x 16 preview frame that is still stored.
  const QImage still = service.captureFrame();
  EXPECT_EQ(still.size(), QSize(64, 32));
  EXPECT_EQ(still.pixel(0, 0), qRgb(50, 60, 70));
}

TEST_F(CameraServiceTest, WiaStillsCopyThePreviewOrSwitchTheResolutionForTheShot) {
  CameraService service;
  EXPECT_TRUE(service.captureFrameForWia(false, QSize(100, 100)).isNull());
  tavisk_device_internal* device = openAndPreview(service);
  sdk.deliverFrame(device, solidFrame(32, 16, qRgb(9, 9, 9)));

  const QImage copy = service.captureFrameForWia(true, QSize());
  EXPECT_EQ(copy.pixel(0, 0), qRgb(9, 9, 9));
  // The WIA image must own its pixels, since a shared buffer would tie up one of those the preview
  // cycles through.
  EXPECT_NE(copy.constBits(), service.captureFrame().constBits());

  sdk.setCaptureImage(device, solidFrame(1920, 1080, qRgb(1, 1, 1)));
  // 1280 x 720 is within the running preview size, so the preview is not restarted. The still
  // comes back at the size the SDK delivered, not scaled to the request.
  EXPECT_EQ(service.captureFrameForWia(false, QSize(1280, 720)).size(), QSize(1920, 1080));
  EXPECT_EQ(sdk.count(SdkCall::StartPreview), 1);

  sdk.setCaptureImage(device, solidFrame(3840, 2160, qRgb(2, 2, 2)));
  const QImage large = service.captureFrameForWia(false, QSize(3840, 2160));
  EXPECT_EQ(large.size(), QSize(3840, 2160));
  // The first of the three starts is the one made by openAndPreview.
  EXPECT_EQ(sdk.count(SdkCall::StartPreview), 3);  // the large one, then back
  // The service's own record and the fake's state are checked separately, as either could be left
  // at the large size.
  EXPECT_EQ(service.previewSize(), QSize(1920, 1080));
  EXPECT_EQ(sdk.previewSize(device), QSize(1920, 1080));
}

TEST_F(CameraServiceTest, SdkLogLinesKeepTheirLevelAndTag) {
  CameraService service;
  // Capture begins after the service is constructed, so startup messages cannot upset the exact
  // entry count below.
  LogCapture log;
  // Fatal maps to critical because Qt ends the program on a fatal message.
  const std::pair<tavisk_log_level, QtMsgType> levels[] = {
      {TAVISK_LOG_DEBUG, QtDebugMsg},
      {TAVISK_LOG_INFO, QtInfoMsg},
      {TAVISK_LOG_WARN, QtWarningMsg},
      {TAVISK_LOG_ERROR, QtCriticalMsg},
      {TAVISK_LOG_FATAL, QtCriticalMsg},
      // Unlisted levels within the enumeration's range (0..7); a cast beyond it would be
      // undefined.
      {tavisk_log_level(0), QtDebugMsg},
      {tavisk_log_level(7), QtDebugMsg},
  };
  for (const auto& [level, type] : levels) sdk.log(level, "usb", "line");
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), std::size(levels));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, levels[i].second) << i;
    EXPECT_EQ(entries[i].second, "[TAVISK/usb] line");
  }
}

TEST_F(CameraServiceTest, ShutdownUnregistersTheListenerBeforeTheSdkGoes) {
  {
    // The inner scope destroys the service before the journal is read, so the shutdown calls are
    // already in it.
    CameraService service;
    openAndPreview(service);
  }
  std::vector<SdkCall> order;
  for (const auto& entry : sdk.journal()) {
    if (entry.call == SdkCall::CloseAll || entry.call == SdkCall::UnregisterListener ||
        entry.call == SdkCall::Uninitialize) {
      order.push_back(entry.call);
    }
  }
  // Comparing the whole sequence also fixes the number of calls: a second CloseAll or Uninitialize
  // would fail as well.
  EXPECT_EQ(order, (std::vector<SdkCall>{SdkCall::CloseAll, SdkCall::UnregisterListener,
                                         SdkCall::Uninitialize}));
}

TEST_F(CameraServiceTest, ARefusedPropertyWriteIsReportedWithTheCamerasValue) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  // The third field, 3, makes the property readable and writable, and the last is its starting
  // value: 128 for brightness and 10 for gain.
  sdk.setProperties(device, {{TAVISK_PROP_BRIGHTNESS, 0, 3, 0, 255, 1, 128},
                             {TAVISK_PROP_GAIN, 0, 3, 0, 100, 1, 10}});
  sdk.setPropertyWriteStatus(device, TAVISK_PROP_GAIN, -104);
  const CameraPropertyWrite applied = service.writeProperty(TAVISK_PROP_BRIGHTNESS, 200);
  EXPECT_EQ(applied.status, 0);
  EXPECT_EQ(applied.value, 200);
  const CameraPropertyWrite refused = service.writeProperty(TAVISK_PROP_GAIN, 90);
  EXPECT_EQ(refused.status, -104);
  // The write and the read that follows have separate statuses. The write of 90 fails with -104,
  // the read works, and the caller gets the 10 the camera still has.
  EXPECT_EQ(refused.readStatus, 0);
  EXPECT_EQ(refused.value, 10);
}

// Property tasks.

std::vector<tavisk_property_info> properties(int count, int firstId = 1) {
  std::vector<tavisk_property_info> list;
  // With the default first id, property 2 has index 1 and so reads 1.0.
  for (int i = 0; i < count; ++i) list.push_back({firstId + i, 0, 3, 0, 100, 1, double(i)});
  return list;
}

// Holds the property task inside its first value read until released.
struct ReadGate {
  // Guards both flags. As the waits test the flags, it does not matter whether the signal or the
  // wait comes first.
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;

  std::function<void(int)> hook() {
    // The hook captures this, so the gate has to outlive every read that can call it.
    return [this](int) {
      std::unique_lock lock(mutex);
      entered = true;
      // Test and task wait on the same condition variable for different flags, so everyone is
      // woken and checks its own.
      changed.notify_all();
      changed.wait(lock, [this] { return released; });
    };
  }
  void waitEntered() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return entered; });
  }
  void release() {
    std::lock_guard lock(mutex);
    // The flag is never lowered, so only the first read blocks and later ones pass straight
    // through.
    released = true;
    changed.notify_all();
  }
};

TEST_F(CameraServiceTest, PropertyTasksReadInTheBackgroundAndShareOrRefuse) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  sdk.setProperties(device, properties(3));
  ReadGate gate;
  sdk.setPropertyReadHook(device, gate.hook());

  QFuture<CameraPropertySnapshot> read = service.readPropertiesAsync();
  // From here the task is known to be inside a read, so the requests below surely overlap it.
  gate.waitEntered();
  EXPECT_TRUE(service.isPropertyOperationRunning());
  // A plain read cannot stand in for a reset, so the reset is refused at once with a finished
  // future.
  const QFuture<CameraPropertySnapshot> refused = service.resetPropertiesAsync(properties(3));
  ASSERT_TRUE(refused.isFinished());
  EXPECT_EQ(refused.result().status, -6);
  EXPECT_EQ(refused.result().resetStatus, -104);
  // A second read request gets the running task's future, not a task of its own.
  EXPECT_EQ(service.readPropertiesAsync(), read);
  gate.release();
  EXPECT_EQ(read.result().status, 0);
  EXPECT_EQ(read.result().properties.size(), 3u);
  EXPECT_EQ(read.result().values.value(2), 1.0);
  read.waitForFinished();  // the result comes a moment before the task ends

  // A fresh gate is needed, because the first one stays released and would not hold the reset's
  // reread.
  ReadGate resetGate;
  sdk.setPropertyReadHook(device, resetGate.hook());
  QFuture<CameraPropertySnapshot> reset = service.resetPropertiesAsync(properties(3));
  resetGate.waitEntered();
  // A reset rereads the values as well, so while it runs it can answer both a read request and
  // another reset.
  EXPECT_EQ(service.readPropertiesAsync(), reset);
  EXPECT_EQ(service.resetPropertiesAsync(properties(3)), reset);
  resetGate.release();
  EXPECT_EQ(reset.result().resetStatus, 0);
}

TEST_F(CameraServiceTest, ClosingTheCameraCancelsARunningPropertyRead) {
  CameraService service;
  tavisk_device_internal* device = openAndPreview(service);
  sdk.setProperties(device, properties(3));
  ReadGate gate;
  sdk.setPropertyReadHook(device, gate.hook());
  QFuture<CameraPropertySnapshot> read = service.readPropertiesAsync();
  // The read must be blocked before closing starts, or it could finish normally and give status 0.
  gate.waitEntered();
  // closeDevice raises the cancel flag at once and then waits for the task; the read may go on
  // only after that, or it finishes before the cancel (seen on a loaded machine).
  std::thread releaser([&gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gate.release();
  });
  // This call blocks the test thread until the task ends, so the gate has to be opened from
  // another thread; releasing it after this line would deadlock.
  service.closeDevice();  // waits for the task
  releaser.join();
  EXPECT_TRUE(read.isFinished());
  EXPECT_EQ(read.result().status, -6);
  EXPECT_TRUE(read.result().properties.empty());
}

TEST_F(CameraServiceTest, ATaskWithoutCompletionEventAnswers103) {
  CameraService service;
  openAndPreview(service);
  CameraPropertyReadCompletion::simulateMissingEvent(true);
  QFuture<CameraPropertySnapshot> task = service.readPropertiesAsync();
  // Waits for the task to end fully, so the reset below starts on its own and is not refused for
  // overlapping the read.
  task.waitForFinished();
  const CameraPropertySnapshot read = task.result();
  const CameraPropertySnapshot reset = service.resetPropertiesAsync({}).result();
  // Turned off only after both tasks are done; as a static switch it would otherwise reach later
  // tests.
  CameraPropertyReadCompletion::simulateMissingEvent(false);
  EXPECT_EQ(read.status, -103);
  // The read asked for no reset, so its resetStatus stays 0, while the reset that could not run
  // reports -104 beside the shared -103.
  EXPECT_EQ(read.resetStatus, 0);
  EXPECT_EQ(reset.status, -103);
  EXPECT_EQ(reset.resetStatus, -104);
}

}  // namespace
