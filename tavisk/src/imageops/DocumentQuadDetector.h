#pragma once

#include "core/Image.h"
#include "imageops/DetectionResult.h"

namespace tavisk {

// Document detection on a normalised work image: the choice between the document-corner model
// and the classical detector, with the summary log line. Errors propagate.
DetectionResultPtr detectDocumentQuads(const tavisk_image& work,
                                       const tavisk_rect_detect_config& config);

}  // namespace tavisk
