/*
 * Binds the spread stage interface to the library's own stage functions, adapting arguments but
 * adding no processing of its own. Callers fetch the one shared binding through
 * landedSpreadStageServices, open a detector from it for work that needs a configured pipeline,
 * and call the binding directly for the other steps. The binding has no fields; what a run
 * configures lives in the BookPipeline inside the detector it opened.
 */
#include "bookscan/native/spread/SpreadStageServices.h"

#include "bookscan/fingers/FingerRemoval.h"
#include "bookscan/pipeline/BookStageServices.h"
#include "bookscan/preparation/DetectionExteriorRefinement.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/tone/StampDetection.h"

namespace quendal::bookscan::native_spread {
namespace {

// Each detector builds and owns its pipeline, so two detectors opened from the same config still
// hold separate BookPipeline objects.
class LandedSpreadDetector final : public SpreadDetector {
 public:
  explicit LandedSpreadDetector(const PipelineConfig& config) : pipeline(config) {}
  DetectionResult detect(const cv::Mat& photo, Layout layout) override {
    return pipeline.detect(photo, layout);
  }
  bool preflightAutomaticGutter(const cv::Mat& photo, DetectionResult& detection,
                                std::string& reason) override {
    return pipeline.preflightAutomaticGutter(photo, detection, reason);
  }
  ProcessResult process(const cv::Mat& photo, Layout layout,
                        const DetectionResult* reviewed) override {
    return pipeline.process(photo, layout, reviewed);
  }

 private:
  BookPipeline pipeline;
};

class LandedSpreadStageServices final : public SpreadStageServices {
 public:
  std::unique_ptr<SpreadDetector> openDetector(const PipelineConfig& config) const override {
    return std::make_unique<LandedSpreadDetector>(config);
  }
  bool validateGeometry(const DetectionResult& detection, cv::Size source,
                        std::string& message) const override {
    // The pipeline takes the size as width, then height; swapping them would check the geometry
    // against a transposed photo.
    return BookPipeline::validateGeometry(detection, source.width, source.height, message);
  }
  bool preparePageGeometry(const cv::Mat& photo, DetectionResult& detection,
                           std::string& message) const override {
    return BookPipeline::preparePageGeometry(photo, detection, message);
  }
  bool refineDetectionExterior(const cv::Mat& photo, DetectionResult& detection) const override {
    // The inner stages of the refinement come from landedBookStageServices, so a scripted
    // SpreadStageServices replaces the refinement as a whole, not its single steps.
    return tryRefineDetectionExterior(landedBookStageServices(), photo, detection);
  }
  SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& photo,
                                           const DetectionResult& detection) const override {
    // The qualified name is required: unqualified, the call would find this member itself and
    // recurse without end. The same holds for the other forwards that share their name with a
    // library function.
    return quendal::bookscan::analyzeSpreadCrease(photo, detection);
  }
  BookPageSurface buildPageSurface(const cv::Mat& photo, const PageGeometry& page) const override {
    return quendal::bookscan::buildPageSurface(photo, page);
  }
  SourceInkAudit auditSourceInk(const cv::Mat& photo, const PageGeometry& page,
                                const BookPageSurface& surface) const override {
    return quendal::bookscan::auditSourceInk(photo, page, surface);
  }
  void composeBoundarySurface(cv::Size source, const BookPageSurface& surface) const override {
    landedBookStageServices().composeBoundarySurface(source, surface);
  }
  StampSupport detectStamps(const cv::Mat& image, const cv::Mat& pageArea,
                            const std::string& sealModel) const override {
    return quendal::bookscan::detectStamps(image, pageArea, sealModel);
  }
  FinalSamplingSource removeFingers(const cv::Mat& image, const DetectionResult& detection,
                                    const cv::Mat& protection,
                                    const std::string& fingerModel) const override {
    return quendal::bookscan::removeFingers(image, detection, protection, fingerModel);
  }
};

}  // namespace

const SpreadStageServices& landedSpreadStageServices() {
  // Built on the first call, with initialisation that C++ makes thread-safe, and kept until
  // program exit, so callers may hold the reference.
  static const LandedSpreadStageServices services;
  return services;
}

}  // namespace quendal::bookscan::native_spread
