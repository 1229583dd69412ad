#pragma once

#include <opencv2/core.hpp>

#include "core/Image.h"
#include "imageops/TrueTypeFont.h"
#include "tavisk/tavisk_watermark.h"

namespace tavisk {

// A new image with the watermark of `config` on a copy of `image`; null (and a log line) on a
// bad input or config, a font that cannot be loaded or a picture that cannot be read.
tavisk_image* watermarkImage(const tavisk_image* image, const tavisk_watermark_config& config);

// The text of `config` at its anchor or tiled over the BGR, BGRA or grey `image`; false for a
// font size or text too large to render.
bool drawTextWatermark(cv::Mat& image, const TrueTypeFont& font,
                       const tavisk_watermark_config& config);
// The picture file of `config`, scaled to the image; false for an unreadable file or a scale
// too large to render.
bool drawImageWatermark(cv::Mat& image, const tavisk_watermark_config& config);
// Blends a BGRA picture onto the image at (x, y), clipped, with its alpha times `opacity`.
void blendOverlay(cv::Mat& image, const cv::Mat& overlay, int x, int y, double opacity);

}  // namespace tavisk
