#pragma once

// The SDK's reader of 1-D barcodes and 2-D codes, reached only through the barcode functions.

#include <string>
#include <vector>

#include "core/Image.h"

namespace tavisk {

struct BarcodeHit {
  std::string text;    // UTF-8
  std::string format;  // the library's symbology name
  bool valid = true;
};

class IBarcodeEngine {
 public:
  virtual ~IBarcodeEngine() = default;
  virtual bool initialize() = 0;
  virtual void shutdown() = 0;
  virtual bool isAvailable() const = 0;
  // Staged scan of one image; maxSymbols 1 asks for one code, 0, negative or above 255 for any.
  virtual std::vector<BarcodeHit> scan(const tavisk_image* image, bool tryHarder,
                                       int maxSymbols) = 0;
};

// The one process-wide engine, created and initialised on first use.
IBarcodeEngine* barcodeEngine();

}  // namespace tavisk
