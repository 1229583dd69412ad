/*
 * Maps numeric handles to shared recording sessions for the whole process. Create enters a session
 * only once its init has succeeded, find hands out a shared reference under the lock, and destroy
 * takes the entry out first and then shuts the session down.
 */
#include "recorder/RecorderRegistry.h"

namespace tavisk {

RecorderRegistry& RecorderRegistry::instance() {
  static RecorderRegistry registry;
  return registry;
}

tavisk_recorder_handle RecorderRegistry::create(const tavisk_recorder_config* config) {
  if (config == nullptr || config->output_path == nullptr) return 0;
  try {
    auto session = std::make_shared<RecordSession>();
    if (session->init(*config) != 0) return 0;
    std::lock_guard lock(mutex);
    const tavisk_recorder_handle handle = nextHandle.fetch_add(1);
    sessions.emplace(handle, std::move(session));
    return handle;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void RecorderRegistry::destroy(tavisk_recorder_handle handle) {
  std::shared_ptr<RecordSession> session;
  {
    // The lock covers only the removal, so lookups of other handles do not wait while stop runs
    // below.
    std::lock_guard lock(mutex);
    auto found = sessions.find(handle);
    if (found == sessions.end()) return;
    session = std::move(found->second);
    sessions.erase(found);
  }
  session->stop();
  session->shutdownEventDispatcher();
  session->release();
}

std::shared_ptr<RecordSession> RecorderRegistry::find(tavisk_recorder_handle handle) {
  if (handle == 0) return nullptr;
  std::lock_guard lock(mutex);
  auto found = sessions.find(handle);
  return found == sessions.end() ? nullptr : found->second;
}

}  // namespace tavisk
