/*
 * Stands in for a real engine by answering from a script the test owns and writing back what it
 * was asked. The engine holds the script by reference, so answers can be changed between calls and
 * the recorded sizes, flag and call count read afterwards. The script must therefore outlive the
 * engine. Recognition to files is refused with false.
 */
#pragma once

// An in-process engine that analyses words and detects orientation as scripted, for the callers
// of those engine operations (the adapter over the outside engine offers neither).

#include <opencv2/core.hpp>
#include <vector>

#include "core/Image.h"
#include "ocr/IOCREngine.h"
#include "ocr/OcrPage.h"

namespace tavisk::testing {

struct EngineScript {
  std::vector<OcrWord> words;
  std::string text = "scripted";
  int analyzeStatus = 0;
  bool orientationFound = true;
  int rotation = 0;
  // Keep at least one entry here, because the lookup takes size() - 1 as its upper bound.
  std::vector<float> confidences{0.0f};  // one per orientation call, the last repeats
  // What the engine saw.
  int orientationCalls = 0;
  std::vector<cv::Size> orientationSizes;
  cv::Size analysedSize;
  bool tableFlag = false;
};

class ScriptedEngine final : public IOCREngine {
 public:
  explicit ScriptedEngine(EngineScript& script) : script_(script) {}
  bool initialize() override { return true; }
  void shutdown() override {}
  bool isAvailable() const override { return true; }
  std::vector<std::string> languages() override { return {"English"}; }
  std::string recognize(const tavisk_image&, const std::string&) override { return script_.text; }
  int analyzeWords(const tavisk_image& image, const std::string& language, bool detectTable,
                   tavisk_ocr_page& page) override {
    // Size and flag are recorded before the status is looked at, so a test can tell that the
    // engine was reached even when the script makes it fail. The page is filled only on status 0.
    script_.analysedSize = {image.width, image.height};
    script_.tableFlag = detectTable;
    if (script_.analyzeStatus != 0) return script_.analyzeStatus;
    page.text = script_.text;
    page.language = language;
    page.words = script_.words;
    return 0;
  }
  bool recognizeToFile(const tavisk_image&, const std::string&, const std::string&, int) override {
    return false;
  }
  bool recognizeBatchToFile(const std::vector<const tavisk_image*>&, const std::string&,
                            const std::string&, int) override {
    return false;
  }
  bool detectOrientation(const tavisk_image& image, int& rotation, float& confidence) override {
    // The call is counted before the outcome is decided, so failed detections count too. With
    // confidences {1.9, 3.0}, call 0 gives 1.9 and later calls give 3.0.
    const size_t call = static_cast<size_t>(script_.orientationCalls++);
    script_.orientationSizes.emplace_back(image.width, image.height);
    // A failed detection leaves the caller's rotation and confidence untouched.
    if (!script_.orientationFound) return false;
    rotation = script_.rotation;
    confidence = script_.confidences[std::min(call, script_.confidences.size() - 1)];
    return true;
  }

 private:
  EngineScript& script_;
};

}  // namespace tavisk::testing
