/*
 * Prepares a recorder configuration on the caller's thread, then lets a worker thread create the
 * recorder, feed it composed frames and shut it down. The frame loop runs for as long as
 * recording_ is true, and stopping clears that flag and waits for the thread. The worker reads
 * config_ and the buffers it points into, so those must stay unchanged while it runs. Failures on
 * the worker are posted back to the service's own thread.
 */
#include "services/RecordingService.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "services/CameraFrameSource.h"

namespace {

// The frame as the recorder takes it: 32-bit RGB is B, G, R, X in memory, handed over as BGRA
// without a further conversion.
tavisk_image* recorderImage(const QImage& frame) {
  tavisk_image_view view{};
  view.data = frame.constBits();
  view.size = static_cast<size_t>(frame.sizeInBytes());
  view.stride = static_cast<size_t>(frame.bytesPerLine());
  view.width = frame.width();
  view.height = frame.height();
  view.format = 1;  // BGRA
  tavisk_image* image = nullptr;
  // On failure the result is null and the frame loop drops that frame.
  return tavisk_image_create_copy(&view, &image) == 0 ? image : nullptr;
}

}  // namespace

RecordingService::RecordingService(QObject* parent) : QObject(parent) {
  qRegisterMetaType<RecordingParams>("RecordingParams");
  durationTimer_ = new QTimer(this);
  durationTimer_->setInterval(200);
  connect(durationTimer_, &QTimer::timeout, this,
          [this] { emit durationChanged(lastTimestamp_.load()); });
}

RecordingService::~RecordingService() {
  // The worker uses this object's members, so it has to end before they are destroyed.
  if (recording_.load()) finishRecording();
}

void RecordingService::setCameraViewModel(SharedCameraViewModel* camera) {
  ownSource_ = std::make_unique<SharedCameraFrameSource>(camera);
  source_ = ownSource_.get();
}

void RecordingService::setAnnotationImage(const QImage& image) {
  // The recording thread reads the layer under the same lock. QImage shares its pixels, so the
  // lock is held only briefly.
  QMutexLocker lock(&annotationMutex_);
  annotation_ = image;
}

void RecordingService::setFrozenFrame(const QImage& image) {
  QMutexLocker lock(&annotationMutex_);
  frozen_ = image;
}

void RecordingService::startRecording(const RecordingParams& params) {
  if (recording_.load()) {
    emit recordingError(tr("已在录制中"));
    return;
  }
  request_ = params;
  stoppedPath_ = params.filePath;

  int width = params.width;
  int height = params.height;
  if (source_ != nullptr) {
    const QImage frame = source_->currentFrame();
    if (!frame.isNull()) {
      width = frame.width();
      height = frame.height();
    }
  }
  // Rounds down to even numbers: 1921 becomes 1920, and 1 becomes 0, which is refused below.
  width = width / 2 * 2;
  height = height / 2 * 2;

  const int container = params.format == 1 ? 3 : params.format == 2 ? 4 : 0;
  // config_ holds only a pointer to the path, and the worker reads it after this method has
  // returned, so the bytes live in a member.
  pathBytes_ = params.filePath.toUtf8();
  config_ = tavisk_recorder_config{};
  config_.output_path = pathBytes_.constData();
  config_.container = container;
  config_.video = {0, width, height, params.frameRate, params.bitrate, params.reserved1, 1, 2,
                   2, 80,    1};
  if (params.enableAudio) {
    // Sound from the default microphone in settings the recorder accepts; without one the
    // recording goes on silent.
    config_.audio_device = tavisk_get_default_audio_device();
    config_.audio_enabled = config_.audio_device != nullptr ? 1 : 0;
    config_.audio = {0, 48000, 2, 192, 16};
    if (config_.audio_device == nullptr) {
      qWarning() << "[RecordingService] no microphone, recording without sound";
    }
  }

  fallbackSizes_.clear();
  if (source_ != nullptr) {
    QList<QSize> sizes = source_->currentDeviceResolutions();
    // Largest area first, with sizes of equal area left in the device's order. The product is
    // taken in 64 bits so that it can't overflow.
    std::stable_sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
      return qint64(a.width()) * a.height() > qint64(b.width()) * b.height();
    });
    for (const QSize& size : sizes) {
      fallbackSizes_.push_back(size.width());
      fallbackSizes_.push_back(size.height());
    }
  }
  // The sizes lie flat as width, height, width, height, while the count is in pairs: three sizes
  // give six numbers and a count of 3.
  config_.fallback_resolutions = fallbackSizes_.empty() ? nullptr : fallbackSizes_.data();
  config_.fallback_resolution_count = static_cast<int32_t>(fallbackSizes_.size() / 2);
  targetWidth_ = width;
  targetHeight_ = height;

  qWarning() << "[RecordingService] starting recorder async:" << width << "x" << height
             << "fmt:" << params.format << "container:" << container
             << "video.width:" << config_.video.width << "video.height:" << config_.video.height
             << "video.frame_rate:" << config_.video.frame_rate
             << "video.codec:" << config_.video.codec << "file:" << params.filePath;

  // Refused before recording_ is set, so neither recordingStarted nor recordingStopped is emitted
  // for this request.
  if (width <= 0 || height <= 0) {
    emit recordingError(tr("无效的视频分辨率: %1x%2").arg(width).arg(height));
    return;
  }

  // Must be set before the thread starts, because the frame loop ends as soon as it reads false.
  recording_ = true;
  paused_ = false;
  lastTimestamp_ = 0;
  if (thread_ != nullptr) {
    thread_->quit();
    thread_->wait(3000);
    thread_ = nullptr;
  }
  thread_ = new QThread(this);
  // The service lives in another thread than the one that emits started. A queued connection would
  // run the whole recording in the service's thread and block it.
  connect(thread_, &QThread::started, this, &RecordingService::threadEntry, Qt::DirectConnection);
  connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
  thread_->start(QThread::InheritPriority);
  durationTimer_->start();
  // Emitted before the recorder exists. If creating or starting it fails, recordingError follows
  // later without a recordingStopped.
  emit recordingStarted();
}

void RecordingService::threadEntry() {
  QElapsedTimer clock;
  clock.start();
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config_);
  qWarning() << "[RecordingService] tavisk_recorder_create took" << clock.elapsed()
             << "ms (background thread)";
  if (handle == 0) {
    qWarning() << "[RecordingService] tavisk_recorder_create FAILED";
    failFromThread(tr("创建录制器失败"));
    return;
  }
  const int32_t started = tavisk_recorder_start(handle);
  if (started != 0) {
    qWarning() << "[RecordingService] tavisk_recorder_start FAILED ret=" << started;
    tavisk_recorder_destroy(handle);
    failFromThread(tr("启动录制失败"));
    return;
  }
  // Published only once the recorder runs; until then pauseRecording and resumeRecording see 0 and
  // do nothing.
  handle_ = handle;
  int32_t width = 0;
  int32_t height = 0;
  // The recorder may settle on another size than the one asked for; the loop scales its frames to
  // this one.
  if (tavisk_recorder_get_video_size(handle, &width, &height) == 0 && width > 0 && height > 0) {
    targetWidth_ = width;
    targetHeight_ = height;
  }
  qWarning() << "[RecordingService] recording started OK, encoder:" << targetWidth_ << "x"
             << targetHeight_;
  runFrameLoop();
  tavisk_recorder_stop(handle);
  tavisk_recorder_destroy(handle);
  handle_ = 0;
}

void RecordingService::failFromThread(const QString& message) {
  // The timer and the state belong to the service's thread, so the cleanup is queued there instead
  // of being done on the worker.
  QMetaObject::invokeMethod(
      this,
      [this, message] {
        durationTimer_->stop();
        recording_ = false;
        paused_ = false;
        thread_ = nullptr;  // ends by itself and deletes itself
        emit recordingError(message);
      },
      Qt::QueuedConnection);
  // After threadEntry returns, the thread enters its event loop; without quit() it would idle
  // there and never finish.
  QThread::currentThread()->quit();
}

QImage RecordingService::composedFrame(QImage frame, int width, int height) {
  if (frame.width() != width || frame.height() != height) {
    frame = frame.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  // recorderImage passes the bytes on as BGRA, so any other pixel layout would give wrong colours.
  if (frame.format() != QImage::Format_RGB32) frame = frame.convertToFormat(QImage::Format_RGB32);
  QImage annotation;
  {
    // Only the handle to the shared image is taken under the lock; painting happens outside it and
    // doesn't hold up setAnnotationImage.
    QMutexLocker lock(&annotationMutex_);
    annotation = annotation_;
  }
  if (!annotation.isNull()) {
    // QPainter detaches a shared frame before it paints, so the camera's copy never changes.
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRect(0, 0, width, height), annotation);
  }
  return frame;
}

void RecordingService::runFrameLoop() {
  // Whole milliseconds per frame: 30 gives 33 ms. Rates below 2, zero and negative ones included,
  // give 1000 ms.
  const int interval = 1000 / std::max(request_.frameRate < 2 ? 1 : request_.frameRate, 1);
  const int width = targetWidth_;
  const int height = targetHeight_;
  QElapsedTimer clock;
  clock.start();
  // Paused time is left out of the time stamps, as the recorder's own clock does.
  qint64 pausedTotal = 0;
  qint64 pauseBegan = -1;
  while (recording_.load()) {
    if (paused_.load()) {
      if (pauseBegan < 0) pauseBegan = clock.elapsed();
      QThread::msleep(10);
      continue;
    }
    if (pauseBegan >= 0) {
      // With a pause from 4000 to 9000 ms, a frame taken at 9500 ms is stamped 4500.
      pausedTotal += clock.elapsed() - pauseBegan;
      pauseBegan = -1;
    }
    const qint64 began = clock.elapsed();
    const qint64 t = began - pausedTotal;
    QImage frame;
    {
      QMutexLocker lock(&annotationMutex_);
      frame = frozen_;
    }
    if (frame.isNull() && source_ != nullptr) frame = source_->snapshotFrame();
    // With no picture yet the loop retries every 10 ms. The clock keeps running, so the first
    // stamp can be above 0.
    if (frame.isNull()) {
      QThread::msleep(10);
      continue;
    }
    const QImage composed = composedFrame(frame, width, height);
    tavisk_image* image = recorderImage(composed);
    if (image != nullptr) {
      tavisk_recorder_push_video_frame(handle_.load(), image, t);
      tavisk_image_release(image);
    }
    lastTimestamp_ = t;
    // Sleeps only for what is left of the interval: 12 ms of work at 33 ms leaves 21. A frame that
    // took longer is followed at once by the next, and lost time isn't made up.
    const qint64 rest = interval - (clock.elapsed() - began);
    if (rest > 0) QThread::msleep(static_cast<unsigned long>(rest));
  }
}

void RecordingService::stopRecording() {
  if (!recording_.load()) return;
  finishRecording();
}

void RecordingService::finishRecording() {
  durationTimer_->stop();
  // Has to come before wait(), which would otherwise never return, as the loop ends only on this
  // flag.
  recording_ = false;
  if (thread_ != nullptr) {
    thread_->quit();
    // Blocks the caller until the recorder has been stopped and destroyed, so recordingStopped
    // comes after that.
    thread_->wait();
    thread_ = nullptr;
  }
  // The timer ticks only every 200 ms; this reports the final length.
  emit durationChanged(lastTimestamp_.load());
  emit recordingStopped(stoppedPath_);
}

void RecordingService::pauseRecording() {
  const tavisk_recorder_handle handle = handle_.load();
  // A pause asked for while the recorder is still being created is dropped, not remembered.
  if (!recording_.load() || handle == 0) return;
  paused_ = true;
  tavisk_recorder_pause(handle);
}

void RecordingService::resumeRecording() {
  const tavisk_recorder_handle handle = handle_.load();
  if (!recording_.load() || handle == 0) return;
  paused_ = false;
  tavisk_recorder_resume(handle);
}
