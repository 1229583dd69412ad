#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "recorder/RecordSession.h"

namespace tavisk {

// The process's recorder handles. Sessions are shared: a call that found one keeps it alive, so
// a destroy on another thread never frees a session in use.
class RecorderRegistry {
 public:
  static RecorderRegistry& instance();

  // 0 when the config is unusable or the session's init fails.
  tavisk_recorder_handle create(const tavisk_recorder_config* config);
  void destroy(tavisk_recorder_handle handle);
  std::shared_ptr<RecordSession> find(tavisk_recorder_handle handle);

 private:
  RecorderRegistry() = default;

  std::mutex mutex;  // guards sessions
  std::map<tavisk_recorder_handle, std::shared_ptr<RecordSession>> sessions;
  std::atomic<uint64_t> nextHandle{1};
};

}  // namespace tavisk
