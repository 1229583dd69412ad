#pragma once

// The quick grid-model check of a spread's automatic gutters before processing: a page whose
// pass fails gets its earlier inner edge back and is flagged for review.

#include <opencv2/core.hpp>
#include <optional>
#include <string>

#include "bookscan/gridpass/UVDocPageCache.h"
#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

// Most grid-model passes one page gets while its gutter is pulled back around protected print.
inline constexpr int kGutterPreflightAttempts = 12;

// The preflight's engine settings: processing's, at most 960 pixels per side and without the
// glyph stage.
UVDocConfig preflightEngineConfig(const BookPipeline::Impl& impl);

// A deep copy of one page geometry, taken when its gutter was accepted (rememberGeometry, and
// sameGeometry to recognise it).
using AcceptedGeometry = std::optional<PageGeometry>;

// BookPipeline::preflightAutomaticGutter over the stages it calls; makes the pipeline's
// preflight engine on first use.
bool preflightBookGutters(const BookStageServices& services, BookPipeline::Impl& impl,
                          const cv::Mat& source, DetectionResult& detection,
                          std::string& message);

}  // namespace quendal::bookscan
