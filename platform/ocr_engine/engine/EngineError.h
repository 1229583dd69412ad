#pragma once

// Failures inside the engine: a result code and a description that the calling thread can ask
// for through GetEngineErrorDescription.

#include <stdexcept>
#include <string>

#include "OcrEngineApi.h"

namespace ocr_engine {

class EngineError : public std::runtime_error {
 public:
  EngineError(Result code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  Result code() const { return code_; }

 private:
  Result code_;
};

// Records the calling thread's failure (an empty description records none) and returns the code.
Result recordFailure(Result code, const std::string& description);
// The calling thread's last description, or null.
const char* lastFailureDescription();

// Runs a method body: exceptions become result codes with their description recorded.
template <class Body>
Result guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const EngineError& error) {
    return recordFailure(error.code(), error.what());
  } catch (const std::bad_alloc&) {
    return recordFailure(kOutOfMemory, "out of memory");
  } catch (const std::exception& error) {
    return recordFailure(kFailed, error.what());
  }
}

}  // namespace ocr_engine
