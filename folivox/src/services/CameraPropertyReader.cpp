/*
 * Fills property snapshots through blocking SDK calls on the calling thread. A plain read lists
 * the properties first and a reset takes the caller's list; both then go through one shared loop
 * that reads the values. The caller's cancel flag is polled between SDK calls, so a cancel takes
 * effect only once the call in progress returns. The completion object is a latch: once signalled
 * it stays signalled, so a wait that begins after the signal also returns.
 */
#include "services/CameraPropertyReader.h"

#include <QDebug>
#include <chrono>
#include <cmath>

namespace {

constexpr int kInitialCapacity = 64;
constexpr int kMaximumCapacity = 512;
constexpr uint32_t kReadable = 0x1;

std::atomic<bool> completionsLackEvent{false};

// Reads the values of the snapshot's readable properties; 0 or the first failure. A failing
// property never stops the others.
int readValues(tavisk_device_internal* device, CameraPropertySnapshot& snapshot,
               const std::atomic<bool>& cancel) {
  int result = 0;
  for (const tavisk_property_info& property : snapshot.properties) {
    if (cancel.load()) return -6;
    if ((static_cast<uint32_t>(property.access) & kReadable) == 0) continue;
    double value = 0.0;
    int status = tavisk_get_property(device, property.id, &value);
    if (status == 0 && std::isfinite(value)) {
      snapshot.values[property.id] = value;
      continue;
    }
    if (status == 0) status = -103;  // a value that is no number is a failed read
    qWarning() << "[CameraProperties] read failed property=" << property.id << "result=" << status;
    if (result == 0) result = status;
  }
  return result;
}

// A cancelled snapshot carries no partial data and the same status as one that never began. The
// resetStatus is kept, so a reset that did reach the camera still shows its result.
void clearCancelled(CameraPropertySnapshot& snapshot) {
  snapshot.properties.clear();
  snapshot.values.clear();
  snapshot.status = -6;
}

}  // namespace

CameraPropertySnapshot readCameraProperties(tavisk_device_internal* device,
                                            const std::atomic<bool>& cancel) {
  CameraPropertySnapshot snapshot;
  if (device == nullptr || cancel.load()) return snapshot;
  int capacity = kInitialCapacity;
  bool grown = false;
  while (!cancel.load()) {
    snapshot.properties.assign(static_cast<size_t>(capacity), tavisk_property_info{});
    int count = capacity;
    snapshot.status = tavisk_list_properties(device, snapshot.properties.data(), &count);
    if (snapshot.status == -2) {
      // With -2 the SDK has put the needed size in count. A camera with 100 properties fails at 64
      // and is asked again with room for 100; one with 600 exceeds 512 and ends here with status
      // -2 and an empty list, as does a second -2.
      if (capacity < count && count <= kMaximumCapacity && !grown) {
        capacity = count;
        grown = true;
        continue;
      }
      snapshot.properties.clear();
      return snapshot;
    }
    if (snapshot.status != 0) {
      snapshot.properties.clear();
      return snapshot;
    }
    // Checked before the resize: a negative count would turn into a huge size_t, and one above
    // capacity would add entries the SDK never filled.
    if (count < 0 || count > capacity) {
      snapshot.status = -1;
      snapshot.properties.clear();
      return snapshot;
    }
    snapshot.properties.resize(static_cast<size_t>(count));
    snapshot.status = readValues(device, snapshot, cancel);
    break;
  }
  // Also catches a cancel that arrived during the last read, after the loop's own check.
  if (cancel.load()) clearCancelled(snapshot);
  return snapshot;
}

CameraPropertySnapshot resetCameraProperties(tavisk_device_internal* device,
                                             const std::vector<tavisk_property_info>& properties,
                                             const std::atomic<bool>& cancel) {
  CameraPropertySnapshot snapshot;
  if (device == nullptr || cancel.load()) return snapshot;
  // The list is not asked for again, so the snapshot holds exactly the caller's properties with
  // newly read values.
  snapshot.properties = properties;
  snapshot.resetStatus = tavisk_reset_properties(device);
  qInfo() << "[CameraProperties][Reset] SDK reset result=" << snapshot.resetStatus;
  // The dialog learns of a failed reset through resetStatus; the values are read regardless.
  snapshot.status = readValues(device, snapshot, cancel);
  if (cancel.load()) clearCancelled(snapshot);
  return snapshot;
}

CameraPropertyReadCompletion::CameraPropertyReadCompletion()
    : hasEvent_(!completionsLackEvent.load()) {}

void CameraPropertyReadCompletion::signal() {
  if (!hasEvent_) return;
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  signalledChanged_.notify_all();
}

void CameraPropertyReadCompletion::wait() {
  if (!hasEvent_) return;
  std::unique_lock lock(mutex_);
  while (!signalled_) signalledChanged_.wait_for(lock, std::chrono::milliseconds(100));
}

void CameraPropertyReadCompletion::simulateMissingEvent(bool missing) {
  completionsLackEvent.store(missing);
}
