#include "interaction/BasicImageView.h"

BasicImageView::BasicImageView(const QImage& image, const QImage& downscaledImage,
                               const Margins& margins)
    : ImageViewBase(image, downscaledImage, margins) {}
