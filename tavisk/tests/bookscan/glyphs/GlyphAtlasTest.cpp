/*
 * Pins down the glyph atlas, its descriptors, the integer dot-product kernels and the shortlist
 * search. Some tests draw with the real backend and so depend on the installed fonts, while the
 * drawing tests feed a ScriptedGlyphDrawing with chosen box sizes to reach limits and failures on
 * demand. The shortlist tests need no fonts: ShortlistScene builds unit rows whose similarity to
 * the query is known in advance, packs them at the atlas's scale of 16384 and hands them over as
 * GlyphDescriptorRows.
 */
#include <gtest/gtest.h>

#include <array>
#include <opencv2/core.hpp>
#include <random>
#include <thread>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphImage.h"
#include "bookscan/glyphs/GlyphShortlist.h"
#include "bookscan/glyphs/PackedDot.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace quendal::bookscan {
namespace {

using platform::glyph_drawing::ScriptedGlyphDrawing;

TEST(GlyphAtlasCharacters, ListIsTheGb2312IdeographAreaInCodeOrder) {
  const std::vector<int> list = atlasCharacterList();
  ASSERT_EQ(list.size(), 6763u);
  EXPECT_EQ(list.front(), 0x554A);
  EXPECT_EQ(list.back(), 0x9F44);
  EXPECT_EQ(list[1], 0x963F);  // second of the first row (B0A2)
  for (int c : list) ASSERT_TRUE(c >= 0x4E00 && c <= 0x9FFF) << c;
}

// The one full atlas of this program.
TEST(SystemGlyphAtlas, HoldsEveryVariantWithPackedDescriptors) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  EXPECT_EQ(atlas.backend, "freetype-fontconfig");
  EXPECT_EQ(atlas.fonts[0], "AR PL UMing CN");
  EXPECT_EQ(atlas.fonts[1], "AR PL UMing CN");
  EXPECT_EQ(atlas.fonts[2], "WenQuanYi Micro Hei");
  // The floor leaves room for characters a font lacks: three full variants would be 20289 entries,
  // and more than 20100 must be there.
  ASSERT_GT(atlas.entries.size(), 3u * 6700u);
  ASSERT_EQ(atlas.descriptors().count, static_cast<int>(atlas.entries.size()));
  ASSERT_EQ(atlas.packedDescriptors.type(), CV_16S);
  ASSERT_EQ(atlas.packedDescriptors.size(), cv::Size(1024, atlas.descriptors().count));
  ASSERT_EQ(atlas.aspects.size(), atlas.entries.size());
  // The same object must come back on a second call, not an equal copy.
  EXPECT_EQ(&atlas, &systemGlyphAtlas());

  std::map<std::pair<int, std::uint32_t>, const GlyphAtlasEntry*> byVariant;
  int lastVariant = 0;
  for (size_t i = 0; i < atlas.entries.size(); ++i) {
    const GlyphAtlasEntry& e = atlas.entries[i];
    ASSERT_GE(e.fontIndex, lastVariant) << "entries are grouped by variant";
    lastVariant = e.fontIndex;
    ASSERT_EQ(e.image.type(), CV_8UC1);
    EXPECT_DOUBLE_EQ(atlas.aspects[i], static_cast<double>(e.image.cols) / e.image.rows);
    byVariant[{e.fontIndex, e.codePoint}] = &e;
  }
  for (int variant = 0; variant < 3; ++variant) {
    // 0x56FD is the reference glyph from which the other centres are measured, so its own offset
    // is zero in each variant.
    const auto* reference = byVariant.at({variant, 0x56FD});
    EXPECT_DOUBLE_EQ(reference->centreDx, 0.0);
    EXPECT_DOUBLE_EQ(reference->centreDy, 0.0);
  }
  int compared = 0;
  for (const auto& [key, entry] : byVariant) {
    if (key.first != 0) continue;
    // Variants 0 and 1 share a font; each glyph of variant 1 is two pixels wider and taller. Its
    // centreDx still agrees, because the reference glyph of that variant has grown by the same
    // amount.
    const auto bold = byVariant.find({1, key.second});
    ASSERT_NE(bold, byVariant.end());
    ASSERT_EQ(bold->second->image.cols, entry->image.cols + 2);
    ASSERT_EQ(bold->second->image.rows, entry->image.rows + 2);
    EXPECT_DOUBLE_EQ(bold->second->centreDx, entry->centreDx);
    ++compared;
  }
  // Without this count the loop above would also pass on an atlas with no entries of variant 0.
  EXPECT_GT(compared, 6700);
}

// The float rows are derived on request; they must be the very rows the packed copy was made
// from, whichever thread asks.
TEST(SystemGlyphAtlas, DerivedDescriptorRowsAreTheRowsItPacked) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  const GlyphDescriptorRows rows = atlas.descriptors();
  constexpr int kReaders = 4;
  // Each reader writes only its own slot and the slots are read after the joins, so no lock is
  // needed.
  std::array<int, kReaders> mismatches{};
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&, t] {
      cv::Mat row(1, 1024, CV_32F), packed;
      // Every reader walks the same rows, so concurrent derivations of one row meet.
      for (int r = 0; r < rows.count; r += 3) {
        rows.copyRow(r, row);
        // A component of 1.0 becomes 16384, which fits a signed 16-bit value. The comparison below
        // allows no difference at all, so the derived row has to round to exactly the stored
        // integers.
        row.convertTo(packed, CV_16S, 16384.0);
        if (cv::norm(packed, atlas.packedDescriptors.row(r), cv::NORM_INF) != 0.0 ||
            std::abs(cv::norm(row) - 1.0) > 1e-5)
          ++mismatches[t];
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, (std::array<int, kReaders>{}));
}

TEST(RestrictedGlyphAtlas, DrawsOnlyNamedIdeographsWithoutDescriptors) {
  // 0x4DFF is the last code below the ideograph range that starts at 0x4E00. The backend name is
  // filled in even though nothing is drawn.
  const GlyphAtlas latin = restrictedGlyphAtlas({'A', 'z', '0', 0x3000, 0x4DFF});
  EXPECT_TRUE(latin.entries.empty());
  EXPECT_EQ(latin.backend, "freetype-fontconfig");

  // The request is unsorted, repeats 0x554A and holds a Latin letter. Three distinct ideographs
  // remain, times three variants, which gives nine entries.
  const GlyphAtlas three = restrictedGlyphAtlas({0x9F44, 0x554A, 0x56FD, 0x554A, 'A'});
  ASSERT_EQ(three.entries.size(), 9u);
  EXPECT_EQ(three.descriptors().count, 0);
  EXPECT_TRUE(three.packedDescriptors.empty());
  EXPECT_TRUE(three.aspects.empty());
  const std::uint32_t order[] = {0x554A, 0x56FD, 0x9F44};
  for (size_t i = 0; i < 9; ++i) {
    // Variant is the outer order and character the inner one: entry 5 has fontIndex 1 and code
    // point 0x9F44.
    EXPECT_EQ(three.entries[i].fontIndex, static_cast<int>(i / 3));
    EXPECT_EQ(three.entries[i].codePoint, order[i % 3]);
  }
}

TEST(GlyphAtlasDrawing, KeepsBlackBoxesFromFourToOneHundredPixels) {
  ScriptedGlyphDrawing drawing;
  // Sizes are width, then height. Widths 3 and 101 and height 101 fall just outside the limits,
  // while width 4 and the 100 by 100 box sit exactly on them.
  drawing.glyphs = {{0x56FD, {40, 50}},  {0x554A, {3, 40}},    {0x963F, {4, 40}},
                    {0x57C3, {40, 101}}, {0x6328, {100, 100}}, {0x54CE, {101, 20}}};
  const GlyphAtlas atlas(true, nullptr, drawing);
  EXPECT_EQ(atlas.backend, "scripted");
  std::vector<std::uint32_t> variant0;  // in character-list order
  for (const auto& e : atlas.entries)
    if (e.fontIndex == 0) variant0.push_back(e.codePoint);
  // The character list follows GB2312 order, not Unicode order, which is why 0x963F comes first
  // and 0x56FD last.
  EXPECT_EQ(variant0, (std::vector<std::uint32_t>{0x963F, 0x6328, 0x56FD}));
  ASSERT_EQ(atlas.entries.size(), 9u);
  // A full-ink level 64 is 255; the centre is relative to the reference glyph's.
  EXPECT_EQ(atlas.entries[0].image.at<std::uint8_t>(0, 0), 255);
  // Entry 0 is 0x963F, 4 by 40, against the 40 by 50 reference: 1.5 - 19.5 = -18 across, and half
  // the height difference, -5, down.
  EXPECT_DOUBLE_EQ(atlas.entries[0].centreDx, (4 - 1) / 2.0 - (40 - 1) / 2.0);
  EXPECT_DOUBLE_EQ(atlas.entries[0].centreDy, 0.0 - 5.0);
  EXPECT_EQ(atlas.packedDescriptors.rows, 9);
}

TEST(GlyphAtlasDrawing, MissingContextFaceOrReferenceDrawsNothing) {
  ScriptedGlyphDrawing noContext;
  noContext.contextAvailable = false;
  noContext.glyphs = {{0x56FD, {40, 50}}, {0x554A, {30, 40}}};
  const GlyphAtlas empty(true, nullptr, noContext);
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_TRUE(empty.backend.empty());
  EXPECT_TRUE(empty.fonts[0].empty() && empty.fonts[2].empty());

  ScriptedGlyphDrawing noSans = noContext;
  noSans.contextAvailable = true;
  // Losing one variant must not cost the others: two characters in the two remaining variants make
  // four entries.
  noSans.missingVariants = {2};
  const GlyphAtlas serifOnly(false, nullptr, noSans);
  ASSERT_EQ(serifOnly.entries.size(), 4u);
  EXPECT_EQ(serifOnly.entries.back().fontIndex, 1);

  // 0x554A could be drawn here, but without 0x56FD there is no origin for the centres, so the
  // atlas stays empty.
  ScriptedGlyphDrawing noReference;
  noReference.glyphs = {{0x554A, {30, 40}}};
  EXPECT_TRUE(GlyphAtlas(false, nullptr, noReference).entries.empty());
}

TEST(GlyphAtlasDrawing, StopsWhenTheRunIsCancelled) {
  ScriptedGlyphDrawing drawing;
  drawing.glyphs = {{0x56FD, {40, 50}}, {0x554A, {30, 40}}};
  // The flag is set before drawing begins. It and the control are declared ahead of the scope, so
  // they outlive it.
  const uint8_t cancel = 1;
  ProcessingControl control;
  control.cancelFlag = &cancel;
  ScopedProcessingControl scope(control);
  EXPECT_THROW(GlyphAtlas(true, nullptr, drawing), ProcessingStopped);
}

TEST(GlyphDescriptor, IsAUnitRowAndZeroForAnEmptyGlyph) {
  cv::Mat ink = cv::Mat::zeros(50, 30, CV_8UC1);
  // A blank glyph has no length to divide by; the row must stay zero instead of turning into NaN.
  EXPECT_EQ(cv::countNonZero(glyphDescriptor(ink)), 0);
  ink(cv::Rect(5, 10, 20, 8)).setTo(255);
  const cv::Mat d = glyphDescriptor(ink);
  ASSERT_EQ(d.size(), cv::Size(1024, 1));
  ASSERT_EQ(d.type(), CV_32F);
  EXPECT_NEAR(cv::norm(d), 1.0, 1e-6);
}

TEST(PackedDot, IsExactForEveryTailLength) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(-16384, 16384);
  // The lengths lie on and around multiples of eight, plus the empty row and the full descriptor
  // length, so both whole blocks and leftovers are exercised.
  for (int length : {0, 1, 7, 8, 9, 31, 1024}) {
    std::vector<std::int16_t> b(length);
    std::array<std::vector<std::int16_t>, 4> a;
    std::array<std::int64_t, 4> expected{};
    for (auto& row : a) row.resize(length);
    for (int i = 0; i < length; ++i) {
      b[i] = static_cast<std::int16_t>(value(random));
      for (int k = 0; k < 4; ++k) {
        // Dividing by 64 keeps these values within 256 either way, so one product is at most
        // 4194304 in size and the mixed-sign sums fit the int results. The expected sums are kept
        // in 64 bits.
        a[k][i] = static_cast<std::int16_t>(value(random) / 64);
        expected[k] += static_cast<std::int64_t>(a[k][i]) * b[i];
      }
    }
    EXPECT_EQ(packedDot(a[0].data(), b.data(), length), expected[0]) << length;
    // The four-row kernel gives each row's own product.
    const std::int16_t* rows[4] = {a[0].data(), a[1].data(), a[2].data(), a[3].data()};
    int dots[4];
    packedDots4(rows, b.data(), length, dots);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dots[k], expected[k]) << length << " row " << k;
  }
}

// A synthetic atlas of unit rows: `matching` rows equal to the query direction e0, the rest
// on axes of their own (similarity 0).
struct ShortlistScene {
  cv::Mat descriptorMatrix;
  cv::Mat packed;
  std::vector<double> aspects;

  ShortlistScene(int rows, int matching) {
    descriptorMatrix = cv::Mat::zeros(rows, 1024, CV_32F);
    // Row r beyond the matching ones gets axis 1 + r, so no two of them overlap and none touches
    // axis 0. The row count must therefore stay below 1024.
    for (int r = 0; r < rows; ++r) descriptorMatrix.at<float>(r, r < matching ? 0 : 1 + r) = 1.0f;
    descriptorMatrix.convertTo(packed, CV_16S, 16384.0);
    aspects.assign(rows, 1.0);
  }

  // The callback captures this, so the scene must outlive the returned rows. Its destination is a
  // Mat header passed by value: the caller has to allocate a 1 by 1024 CV_32F row beforehand, or
  // copyTo would allocate a new buffer that the caller never sees.
  GlyphDescriptorRows descriptors() const {
    return {descriptorMatrix.rows, [this](int row, cv::Mat destination) {
              descriptorMatrix.row(row).copyTo(destination);
            }};
  }

  static cv::Mat query() {
    cv::Mat q = cv::Mat::zeros(1, 1024, CV_32F);
    q.at<float>(0, 0) = 1.0f;
    return q;
  }
};

TEST(GlyphShortlist, SmallAtlasReturnsEveryRow) {
  const ShortlistScene scene(127, 3);
  const GlyphShortlist s = shortlistGlyphs(ShortlistScene::query(), scene.descriptors(),
                                           scene.packed, {1.0}, scene.aspects);
  ASSERT_EQ(s.entryIndices.size(), 127u);
  EXPECT_EQ(s.entryIndices.back(), 126);
  ASSERT_EQ(s.similarity.size(), cv::Size(127, 1));
  EXPECT_FLOAT_EQ(s.similarity.at<float>(0, 2), 1.0f);
  EXPECT_FLOAT_EQ(s.similarity.at<float>(0, 3), 0.0f);
}

TEST(GlyphShortlist, PadsTheMarkedRowsToOneHundredTwentyEight) {
  const ShortlistScene scene(300, 40);
  const GlyphShortlist s = shortlistGlyphs(ShortlistScene::query(), scene.descriptors(),
                                           scene.packed, {1.0}, scene.aspects);
  // Padding widens only the similarity matrix. The index list keeps the 40 marked rows, so column
  // 39 is the last match and column 40 is padding.
  ASSERT_EQ(s.entryIndices.size(), 40u);
  EXPECT_EQ(s.entryIndices.back(), 39);
  ASSERT_EQ(s.similarity.size(), cv::Size(128, 1));
  EXPECT_FLOAT_EQ(s.similarity.at<float>(0, 39), 1.0f);
  EXPECT_FLOAT_EQ(s.similarity.at<float>(0, 40), 0.0f);
}

TEST(GlyphShortlist, AspectGateDropsRatiosBeyondTheLimit) {
  struct Case {
    double atlasAspect;
    bool kept;
  };
  // The query aspect is 1.0 and the gate works both ways: 1 / 2.4, about 0.417, still passes and
  // 0.4 does not. Row 0 is the only match, so the list equals {0} exactly when the gate lets it
  // through.
  for (const Case c : {Case{2.4, true}, Case{2.5, false}, Case{1 / 2.4, true}, Case{0.4, false}}) {
    ShortlistScene scene(200, 1);
    scene.aspects[0] = c.atlasAspect;
    const GlyphShortlist s = shortlistGlyphs(ShortlistScene::query(), scene.descriptors(),
                                             scene.packed, {1.0}, scene.aspects);
    EXPECT_EQ(s.entryIndices == std::vector<int>{0}, c.kept) << c.atlasAspect;
  }
}

TEST(GlyphShortlist, ZeroQueryMarksNothingAndABadQueryTakesTheFullProduct) {
  const ShortlistScene scene(200, 5);
  const cv::Mat zero = cv::Mat::zeros(1, 1024, CV_32F);
  const GlyphShortlist none =
      shortlistGlyphs(zero, scene.descriptors(), scene.packed, {1.0}, scene.aspects);
  EXPECT_TRUE(none.entryIndices.empty());
  // No columns, but still one row for the query.
  EXPECT_EQ(none.similarity.size(), cv::Size(0, 1));

  cv::Mat queries = cv::Mat::zeros(2, 1024, CV_32F);
  queries.at<float>(0, 0) = 1.0f;
  // A query of length 0.5 is not a unit row. It sends the whole batch, including the valid first
  // query, to the full product, and its similarity is reported unscaled.
  queries.at<float>(1, 0) = -0.5f;
  const GlyphShortlist full =
      shortlistGlyphs(queries, scene.descriptors(), scene.packed, {1.0, 1.0}, scene.aspects);
  EXPECT_EQ(full.entryIndices.size(), 200u);
  EXPECT_EQ(full.similarity.size(), cv::Size(200, 2));
  EXPECT_FLOAT_EQ(full.similarity.at<float>(1, 0), -0.5f);

  // With no packed rows to search, every row is returned as well.
  const GlyphShortlist unpacked = shortlistGlyphs(ShortlistScene::query(), scene.descriptors(),
                                                  cv::Mat(), {1.0}, scene.aspects);
  EXPECT_EQ(unpacked.entryIndices.size(), 200u);
}

TEST(GlyphShortlist, MarksRowsWithinTheMarginOfTheFifthBest) {
  // Five rows at similarity 0.9, one at 0.8965 (inside 0.0042), one at 0.89 (outside).
  ShortlistScene scene(200, 0);
  const float sims[] = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.8965f, 0.89f};
  for (int r = 0; r < 7; ++r) {
    // Clears the axis the constructor gave this row, which would otherwise add to its length.
    scene.descriptorMatrix.row(r).setTo(0);
    scene.descriptorMatrix.at<float>(r, 0) = sims[r];
    // The second component brings the row to unit length, about 0.436 for a similarity of 0.9.
    // Column 1000 lies beyond the axes of the other 200 rows.
    scene.descriptorMatrix.at<float>(r, 1000) = std::sqrt(1.0f - sims[r] * sims[r]);
  }
  // The constructor packed the old rows, so the packed copy has to be made again after the edit.
  scene.descriptorMatrix.convertTo(scene.packed, CV_16S, 16384.0);
  const GlyphShortlist s = shortlistGlyphs(ShortlistScene::query(), scene.descriptors(),
                                           scene.packed, {1.0}, scene.aspects);
  // The fifth best is 0.9, which puts the threshold at 0.9 - 0.0042 = 0.8958: row 5 passes and row
  // 6 does not.
  EXPECT_EQ(s.entryIndices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace quendal::bookscan
