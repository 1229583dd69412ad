#pragma once

// The engine's object model over a recognition backend: languages, processing parameters,
// documents and the engine object itself.

#include <memory>

#include "OcrEngineApi.h"
#include "engine/RecognitionBackend.h"

namespace ocr_engine {

// A started engine over the backend; the caller holds the one reference.
IEngine* createEngine(std::shared_ptr<RecognitionBackend> backend);

}  // namespace ocr_engine
