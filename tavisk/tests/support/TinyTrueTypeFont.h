#pragma once

// Small TrueType fonts built table by table, for the watermark tests and the watermark fuzz
// seeds: five glyphs (a box, two triangles, a box with a hole written with short coordinates and
// repeated flags, and a compound of the triangles) mapped from "A", "V", "O", "a" to "c" and
// U+6C34, in the character map formats stb_truetype reads, with short or long glyph offsets and
// a kern table. Tests damage one field at a time through fontTable.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavisk::testing {

using Bytes = std::vector<uint8_t>;

inline void u16(Bytes& b, unsigned value) {
  b.push_back(uint8_t(value >> 8));
  b.push_back(uint8_t(value));
}

inline void u32(Bytes& b, uint32_t value) {
  u16(b, value >> 16);
  u16(b, value & 0xFFFF);
}

inline void pad4(Bytes& b) {
  while (b.size() % 4 != 0) b.push_back(0);
}

struct FontShape {
  int cmapFormat = 4;  // 0 (Apple byte encoding, platform 0), 4, 6 or 12
  bool longOffsets = false;
  bool kerning = true;
  bool fewerMetrics = false;  // the last glyphs take the last advance (hmtx's trailing bearings)
};

// Glyphs: 0 .notdef box, 1 'A' triangle, 2 'V' triangle, 3 'O' box with a hole (short coordinates
// and repeated flags), 4 '水' compound of 1 and 2 (word offsets, a scale).
inline Bytes glyphTable(std::vector<uint32_t>& offsets) {
  Bytes glyf;
  const auto simple = [&glyf](const std::vector<std::vector<std::pair<int, int>>>& contours) {
    int points = 0;
    u16(glyf, unsigned(int16_t(contours.size())));
    u16(glyf, 0), u16(glyf, 0), u16(glyf, 800), u16(glyf, 800);  // bounding box
    for (const auto& contour : contours) u16(glyf, unsigned(points += int(contour.size())) - 1);
    u16(glyf, 0);  // no instructions
    for (const auto& contour : contours) {
      for (size_t i = 0; i < contour.size(); ++i) glyf.push_back(0x01);  // on curve, word deltas
    }
    int last = 0;
    for (const auto& contour : contours) {
      for (const auto& point : contour)
        u16(glyf, unsigned(int16_t(point.first - last))), last = point.first;
    }
    last = 0;
    for (const auto& contour : contours) {
      for (const auto& point : contour)
        u16(glyf, unsigned(int16_t(point.second - last))), last = point.second;
    }
  };
  const auto next = [&] {
    if (glyf.size() % 2) glyf.push_back(0);
    offsets.push_back(uint32_t(glyf.size()));
  };
  next();
  simple({{{50, 0}, {50, 700}, {450, 700}, {450, 0}}});
  next();
  simple({{{0, 0}, {300, 700}, {600, 0}}});
  next();
  simple({{{0, 700}, {300, 0}, {600, 700}}});
  next();
  // 'O': two contours of four points; a repeated flag, short coordinates of both signs, an
  // off-curve point.
  u16(glyf, 2);
  u16(glyf, 0), u16(glyf, 0), u16(glyf, 200), u16(glyf, 200);
  u16(glyf, 3), u16(glyf, 7), u16(glyf, 0);
  glyf.insert(glyf.end(), {0x3F, 3, 0x13, 0x25, 0x03, 0x00});
  glyf.insert(glyf.end(), {10, 180, 0, 0, 20});  // x of points 0 to 4
  u16(glyf, unsigned(int16_t(-150)));
  glyf.push_back(30);
  u16(glyf, 100);
  glyf.insert(glyf.end(), {10, 0, 180, 0});  // y of points 0 to 3
  u16(glyf, 20);
  glyf.push_back(150);
  u16(glyf, unsigned(int16_t(-100)));
  u16(glyf, unsigned(int16_t(-50)));
  next();
  // '水': glyph 1 at word offsets, then glyph 2 scaled by a half.
  u16(glyf, unsigned(int16_t(-1)));
  u16(glyf, 0), u16(glyf, 0), u16(glyf, 900), u16(glyf, 800);
  u16(glyf, 0x0001 | 0x0002 | 0x0020), u16(glyf, 1), u16(glyf, 10), u16(glyf, 20);
  u16(glyf, 0x0002 | 0x0008), u16(glyf, 2), glyf.push_back(100), glyf.push_back(0);
  u16(glyf, 0x2000);
  next();
  return glyf;
}

inline Bytes cmapTable(int format) {
  // Code points A O V 水 to glyphs 1 3 2 4; 'a'..'c' to glyphs 1..3 through the glyph array.
  Bytes sub;
  if (format == 0) {
    u16(sub, 0), u16(sub, 262), u16(sub, 0);
    for (int code = 0; code < 256; ++code) {
      sub.push_back(code == 'A' ? 1 : code == 'V' ? 2 : code == 'O' ? 3 : 0);
    }
  } else if (format == 6) {
    u16(sub, 6), u16(sub, 10 + 2 * 22), u16(sub, 0), u16(sub, 'A'), u16(sub, 22);
    for (int code = 'A'; code < 'A' + 22; ++code) {
      u16(sub, code == 'A' ? 1 : code == 'V' ? 2 : code == 'O' ? 3 : 0);
    }
  } else if (format == 12) {
    const uint32_t groups[][3] = {{'A', 'A', 1}, {'O', 'O', 3},       {'V', 'V', 2},
                                  {'a', 'c', 1}, {0x6C34, 0x6C34, 4}, {0x1F600, 0x1F600, 3}};
    u16(sub, 12), u16(sub, 0), u32(sub, 16 + 12 * 6), u32(sub, 0), u32(sub, 6);
    for (const auto& group : groups) u32(sub, group[0]), u32(sub, group[1]), u32(sub, group[2]);
  } else {
    struct Segment {
      unsigned start, end;
      int delta;
      bool throughArray;
    };
    const Segment segments[] = {{'A', 'A', 1 - 'A', false},          {'O', 'O', 3 - 'O', false},
                                {'V', 'V', 2 - 'V', false},          {'a', 'c', 0, true},
                                {0x6C34, 0x6C34, 4 - 0x6C34, false}, {0xFFFF, 0xFFFF, 1, false}};
    const unsigned count = 6;
    u16(sub, 4), u16(sub, 16 + 8 * count + 6), u16(sub, 0);
    u16(sub, 2 * count), u16(sub, 8), u16(sub, 2), u16(sub, 2 * count - 8);
    for (const Segment& s : segments) u16(sub, s.end);
    u16(sub, 0);
    for (const Segment& s : segments) u16(sub, s.start);
    for (const Segment& s : segments) u16(sub, unsigned(s.delta) & 0xFFFF);
    for (unsigned i = 0; i < count; ++i) {
      // The glyph array follows the last offset: 2 * (count - i) bytes from this one.
      u16(sub, segments[i].throughArray ? 2 * (count - i) : 0);
    }
    u16(sub, 1), u16(sub, 2), u16(sub, 3);
  }
  Bytes cmap;
  u16(cmap, 0), u16(cmap, 1);
  u16(cmap, format == 0 ? 0 : 3), u16(cmap, format == 12 ? 10 : format == 0 ? 3 : 1);
  u32(cmap, 12);
  cmap.insert(cmap.end(), sub.begin(), sub.end());
  return cmap;
}

// A TrueType font whose table offsets count from `base` (a collection's header before it).
inline Bytes trueTypeFont(const FontShape& shape, uint32_t base = 0) {
  constexpr unsigned kGlyphs = 5;
  std::vector<uint32_t> offsets;
  const Bytes glyf = glyphTable(offsets);
  Bytes loca;
  for (const uint32_t offset : offsets)
    shape.longOffsets ? u32(loca, offset) : u16(loca, offset / 2);
  Bytes head;
  u32(head, 0x00010000), u32(head, 0x00010000), u32(head, 0), u32(head, 0x5F0F3CF5);
  u16(head, 0), u16(head, 1000);
  for (int i = 0; i < 16; ++i) head.push_back(0);  // created, modified
  u16(head, 0), u16(head, unsigned(int16_t(-200))), u16(head, 900), u16(head, 800);
  u16(head, 0), u16(head, 8), u16(head, 2), u16(head, shape.longOffsets ? 1 : 0), u16(head, 0);
  const unsigned metrics = shape.fewerMetrics ? 2 : kGlyphs;
  Bytes hhea;
  u32(hhea, 0x00010000), u16(hhea, 800), u16(hhea, unsigned(int16_t(-200))), u16(hhea, 90);
  for (int i = 0; i < 12; ++i) u16(hhea, 0);
  u16(hhea, metrics);
  Bytes hmtx;
  for (unsigned g = 0; g < metrics; ++g) u16(hmtx, 500 + 50 * g), u16(hmtx, 20);
  for (unsigned g = metrics; g < kGlyphs; ++g) u16(hmtx, 10);
  Bytes maxp;
  u32(maxp, 0x00005000), u16(maxp, kGlyphs);
  Bytes kern;
  u16(kern, 0), u16(kern, 1);                                     // version, one subtable
  u16(kern, 0), u16(kern, 14 + 6 * 2), u16(kern, 0x0001);         // horizontal, format 0
  u16(kern, 2), u16(kern, 12), u16(kern, 1), u16(kern, 0);        // two pairs
  u16(kern, 1), u16(kern, 2), u16(kern, unsigned(int16_t(-80)));  // A V
  u16(kern, 2), u16(kern, 1), u16(kern, unsigned(int16_t(-60)));  // V A

  std::vector<std::pair<std::string, Bytes>> tables = {{"cmap", cmapTable(shape.cmapFormat)},
                                                       {"glyf", glyf},
                                                       {"head", head},
                                                       {"hhea", hhea},
                                                       {"hmtx", hmtx},
                                                       {"loca", loca},
                                                       {"maxp", maxp}};
  if (shape.kerning) tables.emplace_back("kern", kern);
  Bytes font;
  u32(font, 0x00010000), u16(font, unsigned(tables.size())), u16(font, 64), u16(font, 2),
      u16(font, unsigned(tables.size()) * 16 - 64);
  uint32_t at = base + 12 + 16 * uint32_t(tables.size());
  for (auto& [tag, data] : tables) {
    font.insert(font.end(), tag.begin(), tag.end());
    u32(font, 0), u32(font, at), u32(font, uint32_t(data.size()));
    at += uint32_t((data.size() + 3) / 4 * 4);
  }
  for (auto& [tag, data] : tables) {
    font.insert(font.end(), data.begin(), data.end());
    pad4(font);
  }
  return font;
}

// The font as the only one of a collection.
inline Bytes trueTypeCollection(const FontShape& shape) {
  Bytes ttc = {'t', 't', 'c', 'f'};
  u32(ttc, 0x00010000), u32(ttc, 1), u32(ttc, 16);
  const Bytes font = trueTypeFont(shape, 16);
  ttc.insert(ttc.end(), font.begin(), font.end());
  return ttc;
}

// Where a table lies: its directory record, and its offset and length in the file.
struct FontTable {
  size_t record = 0;
  size_t offset = 0;
  size_t length = 0;
};

inline unsigned get16(const Bytes& b, size_t at) { return unsigned(b[at]) << 8 | b[at + 1]; }

inline void put16(Bytes& b, size_t at, unsigned value) {
  b[at] = uint8_t(value >> 8);
  b[at + 1] = uint8_t(value);
}

inline void put32(Bytes& b, size_t at, uint32_t value) {
  put16(b, at, value >> 16);
  put16(b, at + 2, value & 0xFFFF);
}

inline FontTable fontTable(const Bytes& font, const std::string& tag) {
  for (size_t record = 12; record + 16 <= font.size(); record += 16) {
    if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) == tag) {
      return {record, get16(font, record + 8) << 16 | get16(font, record + 10),
              get16(font, record + 12) << 16 | get16(font, record + 14)};
    }
  }
  return {};
}

// Where glyph `glyph` starts in the file (short glyph offsets).
inline size_t glyphAt(const Bytes& font, unsigned glyph) {
  return fontTable(font, "glyf").offset +
         2 * get16(font, fontTable(font, "loca").offset + 2 * glyph);
}

}  // namespace tavisk::testing
