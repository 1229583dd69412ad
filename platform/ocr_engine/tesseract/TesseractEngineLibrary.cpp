// The entries of the Tesseract-backed engine library.

#include "engine/EngineEntries.h"
#include "tesseract/TesseractBackend.h"

// Each call makes a new backend, with the model folder looked up at that moment, and passes the
// result on unchanged.
OCR_ENGINE_EXPORT ocr_engine::Result InitializeEngine(ocr_engine::IEngine** engine) {
  return ocr_engine::initializeEngineOver(
      std::make_shared<ocr_engine::TesseractBackend>(ocr_engine::tesseractDataFolder()), engine);
}

OCR_ENGINE_EXPORT ocr_engine::Result DeinitializeEngine() { return ocr_engine::kOk; }
