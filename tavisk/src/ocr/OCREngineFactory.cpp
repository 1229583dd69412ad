/*
 * Keeps one engine per process behind a recursive mutex and builds it on first request. A stored
 * engine that is not available gets another start attempt on each request, until it is released or
 * replaced.
 */
#include "ocr/OCREngineFactory.h"

#include "core/Log.h"
#include "ocr/AbbyyEngine.h"

namespace tavisk {
namespace {

std::unique_ptr<IOCREngine>& engineHolder() {
  static std::unique_ptr<IOCREngine> holder;  // guarded by ocrEngineMutex
  return holder;
}

}  // namespace

std::recursive_mutex& ocrEngineMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

IOCREngine* getOCREngine() {
  std::lock_guard lock(ocrEngineMutex());
  std::unique_ptr<IOCREngine>& holder = engineHolder();
  if (holder) {
    if (!holder->isAvailable()) {
      const bool started = holder->initialize();
      writeLog(TAVISK_LOG_INFO, "ocr", "[factory] retry initialize=%d", started ? 1 : 0);
    }
    // Returned even when the restart failed, so callers have to ask isAvailable() before relying
    // on it.
    return holder.get();
  }
  writeLog(TAVISK_LOG_INFO, "ocr", "[factory] using AbbyyEngine");
  holder = std::make_unique<AbbyyEngine>();
  const bool started = holder->initialize();
  writeLog(TAVISK_LOG_INFO, "ocr", "[factory] initialize=%d available=%d", started ? 1 : 0,
           holder->isAvailable() ? 1 : 0);
  return holder.get();
}

void releaseOCREngine() {
  std::lock_guard lock(ocrEngineMutex());
  std::unique_ptr<IOCREngine>& holder = engineHolder();
  if (holder) {
    holder->shutdown();
    holder.reset();
  }
}

void replaceOCREngine(std::unique_ptr<IOCREngine> engine) {
  std::lock_guard lock(ocrEngineMutex());
  // Locks the mutex a second time on the same thread, which a non-recursive one would not allow.
  // The new engine is stored without being started.
  releaseOCREngine();
  engineHolder() = std::move(engine);
}

}  // namespace tavisk
