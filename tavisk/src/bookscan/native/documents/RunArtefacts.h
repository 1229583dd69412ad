#pragma once

// The image files of a spread run's folder: PNG pictures and raw camera maps.

#include <filesystem>
#include <opencv2/core.hpp>

#include "bookscan/native/documents/SampledPage.h"

namespace quendal::bookscan::native_spread {

// One PNG at compression level 1: CV_8UC1 as grey, CV_8UC3 (BGR) as colour. "Cannot encode: "
// or "Cannot write: " followed by the path on failure.
void writePng(const std::filesystem::path& path, const cv::Mat& image);

// "page.png", "gray.png" and "coverage.png" in `folder`, in that order.
void writePageImages(const std::filesystem::path& folder, const SampledPage& images);

// The map's element bytes, row after row, no header: a CV_32FC2 map is x then y of each cell,
// little-endian single precision. "Cannot write camera map" for a map that is not stored
// continuously or a failed write.
void writeCameraMap(const std::filesystem::path& path, const cv::Mat& map);

}  // namespace quendal::bookscan::native_spread
