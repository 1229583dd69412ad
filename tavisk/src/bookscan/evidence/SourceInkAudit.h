#pragma once

// How much printed matter the camera saw inside a page's raw outline falls outside its surface:
// the check every boundary change must pass before it is accepted.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct SourceInkAudit {
  double rawInkLossFraction = 0;     // ink outside the surface / all ink
  double sourceInkLossFraction = 0;  // the same, leaving out crease and support-band ink
  double protectedInkFraction = 0;   // ink on the geometry's crease mask / all ink
};

// A boundary change is refused when the changed page loses more than this share of its ink.
inline constexpr double kSourceInkLossLimit = 0.002;

// source: BGR8. Degenerate inputs give zeros; only image-operation errors are thrown.
TAVISK_API SourceInkAudit auditSourceInk(const cv::Mat& source, const PageGeometry& geometry,
                                         const BookPageSurface& surface);

double sourceInkLossFraction(const cv::Mat& source, const PageGeometry& geometry,
                             const BookPageSurface& surface);

}  // namespace quendal::bookscan
