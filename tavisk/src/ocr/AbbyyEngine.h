#pragma once

// The adapter over the outside OCR engine library, loaded at run time from beside the SDK
// library. Images reach the engine as temporary bitmap files; each request runs one export
// pipeline (profile, document, parameters, languages, images, processing, export) and checks
// every step in the log.

#include <string>
#include <vector>

#include "loader/SharedLibrary.h"
#include "ocr/IOCREngine.h"
#include "ocr_engine/OcrEngineApi.h"

namespace tavisk {

class AbbyyEngine final : public IOCREngine {
 public:
  AbbyyEngine() = default;
  ~AbbyyEngine() override;
  AbbyyEngine(const AbbyyEngine&) = delete;
  AbbyyEngine& operator=(const AbbyyEngine&) = delete;

  bool initialize() override;
  void shutdown() override;
  bool isAvailable() const override { return startedEngine != nullptr; }
  std::vector<std::string> languages() override;
  std::string recognize(const tavisk_image& image, const std::string& languages) override;
  int analyzeWords(const tavisk_image& image, const std::string& language, bool detectTable,
                   tavisk_ocr_page& page) override;
  bool recognizeToFile(const tavisk_image& image, const std::string& languages,
                       const std::string& path, int format) override;
  bool recognizeBatchToFile(const std::vector<const tavisk_image*>& images,
                            const std::string& languages, const std::string& path,
                            int format) override;
  bool detectOrientation(const tavisk_image& image, int& rotation, float& confidence) override;

  // Logs the stage's outcome; false for a negative code.
  bool checkStage(const char* stage, ocr_engine::Result code) const;
  bool runExportPipeline(const std::vector<std::string>& inputFiles, const std::string& languages,
                         const std::string& outputPath, int format);

 private:
  // Sets the recognition language on the recognizer parameters; false marks the request failed.
  bool chooseLanguage(const std::string& languages, ocr_engine::IRecognizerParams& recognizer);
  void setScriptMask(ocr_engine::IDocumentProcessingParams& params, const std::string& languages);
  bool verifyOutput(const std::string& path, int format) const;

  ocr_engine::IEngine* startedEngine = nullptr;  // one reference while started
  ::platform::loader::SharedLibrary engineLibrary;
};

// The whole text file, with the carriage return of each CR LF dropped.
std::string readTextFile(const std::string& path);

}  // namespace tavisk
