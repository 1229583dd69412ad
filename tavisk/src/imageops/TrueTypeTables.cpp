#include "imageops/TrueTypeTables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace tavisk {
namespace {

// Deeper than any font nests its components; stb_truetype recurses once per level.
constexpr int kDeepestComponents = 16;
// Far more points than any glyph has once its components are put together; stb_truetype
// builds every shape whole.
constexpr uint64_t kMostGlyphVertices = uint64_t{1} << 20;
// Placed components must stay inside the 16-bit vertices stb_truetype converts them to.
constexpr double kLargestCoordinate = 32767;

class FontBytes {
 public:
  explicit FontBytes(const std::vector<unsigned char>& data) : data_(data) {}
  uint64_t size() const { return data_.size(); }
  uint32_t u8(uint64_t at) const { return data_[at]; }
  uint32_t u16(uint64_t at) const { return uint32_t{data_[at]} << 8 | data_[at + 1]; }
  int32_t s16(uint64_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }
  bool tagAt(uint64_t at, const char* tag) const { return std::memcmp(&data_[at], tag, 4) == 0; }

 private:
  const std::vector<unsigned char>& data_;
};

// A table as stb_truetype finds it: the first directory entry with its tag; offset 0 counts
// as missing.
struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool found() const { return offset != 0; }
  // `count` bytes at `at` from the table's start lie inside it.
  bool holds(uint64_t at, uint64_t count) const { return at <= length && count <= length - at; }
};

bool directoryInsideFile(const FontBytes& bytes, uint64_t directory) {
  if (directory + 12 > bytes.size()) return false;
  const uint64_t tables = bytes.u16(directory + 4);
  if (directory + 12 + 16 * tables > bytes.size()) return false;
  for (uint64_t i = 0; i < tables; ++i) {
    const uint64_t record = directory + 12 + 16 * i;
    if (uint64_t{bytes.u32(record + 8)} + bytes.u32(record + 12) > bytes.size()) return false;
  }
  return true;
}

Table tableOf(const FontBytes& bytes, uint64_t directory, const char* tag) {
  const uint64_t tables = bytes.u16(directory + 4);
  for (uint64_t i = 0; i < tables; ++i) {
    const uint64_t record = directory + 12 + 16 * i;
    if (bytes.tagAt(record, tag)) return {bytes.u32(record + 8), bytes.u32(record + 12)};
  }
  return {};
}

// The metrics the text layout reads: the font header, the vertical metrics and one horizontal
// advance for every glyph. Sets the glyph count.
bool metricsSound(const FontBytes& bytes, const Table& head, const Table& hhea, const Table& hmtx,
                  const Table& maxp, uint32_t& glyphs) {
  // stb_truetype counts 65 535 glyphs without a glyph count table (one at offset 0 included):
  // more than any of these tables could be checked for.
  if (!head.holds(0, 54) || !hhea.holds(0, 36) || !maxp.found() || !maxp.holds(0, 6) ||
      !hmtx.found()) {
    return false;
  }
  glyphs = bytes.u16(maxp.offset + 4);
  const uint32_t longMetrics = bytes.u16(hhea.offset + 34);
  if (glyphs == 0 || longMetrics == 0) return false;
  const uint64_t covered = std::min(longMetrics, glyphs);
  return hmtx.holds(0, 4 * covered + 2 * (glyphs - covered));
}

bool format4Sound(const FontBytes& bytes, uint64_t at, uint64_t available) {
  if (available < 14) return false;
  const uint32_t segmentsTwice = bytes.u16(at + 6);
  const uint32_t segments = segmentsTwice / 2;
  if (segments == 0 || segmentsTwice % 2 != 0) return false;
  // The binary search stays inside the segments only with the search fields that describe them.
  int selector = 0;
  while ((2u << selector) <= segments) ++selector;
  const uint32_t range = 2u << selector;
  if (bytes.u16(at + 8) != range || bytes.u16(at + 10) != uint32_t(selector) ||
      bytes.u16(at + 12) != segmentsTwice - range) {
    return false;
  }
  if (16 + 8 * uint64_t{segments} > available) return false;
  for (uint64_t i = 0; i < segments; ++i) {
    const uint32_t end = bytes.u16(at + 14 + 2 * i);
    const uint32_t start = bytes.u16(at + 16 + 2 * segments + 2 * i);
    const uint64_t rangeOffsetAt = 16 + 6 * uint64_t{segments} + 2 * i;
    const uint32_t rangeOffset = bytes.u16(at + rangeOffsetAt);
    // Glyphs of the segment read from the glyph array, one word per code point.
    if (rangeOffset != 0 && start <= end &&
        rangeOffsetAt + rangeOffset + 2 * uint64_t{end - start} + 2 > available) {
      return false;
    }
  }
  return true;
}

// The subtable stb_truetype picks (the last Unicode one) with everything a lookup reads.
bool characterMapSound(const FontBytes& bytes, const Table& cmap) {
  if (!cmap.holds(0, 4)) return false;
  const uint64_t subtables = bytes.u16(cmap.offset + 2);
  if (!cmap.holds(4, 8 * subtables)) return false;
  uint64_t chosen = 0;
  bool found = false;
  for (uint64_t i = 0; i < subtables; ++i) {
    const uint64_t record = cmap.offset + 4 + 8 * i;
    const uint32_t platform = bytes.u16(record);
    const uint32_t encoding = bytes.u16(record + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = bytes.u32(record + 4);
      found = true;
    }
  }
  if (!found || !cmap.holds(chosen, 2)) return false;
  const uint64_t at = cmap.offset + chosen;
  const uint64_t available = cmap.length - chosen;
  switch (bytes.u16(at)) {
    case 0:
      return available >= 4 && bytes.u16(at + 2) <= available;
    case 6:
      return available >= 10 && 10 + 2 * uint64_t{bytes.u16(at + 8)} <= available;
    case 4:
      return format4Sound(bytes, at, available);
    case 12:
    case 13:
      return available >= 16 && 16 + 12 * uint64_t{bytes.u32(at + 12)} <= available;
    default:
      return true;  // stb_truetype maps nothing through other formats
  }
}

bool kerningSound(const FontBytes& bytes, const Table& kern) {
  if (!kern.found()) return true;
  if (!kern.holds(0, 4)) return false;
  if (bytes.u16(kern.offset + 2) == 0) return true;
  if (!kern.holds(0, 10)) return false;
  // Only a horizontal format 0 subtable is read: its pairs.
  return bytes.u16(kern.offset + 8) != 1 ||
         kern.holds(0, 18 + 6 * uint64_t{bytes.u16(kern.offset + 10)});
}

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;
  void add(double x, double y) {
    left = empty ? x : std::min(left, x);
    right = empty ? x : std::max(right, x);
    top = empty ? y : std::min(top, y);
    bottom = empty ? y : std::max(bottom, y);
    empty = false;
  }
};

// The TrueType outlines: every glyph as stb_truetype walks it when it builds the glyph's shape.
class Outlines {
 public:
  Outlines(const FontBytes& bytes, const Table& glyf, std::vector<uint64_t> offsets)
      : bytes(bytes), glyf(glyf), offsets(std::move(offsets)), facts(this->offsets.size() - 1) {}

  bool allSound() {
    for (uint32_t glyph = 0; glyph < facts.size(); ++glyph) {
      if (!glyphSound(glyph, 0)) return false;
    }
    return true;
  }

 private:
  enum class State { unchecked, checking, sound };
  struct Facts {
    State state = State::unchecked;
    Box box;  // of every point, in the glyph's units
    uint64_t vertices = 0;
  };

  bool glyphSound(uint32_t glyph, int depth) {
    Facts& fact = facts[glyph];
    if (fact.state == State::sound) return true;
    // A glyph among its own components would have stb_truetype recurse without end.
    if (fact.state == State::checking || depth > kDeepestComponents) return false;
    fact.state = State::checking;
    const uint64_t begin = glyf.offset + offsets[glyph];
    const uint64_t length = offsets[glyph + 1] - offsets[glyph];
    bool sound = true;
    if (length != 0) {
      if (length < 10) return false;
      const int32_t contours = bytes.s16(begin);
      if (contours > 0) sound = simpleSound(begin, length, uint32_t(contours), facts[glyph]);
      if (contours < 0) sound = compoundSound(begin, length, depth, glyph);
    }
    if (sound) facts[glyph].state = State::sound;
    return sound;
  }

  bool simpleSound(uint64_t begin, uint64_t length, uint32_t contours, Facts& fact) const {
    uint64_t at = 10 + 2 * uint64_t{contours};
    if (at + 2 > length) return false;
    std::vector<uint32_t> starts{0};
    for (uint32_t j = 1; j < contours; ++j) {
      // The contours' last points must rise, as stb_truetype sizes its vertices by the last.
      if (bytes.u16(begin + 10 + 2 * j) <= bytes.u16(begin + 8 + 2 * j)) return false;
      starts.push_back(bytes.u16(begin + 8 + 2 * j) + 1);
    }
    const uint32_t points = bytes.u16(begin + 8 + 2 * uint64_t{contours}) + 1;
    at += 2 + bytes.u16(begin + at);  // the instructions
    std::vector<uint8_t> flags(points);
    uint32_t repeat = 0;
    for (uint32_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        if (at >= length) return false;
        flags[i] = uint8_t(bytes.u8(begin + at++));
        if (flags[i] & 8) {
          if (at >= length) return false;
          repeat = bytes.u8(begin + at++);
        }
      } else {
        flags[i] = flags[i - 1];
        --repeat;
      }
    }
    // A contour that starts off the curve takes its next point as well.
    for (const uint32_t start : starts) {
      if (!(flags[start] & 1) && start + 1 >= points) return false;
    }
    std::vector<int16_t> xs(points), ys(points);
    if (!coordinatesSound(begin, length, at, flags, 2, 16, xs) ||
        !coordinatesSound(begin, length, at, flags, 4, 32, ys)) {
      return false;
    }
    for (uint32_t i = 0; i < points; ++i) fact.box.add(xs[i], ys[i]);
    fact.vertices = points + 2 * uint64_t{contours};
    return true;
  }

  // One axis of the points: short deltas, word deltas or repeats of the last, summed as
  // stb_truetype sums them (in an int) and kept as it keeps them (16 bits).
  bool coordinatesSound(uint64_t begin, uint64_t length, uint64_t& at,
                        const std::vector<uint8_t>& flags, uint8_t shortBit, uint8_t sameBit,
                        std::vector<int16_t>& values) const {
    int64_t value = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
      if (flags[i] & shortBit) {
        if (at >= length) return false;
        const int64_t delta = bytes.u8(begin + at++);
        value += (flags[i] & sameBit) ? delta : -delta;
      } else if (!(flags[i] & sameBit)) {
        if (at + 2 > length) return false;
        value += bytes.s16(begin + at);
        at += 2;
      }
      if (value < INT_MIN || value > INT_MAX) return false;
      values[i] = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
    }
    return true;
  }

  bool compoundSound(uint64_t begin, uint64_t length, int depth, uint32_t glyph) {
    uint64_t at = 10;
    Box box;
    uint64_t vertices = 0;
    for (bool more = true; more;) {
      if (at + 4 > length) return false;
      const uint32_t flags = bytes.u16(begin + at);
      const uint32_t component = bytes.u16(begin + at + 2);
      at += 4;
      double matrix[6] = {1, 0, 0, 1, 0, 0};
      if (flags & 2) {  // offsets; stb_truetype reads no matched points
        const bool words = flags & 1;
        if (at + (words ? 4 : 2) > length) return false;
        matrix[4] = words ? bytes.s16(begin + at) : int8_t(bytes.u8(begin + at));
        matrix[5] = words ? bytes.s16(begin + at + 2) : int8_t(bytes.u8(begin + at + 1));
        at += words ? 4 : 2;
      }
      if (flags & 8) {
        if (at + 2 > length) return false;
        matrix[0] = matrix[3] = bytes.s16(begin + at) / 16384.0;
        at += 2;
      } else if (flags & 0x40) {
        if (at + 4 > length) return false;
        matrix[0] = bytes.s16(begin + at) / 16384.0;
        matrix[3] = bytes.s16(begin + at + 2) / 16384.0;
        at += 4;
      } else if (flags & 0x80) {
        if (at + 8 > length) return false;
        for (int k = 0; k < 4; ++k) matrix[k] = bytes.s16(begin + at + 2 * k) / 16384.0;
        at += 8;
      }
      more = flags & 0x20;
      if (component >= facts.size()) continue;  // stb_truetype draws nothing for it
      if (!glyphSound(component, depth + 1)) return false;
      const Facts& part = facts[component];
      vertices += part.vertices;
      if (vertices > kMostGlyphVertices) return false;
      if (part.box.empty) continue;
      const double xScale = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
      const double yScale = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
      for (const double x : {part.box.left, part.box.right}) {
        for (const double y : {part.box.top, part.box.bottom}) {
          const double placedX = xScale * (matrix[0] * x + matrix[2] * y + matrix[4]);
          const double placedY = yScale * (matrix[1] * x + matrix[3] * y + matrix[5]);
          if (std::abs(placedX) >= kLargestCoordinate || std::abs(placedY) >= kLargestCoordinate) {
            return false;
          }
          box.add(std::trunc(placedX), std::trunc(placedY));
        }
      }
    }
    facts[glyph].box = box;
    facts[glyph].vertices = vertices;
    return true;
  }

  const FontBytes& bytes;
  const Table& glyf;
  const std::vector<uint64_t> offsets;  // of each glyph in the glyph table, and its end
  std::vector<Facts> facts;
};

bool outlinesSound(const FontBytes& bytes, const Table& head, const Table& loca, const Table& glyf,
                   uint32_t glyphs) {
  // Without TrueType outlines, or with an offset format it does not know, stb_truetype reads
  // none of them.
  const uint32_t format = bytes.u16(head.offset + 50);
  if (!glyf.found() || !loca.found() || format >= 2) return true;
  const uint64_t entry = format == 0 ? 2 : 4;
  if (!loca.holds(0, entry * (uint64_t{glyphs} + 1))) return false;
  std::vector<uint64_t> offsets(uint64_t{glyphs} + 1);
  for (uint64_t g = 0; g <= glyphs; ++g) {
    const uint64_t at = loca.offset + entry * g;
    offsets[g] = format == 0 ? uint64_t{bytes.u16(at)} * 2 : bytes.u32(at);
    if ((g > 0 && offsets[g] < offsets[g - 1]) || offsets[g] > glyf.length) return false;
  }
  return Outlines(bytes, glyf, std::move(offsets)).allSound();
}

}  // namespace

bool trueTypeTablesAreSound(const std::vector<unsigned char>& file, uint32_t fontStart) {
  const FontBytes bytes(file);
  if (!directoryInsideFile(bytes, fontStart)) return false;
  const auto table = [&](const char* tag) { return tableOf(bytes, fontStart, tag); };
  const Table head = table("head");
  uint32_t glyphs = 0;
  return metricsSound(bytes, head, table("hhea"), table("hmtx"), table("maxp"), glyphs) &&
         characterMapSound(bytes, table("cmap")) && kerningSound(bytes, table("kern")) &&
         outlinesSound(bytes, head, table("loca"), table("glyf"), glyphs);
}

}  // namespace tavisk
