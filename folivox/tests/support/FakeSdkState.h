// What the fake SDK holds: its devices, scripts, callbacks and journal, and its SDK thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "FakeSdk.h"

namespace folivox::testing {

struct FakeDevice {
  FakeCameraSpec spec;
  std::string id;  // as given, "fake#<n>" for an empty one
  bool listed = true;
  bool leaving = false;  // during its removal event: answers its id only
  bool open = false;
  bool previewing = false;
  QSize previewSize;
  tavisk_frame_callback callback = nullptr;
  void* callbackData = nullptr;
  int flip = 0;
  int rotation = 0;
  QImage capture;
  std::map<int, double> values;
  std::map<int, int> readStatus;
  std::map<int, int> writeStatus;
  std::optional<int> reportedCount;
  std::function<void(int)> readHook;
  // Held for every frame call; stopping and closing take it, so they wait for the frame.
  std::mutex frameCallMutex;
};

struct FakeSdk::State {
  // Guards everything below except the SDK thread's queue. Recursive: the listener replay of a
  // registration runs on the registering thread and may call back into the fake.
  std::recursive_mutex mutex;
  std::vector<std::unique_ptr<FakeDevice>> devices;  // every device ever made, in list order
  int nextId = 0;
  std::map<std::pair<SdkCall, const void*>, std::deque<int>> queued;
  std::vector<SdkJournalEntry> journal;
  std::map<const void*, int> releases;
  tavisk_device_listener listener = nullptr;
  void* listenerData = nullptr;
  tavisk_log_callback logCallback = nullptr;
  void* logData = nullptr;
  tavisk_wifi_search_callback searchCallback = nullptr;
  void* searchData = nullptr;
  bool searching = false;
  std::vector<std::pair<std::string, std::string>> found;
  std::vector<tavisk_probe_device_info> diagnostics;
  int diagnosticsStatus = 0;
  bool diskFull = false;
  // Held while the listener runs, as the SDK holds its refresh lock: unregistering waits for a
  // listener call in progress.
  std::recursive_mutex listenerCallMutex;

  // The SDK thread: runs one task at a time; `runOnSdkThread` returns when its task has run.
  std::mutex queueMutex;
  std::condition_variable queueWake;
  std::deque<std::function<void()>> tasks;
  std::thread sdkThread;
  void runOnSdkThread(std::function<void()> task);

  // Helpers for the wrapped functions; the caller holds `mutex`.
  FakeDevice* find(tavisk_device_internal* handle, bool evenLeaving = false);
  std::vector<FakeDevice*> listedDevices();
  void record(SdkCall call, const void* device = nullptr);
  // The scripted status of the next `call`, if one is queued.
  std::optional<int> scripted(SdkCall call, const void* device = nullptr);
  void callListener(int event, tavisk_device_internal* device);
};

inline tavisk_device_internal* handleOf(FakeDevice* device) {
  return reinterpret_cast<tavisk_device_internal*>(device);
}

}  // namespace folivox::testing
