/*
 * Drives a USB camera through the public tavisk_* calls on top of a scripted FakeCamera, and
 * checks return codes, delivered frames and log lines. Most tests let openCamera list and open one
 * camera, start a preview, and then put stalls, read errors or an unplug into the fake they share
 * with the SDK. Frames arrive on another thread, so results are polled with eventually, and the
 * sizes and pixels in FrameSink are read under its mutex. Waits come from the camera factory, so a
 * test that needs other ones replaces the factory before it opens the camera.
 */
#include <cstring>
#include <thread>
#include <utility>

#include "DeviceTestSupport.h"
#include "devices/CameraRegistry.h"

namespace devicetest {
namespace {

using tavisk::platform::ControlGroup;
using tavisk::platform::kVideoDeviceInvalidated;

class UsbCameraTest : public DeviceFixture {
 protected:
  // One supported camera, listed and opened.
  tavisk_device_internal* openCamera(std::vector<VideoMediaType> types = {mjpeg(1280, 720)}) {
    // Added ahead of initialize, so that device 0 exists when it is asked for below.
    camera = addCamera(supportedLink("1-1:1.0"), "Doc A", std::move(types));
    initialize();
    tavisk_device_internal* device = tavisk_get_device(0);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a pointer.
    EXPECT_NE(device, nullptr);
    EXPECT_EQ(tavisk_open_device(device), 0);
    return device;
  }

  // Null until openCamera or the test itself assigns it.
  std::shared_ptr<FakeCamera> camera;
  // As a member it is still alive during TearDown, so a preview that a test leaves running keeps a
  // valid user pointer until then.
  FrameSink sink;
};

// The callback captures while another thread stops the camera: released from inside the
// reader's flush, when the stopping thread holds what the stop holds. The flush wait is long,
// so a stop whose flush the held callback keeps waiting shows as a deadlock.
TEST_F(UsbCameraTest, RestartWhileTheCallbackCapturesDoesNotHang) {
  // Set before openCamera, so that the camera opened there gets this timing; the other waits stay
  // quick.
  tavisk::CameraRegistry::instance().setCameraFactory([](const std::string&) {
    tavisk::WindowsCamera::Timing timing = quickTiming();
    timing.flushWait = std::chrono::milliseconds(60000);
    return std::make_unique<tavisk::WindowsCamera>(timing);
  });
  tavisk_device_internal* device = openCamera();
  for (const Restart restart : {Restart::StopAndStart, Restart::Reopen, Restart::Close}) {
    SCOPED_TRACE(restartName(restart));
    if (restart != Restart::StopAndStart) {
      ASSERT_EQ(tavisk_open_device(device), 0);  // closed by the previous round
    }
    // The sink is no local of the loop, so the end of a round does not destroy it under a late
    // callback.
    CapturingSink& sink = capturingSinks.emplace_back();
    sink.device = device;
    camera->setFlushHook([&sink] { sink.released.open(); });
    ASSERT_EQ(tavisk_start_preview(device, 1280, 720, CapturingSink::onFrame, &sink), 0);
    // Armed only after the start has returned: the start itself waits for a first frame, which a
    // held callback must not delay.
    sink.armed = true;
    // Without this wait the restart could run while no callback is under way, and the test would
    // prove nothing.
    ASSERT_TRUE(sink.entered.wait());
    finishesOrAbort([&] { restartDevice(device, restart, sink, 1280, 720); });
    EXPECT_TRUE(sink.captured.isOpen());
    if (restart == Restart::StopAndStart) {
      const int frames = sink.frames;
      EXPECT_TRUE(eventually([&] { return sink.frames > frames; }));  // streaming again
    }
    // The Close round has closed the device already, so one more close gives -6; the other rounds
    // leave it open and close it here.
    EXPECT_EQ(tavisk_close_device(device), restart == Restart::Close ? -6 : 0);
    // The hook refers to this round's sink, so it goes before the next round sets up its own.
    camera->setFlushHook(nullptr);
  }
}

TEST_F(UsbCameraTest, PreviewDeliversOpaqueBgraFramesAndCapturesACopy) {
  tavisk_device_internal* device = openCamera({mjpeg(64, 32)});
  EXPECT_EQ(tavisk_capture_frame(device), nullptr);  // nothing stored before a preview
  ASSERT_EQ(tavisk_start_preview(device, 64, 32, FrameSink::onFrame, &sink), 0);
  // A second frame shows that the stream goes on after the first one.
  ASSERT_TRUE(eventually([&] { return sink.count() >= 2; }));
  {
    // Held for this block only: the callback takes the same mutex to store a frame, so a stop that
    // waits for the callback could hang if the test still held it.
    std::lock_guard lock(sink.mutex);
    EXPECT_EQ(sink.width, 64);
    EXPECT_EQ(sink.height, 32);
    ASSERT_EQ(sink.pixels.size(), 64u * 32 * 4);
    // Five rows of 64 pixels and 7 more lie ahead: (5 * 64 + 7) * 4 = byte 1308. The fake puts x
    // into blue and y into green, so 7 and 5 prove that rows and columns are in place.
    const uint8_t* pixel = sink.pixels.data() + (5 * 64 + 7) * 4;  // (x 7, y 5)
    EXPECT_EQ(pixel[0], 7);
    EXPECT_EQ(pixel[1], 5);
    EXPECT_EQ(pixel[3], 255);
  }
  tavisk_image* frame = tavisk_capture_frame(device);
  ASSERT_NE(frame, nullptr);
  tavisk_image_view view{};
  ASSERT_EQ(tavisk_image_acquire_view(frame, &view), 0);
  EXPECT_EQ(view.width, 64);
  EXPECT_EQ(view.format, TAVISK_IMAGE_BGRA);
  // The view is given back before the image it was taken from.
  tavisk_image_release_view(&view);
  tavisk_image_release(frame);
  EXPECT_EQ(tavisk_stop_preview(device), 0);
  // Counted after the stop has returned: from here on not one more frame may arrive.
  const int stopped = sink.count();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(sink.count(), stopped);
  EXPECT_EQ(tavisk_close_device(device), 0);
}

TEST_F(UsbCameraTest, ChoosesTheNativeTypeNearestTheRequest) {
  struct Case {
    int width, height;
    uint32_t expectedWidth;
  };
  // 1920 x 1080 is 640 and 360 away from 1280 x 720, but 672 and 864 away from 2592 x 1944, so the
  // smaller type is nearer. A request below both types also takes the smaller one.
  const Case cases[] = {
      {1920, 1080, 1280}, {1280, 720, 1280}, {2592, 1944, 2592}, {100, 100, 1280}};
  tavisk_device_internal* device = openCamera({mjpeg(2592, 1944), mjpeg(1280, 720)});
  for (const Case& c : cases) {
    ASSERT_EQ(tavisk_start_preview(device, c.width, c.height, FrameSink::onFrame, &sink), 0);
    EXPECT_EQ(camera->currentType().width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(tavisk_stop_preview(device), 0);
  }
  // At least once per such start (a slow first frame may add a rebuild and a second one).
  EXPECT_GE(log.count("[configureMediaType] native index=1 size=1280x720"), 3);
}

TEST_F(UsbCameraTest, StartingAtAnotherSizeRebuildsTheReader) {
  tavisk_device_internal* device = openCamera({mjpeg(1920, 1080), mjpeg(1280, 720)});
  ASSERT_EQ(tavisk_start_preview(device, 1920, 1080, FrameSink::onFrame, &sink), 0);
  ASSERT_EQ(tavisk_stop_preview(device), 0);
  // Read after the first preview, so that its own opens do not count: the change of size must cost
  // exactly one more.
  const int opens = camera->opens();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  EXPECT_EQ(camera->opens(), opens + 1);
  EXPECT_EQ(log.count("[startPreview] rebuilding capture pipeline for 1920x1080 -> 1280x720"), 1);
}

TEST_F(UsbCameraTest, RotationAndFlipApplyToDeliveredFrames) {
  tavisk_device_internal* device = openCamera({mjpeg(4, 2)});
  // Both are set before the start, so the first frame delivered is turned already.
  EXPECT_EQ(tavisk_set_rotation(device, 90), 0);
  EXPECT_EQ(tavisk_set_flip(device, 0), 0);
  ASSERT_EQ(tavisk_start_preview(device, 4, 2, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() >= 1; }));
  std::lock_guard lock(sink.mutex);
  EXPECT_EQ(sink.width, 2);
  EXPECT_EQ(sink.height, 4);
  // A clockwise quarter turn brings the bottom left pixel (x 0, y 1) of the 4 x 2 picture to the
  // top left. Mode 0 adds no mirroring to that.
  EXPECT_EQ(sink.pixels[0], 0);  // source x 0 ...
  EXPECT_EQ(sink.pixels[1], 1);  // ... of the bottom row
}

TEST_F(UsbCameraTest, FramesTheReaderTurnedAreHandedOnAsTheyAre) {
  // A reader that converts straight into the turned rows: the camera must not turn them again.
  tavisk_device_internal* device = openCamera({mjpeg(4, 2)});
  camera->setReaderTurns(true);
  EXPECT_EQ(tavisk_set_rotation(device, 90), 0);
  EXPECT_EQ(tavisk_set_flip(device, 1), 0);
  ASSERT_EQ(tavisk_start_preview(device, 4, 2, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() >= 1; }));
  std::lock_guard lock(sink.mutex);
  // A second quarter turn would swap the sides back to 4 x 2.
  EXPECT_EQ(sink.width, 2);
  EXPECT_EQ(sink.height, 4);
  // Turned and mirrored, output (j, i) is source (i, j): pixel (1, 2) holds x 2, y 1.
  const size_t at = (2 * 2 + 1) * 4;
  // Row 2, column 1 of an output two pixels wide: (2 * 2 + 1) * 4 = byte 20.
  EXPECT_EQ(sink.pixels[at], 2);
  EXPECT_EQ(sink.pixels[at + 1], 1);
  EXPECT_EQ(sink.pixels[at + 3], 255);
}

TEST_F(UsbCameraTest, CaptureAfterAQuarterTurnHasTheTurnedSides) {
  tavisk_device_internal* device = openCamera({mjpeg(4, 2)});
  ASSERT_EQ(tavisk_start_preview(device, 4, 2, FrameSink::onFrame, &sink), 0);
  auto capturedSize = [device] {
    tavisk_image* frame = tavisk_capture_frame(device);
    // Nothing stored yet: 0 x 0 equals neither expected size, so the poll goes on.
    if (frame == nullptr) return std::make_pair(0, 0);
    tavisk_image_view view{};
    std::pair<int, int> size{0, 0};
    if (tavisk_image_acquire_view(frame, &view) == 0) {
      // The stride has to follow the turn: 8 bytes for the 2 pixels of a turned row, not the 16 of
      // an upright one.
      EXPECT_EQ(view.stride, static_cast<size_t>(view.width) * 4);
      size = {view.width, view.height};
      tavisk_image_release_view(&view);
    }
    tavisk_image_release(frame);
    return size;
  };
  // An upright copy must be stored before the turn, or there would be no old one to replace.
  ASSERT_TRUE(eventually([&] { return capturedSize() == std::make_pair(4, 2); }));
  ASSERT_EQ(tavisk_set_rotation(device, 90), 0);
  // The stored copy is refreshed twice a second; the same byte count must not keep 4 x 2.
  EXPECT_TRUE(eventually([&] { return capturedSize() == std::make_pair(2, 4); }));
}

TEST_F(UsbCameraTest, RotationAcceptsOnlyQuarterTurnsAndFlipAnyMode) {
  tavisk_device_internal* device = openCamera();
  int value = -1;
  EXPECT_EQ(tavisk_set_rotation(device, 180), 0);
  // 360 and -90 are refused too, although they are multiples of 90. The getter below must still
  // give the 180 set before them.
  for (int bad : {45, 360, -90}) EXPECT_EQ(tavisk_set_rotation(device, bad), -101);
  EXPECT_EQ(tavisk_get_rotation(device, &value), 0);
  EXPECT_EQ(value, 180);
  // Flip has no range check: 7 is stored and read back as it is.
  EXPECT_EQ(tavisk_set_flip(device, 7), 0);
  EXPECT_EQ(tavisk_get_flip(device, &value), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(tavisk_get_flip(device, nullptr), -1);
  EXPECT_EQ(tavisk_get_rotation(device, nullptr), -1);
}

TEST_F(UsbCameraTest, MissingFirstFrameFailsAfterOneRebuild) {
  tavisk::CameraRegistry::instance().setCameraFactory([](const std::string&) {
    tavisk::WindowsCamera::Timing timing = quickTiming();
    // Both attempts wait this long for a frame that does not come, so the wait is kept short.
    timing.firstFrameWait = std::chrono::milliseconds(300);
    return std::make_unique<tavisk::WindowsCamera>(timing);
  });
  tavisk_device_internal* device = openCamera();
  camera->setStalled(true);
  const int opens = camera->opens();
  EXPECT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), -9);
  // Two attempts with one rebuild between them: two missing frames, one retry line, one final
  // failure and one more open.
  EXPECT_EQ(log.count("[startPreview] no usable first frame (invalidated=0)"), 2);
  EXPECT_EQ(log.count("[startPreview] rebuilding after failed startup, retrying once"), 1);
  EXPECT_EQ(log.count("[startPreview] failed"), 1);
  EXPECT_EQ(camera->opens(), opens + 1);
  // A failed start leaves the camera open and not previewing.
  EXPECT_FALSE(tavisk::CameraRegistry::instance().isPreviewing(tavisk_device_get_id(device)));
  EXPECT_EQ(tavisk_close_device(device), 0);
}

TEST_F(UsbCameraTest, WatchdogReRequestsAfterASilentPeriod) {
  tavisk_device_internal* device = openCamera();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  camera->setStalled(true);
  ASSERT_TRUE(eventually([&] { return log.count("[watchdog] no callbacks in 1s") >= 1; }));
  camera->setStalled(false);
  // Counted once the stall is over, so growth from here shows that the stream has recovered.
  const int before = sink.count();
  EXPECT_TRUE(eventually([&] { return sink.count() > before; }));
}

TEST_F(UsbCameraTest, TransientReadFailureIsRetriedOnce) {
  tavisk_device_internal* device = openCamera();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  camera->failReads(1, 0x80004005);
  const int before = sink.count();
  // More than two further frames, so the requests after the retried one work as well.
  ASSERT_TRUE(eventually([&] { return sink.count() > before + 2; }));
  EXPECT_EQ(log.count("[requestNextFrame] transient ReadSample failure: 0x80004005, retrying once"),
            1);
  EXPECT_EQ(log.count("[reader] sample failure: 0x80004005"), 1);
}

TEST_F(UsbCameraTest, UnplugStopsTheCameraButLeavesItOpen) {
  tavisk_device_internal* device = openCamera();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  camera->unplug();
  ASSERT_TRUE(eventually([&] { return log.count("[reader] device invalidated") >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a callback or check under way
  const int frames = sink.count();
  // Counts every line with this tag, so any further word from the watchdog during the pause below
  // would show.
  const int watchdog = log.count("[watchdog]");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // three watchdog periods
  EXPECT_EQ(sink.count(), frames);
  EXPECT_EQ(log.count("[reader] device invalidated: 0xC00D3EA2; stopping frame requests"), 1);
  EXPECT_EQ(log.count("[watchdog]"), watchdog);
  // Not previewing and yet open: the close below gives 0, not the -6 of a closed device.
  EXPECT_FALSE(tavisk::CameraRegistry::instance().isPreviewing(tavisk_device_get_id(device)));
  EXPECT_EQ(tavisk_close_device(device), 0);
}

TEST_F(UsbCameraTest, PreviewStartsAgainAfterTheReaderReportedTheDeviceLost) {
  tavisk_device_internal* device = openCamera();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  // Unlike unplug, this reports the loss with a single sample, and the fake can stream again
  // afterwards.
  camera->failSamples(1, kVideoDeviceInvalidated);
  ASSERT_TRUE(eventually([&] { return log.count("[reader] device invalidated") >= 1; }));
  EXPECT_FALSE(tavisk::CameraRegistry::instance().isPreviewing(tavisk_device_get_id(device)));
  // The device is still there: the start clears the loss and runs a new watchdog.
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  const int before = sink.count();
  EXPECT_TRUE(eventually([&] { return sink.count() > before; }));
  EXPECT_EQ(tavisk_stop_preview(device), 0);
  EXPECT_EQ(tavisk_close_device(device), 0);
}

TEST_F(UsbCameraTest, SampleErrorsAreLoggedAndStreamingGoesOn) {
  tavisk_device_internal* device = openCamera();
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  // An error other than the loss code does not end the stream: both failures are logged and frames
  // follow.
  camera->failSamples(2, 0x8007001F);
  const int before = sink.count();
  ASSERT_TRUE(eventually([&] { return sink.count() > before + 1; }));
  EXPECT_EQ(log.count("[reader] sample failure: 0x8007001F"), 2);
}

TEST_F(UsbCameraTest, OpenFailuresAreNamedAndLeaveNothingOpen) {
  // openCamera is of no use here, because it expects the open to succeed.
  camera = addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  camera->failOpens(true);
  EXPECT_EQ(tavisk_open_device(device), -5);
  EXPECT_EQ(log.count("[open] ActivateObject failed, hr=0x80004005"), 1);
  EXPECT_EQ(log.count("[tavisk_open_device] failed"), 1);
  // -6 shows that the failed open left nothing behind to close.
  EXPECT_EQ(tavisk_close_device(device), -6);
  camera->failOpens(false);
  // The device record outlives the camera it names, so this open fails at the lookup of the link.
  // The return code is -5 as before; only the log tells the two failures apart.
  video->removeCamera(camera->link);
  EXPECT_EQ(tavisk_open_device(device), -5);
  EXPECT_EQ(log.count("[open] device symbolic link lookup failed, hr=0x80070490"), 1);
}

}  // namespace
}  // namespace devicetest
