/*
 * Stands in for the library's stage set by passing calls on to one shared stage object and handing
 * its results straight back. Opening a detector is the exception: it first goes through an edited
 * copy of the configuration. The stages that follow receive the detection, page geometry and
 * surface exactly as the caller holds them, so a run over this class differs from a library run
 * only in how its detector was opened.
 */
#pragma once

// The library's own stages, with the book pipeline's experimental partition off: without a
// detector model the partition only reports itself unavailable, so the detection stage is run
// on the classical page finder instead.

#include <memory>

#include "bookscan/native/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {

// Keeps no state between calls, so it sets no call order of its own. A stage added to the base
// class needs a forwarder here too if it is to reach the shared object.
class ClassicalSpreadStageServices final : public SpreadStageServices {
 public:
  std::unique_ptr<SpreadDetector> openDetector(const PipelineConfig& config) const override {
    // The configuration arrives as const, so the flag is cleared on a copy and the caller's own
    // setting stays as it was. The copy ends with this call, so a detector must not keep a
    // reference to it.
    PipelineConfig classical = config;
    classical.experimentalPartition = false;
    return landed.openDetector(classical);
  }
  bool validateGeometry(const DetectionResult& detection, cv::Size source,
                        std::string& message) const override {
    return landed.validateGeometry(detection, source, message);
  }
  bool preparePageGeometry(const cv::Mat& photo, DetectionResult& detection,
                           std::string& message) const override {
    return landed.preparePageGeometry(photo, detection, message);
  }
  bool refineDetectionExterior(const cv::Mat& photo, DetectionResult& detection) const override {
    return landed.refineDetectionExterior(photo, detection);
  }
  SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& photo,
                                           const DetectionResult& detection) const override {
    return landed.analyzeSpreadCrease(photo, detection);
  }
  BookPageSurface buildPageSurface(const cv::Mat& photo, const PageGeometry& page) const override {
    return landed.buildPageSurface(photo, page);
  }
  SourceInkAudit auditSourceInk(const cv::Mat& photo, const PageGeometry& page,
                                const BookPageSurface& surface) const override {
    return landed.auditSourceInk(photo, page, surface);
  }
  void composeBoundarySurface(cv::Size source, const BookPageSurface& surface) const override {
    landed.composeBoundarySurface(source, surface);
  }
  StampSupport detectStamps(const cv::Mat& image, const cv::Mat& pageArea,
                            const std::string& sealModel) const override {
    return landed.detectStamps(image, pageArea, sealModel);
  }
  FinalSamplingSource removeFingers(const cv::Mat& image, const DetectionResult& detection,
                                    const cv::Mat& protection,
                                    const std::string& fingerModel) const override {
    return landed.removeFingers(image, detection, protection, fingerModel);
  }

 private:
  // Bound at construction and not owned: the shared stages have to outlive this object.
  const SpreadStageServices& landed = landedSpreadStageServices();
};

}  // namespace quendal::bookscan::native_spread
