/*
 * Hands both images to the base view with equal margins.
 */
#include "output/ImageView.h"

namespace output {

ImageView::ImageView(const QImage& image, const QImage& downscaledImage)
    : BasicImageView(image, downscaledImage, Margins(10, 10, 10, 10)) {}

}  // namespace output
