#pragma once

#include <memory>
#include <mutex>

namespace tavisk {

class IOCREngine;

// Serialises every use of the OCR engine; recursive because callers holding it ask for the engine.
std::recursive_mutex& ocrEngineMutex();

// The process's engine, created and started on first use and restarted while it is not
// available; null only when none could be created.
IOCREngine* getOCREngine();

// Shuts the engine down and forgets it; the next OCR call starts a fresh one.
void releaseOCREngine();

// Puts another engine in the holder (the previous one is shut down); for tests of the callers.
void replaceOCREngine(std::unique_ptr<IOCREngine> engine);

}  // namespace tavisk
