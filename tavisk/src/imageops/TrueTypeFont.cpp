#include "imageops/TrueTypeFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <opencv2/imgproc.hpp>

#include "imageops/TrueTypeTables.h"

namespace tavisk {
namespace {

// Larger than any font collection shipped (CJK collections are some tens of megabytes).
constexpr uintmax_t kMaxFontFileBytes = 256u << 20;

// Blends a BGRA text canvas onto the image at (x, y), clipped to the image. The canvas colours
// already carry coverage and opacity (they were mixed onto transparent black), so they are
// added over the image's remainder rather than weighted by alpha a second time.
void blendCanvas(cv::Mat& image, const cv::Mat& canvas, int x, int y) {
  const int channels = image.channels();
  for (int row = 0; row < canvas.rows; ++row) {
    const int imageRow = y + row;
    if (imageRow < 0 || imageRow >= image.rows) continue;
    const uint8_t* source = canvas.ptr<uint8_t>(row);
    uint8_t* target = image.ptr<uint8_t>(imageRow);
    for (int column = 0; column < canvas.cols; ++column) {
      const int imageColumn = x + column;
      if (imageColumn < 0 || imageColumn >= image.cols) continue;
      const uint8_t* src = source + 4 * column;
      const int alpha = src[3];
      if (alpha == 0) continue;
      const double a = alpha / 255.0;
      uint8_t* dst = target + channels * imageColumn;
      if (channels == 1) {
        const int grey = static_cast<int>(0.114 * src[0] + 0.587 * src[1] + 0.299 * src[2]);
        dst[0] = static_cast<uint8_t>(std::min((1 - a) * dst[0] + grey, 255.0));
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        dst[c] = static_cast<uint8_t>(std::min(dst[c] * (1 - a) + src[c], 255.0));
      }
      if (channels == 4) {
        dst[3] = static_cast<uint8_t>(std::min((1 - dst[3] / 255.0) * alpha + dst[3], 255.0));
      }
    }
  }
}

}  // namespace

std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> codePoints;
  const size_t length = text.size();
  size_t i = 0;
  while (i < length) {
    const uint8_t lead = static_cast<uint8_t>(text[i++]);
    int continuation = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) {
      codePoints.push_back(lead);
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      continuation = 1;
      codePoint = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      continuation = 2;
      codePoint = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      continuation = 3;
      codePoint = lead & 0x07;
    } else {
      continue;  // a stray continuation byte, or 0xF8 and above
    }
    for (int k = 0; k < continuation; ++k) {
      const uint32_t bits = i < length ? static_cast<uint8_t>(text[i++]) & 0x3f : 0;
      codePoint = codePoint << 6 | bits;
    }
    codePoints.push_back(codePoint);
  }
  return codePoints;
}

bool TrueTypeFont::load(const std::string& path) {
  loaded = false;
  // Read whole, so only a regular file of a font's size: not a device or pipe that never ends.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error || bytes > kMaxFontFileBytes) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return false;
  fontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Finding the first font of a collection reads its 16-byte header.
  if (fontData.size() < 16) return false;
  const int offset = stbtt_GetFontOffsetForIndex(fontData.data(), 0);
  if (offset < 0 || !trueTypeTablesAreSound(fontData, static_cast<uint32_t>(offset))) return false;
  if (stbtt_InitFont(&info, fontData.data(), offset) == 0) return false;
  loaded = true;
  return true;
}

int TrueTypeFont::glyphOf(uint32_t codePoint) const {
  // A character map may name glyphs the font does not have; stb_truetype would read their
  // metrics past the table.
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
  return index >= 0 && index < info.numGlyphs ? index : 0;
}

float TrueTypeFont::scaleFor(double pixelSize) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  return ascent - descent > 0 ? static_cast<float>(pixelSize / (ascent - descent)) : 0.0f;
}

TextSize TrueTypeFont::measureText(const std::string& text, double pixelSize) const {
  if (!loaded) return {};
  const float scale = scaleFor(pixelSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  TextSize size;
  size.height = static_cast<int>((ascent - descent) * scale);
  int64_t width = 0;  // a long text at a large size passes the int range
  const std::vector<uint32_t> codePoints = decodeUtf8(text);
  for (size_t i = 0; i < codePoints.size(); ++i) {
    int advance = 0, bearing = 0;
    // A missing code point maps to glyph 0 and so counts with its advance.
    stbtt_GetGlyphHMetrics(&info, glyphOf(codePoints[i]), &advance, &bearing);
    width += static_cast<int64_t>(advance * scale);
    if (i + 1 < codePoints.size()) {
      width += static_cast<int>(
          stbtt_GetGlyphKernAdvance(&info, glyphOf(codePoints[i]), glyphOf(codePoints[i + 1])) *
          scale);
    }
  }
  size.width = static_cast<int>(std::min<int64_t>(width, INT32_MAX));
  return size;
}

GlyphBitmap TrueTypeFont::renderGlyph(uint32_t codePoint, float scale) const {
  GlyphBitmap glyph;
  if (!loaded) return glyph;
  const int index = glyphOf(codePoint);
  if (index == 0 && codePoint != 0) return glyph;  // missing: skipped without moving on
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  glyph.advance = static_cast<int>(advance * scale);
  // A glyph box turned inside out, or one whose bitmap stb_truetype could not size in an int,
  // has no bitmap to take.
  int left = 0, top = 0, right = 0, bottom = 0;
  stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &left, &top, &right, &bottom);
  if (right < left || bottom < top ||
      static_cast<int64_t>(right - left) * (bottom - top) > INT32_MAX) {
    return glyph;
  }
  int width = 0, height = 0, xOffset = 0, yOffset = 0;
  unsigned char* bitmap =
      stbtt_GetGlyphBitmap(&info, scale, scale, index, &width, &height, &xOffset, &yOffset);
  if (bitmap != nullptr && width > 0 && height > 0) {
    glyph.coverage.assign(bitmap, bitmap + static_cast<size_t>(width) * height);
    glyph.width = width;
    glyph.height = height;
    glyph.xOffset = xOffset;
    glyph.yOffset = yOffset;
  }
  stbtt_FreeBitmap(bitmap, nullptr);
  return glyph;
}

cv::Mat TrueTypeFont::renderText(const std::string& text, double pixelSize,
                                 const cv::Scalar& colour, double opacity) const {
  const TextSize size = measureText(text, pixelSize);
  if (size.width <= 0 || size.height <= 0) return {};
  cv::Mat canvas(size.height, size.width, CV_8UC4, cv::Scalar::all(0));
  const float scale = scaleFor(pixelSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const int baseline = static_cast<int>(ascent * scale);
  const std::vector<uint32_t> codePoints = decodeUtf8(text);
  int penX = 0;
  for (size_t i = 0; i < codePoints.size(); ++i) {
    const GlyphBitmap glyph = renderGlyph(codePoints[i], scale);
    for (int k = 0; k < glyph.height; ++k) {
      const int y = baseline + glyph.yOffset + k;
      if (y < 0 || y >= canvas.rows) continue;
      uint8_t* row = canvas.ptr<uint8_t>(y);
      for (int l = 0; l < glyph.width; ++l) {
        const int coverage = glyph.coverage[static_cast<size_t>(k) * glyph.width + l];
        const int x = penX + glyph.xOffset + l;
        if (coverage == 0 || x < 0 || x >= canvas.cols) continue;
        uint8_t* pixel = row + 4 * x;
        const double t = coverage / 255.0 * opacity;
        for (int c = 0; c < 3; ++c) {
          pixel[c] = static_cast<uint8_t>(pixel[c] * (1 - t) + t * colour[c]);
        }
        pixel[3] = static_cast<uint8_t>(std::min(coverage * opacity + pixel[3], 255.0));
      }
    }
    penX += glyph.advance;
    if (i + 1 < codePoints.size()) {
      penX += static_cast<int>(
          stbtt_GetGlyphKernAdvance(&info, glyphOf(codePoints[i]), glyphOf(codePoints[i + 1])) *
          scale);
    }
  }
  return canvas;
}

void TrueTypeFont::drawText(cv::Mat& image, const std::string& text, double pixelSize,
                            const cv::Scalar& colour, double opacity, int x, int y,
                            double angle) const {
  cv::Mat canvas = renderText(text, pixelSize, colour, opacity);
  if (canvas.empty()) return;
  if (std::abs(angle) > 0.01) {
    const int w = canvas.cols;
    const int h = canvas.rows;
    const int side = static_cast<int>(std::sqrt(static_cast<double>(w) * w + h * h)) + 4;
    cv::Mat square(side, side, CV_8UC4, cv::Scalar::all(0));
    canvas.copyTo(square(cv::Rect((side - w) / 2, (side - h) / 2, w, h)));
    const cv::Mat rotation = cv::getRotationMatrix2D(cv::Point2f(side / 2, side / 2), angle, 1.0);
    cv::warpAffine(square, canvas, rotation, cv::Size(side, side), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, cv::Scalar::all(0));
    // The rotated text keeps the centre of the unrotated box.
    x -= (side - w) / 2;
    y -= (side - h) / 2;
  }
  blendCanvas(image, canvas, x, y);
}

}  // namespace tavisk
