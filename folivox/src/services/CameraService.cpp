/*
 * Runs the SDK session and the one camera that may be open in it. A camera is picked by its
 * position in the enumerated list, opened, and previewed; the SDK then delivers frames to a static
 * callback, which converts them into rotating buffers and emits a throttled signal. The frame
 * mutex guards what the frame thread shares with the control methods, and it is released before
 * SDK calls that stop or close a camera. The property task works on the raw device handle, so
 * methods that open, stop, close or release a camera first cancel that task and wait for it.
 */
#include "services/CameraService.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFutureInterface>
#include <QMessageLogger>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include "services/SystemPermissionService.h"
#include "utils/FrameSeamDiag.h"
#include "utils/TaviskImageBridge.h"

namespace {

constexpr int kWifiTransport = 2;
constexpr int kSdkNotOpen = -6;
constexpr int kSdkPreviewNotStarted = -9;
constexpr int kSdkBusy = -3;
constexpr int kCapabilityBits[] = {1, 2, 4, 8, 16};
constexpr int kWiaSwitchTimeoutMs = 5000;
constexpr int kWiaPollMs = 100;

// Frame-callback bookkeeping, shared by every camera's frame thread.
std::atomic<quint64> lastCallbackSize{0};
std::atomic<quint64> callbackCount{0};

// Gives a refused request the same future type as a real task, already finished with its result,
// so the caller needs no separate path and no pool thread is used.
QFuture<CameraPropertySnapshot> finishedFuture(const CameraPropertySnapshot& snapshot) {
  QFutureInterface<CameraPropertySnapshot> result;
  result.reportStarted();
  result.reportResult(snapshot);
  result.reportFinished();
  return result.future();
}

QString sdkText(const char* text) { return text != nullptr ? QString::fromUtf8(text) : QString(); }

// A camera that reports no id is known by its SDK index, as "device_3", so that id holds only as
// long as the index does.
QString idAt(tavisk_device_internal* handle, int sdkIndex) {
  const char* id = tavisk_device_get_id(handle);
  return id != nullptr ? QString::fromUtf8(id) : QStringLiteral("device_%1").arg(sdkIndex);
}

}  // namespace

void taviskLogBridge(tavisk_log_level level, const char* tag, const char* message, void*) {
  QMessageLogger logger("tavisk", 0, nullptr);
  // The two-argument form of arg() fills both places in one pass, so a "%1" inside an SDK message
  // is left as it is.
  const QString text = QStringLiteral("[TAVISK/%1] %2").arg(sdkText(tag), sdkText(message));
  switch (level) {
    case TAVISK_LOG_INFO:
      logger.info().noquote() << text;
      break;
    case TAVISK_LOG_WARN:
      logger.warning().noquote() << text;
      break;
    case TAVISK_LOG_ERROR:
    case TAVISK_LOG_FATAL:
      logger.critical().noquote() << text;
      break;
    default:
      logger.debug().noquote() << text;
      break;
  }
}

CameraService::CameraService(QObject* parent) : QObject(parent) {
  qRegisterMetaType<DeviceInfo>();
  qRegisterMetaType<QList<DeviceInfo>>();
  // Each failure reported through the signal is also kept as the last error, so the methods below
  // only have to emit it.
  connect(this, &CameraService::deviceError, this,
          [this](const QString& message) { lastError_ = message; });
  // Registered first, so that the SDK's own start-up lines reach the log.
  tavisk_set_log_callback(&taviskLogBridge, nullptr);
  if (tavisk_initialize() != 0) qCritical() << "Failed to initialize TAVISK";
}

// The order matters: the property task must end before its device is closed, and the log callback
// goes last so that the SDK's shutdown lines still reach the log.
CameraService::~CameraService() {
  cancelPropertyOperation();
  closeDevice();
  // No device event may reach the application while the SDK shuts down or after it.
  tavisk_unregister_device_listener();
  tavisk_uninitialize();
  tavisk_set_log_callback(nullptr, nullptr);
}

QString CameraService::currentDeviceId() const {
  if (currentDevice_ == nullptr || currentIndex_ < 0 || currentIndex_ >= devices_.size()) {
    return {};
  }
  return devices_[currentIndex_].id;
}

bool CameraService::isCurrentDevice(tavisk_device_internal* device) const {
  return device != nullptr && device == currentDevice_;
}

// SDK indexes can shift when cameras come and go, so a stored index is trusted only if the id
// there still matches. A camera stored at index 2 that now sits at index 1 fails the first check
// and is found by the scan. Null means that no present camera has this id.
tavisk_device_internal* CameraService::handleOf(const DeviceInfo& device) {
  tavisk_device_internal* handle = tavisk_get_device(device.index);
  if (handle != nullptr && idAt(handle, device.index) == device.id) return handle;
  const int count = tavisk_get_device_count();
  for (int i = 0; i < count; ++i) {
    handle = tavisk_get_device(i);
    if (handle != nullptr && idAt(handle, i) == device.id) return handle;
  }
  return nullptr;
}

// Clears only the service's own state and makes no SDK call. The last image goes too, unlike in
// closeAllKeepingLastFrame(). With previewing_ false, processFrame() drops whatever still arrives.
void CameraService::forgetCurrentDevice() {
  QMutexLocker lock(&frameMutex_);
  previewing_ = false;
  previewSize_ = QSize();
  currentImage_ = QImage();
  throttle_.forgetLastFrame();
  currentDevice_ = nullptr;
  currentIndex_ = -1;
}

// Leaves currentImage_ alone, so captureFrame() can still return the last picture after the camera
// is closed.
void CameraService::closeAllKeepingLastFrame() {
  {
    QMutexLocker lock(&frameMutex_);
    previewing_ = false;
    previewSize_ = QSize();
    currentDevice_ = nullptr;
    currentIndex_ = -1;
  }
  tavisk_close_all_devices();  // after the mutex: it waits for the frame thread
}

// The position is an index into devices_, not the SDK's index. Both fields change under one lock,
// so the frame thread never sees a new handle with an old position.
void CameraService::adoptDevice(int position, tavisk_device_internal* handle) {
  QMutexLocker lock(&frameMutex_);
  currentIndex_ = position;
  currentDevice_ = handle;
}

// Returns false so that a caller can report and leave in a single return statement.
bool CameraService::fail(const QString& message) {
  emit deviceError(message);
  return false;
}

QList<DeviceInfo> CameraService::enumerateDevices() {
  const int previousIndex = currentIndex_;
  const QString rememberedId = previousIndex >= 0 && previousIndex < devices_.size()
                                   ? devices_[previousIndex].id
                                   : QString();

  QList<DeviceInfo> list;
  const int count = tavisk_get_device_count();
  for (int i = 0; i < count; ++i) {
    tavisk_device_internal* handle = tavisk_get_device(i);
    // Skipped entries make list positions and SDK indexes differ: with handles at 0 and 2 only,
    // the camera at SDK index 2 gets list position 1. This is why info.index is stored.
    if (handle == nullptr) continue;
    DeviceInfo info;
    info.index = i;
    info.transport = tavisk_device_get_transport(handle);
    info.isWifi = info.transport == kWifiTransport ? 1 : 0;
    for (int bit : kCapabilityBits) {
      // Supported bits are combined into one mask, so bits 1 and 4 give 5.
      if (tavisk_device_has_capability(handle, bit) != 0) info.capabilities |= quint32(bit);
    }
    const char* name = tavisk_device_get_name(handle);
    info.name = name != nullptr ? QString::fromUtf8(name) : QStringLiteral("Camera %1").arg(i);
    info.id = idAt(handle, i);
    if (info.isWifi == 1) {
      // Cuts off the seven characters of the scheme; an id without it leaves the address unset.
      if (info.id.startsWith(QLatin1String("wifi://"))) info.wifiAddress = info.id.mid(7);
      info.wifiIndex = i;
    }
    const int resolutions = tavisk_device_get_resolution_count(handle);
    for (int r = 0; r < resolutions; ++r) {
      int width = 0;
      int height = 0;
      if (tavisk_device_get_resolution(handle, r, &width, &height) == 0) {
        info.resolutions.append(QSize(width, height));
      }
    }
    list.append(info);
  }
  devices_ = list;

  // The open camera is followed by id, because its position may have changed. If it was at
  // position 0 and the new list has another camera before it, it is adopted again at position 1
  // and its preview state is untouched.
  if (previousIndex >= 0) {
    int found = -1;
    for (int p = 0; p < list.size() && found < 0; ++p) {
      if (list[p].id == rememberedId) found = p;
    }
    if (found >= 0) {
      // The handle at the camera's own SDK index, never the one at its list position.
      adoptDevice(found, tavisk_get_device(list[found].index));
    } else {
      // The open camera is gone; the SDK closes what it removed.
      cancelPropertyOperation();
      forgetCurrentDevice();
    }
  }
  return list;
}

void CameraService::setPermissionService(SystemPermissionService* service) {
  permissionService_ = service;
}

bool CameraService::openDevice(int position, bool skipRefresh) {
  cancelPropertyOperation();
  if (position >= 0 && position < devices_.size() && devices_[position].isWifi != 1) {
    // Without a permission service the list is empty and opening goes ahead. WiFi cameras skip the
    // check altogether.
    const QList<SystemPermissionEntry> entries = permissionService_
                                                     ? permissionService_->platformPermissions()
                                                     : QList<SystemPermissionEntry>();
    for (const SystemPermissionEntry& entry : entries) {
      if (entry.kind != SystemPermissionKind::Camera) continue;
      if (entry.state == SystemPermissionState::Allowed ||
          entry.state == SystemPermissionState::SystemManaged) {
        continue;
      }
      return fail(tr("摄像头权限未允许，请在设置的“系统权限”中允许访问"));
    }
  }
  qInfo() << "Opening device attempt:" << position << "current device:" << currentIndex_
          << "skipRefresh:" << skipRefresh;
  // The old camera is closed before the position is checked, so a bad position or a failed open
  // leaves no camera open. A permission refusal has returned earlier and leaves the old one
  // running.
  if (previewing_ || currentDevice_ != nullptr) closeAllKeepingLastFrame();
  if (position < 0 || position >= devices_.size()) {
    return fail(QStringLiteral("Device index out of range"));
  }
  tavisk_device_internal* handle = handleOf(devices_[position]);
  if (handle == nullptr) {
    qWarning() << "Failed to get device handle for index:" << position;
    return fail(QStringLiteral("Failed to get device handle"));
  }
  int status = tavisk_open_device(handle);
  // A busy camera is closed and tried once more; the second status is final, whatever it is.
  if (status == kSdkBusy) {
    tavisk_close_device(handle);
    status = tavisk_open_device(handle);
  }
  lastResult_ = status;
  if (status != 0) {
    qWarning() << "Failed to open device, error code:" << status;
    return fail(QStringLiteral("Failed to open device"));
  }
  lastError_.clear();
  // Reached only after a successful open, so a failed attempt never becomes the current device.
  adoptDevice(position, handle);
  qInfo().noquote() << "Device opened successfully:" << position
                    << (devices_[position].isWifi == 1 ? "(WiFi)" : "(USB)");
  return true;
}

void CameraService::closeDevice() {
  cancelPropertyOperation();
  if (currentDevice_ == nullptr && currentIndex_ < 0) return;
  closeAllKeepingLastFrame();
  qInfo() << "Device closed";
}

bool CameraService::startPreview(int width, int height) {
  if (currentIndex_ < 0 || currentDevice_ == nullptr) {
    return fail(QStringLiteral("No device opened"));
  }
  // A running preview counts as success whatever size is asked for. To change the size, call
  // stopPreview() first, as captureFrameForWia() does.
  if (previewing_) return true;
  int status = tavisk_start_preview(currentDevice_, width, height, &frameCallback, this);
  if (status == kSdkNotOpen || status == kSdkPreviewNotStarted) {
    // One attempt, never a second: close everything, reopen this camera, start again.
    qWarning().nospace() << "Start preview failed with error: " << status
                         << ", attempting one immediate device recovery";
    // Position and device entry are taken before the release, which sets currentIndex_ to -1. The
    // handle is looked up again afterwards by the entry's id.
    const int position = currentIndex_;
    const DeviceInfo device = devices_.value(position);
    forceReleaseAllDevices();
    tavisk_device_internal* handle = handleOf(device);
    if (handle == nullptr) {
      qCritical() << "Failed to get device handle during recovery, device index:" << position;
      return fail(QStringLiteral("Failed to start preview"));
    }
    const int reopened = tavisk_open_device(handle);
    if (reopened != 0) {
      qCritical() << "Failed to open device during recovery, error:" << reopened;
      return fail(QStringLiteral("Failed to start preview"));
    }
    adoptDevice(position, handle);
    qInfo() << "Device reopened successfully during recovery";
    status = tavisk_start_preview(currentDevice_, width, height, &frameCallback, this);
    if (status == 0) {
      qInfo() << "Preview started successfully after recovery";
    } else {
      qCritical() << "Retry start preview failed with error:" << status;
    }
  }
  lastResult_ = status;
  if (status != 0) {
    qCritical() << "Failed to start preview, error code:" << status;
    return fail(QStringLiteral("Failed to start preview"));
  }
  lastError_.clear();
  {
    // Set only after the SDK has accepted the start; processFrame() drops frames that arrive
    // before this point.
    QMutexLocker lock(&frameMutex_);
    previewing_ = true;
    previewSize_ = QSize(width, height);
    throttle_.restart();
  }
  qInfo().nospace() << "Preview started: " << width << "x" << height;
  return true;
}

void CameraService::stopPreview() {
  cancelPropertyOperation();
  if (!previewing_) return;
  tavisk_device_internal* device;
  {
    // The handle is copied under the lock but the SDK is called after it, so a frame callback
    // waiting for the mutex can get through, see previewing_ false and return.
    QMutexLocker lock(&frameMutex_);
    previewing_ = false;
    previewSize_ = QSize();
    currentImage_ = QImage();
    throttle_.forgetLastFrame();
    device = currentDevice_;
  }
  if (device != nullptr) tavisk_stop_preview(device);
  qInfo() << "Preview stopped";
}

// State is forgotten before the SDK closes the cameras, so late frames are dropped and
// currentIndex_ is already -1 when this returns. A caller that wants to reopen must save the
// position first.
void CameraService::forceReleaseAllDevices() {
  cancelPropertyOperation();
  forgetCurrentDevice();
  tavisk_close_all_devices();
  qWarning() << "All camera devices force-released";
}

// The device need not be the current one; for another device the current camera's state stays as
// it is, though a running property task is cancelled in either case.
void CameraService::releaseDevice(tavisk_device_internal* device) {
  cancelPropertyOperation();
  if (device == nullptr) return;
  if (device == currentDevice_) {
    QMutexLocker lock(&frameMutex_);
    previewing_ = false;  // frames still on their way are dropped
  }
  tavisk_stop_preview(device);
  tavisk_close_device(device);
  if (device == currentDevice_) forgetCurrentDevice();
}

// With closeDevice false the service only forgets the camera and the SDK is not called. Inside
// this body the parameter hides the method of the same name.
void CameraService::resetCurrentDevice(bool closeDevice) {
  cancelPropertyOperation();
  if (closeDevice && currentDevice_ != nullptr) {
    releaseDevice(currentDevice_);
  } else {
    forgetCurrentDevice();
  }
}

void CameraService::frameCallback(const tavisk_image_view* view, void* userData) {
  // Width and height are packed into one number, width in the upper 32 bits, so a single atomic
  // exchange detects a change in either. The size is then logged once per change and not for every
  // frame; a null view counts as size 0.
  const quint64 size =
      view != nullptr ? quint64(quint32(view->width)) << 32 | quint32(view->height) : 0;
  const quint64 count = callbackCount.fetch_add(1);
  if (lastCallbackSize.exchange(size) != size) {
    qDebug().nospace() << "[CameraService] frameCallback: size="
                       << QSize(int(size >> 32), int(size & 0xFFFFFFFFu)) << " count=" << count;
  }
  if (userData != nullptr && view != nullptr && view->data != nullptr) {
    static_cast<CameraService*>(userData)->processFrame(view);
  }
}

// Runs on the SDK's frame thread. The lock covers the state check, the conversion and the update
// of currentImage_, so a stop or close on another thread takes effect either before a frame or
// after it.
void CameraService::processFrame(const tavisk_image_view* view) {
  QImage handedOn;
  {
    QMutexLocker lock(&frameMutex_);
    if (!previewing_ || currentDevice_ == nullptr) return;
    if (frameBuffers_.size() != 3) frameBuffers_.resize(3);
    const int slot = nextBuffer_;
    // Slots go 0, 1, 2, 0. The index moves on even if the conversion fails; currentImage_ then
    // keeps the previous frame.
    nextBuffer_ = (slot + 1) % 3;
    // A buffer nobody else holds is refilled in place; one a consumer keeps is replaced.
    if (imageFromTaviskView(view, &frameBuffers_[slot]).isNull()) return;
    currentImage_ = frameBuffers_[slot];
    FrameSeamDiag::logPreviewFrame(*view, currentImage_, throttle_.elapsedMs());
    // The throttle limits only the signal. currentImage_ is updated with each converted frame, so
    // a capture may return a frame that was never emitted.
    if (throttle_.admit()) handedOn = currentImage_;
  }
  // Emitted after the lock is released, because a directly connected slot runs right here and may
  // call methods that take the same mutex.
  if (!handedOn.isNull()) emit frameReceived(handedOn);
}

// Prefers a still from the SDK and falls back to the newest preview frame if that yields nothing.
// Without a running preview it returns the kept image, which may be null. The mutex is not held
// during the SDK capture, so preview frames keep arriving.
QImage CameraService::captureFrame() {
  tavisk_device_internal* device;
  {
    QMutexLocker lock(&frameMutex_);
    if (currentDevice_ == nullptr || !previewing_) return currentImage_;
    device = currentDevice_;
  }
  const QImage still = imageFromTaviskImage(tavisk_capture_frame(device));
  if (!still.isNull()) {
    FrameSeamDiag::logQImageStage("CameraService/capture_tavisk_qimage", still);
    return still;
  }
  QImage fallback;
  {
    QMutexLocker lock(&frameMutex_);
    fallback = currentImage_;
  }
  FrameSeamDiag::logQImageStage("CameraService/capture_fallback_preview", fallback);
  return fallback;
}

QImage CameraService::captureFrameForWia(bool preview, QSize requiredSize) {
  if (currentDevice_ == nullptr || !previewing_) return {};
  if (preview) {
    QMutexLocker lock(&frameMutex_);
    // A deep copy shares no pixels with the rotating buffers, so the caller can keep it while
    // frames go on.
    return currentImage_.copy();
  }
  QSize current;
  {
    QMutexLocker lock(&frameMutex_);
    current = previewSize_;
  }
  // Both dimensions must suffice. A 1280x720 preview serves a request for 800x600 directly, while
  // one for 1920x1080 goes on to the switch below. An invalid size sets no demand.
  if (!requiredSize.isValid() ||
      (current.width() >= requiredSize.width() && current.height() >= requiredSize.height())) {
    return captureFrame();
  }
  qInfo() << "WIA final capture temporarily switching preview from" << current << "to"
          << requiredSize;
  stopPreview();
  if (!startPreview(requiredSize.width(), requiredSize.height())) {
    if (current.isValid()) startPreview(current.width(), current.height());
    return {};
  }
  QImage still;
  QElapsedTimer waited;
  waited.start();
  // Blocks the calling thread for about five seconds at most, until a capture is large enough.
  // stopPreview() cleared the old image, so the first tries may give null. On timeout the last
  // capture is returned even if it is null or too small.
  while (waited.elapsed() < kWiaSwitchTimeoutMs) {
    QThread::msleep(kWiaPollMs);
    still = captureFrame();
    if (!still.isNull() && still.width() >= requiredSize.width() &&
        still.height() >= requiredSize.height()) {
      break;
    }
  }
  stopPreview();
  // Failing to restore the earlier size is only logged; the still already taken is returned all
  // the same.
  if (current.isValid() && !startPreview(current.width(), current.height())) {
    qWarning() << "Failed to restore preview resolution after WIA capture:" << current;
  }
  return still;
}

// The flag goes first, or the waits would last for the whole read. The completion is signalled
// just before the task function ends, so the future is waited for as well; that wait alone does
// the work when the completion has no event. Afterwards no property task uses the device handle.
// Before the first task the pointers are null and this returns at once.
void CameraService::cancelPropertyOperation() {
  if (propertyCancel_) propertyCancel_->exchange(true);
  if (propertyCompletion_) propertyCompletion_->wait();
  propertyFuture_.waitForFinished();
}

// A running task is shared: a read asked during any task, or a reset during a reset, gets that
// task's future. A reset asked during a plain read is refused at once (-6 / -104) and the read
// goes on.
QFuture<CameraPropertySnapshot> CameraService::startPropertyOperation(
    bool reset, std::vector<tavisk_property_info> properties) {
  if (propertyFuture_.isRunning()) {
    if (reset && !propertyTaskIsReset_) {
      CameraPropertySnapshot refused;
      refused.status = -6;
      refused.resetStatus = -104;
      return finishedFuture(refused);
    }
    return propertyFuture_;
  }
  propertyTaskIsReset_ = reset;
  // Each task gets its own flag and completion, since a cancelled flag stays true and a signalled
  // completion stays signalled.
  propertyCancel_ = std::make_shared<std::atomic<bool>>(false);
  propertyCompletion_ = std::make_shared<CameraPropertyReadCompletion>();
  // The task keeps its own references, so a replaced or cancelled task touches no freed state.
  propertyFuture_ = QtConcurrent::run(
      QThreadPool::globalInstance(),
      [device = currentDevice_, cancel = propertyCancel_, completion = propertyCompletion_, reset,
       properties = std::move(properties)] {
        // Signals on each way out of the task, including the early return below and an exception.
        // It is declared first and so destroyed last, after the timing line is logged.
        struct SignalOnExit {
          CameraPropertyReadCompletion& completion;
          ~SignalOnExit() { completion.signal(); }
        } signalOnExit{*completion};
        if (!completion->hasEvent()) {
          CameraPropertySnapshot failed;
          failed.status = -103;
          failed.resetStatus = reset ? -104 : 0;
          return failed;
        }
        QElapsedTimer timer;
        timer.start();
        CameraPropertySnapshot snapshot = reset ? resetCameraProperties(device, properties, *cancel)
                                                : readCameraProperties(device, *cancel);
        qInfo().nospace() << "[CameraProperties] " << (reset ? "reset+snapshot" : "snapshot")
                          << " completed in " << timer.elapsed()
                          << "ms, count=" << snapshot.properties.size()
                          << " result=" << snapshot.status;
        return snapshot;
      });
  return propertyFuture_;
}

QFuture<CameraPropertySnapshot> CameraService::readPropertiesAsync() {
  return startPropertyOperation(false, {});
}

QFuture<CameraPropertySnapshot> CameraService::resetPropertiesAsync(
    std::vector<tavisk_property_info> properties) {
  return startPropertyOperation(true, std::move(properties));
}

// Runs synchronously on the calling thread. The value is read back even if the write was refused,
// so the caller learns what the camera now holds; readStatus tells whether that read succeeded.
CameraPropertyWrite CameraService::writeProperty(int id, double value) {
  CameraPropertyWrite result;
  if (currentDevice_ == nullptr) return result;
  result.status = tavisk_set_property(currentDevice_, id, value);
  result.readStatus = tavisk_get_property(currentDevice_, id, &result.value);
  if (result.status != 0) {
    qWarning() << "Camera refused property" << id << "value" << value << "status:" << result.status;
  }
  return result;
}
