/*
 * Puts one simulated camera in front of another backend and answers its reads from a folder of
 * pictures. The backend decodes the folder on first use and hands the same read-only set to the
 * source and on to each reader. A reader scales the pictures to the chosen size, and its own
 * thread then answers queued reads one at a time, at a fixed pace. A media type has to be set
 * before reads succeed. State shared with that thread is guarded by the worker's mutex, which is
 * released around callbacks.
 */
#include "v4l2/ScriptedCameraBackend.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "picture_files/PictureCodec.h"
#include "v4l2/ReaderThread.h"

namespace tavisk::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool isPicture(const fs::path& file) {
  std::string extension = file.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

// The folder's images as BGRA, in file-name order; unreadable files are left out.
std::vector<cv::Mat> loadPictures(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A folder that cannot be opened sets error and gives an end iterator, so the loop runs zero
  // times and the result is empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && isPicture(entry.path())) files.push_back(entry.path());
  }
  // Directory iteration has no defined order, so the names are sorted. The comparison is by
  // character, not by number: "10.png" comes before "2.png".
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<cv::Mat> pictures;
  for (const fs::path& file : files) {
    cv::Mat bgra = readPictureBgra(file.string(), PictureAlpha::Opaque);
    if (!bgra.empty()) pictures.push_back(std::move(bgra));
  }
  return pictures;
}

struct Pictures {
  std::vector<cv::Mat> images;
  std::vector<VideoMediaType> types;  // one per distinct size, first seen first
};

// Images of 640x480, 1280x720 and 640x480 give two types: index 0 is 640x480 and index 1 is
// 1280x720. The images keep their order and their duplicates.
std::shared_ptr<const Pictures> describe(std::vector<cv::Mat> images) {
  auto pictures = std::make_shared<Pictures>();
  for (const cv::Mat& image : images) {
    const auto width = static_cast<uint32_t>(image.cols);
    const auto height = static_cast<uint32_t>(image.rows);
    const bool known = std::any_of(
        pictures->types.begin(), pictures->types.end(),
        [&](const VideoMediaType& t) { return t.width == width && t.height == height; });
    if (!known) pictures->types.push_back({width, height, kSubtypeMjpeg, kScriptedCameraFps, 1});
  }
  pictures->images = std::move(images);
  return pictures;
}

// Answers read requests on a thread of its own, one image every 1/15 s, looping.
class ScriptedReader : public VideoReader {
 public:
  ScriptedReader(std::shared_ptr<const Pictures> pictures,
                 std::shared_ptr<VideoReaderCallback> callback)
      : pictures(std::move(pictures)), callback(std::move(callback)) {
    // Started in the constructor body, when all members exist. The thread then sleeps until the
    // first request, flush or stop.
    worker.start([this] { run(); });
  }

  ~ScriptedReader() override { worker.stop(); }

  VideoStatus nativeMediaType(uint32_t index, VideoMediaType& out) override {
    return mediaTypeAt(pictures->types, index, out);
  }

  // Builds the whole new set before taking the lock, so the thread can go on delivering the old
  // frames while images are scaled. Only the swap of frames and size is locked.
  VideoStatus setCurrentMediaType(uint32_t index) override {
    if (index >= pictures->types.size()) return kVideoNoMoreTypes;
    const VideoMediaType type = pictures->types[index];
    std::vector<cv::Mat> sized;
    for (const cv::Mat& image : pictures->images) {
      if (image.cols == int(type.width) && image.rows == int(type.height)) {
        // Copying a cv::Mat shares its pixels, so images already at the chosen size cost no
        // memory. They belong to the set shared by other readers and must not be written to.
        sized.push_back(image);
      } else {
        cv::Mat scaled;
        cv::resize(image, scaled, cv::Size(int(type.width), int(type.height)), 0, 0,
                   cv::INTER_AREA);
        sized.push_back(std::move(scaled));
      }
    }
    std::lock_guard lock(worker.mutex);
    frames = std::move(sized);
    width = type.width;
    height = type.height;
    return kVideoOk;
  }

  VideoStatus currentSize(uint32_t& outWidth, uint32_t& outHeight) override {
    std::lock_guard lock(worker.mutex);
    outWidth = width;
    outHeight = height;
    // The width stays 0 until setCurrentMediaType succeeds, which is how a reader with no chosen
    // type is told apart.
    return width != 0 ? kVideoOk : kVideoFailed;
  }

  VideoStatus readSample() override {
    worker.request();
    return kVideoOk;
  }

  VideoStatus flush() override {
    worker.requestFlush();
    return kVideoOk;
  }

 private:
  void run() {
    // 1000000 / 15 gives 66666 microseconds in integer arithmetic.
    const auto period = std::chrono::microseconds(1000000 / kScriptedCameraFps);
    Clock::time_point due = Clock::now();
    size_t next = 0;
    std::unique_lock lock(worker.mutex);
    for (;;) {
      // The wait releases the mutex while it sleeps. Below, stop is tested before flush and flush
      // before reads, so a stop is never delayed by queued work.
      worker.wake.wait(
          lock, [this] { return worker.quit || worker.flushRequested || worker.pending > 0; });
      if (worker.quit) return;
      if (worker.flushRequested) {
        worker.flushRequested = false;
        // Dropped reads get no onReadSample of their own; the single onFlush answers for them, and
        // for several flushes asked for before this point.
        worker.pending = 0;
        // The callback runs without the mutex, because one that calls readSample or flush would
        // lock it again and deadlock.
        lock.unlock();
        callback->onFlush();
        lock.lock();
        continue;
      }
      // Paced to 15 frames a second whatever the reader asks; a late request is not made up.
      // The next frame is due a whole period after this one even when this one came late:
      // two frames closer than the camera's rate would have the second dropped on the way.
      if (worker.wake.wait_until(lock, due,
                                 [this] { return worker.quit || worker.flushRequested; })) {
        // A stop or flush arrived before the frame was due. The read is still counted in pending,
        // and the top of the loop decides what happens to it.
        continue;
      }
      // A frame due at 100 ms but sent at 130 ms puts the next one at about 197 ms, not 167 ms.
      due = Clock::now() + period;
      --worker.pending;
      // No media type has been set yet. The read is answered with a failure, and it has used up
      // its period like any other, so a caller that retries at once cannot spin.
      if (frames.empty()) {
        lock.unlock();
        callback->onReadSample(kVideoFailed, 0, nullptr);
        lock.lock();
        continue;
      }
      // With three images the indexes run 0, 1, 2, 0. The counter carries on across a change of
      // media type. This local copy also keeps the pixels alive if setCurrentMediaType replaces
      // frames during the callback.
      const cv::Mat frame = frames[next++ % frames.size()];  // shares the pixels
      lock.unlock();
      const VideoFrame view{frame.data, static_cast<uint32_t>(frame.cols),
                            static_cast<uint32_t>(frame.rows), true};
      callback->onReadSample(kVideoOk, 0, &view);
      lock.lock();
    }
  }

  const std::shared_ptr<const Pictures> pictures;
  const std::shared_ptr<VideoReaderCallback> callback;
  // Guarded by worker.mutex.
  std::vector<cv::Mat> frames;  // the images at the current size
  uint32_t width = 0;
  uint32_t height = 0;
  ReaderThread worker;
};

// The scripted camera has no picture controls.
class NoControls : public CameraControls {
 public:
  bool hasGroup(ControlGroup) override { return false; }
  VideoStatus getRange(ControlGroup, long, ControlRange&) override { return kVideoNotFound; }
  VideoStatus get(ControlGroup, long, long&, long&) override { return kVideoNotFound; }
  VideoStatus set(ControlGroup, long, long, long) override { return kVideoNotFound; }
};

class ScriptedSource : public VideoSource {
 public:
  explicit ScriptedSource(std::shared_ptr<const Pictures> pictures)
      : pictures(std::move(pictures)) {}

  std::vector<VideoMediaType> mediaTypes() override { return pictures->types; }
  std::shared_ptr<CameraControls> controls() override { return controlsOfNone; }
  VideoStatus createReader(std::shared_ptr<VideoReaderCallback> callback,
                           std::unique_ptr<VideoReader>& out) override {
    out = std::make_unique<ScriptedReader>(pictures, std::move(callback));
    return kVideoOk;
  }

 private:
  const std::shared_ptr<const Pictures> pictures;
  const std::shared_ptr<CameraControls> controlsOfNone = std::make_shared<NoControls>();
};

class ScriptedCameraBackend : public VideoBackend {
 public:
  ScriptedCameraBackend(std::string folder, std::shared_ptr<VideoBackend> inner)
      : folder(std::move(folder)), inner(std::move(inner)) {}

  VideoStatus listDevices(std::vector<VideoDeviceInfo>& out) override {
    // Without an inner backend, out is not cleared here, and the scripted camera is added to what
    // the caller passed in.
    VideoStatus status = inner ? inner->listDevices(out) : kVideoOk;
    if (failed(status)) out.clear();
    // With no pictures the inner result passes through untouched. With pictures the answer is
    // kVideoOk even if the inner listing failed, so the scripted camera can be used on its own.
    if (pictures()->images.empty()) return status;
    out.push_back({link(), kScriptedCameraName, "scripted:" + folder});
    return kVideoOk;
  }

  VideoStatus openSource(const VideoDeviceInfo& device,
                         std::unique_ptr<VideoSource>& out) override {
    // The link alone decides who opens the device; the name and node are not looked at.
    if (device.link != link()) return inner ? inner->openSource(device, out) : kVideoNotFound;
    const std::shared_ptr<const Pictures> loaded = pictures();
    if (loaded->images.empty()) return kVideoNotFound;
    out = std::make_unique<ScriptedSource>(loaded);
    return kVideoOk;
  }

 private:
  // Built from constants, so the link handed out by listDevices equals the one openSource compares
  // against later.
  static std::string link() {
    return usbDeviceLink(kScriptedCameraVendor, kScriptedCameraProduct, "scripted", "scripted");
  }

  // Decoded once, on first use: the device list is polled every few seconds.
  std::shared_ptr<const Pictures> pictures() {
    std::lock_guard lock(mutex);
    // An empty result is cached too, since loaded is then a non-null pointer to an empty set.
    // Pictures added to the folder later are not seen by this backend. The mutex is held while
    // decoding, so a second caller waits instead of decoding again.
    if (!loaded) loaded = describe(loadPictures(folder));
    return loaded;
  }

  const std::string folder;
  const std::shared_ptr<VideoBackend> inner;
  std::mutex mutex;  // guards loaded
  std::shared_ptr<const Pictures> loaded;
};

}  // namespace

std::shared_ptr<VideoBackend> makeScriptedCameraBackend(const std::string& folder,
                                                        std::shared_ptr<VideoBackend> inner) {
  return std::make_shared<ScriptedCameraBackend>(folder, std::move(inner));
}

}  // namespace tavisk::platform
