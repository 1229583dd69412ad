#pragma once

namespace tavisk {

// The outside OCR engine as the SDK drives it.
class OCREngine {
 public:
  virtual ~OCREngine() = default;
  virtual bool initialize() = 0;
  virtual bool isAvailable() const = 0;
  virtual void shutdown() = 0;
};

}  // namespace tavisk
