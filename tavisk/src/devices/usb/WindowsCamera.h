#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/PlatformCamera.h"
#include "v4l2/VideoCapture.h"

namespace tavisk {

class WindowsCamera;
struct UsbValueProperty;

// Receives the reader's callbacks; detached from its camera before the camera lets the reader
// go, and counts the callbacks running so that close can wait for them.
class SourceReaderCallback : public platform::VideoReaderCallback {
 public:
  explicit SourceReaderCallback(WindowsCamera* owner) : owner(owner) {}
  void onReadSample(platform::VideoStatus status, uint32_t streamFlags,
                    const platform::VideoFrame* frame) override;
  void onFlush() override;
  // Clears the owner and waits until no callback runs.
  void detach();

 private:
  WindowsCamera* enter();
  void leave();

  WindowsCamera* owner;  // guarded by mutex
  std::mutex mutex;
  std::condition_variable idleCondition;
  int inFlight = 0;  // guarded by mutex
};

// The camera of USB devices: streams through the video capture layer with one read request
// outstanding, orients each BGRA frame and hands it to the frame callback, keeps a recent frame
// for captures, and survives a missing first frame, a silent reader, read errors and unplugging.
class WindowsCamera : public PlatformCamera {
 public:
  // The waits of start-up and recovery; tests shorten them.
  struct Timing {
    std::chrono::milliseconds firstFrameWait{3000};
    std::chrono::milliseconds watchdogPeriod{1000};
    std::chrono::milliseconds reopenPeriod{100};
    std::chrono::milliseconds reopenLimit{2000};
    std::chrono::milliseconds readRetryPause{30};
    std::chrono::milliseconds flushWait{500};
  };

  WindowsCamera();
  explicit WindowsCamera(const Timing& timing);
  ~WindowsCamera() override;
  WindowsCamera(const WindowsCamera&) = delete;
  WindowsCamera& operator=(const WindowsCamera&) = delete;

  // The PlatformCamera operations, as the Wi-Fi camera declares them too.
  bool open(const std::string& deviceId) override;
  bool close() override;
  bool isPreviewing() override { return previewing; }
  bool startPreview(int width, int height) override;
  bool stopPreview() override;
  tavisk_image* captureFrame() override;
  std::vector<int> supportedProperties() override;
  int getPropertyInfo(int id, tavisk_property_info* out) override;
  int getProperty(int id, double* out) override;
  int setProperty(int id, double value) override;
  int resetProperties() override;
  int setRotation(int degrees) override;

 private:
  friend class SourceReaderCallback;

  struct CapturedMode {
    int32_t id;
    int32_t manual;
  };
  struct ImageRelease {
    void operator()(tavisk_image* image) const;
  };

  bool openLocked(const std::string& deviceId);
  bool startInner(int width, int height);
  bool reopen(const std::string& deviceId);
  void closeLocked();
  void flushAndWait();
  void joinWatchdog();
  bool configureMediaType(int width, int height);
  void requestNextFrame();
  void issueRead();  // caller holds readRequestMutex
  void onReaderError(platform::VideoStatus status);
  void deliverSample(const platform::VideoFrame& frame);
  void storeForCapture(const uint8_t* pixels, int width, int height);
  void watchdogLoop();

  // Properties.
  std::shared_ptr<platform::CameraControls> currentControls();
  bool registerPropertyInterfaces();
  void captureModes();
  static bool isPropertySupported(platform::CameraControls& controls,
                                  const UsbValueProperty& property);
  std::vector<CapturedMode> copyCapturedModes();
  void restoreCapturedModes(std::vector<CapturedMode> modes);
  const CapturedMode* capturedModeOf(int id);  // caller holds propertyMutex
  int resetValues(platform::CameraControls& controls, const std::vector<int>& supported);
  int resetModes(platform::CameraControls& controls, const std::vector<int>& supported);

  const Timing timing;
  std::mutex startMutex;  // with firstFrameCondition, announces the first frame
  std::condition_variable firstFrameCondition;
  std::atomic<bool> firstFrameArrived{false};
  std::string deviceId;  // guarded by lifecycleMutex; empty while closed
  std::atomic<bool> previewing{false};
  std::atomic<bool> stopping{false};
  std::unique_ptr<platform::VideoSource> source;
  std::unique_ptr<platform::VideoReader> reader;  // replaced only under readRequestMutex
  std::shared_ptr<SourceReaderCallback> readerCallback;
  std::mutex lifecycleMutex;    // open, close, start, stop
  std::mutex readRequestMutex;  // read requests and flushes
  std::atomic<bool> deviceLost{false};
  std::unique_ptr<tavisk_image, ImageRelease> latestFrame;  // guarded by latestFrameMutex
  std::mutex latestFrameMutex;
  const int maxFramesPerSecond = 30;
  std::atomic<int64_t> lastDeliveryTicks{0};  // steady-clock nanoseconds, 0 when unset
  std::atomic<int64_t> lastStoreTicks{0};
  std::vector<uint8_t> outputBuffer;  // used on the reader thread only
  std::atomic<int32_t> frameWidth{0};
  std::atomic<int32_t> frameHeight{0};
  std::atomic<int32_t> frameStride{0};
  std::mutex flushMutex;  // with flushCondition, announces the end of a flush
  std::condition_variable flushCondition;
  std::atomic<bool> flushPending{false};
  std::thread watchdogThread;
  std::atomic<bool> watchdogRunning{false};
  std::atomic<int32_t> callbackCount{0};
  // Properties: the controls stand in for the registered property interfaces and are shared
  // with property calls on other threads.
  std::mutex propertyMutex;  // guards the four fields below
  std::shared_ptr<platform::CameraControls> controls;
  std::vector<int> supportedPropertyIds;
  bool supportedPropertyIdsValid = false;
  std::vector<CapturedMode> capturedModes;
};

}  // namespace tavisk
