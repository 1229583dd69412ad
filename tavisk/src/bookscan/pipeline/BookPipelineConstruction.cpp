/*
 * Builds the pipeline's private state from a configuration and forwards the public operations to
 * the stage functions. Limits are checked before any state exists, so a bad configuration throws
 * without a detector being made. Settings are copied into that state, from which the grid-model
 * engine configuration is later derived. The forwarding methods add the shared stage services and
 * pass on as much state as the stage needs.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookPipelineDetection.h"
#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/BookPipelineProcessing.h"
#include "bookscan/pipeline/BookStageServices.h"
#include "bookscan/preparation/GutterPreflight.h"
#include "bookscan/preparation/PageGeometryPreparation.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kDetectorModelFile = "detector.onnx";
constexpr const char* kGridModelFile = "uvdoc_grid.onnx";

BookDetectorConfig detectorSettings(const PipelineConfig& config) {
  return {config.analysisSize, modelFilePath(config, kDetectorModelFile), config.threads,
          config.experimentalPartition};
}

}  // namespace

// Accepts threads 1 to 64, analysisSize 64 to 4096, pixelLimit 4 to 100000000 and maxSide 0 to
// 32766. Values below a range wrap to huge numbers: threads 0 becomes 4294967295, which exceeds 63
// and fails.
bool pipelineLimitsValid(const PipelineConfig& config) {
  // Unsigned differences: one comparison covers both ends of each range.
  return static_cast<uint32_t>(config.threads) - 1u <= 63u &&
         static_cast<uint32_t>(config.analysisSize) - 64u <= 4032u &&
         static_cast<uint64_t>(config.pixelLimit) - 4u <= 99999996u &&
         static_cast<uint32_t>(config.maxSide) <= 32766u;
}

std::string modelFilePath(const PipelineConfig& config, const std::string& fileName) {
  if (config.modelDirectory.empty()) return {};
  // Narrow paths are UTF-8 on this platform.
  return (std::filesystem::path(config.modelDirectory) / fileName).string();
}

UVDocConfig pageEngineConfig(const BookPipeline::Impl& impl) {
  // A temporary configuration carries just the directory, the one setting modelFilePath reads.
  PipelineConfig folder;
  folder.modelDirectory = impl.modelDirectory;
  UVDocConfig config;
  config.modelPath = modelFilePath(folder, kGridModelFile);
  config.threads = impl.threads;
  config.pixelLimit = impl.pixelLimit;
  config.tile = 128;
  config.textGeometry = impl.textRefinement;
  config.maxSide = impl.maxSide;
  return config;
}

// The detector is built here, with the pipeline, whereas the three engine pointers start null. It
// takes its settings from config rather than from the members copied above.
BookPipeline::Impl::Impl(const PipelineConfig& config)
    : modelDirectory(config.modelDirectory),
      threads(config.threads),
      analysisSize(config.analysisSize),
      pixelLimit(config.pixelLimit),
      textRefinement(config.textRefinement),
      experimentalPartition(config.experimentalPartition),
      maxSide(config.maxSide),
      automaticProcessing(config.automaticProcessing),
      detector(detectorSettings(config)) {}

BookPipeline::BookPipeline(const PipelineConfig& config) : impl(nullptr) {
  if (!pipelineLimitsValid(config)) {
    // The destructor does not run when this throws, and nothing has been allocated yet.
    throw std::invalid_argument("Invalid book pipeline resource limits");
  }
  impl = new Impl(config);
}

BookPipeline::BookPipeline() : BookPipeline(PipelineConfig{}) {}

BookPipeline::~BookPipeline() { delete impl; }

// Detection needs just the detector and the pixel limit, so it leaves the grid-model engines
// alone.
DetectionResult BookPipeline::detect(const cv::Mat& photo, Layout layout) {
  return detectBookPages(landedBookStageServices(), impl->detector, impl->pixelLimit, photo,
                         layout);
}

// The whole state is passed because processing creates engines in it on first use and keeps them
// for later calls. A null given means the pages are detected first.
ProcessResult BookPipeline::process(const cv::Mat& photo, Layout layout,
                                    const DetectionResult* given) {
  return processBookPhoto(landedBookStageServices(), *impl, photo, layout, given);
}

bool BookPipeline::preflightAutomaticGutter(const cv::Mat& source, DetectionResult& detection,
                                            std::string& message) {
  return preflightBookGutters(landedBookStageServices(), *impl, source, detection, message);
}

bool BookPipeline::preparePageGeometry(const cv::Mat& source, DetectionResult& detection,
                                       std::string& message) {
  return prepareBookPageGeometry(landedBookStageServices(), source, detection, message);
}

}  // namespace quendal::bookscan
