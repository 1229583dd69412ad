#pragma once

#include <mutex>

namespace tavisk {

// Serialises every use of the OCR engine; recursive because callers holding it ask for the engine.
std::recursive_mutex& ocrEngineMutex();

// Shuts the engine down and forgets it; the next OCR call starts a fresh one.
void releaseOCREngine();

}  // namespace tavisk
