/*
 * Finds font files that cover Chinese through fontconfig and renders single glyphs from them with
 * FreeType as grey levels from 0 to 64. The constructor searches once for a serif and a sans face
 * and keeps just the file, index and family; openFace later opens a separate FreeType face from
 * them on each call. Fontconfig work runs under one mutex, while the opened faces have no lock.
 */
#include "glyph_drawing/FreeTypeGlyphDrawing.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <initializer_list>
#include <mutex>

namespace platform::glyph_drawing {

namespace {

// Characters every usable face must draw: the first and last GB2312 ideographs and U+56FD, the
// reference glyph of the atlas. Faces without them are Latin faces fontconfig fell back to.
constexpr std::initializer_list<FcChar32> kRequiredCjk = {0x554A, 0x56FD, 0x9F44};

std::mutex& fontconfigMutex() {
  static std::mutex mutex;  // fontconfig's configuration calls are not thread-safe
  return mutex;
}

// FcFontSort returns candidates best match first, and the loop stops at the first that covers
// kRequiredCjk. The language only influences that order, so coverage is tested separately. The
// path stays empty when no candidate passes.
FreeTypeGlyphDrawing::FaceFile findCjkFace(std::initializer_list<const char*> families) {
  std::lock_guard lock(fontconfigMutex());
  FreeTypeGlyphDrawing::FaceFile found;
  FcPattern* pattern = FcPatternCreate();
  for (const char* family : families)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  for (int i = 0; candidates && i < candidates->nfont && found.path.empty(); ++i) {
    FcPattern* font = candidates->fonts[i];
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
      continue;
    bool covers = true;
    for (FcChar32 c : kRequiredCjk) covers = covers && FcCharSetHasChar(charset, c);
    if (!covers) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) family = nullptr;
    // Copied now because file and family point into the candidate set, which is destroyed below.
    found.path = reinterpret_cast<const char*>(file);
    found.index = index;
    found.family = family ? reinterpret_cast<const char*>(family) : "";
  }
  if (candidates) FcFontSetDestroy(candidates);
  FcPatternDestroy(pattern);
  return found;
}

// One FreeType library per face: neither is shared between threads.
class FreeTypeFace : public GlyphFace {
 public:
  // The face goes first: FT_Done_FreeType also frees the library's faces, so the other order would
  // release it twice. The null checks cover an open that stopped halfway.
  ~FreeTypeFace() override {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  bool open(const FreeTypeGlyphDrawing::FaceFile& file, GlyphStyle style) {
    loadFlags_ = style.hinted ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING;
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return false;
    }
    if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    // A width of 0 means the same as the height. The sign is tested before the cast, which would
    // turn -1 into a huge unsigned size.
    return style.pixelHeight > 0 &&
           FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(style.pixelHeight)) == 0;
  }

  std::optional<GlyphBitmap> draw(std::uint32_t codePoint) override {
    const FT_UInt glyphIndex = FT_Get_Char_Index(face_, codePoint);
    if (glyphIndex == 0) return std::nullopt;  // never the .notdef box
    if (FT_Load_Glyph(face_, glyphIndex, loadFlags_) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return std::nullopt;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A font's embedded bitmap may have one bit per pixel, and rendering leaves it so; the loop
    // below reads one byte per pixel.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
    GlyphBitmap out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.originX = slot->bitmap_left;
    out.originY = slot->bitmap_top;
    out.levels.resize(static_cast<size_t>(out.width) * out.height);
    // With 256 greys the maximum is 255, so 255 maps to 64 and 128 to 32 (32.13 rounded).
    const double maxLevel = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int y = 0; y < out.height; ++y) {
      // Source rows are pitch bytes apart, which may include padding; the output rows are packed
      // by width.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < out.width; ++x)
        out.levels[static_cast<size_t>(y) * out.width + x] =
            static_cast<std::uint8_t>(std::rint(row[x] * 64.0 / maxLevel));
    }
    return out;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_Int32 loadFlags_ = FT_LOAD_DEFAULT;
};

}  // namespace

FreeTypeGlyphDrawing::FreeTypeGlyphDrawing(GlyphStyle style) : style_(style) {
  {
    // The lock must end with this block, since findCjkFace takes the same non-recursive mutex.
    std::lock_guard lock(fontconfigMutex());
    available_ = FcInit() == FcTrue;
  }
  if (!available_) return;
  serif_ = findCjkFace({"AR PL UMing CN", "serif"});
  sans_ = findCjkFace({"WenQuanYi Micro Hei", "sans-serif"});
}

std::array<std::string, 3> FreeTypeGlyphDrawing::fonts() const {
  if (!available_) return {};
  return {serif_.family, serif_.family, sans_.family};
}

std::unique_ptr<GlyphFace> FreeTypeGlyphDrawing::openFace(int variant) {
  // An out-of-range variant such as 5 picks serif_ here but is refused on the next line.
  const FaceFile& file = variant == 2 ? sans_ : serif_;
  if (!available_ || variant < 0 || variant > 2 || file.path.empty()) return nullptr;
  auto face = std::make_unique<FreeTypeFace>();
  if (!face->open(file, style_)) return nullptr;
  return face;
}

GlyphDrawing& systemGlyphDrawing() {
  // The font search runs once, on the first call, with the default style.
  static FreeTypeGlyphDrawing drawing;
  return drawing;
}

}  // namespace platform::glyph_drawing
