/*
 * Stamps a text or a picture onto a copy of an image, once at one of nine anchors or tiled across
 * it. watermarkImage picks the kind and clones the pixels, then drawTextWatermark or
 * drawImageWatermark draws into that copy. Both settle the size first and refuse one that is too
 * large before anything is rendered. Pictures are blended by blendOverlay, texts by the font's own
 * drawText. A refusal travels back as false and becomes an empty matrix for runImageOperation.
 */
#include "imageops/Watermark.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "core/ImageMat.h"
#include "core/Log.h"
#include "imageops/SystemFonts.h"
#include "picture_files/PictureCodec.h"

namespace tavisk {
namespace {

constexpr double kDefaultFontSize = 24.0;
constexpr double kDefaultImageScale = 0.15;
// The longest side of a rendered text or scaled picture: far beyond any image a camera gives,
// small enough that every position and size stays an int and the canvas fits in memory.
constexpr double kMaxOverlaySide = 32768;
// A turned text is drawn in a square as wide as the text's diagonal, and turned into a second
// one: each may hold at most this many pixels (256 MB).
constexpr double kMaxTurnedTextPixels = 1 << 26;

double opacityOf(const tavisk_watermark_config& config) {
  return config.semiTransparent == 1 ? 0.5 : 1.0;
}

// The top left of a w x h box at one of the nine anchors; other positions act as 1.
cv::Point anchorOf(int position, int w, int h, int imageWidth, int imageHeight, int margin) {
  if (position < 1 || position > 9) position = 1;
  // Positions count row by row: 6 gives column 2 and row 1, the right edge at half height. A box
  // larger than the image gets negative coordinates.
  const int column = (position - 1) % 3;
  const int row = (position - 1) / 3;
  const int xs[] = {margin, (imageWidth - w) / 2, imageWidth - w - margin};
  const int ys[] = {margin, (imageHeight - h) / 2, imageHeight - h - margin};
  return {xs[column], ys[row]};
}

}  // namespace

void blendOverlay(cv::Mat& image, const cv::Mat& overlay, int x, int y, double opacity) {
  const int channels = image.channels();
  for (int row = 0; row < overlay.rows; ++row) {
    const int imageRow = y + row;
    // Rows and columns outside the image are skipped, so callers may pass negative positions or
    // tiles that hang over an edge.
    if (imageRow < 0 || imageRow >= image.rows) continue;
    const uint8_t* source = overlay.ptr<uint8_t>(row);
    uint8_t* target = image.ptr<uint8_t>(imageRow);
    for (int column = 0; column < overlay.cols; ++column) {
      const int imageColumn = x + column;
      if (imageColumn < 0 || imageColumn >= image.cols) continue;
      const uint8_t* src = source + 4 * column;
      const double a = src[3] / 255.0 * opacity;
      if (a < 0.001) continue;
      uint8_t* dst = target + channels * imageColumn;
      if (channels == 1) {
        // The weights add up to 1, so the grey stays within a byte; pure red gives 0.299 * 255,
        // cut to 76.
        const int grey = static_cast<int>(0.587 * src[1] + 0.114 * src[0] + 0.299 * src[2]) & 0xff;
        dst[0] = static_cast<uint8_t>(grey * a + (1 - a) * dst[0]);
        continue;
      }
      // Colours are weighted by alpha here, so the overlay must not carry them multiplied already.
      // Alpha 128 at opacity 0.5 gives a = 0.251, which takes 100 towards 200 as far as 125.
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(dst[c] * (1 - a) + src[c] * a);
      if (channels == 4) {
        dst[3] = static_cast<uint8_t>(std::min(src[3] * opacity + dst[3], 255.0));
      }
    }
  }
}

bool drawTextWatermark(cv::Mat& image, const TrueTypeFont& font,
                       const tavisk_watermark_config& config) {
  const std::string text = config.text != nullptr ? config.text : "";
  if (text.empty()) return true;
  const double scale = std::max(1.0, image.cols / 1920.0);
  // Sizes are meant for images up to 1920 wide and grow beyond that: 24 becomes 48 at 3840. A NaN
  // size fails the > 0 test and takes the default, which leaves infinity for the check below.
  const double pixelSize = (config.fontSize > 0 ? config.fontSize : kDefaultFontSize) * scale;
  if (!std::isfinite(pixelSize) || pixelSize > kMaxOverlaySide) {
    writeLog(TAVISK_LOG_ERROR, "watermark", "[watermark] font size %g refused", config.fontSize);
    return false;
  }
  const double opacity = opacityOf(config);
  // drawText turns counterclockwise, so the negative angles turn the text clockwise.
  const double angle = config.style == 1 ? -90.0 : config.style == 2 ? -45.0 : 0.0;
  const cv::Scalar colour(config.color.b, config.color.g, config.color.r);
  const TextSize box = font.measureText(text, pixelSize);
  const double diagonal = std::hypot(box.width, box.height) + 4;
  // The square limit applies to turned text only and allows a diagonal of 8192: a text 9000 wide
  // passes straight but not at 45 degrees.
  if (box.width > kMaxOverlaySide || (angle != 0.0 && diagonal * diagonal > kMaxTurnedTextPixels)) {
    writeLog(TAVISK_LOG_ERROR, "watermark", "[watermark] text of %d pixels refused", box.width);
    return false;
  }
  const int margin = std::max(config.margin, static_cast<int>(scale * 10));

  if (config.position == 0) {
    int stepX = box.width + static_cast<int>(50 * scale);
    int stepY = box.height + static_cast<int>(50 * scale);
    // Small steps are widened to keep short texts from crowding: at scale 1 a box 40 wide gives
    // 90, which becomes 200.
    if (stepX < 100) stepX = 200;
    if (stepY < 100) stepY = 200;
    // Origins run past the bottom edge because a long text turned about its centre reaches above
    // its own box.
    for (int y = 0; y < box.height + image.rows; y += stepY) {
      for (int x = 0; x < box.width + image.cols; x += stepX) {
        font.drawText(image, text, pixelSize, colour, opacity, x, y, angle);
      }
    }
    return true;
  }
  const cv::Point at =
      anchorOf(config.position, box.width, box.height, image.cols, image.rows, margin);
  font.drawText(image, text, pixelSize, colour, opacity, at.x, at.y, angle);
  return true;
}

bool drawImageWatermark(cv::Mat& image, const tavisk_watermark_config& config) {
  std::string why;
  const cv::Mat picture =
      platform::readPictureBgra(config.imagePath, platform::PictureAlpha::Keep, &why);
  if (picture.empty()) {
    writeLog(TAVISK_LOG_ERROR, "watermark", "[watermark] picture not readable: %s (%s)",
             config.imagePath, why.c_str());
    return false;
  }
  const double fraction = config.imageScale > 0 ? config.imageScale : kDefaultImageScale;
  const double scaledWidth = image.cols * fraction;
  const double scaledHeight = static_cast<double>(picture.rows) * scaledWidth / picture.cols;
  // Checked as doubles, since converting one beyond the range of int is undefined.
  if (!std::isfinite(scaledWidth) || std::max(scaledWidth, scaledHeight) > kMaxOverlaySide) {
    writeLog(TAVISK_LOG_ERROR, "watermark", "[watermark] picture scale %g refused",
             config.imageScale);
    return false;
  }
  // cv::resize needs at least one pixel each way; a 1000 x 1 picture scaled to 300 wide would
  // otherwise get height 0. The product is taken in 64 bits because it can exceed an int.
  const int width = std::max(1, static_cast<int>(scaledWidth));
  const int height =
      std::max(1, static_cast<int>(static_cast<int64_t>(picture.rows) * width / picture.cols));
  cv::Mat scaled;
  cv::resize(picture, scaled, cv::Size(width, height), 0, 0, cv::INTER_AREA);
  const double opacity = opacityOf(config);
  const int margin = config.margin < 1 ? 20 : config.margin;
  if (config.position == 0) {
    // The margin counts on both sides of a tile: width 300 with margin 20 steps by 340. It is at
    // least 1 here, so the loops advance.
    for (int y = 0; y < height + image.rows; y += height + 2 * margin) {
      for (int x = 0; x < width + image.cols; x += width + 2 * margin) {
        blendOverlay(image, scaled, x, y, opacity);
      }
    }
    return true;
  }
  const cv::Point at = anchorOf(config.position, width, height, image.cols, image.rows, margin);
  blendOverlay(image, scaled, at.x, at.y, opacity);
  return true;
}

tavisk_image* watermarkImage(const tavisk_image* image, const tavisk_watermark_config& config) {
  const bool picture = config.kind == 1;
  if (picture ? config.imagePath == nullptr : config.text == nullptr) return nullptr;
  return runImageOperation(image, [&](const cv::Mat& pixels) -> cv::Mat {
    // Drawing happens in place, so the clone keeps the caller's pixels unchanged.
    cv::Mat copy = pixels.clone();
    if (picture) return drawImageWatermark(copy, config) ? copy : cv::Mat();
    const std::string fontPath = config.fontPath != nullptr ? config.fontPath : defaultFontPath();
    TrueTypeFont font;
    if (!font.load(fontPath)) {
      writeLog(TAVISK_LOG_ERROR, "watermark", "[watermark] font not usable: %s", fontPath.c_str());
      return {};
    }
    return drawTextWatermark(copy, font, config) ? copy : cv::Mat();
  });
}

}  // namespace tavisk
