/*
 * Draws a list of Chinese characters in three font variants and keeps those that could be drawn,
 * with descriptors and aspect ratios on request. Parallel tasks fill fixed slots, and a serial
 * pass then packs the filled ones in slot order, so the result does not depend on thread timing.
 * One full atlas is shared by the whole process; restricted ones are built per call and carry no
 * descriptors.
 */
#include "bookscan/GlyphAtlas.h"

#include <algorithm>

#include "bookscan/GlyphImage.h"
#include "bookscan/ParallelWork.h"
#include "bookscan/ProcessingControl.h"
#include "codepage/CodePage936.h"

namespace quendal::bookscan {

namespace {

// Its centre offset is subtracted from that of every glyph in the same variant, so offsets are
// relative to this character.
constexpr std::uint32_t kAtlasReferenceGlyph = 0x56FD;
constexpr int kAtlasChunksPerVariant = 8;

// Unit rows with every value in [0, 1.0001) pack into 16 bits with no overflow of the 32-bit
// dot products.
bool atlasDescriptorsPackable(const cv::Mat& descriptors) {
  for (int r = 0; r < descriptors.rows; ++r) {
    const float* row = descriptors.ptr<float>(r);
    double squares = 0.0;
    for (int c = 0; c < descriptors.cols; ++c) {
      // Written as a negated range test so that NaN is rejected too.
      if (!(row[c] >= 0.0f && row[c] < 1.0001f)) return false;
      squares += static_cast<double>(row[c]) * row[c];
    }
    if (std::sqrt(squares) > 1.0001) return false;
  }
  return true;
}

}  // namespace

// Follows the order of the byte pairs, not of the code points; pairs that do not decode to one
// unit in 0x4E00 to 0x9FFF are left out.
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
  // Without a drawing backend the atlas stays empty.
  if (!drawing.available()) return;
  backend = drawing.backend();
  fonts = drawing.fonts();

  std::vector<int> list = atlasCharacterList();
  if (characters) {
    std::erase_if(list, [&](int c) {
      // Needs the caller's characters sorted in ascending order; a null pointer keeps the full
      // list.
      return !std::binary_search(characters->begin(), characters->end(), c);
    });
  }
  const int n = static_cast<int>(list.size());
  std::vector<GlyphAtlasEntry> slots(static_cast<size_t>(3) * n);
  std::vector<cv::Mat> slotDescriptors(slots.size());

  parallelFor(
      3 * kAtlasChunksPerVariant,
      [&](int task) {
        const int variant = task / kAtlasChunksPerVariant;
        const int chunk = task % kAtlasChunksPerVariant;
        const auto face = drawing.openFace(variant);
        if (!face) return;
        const GlyphAtlasEntry reference = drawGlyph(*face, kAtlasReferenceGlyph, variant);
        if (reference.image.empty()) return;
        // Integer bounds cover the list without gaps or overlap: for n = 100, chunk 0 takes 0 to
        // 11 and chunk 7 takes 87 to 99.
        const int begin = chunk * n / kAtlasChunksPerVariant;
        const int end = (chunk + 1) * n / kAtlasChunksPerVariant;
        for (int i = begin; i < end; ++i) {
          throwIfStopped();
          GlyphAtlasEntry entry = drawGlyph(*face, static_cast<std::uint32_t>(list[i]), variant);
          if (entry.image.empty()) continue;
          entry.centreDx -= reference.centreDx;
          entry.centreDy -= reference.centreDy;
          // Every character and variant has its own slot, so tasks write without a lock.
          const size_t slot = static_cast<size_t>(i) + static_cast<size_t>(variant) * n;
          if (withDescriptors) slotDescriptors[slot] = glyphDescriptor(entry.image);
          slots[slot] = std::move(entry);
        }
      },
      8);

  // Descriptors, aspects and entries grow in step, so one index fits all three. The aspect is read
  // before the entry is moved out.
  for (size_t m = 0; m < slots.size(); ++m) {
    if (slots[m].image.empty()) continue;
    if (withDescriptors) {
      descriptors.push_back(slotDescriptors[m]);
      aspects.push_back(static_cast<double>(slots[m].image.cols) / slots[m].image.rows);
    }
    entries.push_back(std::move(slots[m]));
  }
  // If any row is out of range, packedDescriptors stays empty and shortlistGlyphs compares in
  // floating point instead.
  if (!descriptors.empty() && atlasDescriptorsPackable(descriptors))
    descriptors.convertTo(packedDescriptors, CV_16S, 16384.0);
}

const GlyphAtlas& systemGlyphAtlas() {
  // A stop inside the build leaves the static uninitialised, so the next caller builds again.
  static const GlyphAtlas atlas(true, nullptr);
  return atlas;
}

GlyphAtlas restrictedGlyphAtlas(std::vector<int> codePoints) {
  // The constructor's binary search depends on this sort.
  std::sort(codePoints.begin(), codePoints.end());
  codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
  return GlyphAtlas(false, &codePoints);
}

}  // namespace quendal::bookscan
