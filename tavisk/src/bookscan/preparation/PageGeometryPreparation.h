#pragma once

// Gives every page of a detection complete physical edges, tries the automatic source repairs
// while a detection runs, and keeps a repair only when each page keeps its ink and composes a
// surface; otherwise the input is prepared again without repairs.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

// True: detection holds the prepared result and message is empty. False: message says why and
// detection is as passed in. A stop (ProcessingStopped) is thrown, never turned into false.
bool prepareBookPageGeometry(const BookStageServices& services, const cv::Mat& source,
                             DetectionResult& detection, std::string& message);

}  // namespace quendal::bookscan
