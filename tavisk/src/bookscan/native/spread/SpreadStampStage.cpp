/*
 * Detects stamps through the service and paints their boxes into a label image, handed to the
 * caller once the page mask has been applied.
 */
#include "bookscan/native/spread/SpreadStampStage.h"

#include <algorithm>

namespace quendal::bookscan::native_spread {

void runStampStage(const SpreadStageServices& services, const cv::Mat& pageArea,
                   StampSupport& stampSupport, const cv::Mat& image, const std::string& sealModel,
                   cv::Mat& stampLabels) {
  stampSupport = services.detectStamps(image, pageArea, sealModel);
  cv::Mat labels = cv::Mat::zeros(image.size(), CV_8U);
  const cv::Rect photo(0, 0, image.cols, image.rows);
  for (size_t k = 0; k < stampSupport.boxes.size(); ++k) {
    const StampBox& box = stampSupport.boxes[k];
    // A box may reach past the photo, and OpenCV throws on a region outside the matrix.
    const cv::Rect area = cv::Rect(box.x, box.y, box.width, box.height) & photo;
    labels(area).setTo(static_cast<int>(std::min<size_t>(k + 1, 255)));
  }
  // Masking comes last, or the boxes would paint over the zeros.
  if (!pageArea.empty()) labels.setTo(0, pageArea < 128);
  stampLabels = labels;
}

}  // namespace quendal::bookscan::native_spread
