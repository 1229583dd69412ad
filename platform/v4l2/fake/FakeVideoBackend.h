#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

// One control of a scripted camera.
struct FakeControl {
  ControlRange range;
  long value = 0;
  long flags = kControlManual;
  bool failGet = false;
  bool failSet = false;
};

// A scripted camera: its media types, frames (pixel (x, y) is B = x, G = y, R = 0, alpha 0,
// except that the first pixel's R is the frame number), stalls, read errors, unplugging and
// controls. Thread-safe.
class FakeCamera {
 public:
  FakeCamera(std::string link, std::string name, std::vector<VideoMediaType> types);

  const std::string link;
  const std::string name;
  const std::vector<VideoMediaType> types;

  // Read requests stay unanswered while stalled.
  void setStalled(bool stalled);
  // The next `count` read requests are refused with `status`.
  void failReads(int count, VideoStatus status);
  // The next `count` answers carry `status` and no frame.
  void failSamples(int count, VideoStatus status);
  void setFrameInterval(std::chrono::milliseconds interval);
  void failOpens(bool fail);
  // The reader applies the turn the camera asks for itself, as the V4L2 reader does.
  void setReaderTurns(bool turns);
  // Called by the reader's flush before the flush is queued (null: none).
  void setFlushHook(std::function<void()> hook);
  // Pending and later reads report the device invalidated; the device leaves the list.
  void unplug();
  bool unplugged();

  void setControl(ControlGroup group, long property, const FakeControl& control);
  FakeControl control(ControlGroup group, long property);

  int opens();  // readers created
  int flushes();
  int framesDelivered();
  VideoMediaType currentType();

 private:
  friend class FakeReader;
  friend class FakeSource;
  friend class FakeControls;
  friend class FakeVideoBackend;

  std::mutex mutex;  // guards everything below
  bool stalled = false;
  int readFailures = 0;
  VideoStatus readFailure = kVideoOk;
  int sampleFailures = 0;
  VideoStatus sampleFailure = kVideoOk;
  std::chrono::milliseconds frameInterval{2};
  bool openFails = false;
  bool readerTurns = false;
  bool isUnplugged = false;
  std::function<void()> flushHook;
  std::map<std::pair<int, long>, FakeControl> controls;
  int openCount = 0;
  int flushCount = 0;
  int delivered = 0;
  VideoMediaType current;
};

class FakeVideoBackend : public VideoBackend {
 public:
  std::shared_ptr<FakeCamera> addCamera(const std::string& link, const std::string& name,
                                        std::vector<VideoMediaType> types);
  // Takes the device off the list without touching an opened reader.
  void removeCamera(const std::string& link);
  void failListing(bool fail);

  VideoStatus listDevices(std::vector<VideoDeviceInfo>& out) override;
  VideoStatus openSource(const VideoDeviceInfo& device, std::unique_ptr<VideoSource>& out) override;

 private:
  std::mutex mutex;  // guards cameras and listingFails
  std::vector<std::shared_ptr<FakeCamera>> cameras;
  bool listingFails = false;
};

}  // namespace tavisk::platform
