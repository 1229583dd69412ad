#include "ocr/OCREngineFactory.h"

#include <memory>

#include "ocr/OCREngine.h"

namespace tavisk {
namespace {

std::unique_ptr<OCREngine>& engineHolder() {
  static std::unique_ptr<OCREngine> holder;  // guarded by ocrEngineMutex
  return holder;
}

}  // namespace

std::recursive_mutex& ocrEngineMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void releaseOCREngine() {
  std::lock_guard lock(ocrEngineMutex());
  std::unique_ptr<OCREngine>& holder = engineHolder();
  if (holder) {
    holder->shutdown();
    holder.reset();
  }
}

}  // namespace tavisk
