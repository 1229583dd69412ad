#pragma once

// Repairs a partition spread whose outer page edges run through plain colour: the paper region
// is refined from the photo, unsupported pages are rebuilt from it around the detected gutter,
// and the result replaces the detection only when it prepares, keeps all ink and composes.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

// photo: BGR8. True when the detection was replaced by the refined one. A stop is thrown;
// any other failure leaves the detection and returns false.
bool tryRefineDetectionExterior(const BookStageServices& services, const cv::Mat& photo,
                                DetectionResult& detection);

// Moves one end of the polyline onto target, fading over the first fifth of its points.
void bendPolylineEnd(Polyline& polyline, cv::Point2f target, bool fromStart);

}  // namespace quendal::bookscan
