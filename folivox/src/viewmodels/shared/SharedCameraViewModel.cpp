/*
 * Turns device choices, plug events and permission changes into calls on the camera service, and
 * reports the outcome through signals. An SDK event is posted to the model's thread, where either
 * the whole list is compared anew or one removal is handled. Choosing a device passes the
 * permission check first, then stops the preview, opens the camera and applies the stored mirror
 * and rotation; starting the preview is a separate call. The current camera is remembered by id
 * too, because its index shifts when the list changes.
 */
#include "viewmodels/shared/SharedCameraViewModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>
#include <cmath>

#include "services/CameraService.h"
#include "services/SystemPermissionService.h"

namespace {

constexpr int kResolutionRestartDelayMs = 500;

// Order counts and other fields do not: [A, B] against [B, A] is false, while a changed name or
// resolution list under the same ids is still true.
bool sameIdsInOrder(const QList<DeviceInfo>& a, const QList<DeviceInfo>& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id) return false;
  }
  return true;
}

QSet<QString> idsOf(const QList<DeviceInfo>& list) {
  QSet<QString> ids;
  for (const DeviceInfo& device : list) ids.insert(device.id);
  return ids;
}

// Any state but Allowed and SystemManaged holds a camera back, so NotRequested blocks just as a
// refusal does.
bool isBlocking(const SystemPermissionEntry& entry) {
  return entry.kind == SystemPermissionKind::Camera &&
         entry.state != SystemPermissionState::Allowed &&
         entry.state != SystemPermissionState::SystemManaged;
}

}  // namespace

// A QObject belongs to the thread that creates it, so the first call decides where the queued
// slots run.
SharedCameraViewModel* SharedCameraViewModel::instance() {
  static SharedCameraViewModel* model = new SharedCameraViewModel;  // lives for the process
  return model;
}

SharedCameraViewModel::SharedCameraViewModel(QObject* parent) : BaseViewModel(parent) {
  // Registered so that queued connections can copy these types as signal arguments.
  qRegisterMetaType<DeviceInfo>();
  qRegisterMetaType<QList<DeviceInfo>>();
}

SharedCameraViewModel::~SharedCameraViewModel() {
  // Unregistering comes first, so that the SDK no longer calls in with this object as user data
  // while the rest is torn down.
  if (listening_) tavisk_unregister_device_listener();
  stopPreview();
}

void SharedCameraViewModel::setCameraService(CameraService* service) {
  // The null signal and slot act as wildcards: every connection from the old service to this model
  // goes, and its frames cannot mix with those of the new one.
  if (cameraService_) disconnect(cameraService_, nullptr, this, nullptr);
  cameraService_ = service;
  if (service != nullptr) {
    connect(service, &CameraService::frameReceived, this, &SharedCameraViewModel::onFrame,
            Qt::QueuedConnection);
  }
  tavisk_register_device_listener(&SharedCameraViewModel::deviceListener, this);
  listening_ = true;
}

void SharedCameraViewModel::setPermissionService(SystemPermissionService* service) {
  if (permissionService_) disconnect(permissionService_, nullptr, this, nullptr);
  permissionService_ = service;
  if (service != nullptr) {
    connect(service, &SystemPermissionService::permissionsChanged, this,
            &SharedCameraViewModel::onPermissionsChanged, Qt::QueuedConnection);
  }
}

CameraService* SharedCameraViewModel::cameraService() const { return cameraService_; }

SystemPermissionService* SharedCameraViewModel::permissionService() const {
  return permissionService_;
}

// SDK thread. Posts and returns at once: the SDK holds its device-list lock while the listener
// runs, so waiting for the GUI thread here could meet a GUI thread that is itself calling into
// the SDK (unregistering, uninitialising). The removed device's id is read now, while its
// handle still answers.
void SharedCameraViewModel::deviceListener(int event, tavisk_device_internal* device,
                                           void* userData) {
  auto* model = static_cast<SharedCameraViewModel*>(userData);
  if (model == nullptr) return;
  if (event == TAVISK_DEVICE_REMOVED) {
    const char* id = device != nullptr ? tavisk_device_get_id(device) : nullptr;
    // The call is found by name and argument types, so handleDeviceRemoved must stay invokable and
    // keep qulonglong and QString. The handle travels as a plain number, and fromUtf8 copies the
    // id, so the queued call does not depend on SDK memory.
    QMetaObject::invokeMethod(model, "handleDeviceRemoved", Qt::QueuedConnection,
                              Q_ARG(qulonglong, reinterpret_cast<quintptr>(device)),
                              Q_ARG(QString, id != nullptr ? QString::fromUtf8(id) : QString()));
  } else {
    QMetaObject::invokeMethod(model, "onTaviskDeviceChange", Qt::QueuedConnection);
  }
}

void SharedCameraViewModel::onFrame(const QImage& frame) {
  {
    // The lock covers just the assignment. The signals below are sent without it, because QMutex
    // is not recursive and a directly connected slot that calls snapshotFrame would otherwise
    // deadlock.
    QMutexLocker lock(&frameMutex_);
    currentFrame_ = frame;
  }
  if (!frame.isNull() && frame.size() != lastFrameSize_) {
    lastFrameSize_ = frame.size();
    emit virtualScaleChanged(previewSize_, frame.size());
  }
  // Pausing holds back the signal alone; currentFrame_ goes on being updated, so a snapshot taken
  // during a pause is still the newest frame.
  if (!framesPaused_) emit frameReceived(currentFrame_);
}

QImage SharedCameraViewModel::snapshotFrame() const {
  QMutexLocker lock(&frameMutex_);
  return currentFrame_;
}

void SharedCameraViewModel::clearFrame() {
  {
    QMutexLocker lock(&frameMutex_);
    currentFrame_ = QImage();
  }
  // Forgetting the size makes the first frame of the next preview announce its scale again, even
  // when it is as large as the last one.
  lastFrameSize_ = QSize();
}

void SharedCameraViewModel::fail(const QString& message) { setErrorMessage(message); }

void SharedCameraViewModel::refreshDevices() {
  if (!cameraService_) {
    fail(QStringLiteral("Camera service not initialized"));
    return;
  }
  const QList<DeviceInfo> newList = cameraService_->enumerateDevices();
  // The service may have stopped by itself; the flag follows it, or startPreview would return
  // early as if the preview were still running.
  if (previewRunning_ && !cameraService_->isPreviewing()) previewRunning_ = false;
  const bool becameNonEmpty = deviceList_.isEmpty() && !newList.isEmpty();
  // Must run before deviceList_ is replaced, as it compares against the held list. Until a camera
  // has been seen, deviceAdded and deviceRemoved are suppressed, so the first enumeration shows up
  // as deviceListChanged alone.
  bool changed = checkDeviceChanges(newList, hasSeenDevices_);
  if (!changed) changed = !sameIdsInOrder(deviceList_, newList);
  // The id finds the camera's new position: with B current in [A, B], removing A moves the index
  // from 1 to 0. If the current camera itself went, checkDeviceChanges has already emptied the id
  // and this is skipped.
  if (!currentDeviceId_.isEmpty()) {
    for (int i = 0; i < newList.size(); ++i) {
      if (newList[i].id == currentDeviceId_) {
        currentDeviceIndex_ = i;
        break;
      }
    }
  }
  if (changed || becameNonEmpty) {
    deviceList_ = newList;
    emit deviceListChanged();
    qInfo() << "Device list updated, found" << newList.size() << "devices";
  }
  if (!newList.isEmpty()) hasSeenDevices_ = true;
}

// Returns true when the set of ids or a device's resolutions differ; a mere change of order is
// left to the caller. It does not store newList, so slots reached from here still see the old
// list.
bool SharedCameraViewModel::checkDeviceChanges(const QList<DeviceInfo>& newList, bool emitSignals) {
  if (deviceList_.isEmpty() && newList.isEmpty()) return false;
  const QSet<QString> heldIds = idsOf(deviceList_);
  const QSet<QString> newIds = idsOf(newList);
  if (heldIds == newIds) {
    for (const DeviceInfo& device : newList) {
      for (const DeviceInfo& held : deviceList_) {
        if (held.id != device.id) continue;
        if (held.resolutions != device.resolutions) return true;
        break;
      }
    }
    return false;
  }
  if (emitSignals) {
    for (const DeviceInfo& device : newList) {
      if (heldIds.contains(device.id)) continue;
      qInfo() << "Device added:" << device.name;
      emit deviceAdded(device);
    }
  }
  // Iterates over a copy, since slots run by the signals below could replace deviceList_ in the
  // middle of the loop.
  const QList<DeviceInfo> held = deviceList_;
  for (const DeviceInfo& device : held) {
    if (newIds.contains(device.id)) continue;
    qInfo() << "Device removed:" << device.name;
    if (device.id == pendingPermissionDeviceId_) clearPendingPermission();
    if (emitSignals) emit deviceRemoved(device);
    if (device.id == currentDeviceId_) {
      if (cameraService_) cameraService_->resetCurrentDevice(true);
      loseCurrentDevice();
    }
  }
  return true;
}

// Callers deal with the service's device beforehand; this resets the model. All state is cleared
// before the first signal, so that a slot asking for the current camera finds none, and the null
// frame lets views blank their picture.
void SharedCameraViewModel::loseCurrentDevice() {
  qWarning() << "Current device disconnected!";
  previewRunning_ = false;
  currentDeviceIndex_ = -1;
  currentDeviceId_.clear();
  clearFrame();
  emit virtualScaleChanged(QSize(), QSize());
  emit frameReceived(QImage());
  emit previewStateChanged();
  emit currentDeviceDisconnected();
  emit currentDeviceChanged();
}

void SharedCameraViewModel::handleDeviceRemoved(qulonglong handleValue, const QString& id) {
  auto* handle = reinterpret_cast<tavisk_device_internal*>(static_cast<quintptr>(handleValue));
  // An unplugged camera must not keep waiting, or a later grant would look for a device that is
  // gone.
  if (!id.isEmpty() && id == pendingPermissionDeviceId_) clearPendingPermission();
  // Copied now, because the signals and the list update further down may replace the entry before
  // deviceRemoved is sent.
  DeviceInfo removed;
  for (const DeviceInfo& device : deviceList_) {
    if (device.id == id) {
      removed = device;
      break;
    }
  }
  framesPaused_ = true;
  // The event was posted, so the handle may have been reused since: the open camera is known by
  // its id. Another camera's removal leaves the preview of the open one alone.
  bool wasCurrent = !id.isEmpty() && id == currentDeviceId_;
  if (cameraService_ && handle != nullptr) {
    // The handle is compared just when no id could be read. The release below uses the service's
    // own handle rather than the one from the event.
    const bool serviceCurrent = id.isEmpty() ? cameraService_->isCurrentDevice(handle)
                                             : cameraService_->currentDeviceId() == id;
    if (serviceCurrent) cameraService_->releaseDevice(cameraService_->currentDeviceHandle());
    wasCurrent = wasCurrent || serviceCurrent;
  } else if (wasCurrent && cameraService_) {
    cameraService_->resetCurrentDevice(true);
  }
  if (wasCurrent) loseCurrentDevice();
  if (hasSeenDevices_ && !removed.id.isEmpty()) {
    qInfo() << "Device removed:" << removed.name;
    emit deviceRemoved(removed);
  }
  // Replaces the list without comparing single devices, so the removal announced above is not
  // announced a second time.
  syncDeviceListFromService();
  framesPaused_ = false;
}

void SharedCameraViewModel::syncDeviceListFromService() {
  const QList<DeviceInfo> newList =
      cameraService_ ? cameraService_->enumerateDevices() : QList<DeviceInfo>();
  const bool differs = !sameIdsInOrder(deviceList_, newList);
  // Stored even when the ids match, so that changed names or resolutions are taken over; the
  // signal is sent for changed ids or order alone.
  deviceList_ = newList;
  if (differs) {
    emit deviceListChanged();
    qInfo() << "Device list updated, found" << newList.size() << "devices";
  }
  if (!newList.isEmpty()) hasSeenDevices_ = true;
}

void SharedCameraViewModel::clearPendingPermission() {
  pendingPermissionDeviceId_.clear();
  resumePreviewAfterPermission_ = false;
}

// True when a USB camera must wait for the camera permission; the request or the refusal is
// then under way.
bool SharedCameraViewModel::blockedByPermission(int index) {
  // The caller has checked the upper bound. Index -1, a Wi-Fi camera and a missing permission
  // service all pass without a check.
  if (index < 0 || deviceList_[index].isWifi == 1 || !permissionService_) return false;
  const QList<SystemPermissionEntry> entries = permissionService_->permissions();
  const auto blocking = std::find_if(entries.begin(), entries.end(), isBlocking);
  if (blocking == entries.end()) return false;
  // Stop before setting the id: stopPreview clears the pending permission and would erase it
  // again.
  if (previewRunning_) stopPreview();
  pendingPermissionDeviceId_ = deviceList_[index].id;
  // The state is already decided, so no request is made; onPermissionsChanged reports the matching
  // message for the id just stored.
  if (blocking->state != SystemPermissionState::NotRequested) {
    onPermissionsChanged();
    return true;
  }
  if (!blocking->requestInFlight && !permissionRequestScheduled_) {
    permissionRequestScheduled_ = true;
    // The request waits for the event loop, and the flag folds several choices made before then
    // into one request. The id is read again when the timer fires, so a wait cancelled meanwhile
    // asks for nothing.
    QTimer::singleShot(0, this, [this] {
      permissionRequestScheduled_ = false;
      if (permissionService_ && !pendingPermissionDeviceId_.isEmpty()) {
        permissionService_->performAction(SystemPermissionKind::Camera);
      }
    });
  }
  return true;
}

void SharedCameraViewModel::onPermissionsChanged() {
  if (!permissionService_ || pendingPermissionDeviceId_.isEmpty()) return;
  const QList<SystemPermissionEntry> entries = permissionService_->permissions();
  const auto camera = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.kind == SystemPermissionKind::Camera;
  });
  // While the request is in flight the state is not final; a later permissionsChanged brings this
  // back.
  if (camera == entries.end() || camera->requestInFlight) return;
  switch (camera->state) {
    case SystemPermissionState::Allowed: {
      // Both values are copied before the clearing, which must precede startPreview: with an id
      // still pending, that would merely note the wish and return.
      const QString waiting = pendingPermissionDeviceId_;
      const bool resume = resumePreviewAfterPermission_;
      clearPendingPermission();
      for (int i = 0; i < deviceList_.size(); ++i) {
        if (deviceList_[i].id != waiting) continue;
        setCurrentDeviceIndex(i);
        // The id shows whether the open really succeeded; after a failure the preview is not
        // started on another camera.
        if (resume && currentDeviceId_ == waiting) startPreview();
        return;
      }
      fail(tr("等待授权的设备已断开"));
      return;
    }
    // Here and in the default case the waiting id is kept, so a permission granted later in the
    // settings still opens the camera.
    case SystemPermissionState::Restricted:
      fail(tr("摄像头受系统或组织限制"));
      return;
    default:
      fail(tr("摄像头权限未允许，请在设置的“系统权限”中允许访问"));
      return;
  }
}

// Needs a camera service. Mirror and rotation are kept in the model and sent again after a camera
// is opened, so they can be set before there is one.
void SharedCameraViewModel::applyOrientation() {
  tavisk_device_internal* device = cameraService_->currentDeviceHandle();
  tavisk_set_flip(device, horizontalMirror_ ? 1 : 0);
  tavisk_set_rotation(device, static_cast<int>(rotation_));
}

// Accepts -1 for no camera up to size - 1; with two devices that is -1, 0 and 1. A successful open
// leaves the preview stopped, and the caller starts it.
void SharedCameraViewModel::setCurrentDeviceIndex(int index) {
  if (index < -1 || index >= deviceList_.size()) {
    fail(QStringLiteral("Invalid device index"));
    return;
  }
  if (blockedByPermission(index)) return;
  clearPendingPermission();
  clearErrorMessage();
  if (index == -1) {
    if (currentDeviceIndex_ < 0) return;
    stopPreview();
    currentDeviceIndex_ = -1;
    currentDeviceId_.clear();
    emit currentDeviceChanged();
    return;
  }
  // Choosing the same camera is a no-op just while model and service agree that it is previewing;
  // otherwise it is reopened.
  if (index == currentDeviceIndex_ && previewRunning_ && cameraService_ &&
      cameraService_->isPreviewing() && cameraService_->currentDeviceHandle() != nullptr &&
      cameraService_->currentDeviceId() == currentDeviceId_) {
    return;
  }
  if (!cameraService_) {
    stopPreview();
    currentDeviceIndex_ = index;
    currentDeviceId_.clear();
    emit currentDeviceChanged();
    return;
  }
  // Read before stopPreview resets the flag; it decides whether the earlier camera is started
  // again after a refusal.
  const bool wasRunning = previewRunning_;
  stopPreview();
  if (cameraService_->openDevice(index, false)) {
    currentDeviceIndex_ = index;
    currentDeviceId_ = deviceList_[index].id;
    applyOrientation();
    emit currentDeviceChanged();
    return;
  }
  fail(QStringLiteral("Failed to open device"));
  // A refused camera leaves the earlier one as it was.
  if (wasRunning && currentDeviceIndex_ >= 0) {
    cameraService_->openDevice(currentDeviceIndex_, false);
    startPreview();
  }
}

void SharedCameraViewModel::startPreview() {
  // Remembers the wish to start; onPermissionsChanged carries it out once the camera is allowed
  // and open.
  if (!pendingPermissionDeviceId_.isEmpty()) {
    resumePreviewAfterPermission_ = true;
    return;
  }
  if (previewRunning_) return;
  if (currentDeviceIndex_ < 0) {
    fail(QStringLiteral("No device selected"));
    return;
  }
  if (!cameraService_) {
    fail(QStringLiteral("Camera service not initialized"));
    return;
  }
  if (!cameraService_->startPreview(previewSize_.width(), previewSize_.height())) {
    fail(QStringLiteral("Failed to start preview"));
    return;
  }
  previewRunning_ = true;
  emit previewStateChanged();
  qInfo() << "Preview started";
}

void SharedCameraViewModel::stopPreview() {
  // Done before the early return, so that a stop cancels a waiting permission and a delayed
  // restart even when no preview is running.
  clearPendingPermission();
  restartPending_ = false;
  if (!previewRunning_) return;
  if (cameraService_) cameraService_->stopPreview();
  previewRunning_ = false;
  clearFrame();
  emit virtualScaleChanged(QSize(), QSize());
  emit frameReceived(QImage());
  emit previewStateChanged();
}

// A change restarts the preview 500 ms later, at the size then asked for, so that a second
// change within that time makes one restart. A restart still pending counts as a running
// preview: the second change must not be taken for a change while stopped.
void SharedCameraViewModel::setPreviewSize(QSize size) {
  if (size == previewSize_) return;
  previewSize_ = size;
  emit previewSizeChanged();
  // With the preview stopped, the size is just stored, and the next startPreview uses it.
  if (!(previewRunning_ || restartPending_) || !cameraService_) return;
  if (previewRunning_) {
    // Calls the service directly: the model's own stopPreview would cancel the restart and blank
    // the last frame.
    cameraService_->stopPreview();
    previewRunning_ = false;
    emit previewStateChanged();
  }
  restartPending_ = true;
  QTimer::singleShot(kResolutionRestartDelayMs, this, [this, size] {
    // Say 1280x720 is asked for at 0 ms and 640x480 at 200 ms: the timer at 500 ms finds another
    // size and returns, and the one at 700 ms restarts.
    if (!restartPending_ || size != previewSize_ || !cameraService_) return;
    restartPending_ = false;
    if (cameraService_->startPreview(size.width(), size.height())) {
      previewRunning_ = true;
      emit previewStateChanged();
      qInfo() << "Resolution switched successfully to" << size;
      return;
    }
    qWarning() << "Failed to restart preview after resolution switch";
    emit previewStateChanged();
    fail(QStringLiteral("Failed to switch resolution"));
  });
}

void SharedCameraViewModel::setHorizontalMirror(bool mirror) {
  if (mirror == horizontalMirror_) return;
  horizontalMirror_ = mirror;
  if (cameraService_ && cameraService_->currentDeviceHandle() != nullptr) {
    tavisk_set_flip(cameraService_->currentDeviceHandle(), mirror ? 1 : 0);
  }
  emit horizontalMirrorChanged();
}

void SharedCameraViewModel::setRotation(double degrees) {
  if (!std::isfinite(degrees)) return;
  // fmod comes before the cast, so huge angles still fit an int. 450 gives 90; -100 gives -1
  // quarter, thus -90, and then 270; 359 is cut to 270.
  int quarter = static_cast<int>(std::trunc(std::fmod(degrees, 360.0)));
  quarter = quarter / 90 * 90 % 360;
  if (quarter < 0) quarter += 360;
  rotation_ = quarter;
  if (cameraService_ && cameraService_->currentDeviceHandle() != nullptr) {
    tavisk_set_rotation(cameraService_->currentDeviceHandle(), quarter);
  }
}

QImage SharedCameraViewModel::captureFrame() {
  // Without a service, the last preview frame stands in for a capture.
  if (cameraService_) return cameraService_->captureFrame();
  return currentFrame_;
}
