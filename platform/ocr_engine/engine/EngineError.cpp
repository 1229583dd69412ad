/*
 * Keeps the latest failure text per thread, so parallel callers never overwrite each other's.
 */
#include "engine/EngineError.h"

namespace ocr_engine {
namespace {

thread_local std::string lastDescription;

}  // namespace

Result recordFailure(Result code, const std::string& description) {
  lastDescription = description;
  return code;
}

// The pointer holds only until this thread records again.
const char* lastFailureDescription() {
  return lastDescription.empty() ? nullptr : lastDescription.c_str();
}

}  // namespace ocr_engine
