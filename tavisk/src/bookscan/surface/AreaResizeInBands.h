#pragma once

// OpenCV's area reduction over bands of rows on our own workers.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// cv::resize(source, reduced, size, 0, 0, cv::INTER_AREA), byte for byte, with its rows made
// in bands on up to maxWorkers threads. OpenCV's own parallel loops run a whole call on the
// calling thread while any other thread of the process is inside one of them, so a reduction
// beside the other page's work would take several times as long. The bands start at rows where
// the whole reduction starts a source and an output row together, so each band weighs the same
// source rows as the whole call; without such rows (or when enlarging) it is one call.
void resizeAreaInBands(const cv::Mat& source, cv::Mat& reduced, cv::Size size, int maxWorkers);

}  // namespace quendal::bookscan
