// Reading and resetting a camera's properties off the GUI thread. The camera service runs one
// of the two functions at a time as a pool task; the task signals its completion object when it
// ends, which the GUI thread waits for before it closes a device. Log lines carry the tag
// "[CameraProperties]".
#pragma once

#include <QMap>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "tavisk/tavisk_device.h"

// The result of a property read or reset.
struct CameraPropertySnapshot {
  std::vector<tavisk_property_info> properties;  // in the SDK's order; empty on failure
  QMap<int, double> values;  // readable properties whose value was read and finite
  int status = -6;           // 0, or the first failure
  int resetStatus = 0;       // the SDK's reset result; 0 for a plain read
};

// Lists the camera's properties (room for 64, grown once up to 512) and reads their values.
CameraPropertySnapshot readCameraProperties(tavisk_device_internal* device,
                                            const std::atomic<bool>& cancel);
// Resets the camera's properties to its defaults, then reads the given ones again.
CameraPropertySnapshot resetCameraProperties(tavisk_device_internal* device,
                                             const std::vector<tavisk_property_info>& properties,
                                             const std::atomic<bool>& cancel);

// A manual-reset event: signalled once by the task, waited for by the GUI thread in 100 ms
// slices. A completion may lack its event, as when the system cannot create one; the task then
// answers status -103 and waiting returns at once.
class CameraPropertyReadCompletion {
 public:
  CameraPropertyReadCompletion();

  bool hasEvent() const { return hasEvent_; }
  void signal();
  void wait();

  // Completions created while set have no event (tests of the -103 answer).
  static void simulateMissingEvent(bool missing);

 private:
  const bool hasEvent_;
  std::mutex mutex_;  // guards signalled_
  std::condition_variable signalledChanged_;
  bool signalled_ = false;
};
