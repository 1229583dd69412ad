#pragma once

// The SDK's view of an OCR engine. Every call is made under ocrEngineMutex().

#include <string>
#include <vector>

#include "tavisk/tavisk_image.h"

struct tavisk_ocr_page;

namespace tavisk {

class IOCREngine {
 public:
  virtual ~IOCREngine() = default;
  virtual bool initialize() = 0;
  virtual void shutdown() = 0;
  virtual bool isAvailable() const = 0;
  virtual std::vector<std::string> languages() = 0;
  // The recognised text (bytes), empty on failure.
  virtual std::string recognize(const tavisk_image& image, const std::string& languages) = 0;
  // Fills the page's text, language, engine and words (boxes in pixels of `image`); 0 on success.
  virtual int analyzeWords(const tavisk_image& image, const std::string& language, bool detectTable,
                           tavisk_ocr_page& page) = 0;
  virtual bool recognizeToFile(const tavisk_image& image, const std::string& languages,
                               const std::string& path, int format) = 0;
  virtual bool recognizeBatchToFile(const std::vector<const tavisk_image*>& images,
                                    const std::string& languages, const std::string& path,
                                    int format) = 0;
  // The clockwise turn (0, 90, 180, 270) that makes the page upright, and its confidence.
  virtual bool detectOrientation(const tavisk_image& image, int& rotation, float& confidence) = 0;
};

}  // namespace tavisk
