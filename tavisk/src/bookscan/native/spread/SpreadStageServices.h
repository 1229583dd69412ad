#pragma once

// The neighbouring stages the spread engine's own stages call: book detection and its checks,
// the source evidence of one photo, stamps and fingers. The engine reaches every one of them
// through this interface, so tests can script chosen outcomes.

#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/fingers/FinalSamplingSource.h"
#include "bookscan/surface/BookPageSurface.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan::native_spread {

// One configured book pipeline: the automatic detection and its gutter check, and its own
// flattening of the photo for the pages the engine refuses.
class SpreadDetector {
 public:
  virtual ~SpreadDetector() = default;
  virtual DetectionResult detect(const cv::Mat& photo, Layout layout) = 0;
  // False with the reason set when an automatic gutter of the detection fails its check.
  virtual bool preflightAutomaticGutter(const cv::Mat& photo, DetectionResult& detection,
                                        std::string& reason) = 0;
  // BookPipeline::process: failures (a stop included) come back in the result.
  virtual ProcessResult process(const cv::Mat& photo, Layout layout,
                                const DetectionResult* reviewed) = 0;
};

class SpreadStageServices {
 public:
  virtual ~SpreadStageServices() = default;

  // Model loading errors are thrown.
  virtual std::unique_ptr<SpreadDetector> openDetector(const PipelineConfig& config) const = 0;
  virtual bool validateGeometry(const DetectionResult& detection, cv::Size source,
                                std::string& message) const = 0;
  virtual bool preparePageGeometry(const cv::Mat& photo, DetectionResult& detection,
                                   std::string& message) const = 0;
  // True when the exterior refinement replaced the detection; other failures give false.
  virtual bool refineDetectionExterior(const cv::Mat& photo, DetectionResult& detection) const = 0;

  virtual SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& photo,
                                                   const DetectionResult& detection) const = 0;
  virtual BookPageSurface buildPageSurface(const cv::Mat& photo,
                                           const PageGeometry& page) const = 0;
  virtual SourceInkAudit auditSourceInk(const cv::Mat& photo, const PageGeometry& page,
                                        const BookPageSurface& surface) const = 0;
  // No prior grid, the identity transform; throws when no nonfolding surface exists.
  virtual void composeBoundarySurface(cv::Size source, const BookPageSurface& surface) const = 0;

  virtual StampSupport detectStamps(const cv::Mat& image, const cv::Mat& pageArea,
                                    const std::string& sealModel) const = 0;
  virtual FinalSamplingSource removeFingers(const cv::Mat& image, const DetectionResult& detection,
                                            const cv::Mat& protection,
                                            const std::string& fingerModel) const = 0;
};

// The binding over the library's own stages.
const SpreadStageServices& landedSpreadStageServices();

}  // namespace quendal::bookscan::native_spread
