// Event delivery of a recording session: one event thread per session, ordinary events waited
// for, error events never (they are raised while encoder locks are held).

#include <system_error>

#include "core/Log.h"
#include "recorder/RecordSession.h"

namespace tavisk {
// Reuses a dispatcher that is already there. The thread gets a shared state rather than the
// session, so it can outlive the session.
bool RecordSession::createEventDispatcher() {
  std::lock_guard lock(dispatcherMutex);
  if (eventThread.joinable() && dispatcher) return true;
  try {
    if (eventThread.joinable()) eventThread.detach();
    auto state = std::make_shared<EventDispatcherState>();
    eventThread = std::thread(&RecordSession::dispatchLoop, state);
    // Published only once the thread exists, so emitEvent cannot queue for a thread that failed to
    // start.
    dispatcher = std::move(state);
    return true;
  } catch (const std::system_error& error) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] event dispatcher creation failed: %s",
             error.what());
  } catch (const std::bad_alloc&) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] event dispatcher allocation failed");
  } catch (...) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[init] unexpected event dispatcher failure");
  }
  return false;
}

// Events still pending are discarded, because the loop leaves as soon as running is false. A
// second call finds nothing to do.
void RecordSession::shutdownEventDispatcher() {
  std::shared_ptr<EventDispatcherState> state;
  std::thread thread;
  {
    std::lock_guard lock(dispatcherMutex);
    // Both are moved out so that the join happens without dispatcherMutex, which a callback still
    // running may need in emitEvent.
    state = std::move(dispatcher);
    thread = std::move(eventThread);
    if (state) {
      std::lock_guard stateLock(state->mutex);
      state->running = false;
    }
  }
  if (state) state->condition.notify_all();
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    // A callback that destroys its own recorder: the thread ends when the callback returns.
    try {
      thread.detach();
    } catch (const std::system_error& error) {
      writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] dispatcher detach failed: %s",
               error.what());
    } catch (...) {
      writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] unexpected dispatcher detach failure");
    }
    return;
  }
  try {
    thread.join();
  } catch (const std::system_error& error) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] dispatcher shutdown failed: %s",
             error.what());
  } catch (...) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] unexpected dispatcher shutdown failure");
  }
}

void RecordSession::emitEvent(int32_t kind) {
  EventRecord record;
  {
    std::lock_guard lock(callbackMutex);
    if (callback == nullptr) return;
    record.callback = callback;
    record.userData = callbackUserData;
  }
  record.kind = kind;
  // Taken when the event is raised, so the callback sees the figures of that moment and not of its
  // delivery.
  getStats(record.stats);
  std::shared_ptr<EventDispatcherState> state;
  {
    std::lock_guard lock(dispatcherMutex);
    state = dispatcher;
  }
  const bool isError = kind == TAVISK_RECORDER_EVENT_ERROR;
  if (!state) {
    // Without a dispatcher an ordinary event runs on the caller's own thread, and an error event
    // is dropped.
    if (!isError) invokeCallback(record);
    return;
  }
  std::unique_lock lock(state->mutex);
  // The event thread must not wait for itself, so events raised inside a callback skip the queue
  // and are delivered below.
  if (state->running && state->eventThread != std::this_thread::get_id()) {
    record.sequence = ++state->lastIssued;
    const int64_t sequence = record.sequence;
    state->pending.push_back(record);
    lock.unlock();
    state->condition.notify_all();
    // Waiting here could deadlock: the raising worker may hold an encoder mutex that the callback
    // needs, for example in getVideoSize.
    if (isError) return;
    lock.lock();
    state->condition.wait(lock,
                          [&] { return !state->running || state->lastDelivered >= sequence; });
    return;
  }
  const bool running = state->running;
  lock.unlock();
  if (!isError) {
    invokeCallback(record);
  } else if (!running) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] failed to queue error event");
  } else {
    invokeCallback(record);  // raised on the event thread itself: at once
  }
}

void RecordSession::dispatchLoop(std::shared_ptr<EventDispatcherState> state) {
  {
    std::lock_guard lock(state->mutex);
    // Stored before the first event is taken, so emitEvent can recognise this thread inside any
    // callback.
    state->eventThread = std::this_thread::get_id();
  }
  for (;;) {
    EventRecord record;
    {
      std::unique_lock lock(state->mutex);
      state->condition.wait(lock, [&] { return !state->running || !state->pending.empty(); });
      if (!state->running) return;
      record = state->pending.front();
      state->pending.pop_front();
    }
    // Called without the lock, so the callback may raise events itself.
    invokeCallback(record);
    {
      std::lock_guard lock(state->mutex);
      state->lastDelivered = std::max(state->lastDelivered, record.sequence);
    }
    // Senders and this loop share one condition, so all are woken and test their own predicate.
    state->condition.notify_all();
  }
}

void RecordSession::invokeCallback(const EventRecord& record) {
  if (record.callback == nullptr) return;
  try {
    record.callback(record.kind, &record.stats, record.userData);
  } catch (...) {
    writeLog(TAVISK_LOG_ERROR, kRecordTag, "[callback] user callback threw an exception");
  }
}

}  // namespace tavisk
