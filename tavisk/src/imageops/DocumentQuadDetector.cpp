#include "imageops/DocumentQuadDetector.h"

#include "core/Log.h"
#include "imageops/LegacyQuadDetector.h"

namespace tavisk {

DetectionResultPtr detectDocumentQuads(const tavisk_image& work,
                                       const tavisk_rect_detect_config& config) {
  const char* mode = config.max_results == 1 ? "single_summary" : "multi";
  // No document-corner model is built in yet, so every detection takes the classical path
  // that the model's absence selects.
  const char* modelStatus = "model-file-missing";
  DetectionResultPtr result = detectLegacyQuads(&work, &config, false);
  if (!result) return result;
  writeLog(TAVISK_LOG_INFO, "DocAligner",
           "mode=%s legacy_candidates=%d ROI_model_calls=0 model_inferred=0 model_accepted=0 "
           "accepted_count=0 rejected_count=0 duplicate_count=0 fallback_count=%d "
           "legacy_fallback=1 result_count=%d reason=%s",
           mode, result->count, result->count, result->count, modelStatus);
  return result;
}

}  // namespace tavisk
