#pragma once

// The three C entries every engine library exports, over a backend made by `makeBackend`.

#include <memory>

#include "OcrEngineApi.h"
#include "engine/RecognitionBackend.h"

#define OCR_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace ocr_engine {

// Starts an engine over the backend; a null backend or out pointer fails.
Result initializeEngineOver(std::shared_ptr<RecognitionBackend> backend, IEngine** engine);

}  // namespace ocr_engine
