/*
 * Draws one character as an 8-bit image with its centre, and reduces any such image to a unit
 * vector that can be compared by dot product. The descriptor squeezes every glyph into the same
 * square, so proportions are lost in it.
 */
#include "bookscan/glyphs/GlyphImage.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {

GlyphAtlasEntry drawGlyph(platform::glyph_drawing::GlyphFace& face, std::uint32_t codePoint,
                          int fontVariant) {
  GlyphAtlasEntry entry;
  entry.codePoint = codePoint;
  entry.fontIndex = fontVariant;
  const auto bitmap = face.draw(codePoint);
  if (!bitmap || bitmap->width < 4 || bitmap->height < 4 || bitmap->width > 100 ||
      bitmap->height > 100 ||
      bitmap->levels.size() != static_cast<size_t>(bitmap->width) * bitmap->height)
    return entry;
  cv::Mat image(bitmap->height, bitmap->width, CV_8UC1);
  for (int y = 0; y < image.rows; ++y) {
    auto* row = image.ptr<std::uint8_t>(y);
    for (int x = 0; x < image.cols; ++x) {
      const int v = bitmap->levels[static_cast<size_t>(y) * image.cols + x];
      // Scales levels of 0 to 64 to 0 to 255 with rounding: 32 gives 8192 / 64 = 128, and 64 gives
      // 255.
      row[x] = static_cast<std::uint8_t>(std::min(255, (255 * v + 32) / 64));
    }
  }
  entry.centreDx = bitmap->originX + (bitmap->width - 1) / 2.0;
  entry.centreDy = (bitmap->height - 1) / 2.0 - bitmap->originY;
  if (fontVariant == 1) {
    // The one-pixel border gives the strokes room to thicken. It grows a 30x40 box to 32x42 evenly
    // on all sides, so the centre computed above still holds.
    cv::Mat bordered;
    cv::copyMakeBorder(image, bordered, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    cv::dilate(bordered, image, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}), {-1, -1}, 1,
               cv::BORDER_CONSTANT, 0);
  }
  entry.image = image;
  return entry;
}

cv::Mat glyphDescriptor(const cv::Mat& ink) {
  cv::Mat small;
  cv::resize(ink, small, {32, 32}, 0, 0, cv::INTER_AREA);
  cv::GaussianBlur(small, small, {5, 5}, 0.6, 0.6, cv::BORDER_REFLECT_101);
  cv::Mat descriptor;
  small.reshape(1, 1).convertTo(descriptor, CV_32F, 1.0 / 255.0);
  const double norm = cv::norm(descriptor, cv::NORM_L2);
  // A blank image has norm 0 and stays all zero instead of being divided.
  if (norm > 1e-9) descriptor /= norm;
  return descriptor;
}

}  // namespace quendal::bookscan
