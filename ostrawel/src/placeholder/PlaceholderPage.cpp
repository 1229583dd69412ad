/*
 * Draws a message page of the requested scan size, to be delivered like a captured image.
 * renderPlaceholderPage starts from a white grey-level canvas, has drawText wrap and blend the
 * message, lays the frame over it and then hands over the levels, tripled for colour. Font size
 * and margin both follow from the page size, and the frame from those two. Without a usable font
 * the page still succeeds, with the frame but no text.
 */
#include "placeholder/PlaceholderPage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

namespace {

using quendal::wia::CapturedImage;
using quendal::wia::CaptureRequest;

constexpr std::uint8_t kInk = 20;
constexpr std::uint8_t kFrame = 150;

// A face close to the one the page was designed with, able to show the Chinese lines.
std::string fontFile() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Microsoft YaHei UI"));
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  // Both substitutions have to come before FcFontMatch, which then returns the nearest installed
  // font, so the named one need not exist.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to the match, so it is copied before the pattern is destroyed.
    path = reinterpret_cast<const char*>(file);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcLangSetDestroy(languages);
  FcPatternDestroy(pattern);
  return path;
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow, and the mask below strips its length
    // bits. For the bytes E6 AD A4, extra is 2, the lead gives 6, and adding six bits twice gives
    // 0x1AD and then 0x6B64.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(code);
    i += 1 + extra;
  }
  return out;
}

// An 8-bit grey canvas; the page is grey only, so colour is expanded at the end.
struct Canvas {
  std::uint32_t width, height;
  std::vector<std::uint8_t> levels;

  // Mixes ink into the level by coverage: 0 leaves it, 255 replaces it, and 128 with ink 20 on
  // white gives 137. Points off the canvas are dropped, so glyphs may hang over the edge.
  void blend(long x, long y, std::uint8_t coverage, std::uint8_t ink) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t& level = levels[y * width + x];
    level = static_cast<std::uint8_t>((level * (255 - coverage) + ink * coverage) / 255);
  }
  // The right and bottom ends are exclusive, and the rectangle is cut to the canvas.
  void fill(long x0, long y0, long x1, long y1, std::uint8_t ink) {
    for (long y = std::max(0L, y0); y < std::min<long>(height, y1); ++y) {
      for (long x = std::max(0L, x0); x < std::min<long>(width, x1); ++x) {
        levels[y * width + x] = ink;
      }
    }
  }
};

// Borrows the face, which must outlive it and already have its pixel size set. Every FT_Load_Char
// overwrites the face's single glyph slot, so a glyph is used before the next is loaded.
class TextLayout {
 public:
  TextLayout(FT_Face face) : face_(face) {}

  long advance(char32_t code) {
    if (FT_Load_Char(face_, code, FT_LOAD_DEFAULT) != 0) return 0;
    // FreeType advances are in 1/64 pixel: 832 is 13 pixels. A character that fails to load counts
    // as 0 here and is skipped in draw, so measuring and drawing agree.
    return face_->glyph->advance.x >> 6;
  }

  // Word-wrapped lines of one paragraph: breaks at spaces, and between any two wide characters.
  std::vector<std::u32string> wrap(const std::u32string& paragraph, long maxWidth) {
    std::vector<std::u32string> lines;
    std::u32string line;
    long lineWidth = 0;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t end = i + 1;
      // A wide character is a piece of its own. A narrow piece runs up to the next space or wide
      // character, and a space opens the piece that follows it: "This is" splits into "This" and "
      // is".
      if (paragraph[i] < 0x2E80) {
        while (end < paragraph.size() && paragraph[end] != U' ' && paragraph[end] < 0x2E80) ++end;
      }
      const std::u32string word = paragraph.substr(i, end - i);
      long wordWidth = 0;
      for (char32_t c : word) wordWidth += advance(c);
      // The test for an empty line lets a piece wider than maxWidth stand on a line of its own
      // instead of pushing an empty line before it.
      if (lineWidth + wordWidth > maxWidth && !line.empty()) {
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(line);
        line.clear();
        lineWidth = 0;
        if (word == U" ") {
          i = end;
          continue;
        }
      }
      line += word;
      lineWidth += wordWidth;
      i = end;
    }
    // Pushed even when empty, so an empty paragraph yields one line and shows as a blank line on
    // the page.
    lines.push_back(line);
    return lines;
  }

  void draw(Canvas& canvas, const std::u32string& line, long left, long right, long baseline) {
    long width = 0;
    for (char32_t c : line) width += advance(c);
    // The line is measured first because centring needs its full width. One wider than the box
    // starts left of it, and blend cuts what leaves the canvas.
    long pen = left + (right - left - width) / 2;
    for (char32_t c : line) {
      if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot glyph = face_->glyph;
      for (unsigned row = 0; row < glyph->bitmap.rows; ++row) {
        for (unsigned col = 0; col < glyph->bitmap.width; ++col) {
          // bitmap_top counts upwards from the baseline while canvas rows count downwards, hence
          // the subtraction.
          canvas.blend(pen + glyph->bitmap_left + col, baseline - glyph->bitmap_top + row,
                       glyph->bitmap.buffer[row * glyph->bitmap.pitch + col], kInk);
        }
      }
      pen += glyph->advance.x >> 6;
    }
  }

 private:
  FT_Face face_;
};

// The message, placed from the top of the margin box, each line centred.
void drawText(Canvas& canvas, PlaceholderKind kind, std::uint32_t fontSize, std::uint32_t margin) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  FT_Face face = nullptr;
  const std::string file = fontFile();
  if (!file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
      FT_Set_Pixel_Sizes(face, 0, fontSize) == 0) {
    TextLayout layout(face);
    const long left = margin;
    const long right = static_cast<long>(canvas.width) - margin;
    const long lineHeight = face->size->metrics.height >> 6;
    // Adding the ascender puts the top of the first line, not its baseline, at the margin.
    long baseline = margin + (face->size->metrics.ascender >> 6);
    const std::u32string text = decodeUtf8(placeholderText(kind));
    std::size_t start = 0;
    // The last paragraph sets end to text.size(), so start moves past it and the loop ends.
    while (start <= text.size()) {
      std::size_t end = text.find(U"\r\n", start);
      if (end == std::u32string::npos) end = text.size();
      for (const std::u32string& line :
           layout.wrap(text.substr(start, end - start), right - left)) {
        // Leaves only the inner loop, but the baseline no longer moves, so every later paragraph
        // stops at its first line too.
        if (baseline > static_cast<long>(canvas.height) - margin) break;
        layout.draw(canvas, line, left, right, baseline);
        baseline += lineHeight;
      }
      start = end + 2;
    }
  }
  // The face goes first, since FT_Done_FreeType also destroys the faces still open in the library.
  if (face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace

const char* placeholderText(PlaceholderKind kind) {
  switch (kind) {
    case PlaceholderKind::ConnectCamera:
      return "This is not a scanned image.\r\nPlease connect the QUENDAL document camera, then try "
             "again.\r\n\r\n此图不是扫描结果。\r\n请连接 QUENDAL 高拍仪，然后重试。";
    case PlaceholderKind::CameraBusy:
      return "This is not a scanned image.\r\nThe QUENDAL document camera is busy.\r\nPlease "
             "finish the current operation and preview again.\r\n\r\n此图不是扫描结果。\r\n"
             "QUENDAL 高拍仪正在使用中，请稍后重试。";
    case PlaceholderKind::LaunchApplication:
      break;
  }
  // Also the answer for a value outside the enumeration.
  return "This is not a scanned image.\r\nPlease launch Folivox with the document camera "
         "connected,\r\nthen preview or scan again.\r\n\r\n此图不是扫描结果。\r\n请启动 Folivox "
         "并连接高拍仪，然后重新预览或扫描。";
}

std::uint32_t placeholderFontSize(std::uint32_t width, std::uint32_t lines) {
  // A 600 x 400 page gives min(40, 25) = 25; a 4160 x 3104 page gives 173, which is limited to 96.
  return std::clamp(std::min(lines / 10, width / 24), 16u, 96u);
}

std::uint32_t placeholderMargin(std::uint32_t width, std::uint32_t lines) {
  return std::max(12u, std::min(width, lines) / 16);
}

bool renderPlaceholderPage(const CaptureRequest& request, PlaceholderKind kind,
                           CapturedImage& image) {
  const std::uint32_t width = request.width;
  const std::uint32_t lines = request.lines;
  // Checked before the canvas is allocated, so the limit also bounds the memory a request can
  // take.
  if (width == 0 || lines == 0 || width > quendal::wia::kMaxOutputSide ||
      lines > quendal::wia::kMaxOutputSide) {
    return false;
  }
  Canvas canvas{width, lines, std::vector<std::uint8_t>(std::size_t{width} * lines, 255)};
  const std::uint32_t fontSize = placeholderFontSize(width, lines);
  const std::uint32_t margin = placeholderMargin(width, lines);
  drawText(canvas, kind, fontSize, margin);

  // The frame: a pen of max(1, s / 16) pixels centred on the rectangle's edges.
  const long pen = std::max(1u, fontSize / 16);
  // With margin 194 and a pen of 6 the left bar covers columns 94 to 99, around the edge at 97.
  const long x0 = margin / 2 - pen / 2, y0 = margin / 2 - pen / 2;
  const long x1 = static_cast<long>(width) - margin / 2 - pen / 2;
  const long y1 = static_cast<long>(lines) - margin / 2 - pen / 2;
  // The bars overlap in the corners, which does no harm because fill overwrites rather than
  // blends.
  canvas.fill(x0, y0, x1 + pen, y0 + pen, kFrame);
  canvas.fill(x0, y1, x1 + pen, y1 + pen, kFrame);
  canvas.fill(x0, y0, x0 + pen, y1 + pen, kFrame);
  canvas.fill(x1, y0, x1 + pen, y1 + pen, kFrame);

  const bool colour = request.pixelFormat == quendal::wia::kColour;
  image.width = width;
  image.height = lines;
  image.pixelFormat = colour ? quendal::wia::kColour : quendal::wia::kGrey;
  image.xDpi = 300;
  image.yDpi = 300;
  image.stride = colour ? 3 * width : width;
  if (!colour) {
    image.data = std::move(canvas.levels);  // grey pixels: the weighted level is the level
    return true;
  }
  image.data.resize(std::size_t{image.stride} * lines);
  for (std::size_t i = 0; i < canvas.levels.size(); ++i) {
    // Three equal bytes per pixel look the same in either colour order, so swapRedBlue leaves the
    // page unchanged.
    std::fill_n(image.data.begin() + 3 * i, 3, canvas.levels[i]);
  }
  return true;
}
