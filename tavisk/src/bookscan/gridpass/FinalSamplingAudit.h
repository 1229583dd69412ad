#pragma once

// What decides whether a geometry may leave the grid pass: the residual text-line check of a
// candidate, adopted only while the composed grid keeps the physical boundary, and the final
// sampling at the output size, after the gutter retarget of a page with an analysis inner edge,
// which refuses a page without enough source support.

#include <exception>
#include <opencv2/core.hpp>

#include "bookscan/gridpass/UVDocPassStages.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

inline constexpr const char kResidualRejected[] =
    "Residual rejected; validated boundary-constrained UVDoc retained";
inline constexpr const char kInsufficientSampling[] =
    "Physical page has insufficient source sampling support; original retained";

struct ResidualCheckContext {
  const UVDocPassStages& stages;
  bool textGeometry;
  const cv::Size& outputSize;  // the pass's pixel-limited size
  cv::Matx33d frameToSource;
  const cv::Mat& source;
  const cv::Mat& pageMask;
};

// The validated residual correction of the candidate's 1000-column rendering, adopted when its
// composed grid keeps the boundary; a refused composition keeps the grid and names the refusal.
// Nothing at all without text geometry. Stage and rendering errors pass.
void checkResidualBoundaries(const ResidualCheckContext& context, UVDocResult& result);
// The same as a task body: the exception goes into `error` instead.
void runResidualCheckTask(const ResidualCheckContext& context, UVDocResult& result,
                          std::exception_ptr& error);

struct FinalSamplingStep {
  const UVDocPassStages& stages;
  const cv::Mat& source;
  const BookPageSurface& surface;
  UVDocResult& result;
  cv::Matx33d frameToSource;
  const cv::Size& outputSize;  // the final size
};

// Reports "final-sampling", samples image and coverage at the final size and throws
// kInsufficientSampling (contentRisk set) when more than 1 % of the page lacks support.
void runFinalSampling(const FinalSamplingStep& step);

struct FinalSamplingAudit {
  const PageGeometry& page;
  const cv::Mat& source;
  const BookPageSurface& analysisSurface;
  const BookPageSurface& surface;
  const FinalSamplingStep& step;
};

// Retargets the gutter of a page with an analysis inner edge (a refusal sets contentRisk, is
// noted in the message and thrown), then runs the final sampling step.
void auditFinalSampling(const FinalSamplingAudit& audit);

}  // namespace quendal::bookscan
