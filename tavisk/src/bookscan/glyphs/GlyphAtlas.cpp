#include "bookscan/glyphs/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "bookscan/glyphs/GlyphImage.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "codepage/CodePage936.h"

namespace quendal::bookscan {

namespace {

constexpr std::uint32_t kAtlasReferenceGlyph = 0x56FD;
constexpr int kAtlasChunksPerVariant = 8;
constexpr int kAtlasDescriptorLength = 32 * 32;  // glyphDescriptor's row

// A unit row with every value in [0, 1.0001) packs into 16 bits with no overflow of the 32-bit
// dot products.
bool atlasDescriptorPackable(const cv::Mat& row) {
  const float* values = row.ptr<float>();
  double squares = 0.0;
  for (int c = 0; c < row.cols; ++c) {
    if (!(values[c] >= 0.0f && values[c] < 1.0001f)) return false;
    squares += static_cast<double>(values[c]) * values[c];
  }
  return std::sqrt(squares) <= 1.0001;
}

// Moves the rows of the drawn slots up to the front, in slot order, and keeps only those.
cv::Mat atlasDrawnRows(cv::Mat& slotRows, const std::vector<GlyphAtlasEntry>& slots, int drawn) {
  if (drawn == slotRows.rows) return slotRows;
  int kept = 0;
  for (size_t m = 0; m < slots.size(); ++m)
    if (!slots[m].image.empty()) slotRows.row(static_cast<int>(m)).copyTo(slotRows.row(kept++));
  return slotRows.rowRange(0, drawn).clone();
}

}  // namespace

std::vector<int> atlasCharacterList() {
  platform::codepage::CodePage936 codePage;
  std::vector<int> list;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const auto unit = codePage.decodeOneUnit({bytes, 2});
      if (unit && *unit >= 0x4E00 && *unit <= 0x9FFF) list.push_back(*unit);
    }
  }
  return list;
}

GlyphAtlas::GlyphAtlas(bool withDescriptors, const std::vector<int>* characters)
    : GlyphAtlas(withDescriptors, characters, platform::glyph_drawing::systemGlyphDrawing()) {}

GlyphAtlas::GlyphAtlas(bool withDescriptors, const std::vector<int>* characters,
                       platform::glyph_drawing::GlyphDrawing& drawing) {
  if (!drawing.available()) return;
  backend = drawing.backend();
  fonts = drawing.fonts();

  std::vector<int> list = atlasCharacterList();
  if (characters) {
    std::erase_if(list, [&](int c) {
      return !std::binary_search(characters->begin(), characters->end(), c);
    });
  }
  const int n = static_cast<int>(list.size());
  std::vector<GlyphAtlasEntry> slots(static_cast<size_t>(3) * n);
  // Each task writes its glyphs' packed rows in place, so nothing is copied or converted on the
  // calling thread afterwards. The float rows are not kept: `descriptors` derives them.
  cv::Mat slotPacked;
  if (withDescriptors && n > 0) slotPacked.create(3 * n, kAtlasDescriptorLength, CV_16S);
  std::vector<char> taskPackable(3 * kAtlasChunksPerVariant, 1);

  parallelFor(
      3 * kAtlasChunksPerVariant,
      [&](int task) {
        const int variant = task / kAtlasChunksPerVariant;
        const int chunk = task % kAtlasChunksPerVariant;
        const auto face = drawing.openFace(variant);
        if (!face) return;
        const GlyphAtlasEntry reference = drawGlyph(*face, kAtlasReferenceGlyph, variant);
        if (reference.image.empty()) return;
        const int begin = chunk * n / kAtlasChunksPerVariant;
        const int end = (chunk + 1) * n / kAtlasChunksPerVariant;
        for (int i = begin; i < end; ++i) {
          throwIfStopped();
          GlyphAtlasEntry entry = drawGlyph(*face, static_cast<std::uint32_t>(list[i]), variant);
          if (entry.image.empty()) continue;
          entry.centreDx -= reference.centreDx;
          entry.centreDy -= reference.centreDy;
          const int slot = i + variant * n;
          if (withDescriptors) {
            const cv::Mat row = glyphDescriptor(entry.image);
            if (!atlasDescriptorPackable(row)) taskPackable[task] = 0;
            cv::Mat packedRow = slotPacked.row(slot);
            row.convertTo(packedRow, CV_16S, 16384.0);
          }
          slots[slot] = std::move(entry);
        }
      },
      8);

  const auto drawn = static_cast<int>(
      std::count_if(slots.begin(), slots.end(), [](const auto& e) { return !e.image.empty(); }));
  entries.reserve(static_cast<size_t>(drawn));
  if (withDescriptors && drawn > 0) {
    if (std::all_of(taskPackable.begin(), taskPackable.end(), [](char ok) { return ok != 0; }))
      packedDescriptors = atlasDrawnRows(slotPacked, slots, drawn);
    aspects.reserve(static_cast<size_t>(drawn));
  }
  for (GlyphAtlasEntry& slot : slots) {
    if (slot.image.empty()) continue;
    if (withDescriptors) aspects.push_back(static_cast<double>(slot.image.cols) / slot.image.rows);
    entries.push_back(std::move(slot));
  }
}

GlyphDescriptorRows GlyphAtlas::descriptors() const {
  // The images never change once built, so readers on any thread need no lock.
  return {static_cast<int>(aspects.size()), [this](int row, cv::Mat destination) {
            glyphDescriptor(entries[static_cast<size_t>(row)].image).copyTo(destination);
          }};
}

const GlyphAtlas& systemGlyphAtlas() {
  // A stop inside the build leaves the static uninitialised, so the next caller builds again.
  static const GlyphAtlas atlas(true, nullptr);
  return atlas;
}

GlyphAtlas restrictedGlyphAtlas(std::vector<int> codePoints) {
  std::sort(codePoints.begin(), codePoints.end());
  codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
  return GlyphAtlas(false, &codePoints);
}

}  // namespace quendal::bookscan
