#pragma once

// The part of the engine that differs between the real library and the test fake: which
// languages it offers, how it recognises page images, and whether a method is to fail.

#include <cstdint>
#include <string>
#include <vector>

#include "OcrEngineApi.h"
#include "engine/RecognisedPage.h"

namespace ocr_engine {

struct LanguageInfo {
  std::string name;                // the predefined language's name, "English"
  std::vector<std::string> bases;  // its base languages, the recogniser's model names
};

class RecognitionBackend {
 public:
  virtual ~RecognitionBackend() = default;

  virtual std::vector<LanguageInfo> languages() const = 0;
  // Recognises the images in order with the given bases; throws EngineError on failure.
  virtual std::vector<RecognisedPage> recognise(const std::vector<std::string>& imageFiles,
                                                const std::vector<std::string>& bases,
                                                int32_t scriptMask) = 0;
  // Asked at the start of every object method: a negative code makes it fail, kFalse makes a
  // creating method succeed without an object. The real engine lets everything pass.
  virtual Result gate(const char* /*operation*/) { return kOk; }
};

}  // namespace ocr_engine
