// Font files that would make stb_truetype read outside them, recurse without end or overflow
// are refused when they load; a character map naming glyphs the font lacks maps to glyph 0, and
// a glyph whose bitmap cannot be made is drawn as nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "TinyTrueTypeFont.h"
#include "imageops/TrueTypeFont.h"

namespace {

using tavisk::testing::Bytes;
using tavisk::testing::FontShape;
using tavisk::testing::fontTable;
using tavisk::testing::glyphAt;
using tavisk::testing::put16;
using tavisk::testing::put32;

// The bytes as a font file, loaded; the file is removed again.
class FontFile {
 public:
  explicit FontFile(const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~FontFile() { std::remove(path.c_str()); }
  bool load(tavisk::TrueTypeFont& font) const { return font.load(path); }

 private:
  std::string path = ::testing::TempDir() + "damaged_font_" + std::to_string(getpid()) + ".ttf";
};

TEST(DamagedFont, TheUndamagedFontLoadsAndDraws) {
  for (const int format : {0, 4, 6, 12}) {
    FontShape shape;
    shape.cmapFormat = format;
    tavisk::TrueTypeFont font;
    ASSERT_TRUE(FontFile(tavisk::testing::trueTypeFont(shape)).load(font)) << format;
    EXPECT_GT(font.renderGlyph('A', 0.05f).width, 0) << format;
    EXPECT_GT(font.measureText("AVA", 24).width, 0) << format;
  }
  tavisk::TrueTypeFont collection;
  ASSERT_TRUE(FontFile(tavisk::testing::trueTypeCollection({})).load(collection));
  EXPECT_GT(collection.renderGlyph(0x6c34, 0.05f).width, 0) << "the compound glyph";
}

TEST(DamagedFont, IsRefused) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"metrics for fewer glyphs than the font has",
       [](Bytes& f) { put32(f, fontTable(f, "hmtx").record + 12, 8); }},
      {"no full metrics at all", [](Bytes& f) { put16(f, fontTable(f, "hhea").offset + 34, 0); }},
      {"glyph offsets past the glyph table",
       [](Bytes& f) {
         put16(f, fontTable(f, "loca").offset + 4, unsigned(fontTable(f, "glyf").length / 2 + 32));
       }},
      {"a glyph among its own components", [](Bytes& f) { put16(f, glyphAt(f, 4) + 12, 4); }},
      {"instructions longer than the glyph", [](Bytes& f) { put16(f, glyphAt(f, 1) + 12, 500); }},
      {"a last contour of one point off the curve",
       [](Bytes& f) { put16(f, glyphAt(f, 3) + 10, 6); }},
      {"contour ends that do not rise", [](Bytes& f) { put16(f, glyphAt(f, 3) + 10, 7); }},
      {"a component placed beyond the outline range",
       [](Bytes& f) { put16(f, glyphAt(f, 4) + 14, 32500); }},
      {"kerning pairs past the table",
       [](Bytes& f) { put16(f, fontTable(f, "kern").offset + 10, 400); }},
      {"character map search fields that do not fit its segments",
       [](Bytes& f) { put16(f, fontTable(f, "cmap").offset + 12 + 8, 0x4000); }},
      {"a character map subtable past the table",
       [](Bytes& f) { put32(f, fontTable(f, "cmap").offset + 8, 0x00FF0000); }},
  };
  for (const Case& c : cases) {
    Bytes bytes = tavisk::testing::trueTypeFont({});
    c.damage(bytes);
    tavisk::TrueTypeFont font;
    EXPECT_FALSE(FontFile(bytes).load(font)) << c.name;
  }
}

TEST(DamagedFont, AGlyphCountAtTheFileStartIsRefused) {
  // stb_truetype takes a table at offset 0 for a missing one and then counts 65 535 glyphs, so
  // a collection whose header reads as a glyph count of one is not one glyph's font.
  Bytes bytes = tavisk::testing::trueTypeCollection({});
  put32(bytes, fontTable(bytes, "maxp").record + 8, 0);
  tavisk::TrueTypeFont font;
  EXPECT_FALSE(FontFile(bytes).load(font));
}

TEST(DamagedFont, GlyphsBeyondTheFontCountAsMissing) {
  FontShape shape;
  shape.cmapFormat = 12;
  Bytes bytes = tavisk::testing::trueTypeFont(shape);
  // The group of "A" names a glyph two thousand million places past the last one.
  put32(bytes, fontTable(bytes, "cmap").offset + 12 + 16 + 8, 0x7FFFFFF0);
  tavisk::TrueTypeFont font;
  ASSERT_TRUE(FontFile(bytes).load(font));
  EXPECT_EQ(font.measureText("A", 24).width, font.measureText("Z", 24).width) << "glyph 0";
  const tavisk::GlyphBitmap glyph = font.renderGlyph('A', 0.05f);
  EXPECT_EQ(glyph.width, 0);
  EXPECT_EQ(glyph.advance, 0);
}

}  // namespace

TEST(DamagedFont, GlyphsWithoutABitmapStayEmptyButAdvance) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    float scale;
  } cases[] = {
      {"a glyph box turned inside out",
       [](Bytes& f) {
         put16(f, glyphAt(f, 1) + 2, 800);
         put16(f, glyphAt(f, 1) + 6, 0);
       },
       0.05f},
      // 65536 x 65536 pixels: a size whose product an int cannot hold.
      {"a bitmap too large to size", [](Bytes&) {}, 81.92f},
  };
  for (const Case& c : cases) {
    Bytes bytes = tavisk::testing::trueTypeFont({});
    c.damage(bytes);
    tavisk::TrueTypeFont font;
    ASSERT_TRUE(FontFile(bytes).load(font)) << c.name;
    const tavisk::GlyphBitmap glyph = font.renderGlyph('A', c.scale);
    EXPECT_EQ(glyph.width, 0) << c.name;
    EXPECT_TRUE(glyph.coverage.empty()) << c.name;
    EXPECT_EQ(glyph.advance, static_cast<int>(550 * c.scale)) << c.name;
  }
}
