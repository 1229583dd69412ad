#pragma once

// The book pipeline's exported driver class. Geometry validation is its gate: every page
// geometry passes it before it is prepared, processed or taken from the user's editor.

#include <cstdint>
#include <string>

#include "bookscan/BookPipelineRecords.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

class TAVISK_API BookPipeline {
 public:
  // True when every check passes (message untouched); false replaces message with the
  // explanation of the first failed check.
  static bool validateGeometry(const DetectionResult& detection, int32_t sourceWidth,
                               int32_t sourceHeight, std::string& message);
};

}  // namespace quendal::bookscan
