#pragma once

// Recognition with Tesseract: the engine's language names mapped to Tesseract's models, one
// started Tesseract kept per language set.

#include <map>
#include <memory>
#include <string>

#include "engine/RecognitionBackend.h"

namespace tesseract {
class TessBaseAPI;
}

namespace ocr_engine {

class TesseractBackend final : public RecognitionBackend {
 public:
  explicit TesseractBackend(std::string dataFolder);
  ~TesseractBackend() override;

  std::vector<LanguageInfo> languages() const override;
  std::vector<RecognisedPage> recognise(const std::vector<std::string>& imageFiles,
                                        const std::vector<std::string>& bases,
                                        int32_t scriptMask) override;

 private:
  tesseract::TessBaseAPI& started(const std::string& models);

  std::string dataFolder_;
  std::map<std::string, std::unique_ptr<tesseract::TessBaseAPI>> started_;
};

// The folder of Tesseract's models: TESSDATA_PREFIX when set, else Debian's.
std::string tesseractDataFolder();

}  // namespace ocr_engine
