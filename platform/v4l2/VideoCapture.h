#pragma once

// The video capture layer the cameras are built on: device listing, an opened source with its
// media types and picture controls, and an asynchronous reader that calls back once per read
// request on a thread of its own with a BGRA frame. Backed by V4L2; tests install a scripted
// fake with setVideoBackend.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavisk::platform {

// Statuses in the 32-bit form the camera logs as "hr=0x%08X".
using VideoStatus = uint32_t;
inline constexpr VideoStatus kVideoOk = 0;
inline constexpr VideoStatus kVideoFailed = 0x80004005;
inline constexpr VideoStatus kVideoNotFound = 0x80070490;
inline constexpr VideoStatus kVideoNoMoreTypes = 0xC00D36B9;
inline constexpr VideoStatus kVideoDeviceInvalidated = 0xC00D3EA2;
inline constexpr VideoStatus kVideoNoInterface = 0x80004002;
// ENODEV (the device is gone) is the invalidated status; other errors are 0x8007xxxx.
VideoStatus statusFromErrno(int error);
inline bool failed(VideoStatus status) { return (status & 0x80000000u) != 0; }

// Four-character codes of the native subtypes.
inline constexpr uint32_t fourcc(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}
inline constexpr uint32_t kSubtypeMjpeg = fourcc('M', 'J', 'P', 'G');
inline constexpr uint32_t kSubtypeYuyv = fourcc('Y', 'U', 'Y', 'V');
inline constexpr uint32_t kSubtypeNv12 = fourcc('N', 'V', '1', '2');

struct VideoMediaType {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t subtype = 0;
  uint32_t fpsNumerator = 0;
  uint32_t fpsDenominator = 0;
};

// A reader's answer for the index-th of its native media types: kVideoNoMoreTypes past the last.
VideoStatus mediaTypeAt(const std::vector<VideoMediaType>& types, uint32_t index,
                        VideoMediaType& out);

// One converted frame of the captured width x height: rows of 4-byte pixels (B, G, R, X), top
// row first. `opaque` says X is already 255, so a consumer may hand the rows on as BGRA without
// a copy. `rotation` and `flipMode` are the turn the reader already applied (clockwise degrees,
// then the camera's mirror bits): a quarter-turned frame holds width rows of height pixels.
struct VideoFrame {
  const uint8_t* data = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  bool opaque = false;
  int rotation = 0;
  int flipMode = 0;
};

inline constexpr uint32_t kStreamErrorFlag = 0x1;

class VideoReaderCallback {
 public:
  virtual ~VideoReaderCallback() = default;
  // Once per read request, on the reader's thread; `frame` is null on failure and valid only
  // during the call. The callback may issue the next read request.
  virtual void onReadSample(VideoStatus status, uint32_t streamFlags, const VideoFrame* frame) = 0;
  // After a flush has dropped every pending request.
  virtual void onFlush() = 0;
};

class VideoReader {
 public:
  // Stops the reader thread; no callback runs after it returns.
  virtual ~VideoReader() = default;
  // kVideoNoMoreTypes past the last type.
  virtual VideoStatus nativeMediaType(uint32_t index, VideoMediaType& out) = 0;
  // The device runs at that type; frames arrive converted to BGRA of its size.
  virtual VideoStatus setCurrentMediaType(uint32_t index) = 0;
  virtual VideoStatus currentSize(uint32_t& width, uint32_t& height) = 0;
  virtual VideoStatus readSample() = 0;
  // The turn the consumer wants on the frames of later reads, so a reader that can converts
  // straight into turned rows; a reader that cannot keeps delivering upright frames.
  virtual void setOrientation(int rotation, int flipMode) {
    static_cast<void>(rotation);
    static_cast<void>(flipMode);
  }
  virtual VideoStatus flush() = 0;
};

// The picture controls, in the two groups and property numbers of a UVC camera's processing
// unit and camera terminal. Flags: 0x1 automatic, 0x2 manual.
enum class ControlGroup { VideoProcAmp, CameraControl };
inline constexpr long kControlAuto = 0x1;
inline constexpr long kControlManual = 0x2;

struct ControlRange {
  long min = 0;
  long max = 0;
  long step = 0;
  long defaultValue = 0;
  long caps = 0;
};

class CameraControls {
 public:
  virtual ~CameraControls() = default;
  virtual bool hasGroup(ControlGroup group) = 0;
  virtual VideoStatus getRange(ControlGroup group, long property, ControlRange& out) = 0;
  virtual VideoStatus get(ControlGroup group, long property, long& value, long& flags) = 0;
  virtual VideoStatus set(ControlGroup group, long property, long value, long flags) = 0;
};

// An opened capture device.
class VideoSource {
 public:
  virtual ~VideoSource() = default;
  // Every format and frame size the device offers, in its own order.
  virtual std::vector<VideoMediaType> mediaTypes() = 0;
  // Shared so that property calls on other threads keep it alive.
  virtual std::shared_ptr<CameraControls> controls() = 0;
  virtual VideoStatus createReader(std::shared_ptr<VideoReaderCallback> callback,
                                   std::unique_ptr<VideoReader>& out) = 0;
};

struct VideoDeviceInfo {
  // Identity text in the form "usb#vid_XXXX&pid_XXXX#<usb port>#<node>" for USB devices and
  // "<bus>#<node>" otherwise, stable while the device stays plugged in.
  std::string link;
  std::string name;
  std::string node;  // e.g. /dev/video0
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  // Capture devices in system order; kVideoFailed when the list cannot be read.
  virtual VideoStatus listDevices(std::vector<VideoDeviceInfo>& out) = 0;
  virtual VideoStatus openSource(const VideoDeviceInfo& device,
                                 std::unique_ptr<VideoSource>& out) = 0;
};

// The backend in use: V4L2 (with the scripted camera of ScriptedCameraBackend.h when the
// environment asks for it) unless a test installed another; null restores it.
std::shared_ptr<VideoBackend> videoBackend();
void setVideoBackend(std::shared_ptr<VideoBackend> backend);

// The identity text of a device on USB (vendor and product as four lower-case digits).
std::string usbDeviceLink(uint16_t vid, uint16_t pid, const std::string& port,
                          const std::string& node);

}  // namespace tavisk::platform
