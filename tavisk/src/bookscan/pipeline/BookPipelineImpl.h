#pragma once

// The private state of a BookPipeline: its settings, its page detector and the grid-model
// engines (the first page's, the second page's and the preflight's), made on first use.

#include <memory>
#include <string>

#include "bookscan/detection/BookDetector.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {

struct BookPipeline::Impl {
  explicit Impl(const PipelineConfig& config);

  std::string modelDirectory;
  int32_t threads;
  int32_t analysisSize;
  int64_t pixelLimit;
  bool textRefinement;
  bool experimentalPartition;
  int32_t maxSide;
  bool automaticProcessing;
  BookDetector detector;
  std::unique_ptr<UVDoc> pageEngine;
  // Only the second page's task uses it, while the caller waits.
  std::unique_ptr<UVDoc> secondPageEngine;
  std::unique_ptr<UVDoc> preflightEngine;
};

// Whether every setting is in its range (checked as unsigned, in order).
bool pipelineLimitsValid(const PipelineConfig& config);

// The model directory joined with the file name; empty without a model directory.
std::string modelFilePath(const PipelineConfig& config, const std::string& fileName);

// The grid-model engine settings of processing: the pipeline's threads, pixel limit, text
// refinement and maximum side over the engine's defaults.
UVDocConfig pageEngineConfig(const BookPipeline::Impl& impl);

}  // namespace quendal::bookscan
