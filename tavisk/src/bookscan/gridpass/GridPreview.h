#pragma once

// Renderings of a page through a model-frame grid for the text stages: each pixel reads the
// grid, goes through the page's model-frame transform and samples the photo inside the page
// mask. Rows run on up to 4 workers.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// Singularity texts of the previews that test the transform's denominator.
inline constexpr const char kResidualPreviewSingular[] = "Preview transform is singular";
inline constexpr const char kJointPreviewSingular[] = "Joint preview transform is singular";
inline constexpr const char kRigidPreviewSingular[] = "Rigid-row preview transform is singular";

// BGR8 of size, rows from the grid (CV_32FC2, normalised model frame). singularText: thrown as
// std::runtime_error where the denominator is not finite or below 1e-9; null for none (the
// reference rendering of the paired comparison).
cv::Mat renderGridPreview(cv::Size size, const cv::Mat& grid, const cv::Matx33d& frameToSource,
                          const cv::Mat& source, const cv::Mat& mask, const char* singularText);

}  // namespace quendal::bookscan
