/*
 * Connects the C interface to the engine objects: a backend becomes an engine, and failure texts
 * are read back for the calling thread.
 */
#include "engine/EngineEntries.h"

#include "engine/EngineError.h"
#include "engine/EngineObjects.h"

namespace ocr_engine {

Result initializeEngineOver(std::shared_ptr<RecognitionBackend> backend, IEngine** engine) {
  // Tested outside the guard, because the next statement already writes through the pointer.
  if (engine == nullptr) return recordFailure(kInvalidArgument, "null engine pointer");
  *engine = nullptr;
  return guarded([&] {
    if (!backend) throw EngineError(kFailed, "no recognition backend");
    *engine = createEngine(std::move(backend));
    return kOk;
  });
}

}  // namespace ocr_engine

OCR_ENGINE_EXPORT const char* GetEngineErrorDescription() {
  return ocr_engine::lastFailureDescription();
}
