/*
 * Finds which atlas character each piece of a text row shows and how it is distorted. Rows are
 * located first, then cut into overlapping candidate boxes, and the search compares descriptors
 * with the atlas, registers the closest entries and leaves each row a disjoint, left-to-right list
 * of glyphs. Candidates refer to their row by index, so the same row list, in the same order, must
 * go through all three steps. The search and the registration run in parallel, with each task
 * writing only its own result slots.
 */
#include "bookscan/glyphs/GlyphSearch.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <set>
#include <tuple>

#include "bookscan/glyphs/GlyphImage.h"
#include "bookscan/glyphs/GlyphMeasurement.h"
#include "bookscan/glyphs/GlyphRegistration.h"
#include "bookscan/glyphs/GlyphShortlist.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr int kSearchBlockRows = 96;
constexpr int kSearchWorkers = 8;
constexpr int kMatchesPerVariant = 5;
constexpr int kRegistrationsPerCandidate = 4;
// Distance is 1 minus similarity, so a match needs a similarity of at least 0.74.
constexpr double kMaxMatchDistance = 0.26;
// The limit works both ways: proportions may differ by a factor of up to exp(0.9), about 2.46.
constexpr double kMaxLogAspectRatio = 0.9;
constexpr int kRowEndZone = 65;
// Enough room for the strongest shear: a box of the greatest width, 84, reaches 41.5 columns from
// its centre, and 0.3 * 41.5 = 12.45 rows.
constexpr int kShearPad = 14;
constexpr double kVariantShears[] = {-0.3, -0.15, 0.15, 0.3};

// The entry index breaks ties, so equal distances sort the same way on every run.
bool glyphMatchBefore(const GlyphMatch& a, const GlyphMatch& b) {
  return std::tie(a.distance, a.entryIndex) < std::tie(b.distance, b.entryIndex);
}

// Ink extent of every column of one row band, so that a candidate's box is a scan of columns.
struct SearchBandColumns {
  // A column without ink has count 0, and its first and last are then placeholders that must not
  // be read as an extent.
  std::vector<int> count;
  std::vector<int> first;
  std::vector<int> last;
};

SearchBandColumns searchBandColumns(const cv::Mat& ink, int y0, int y1) {
  SearchBandColumns band;
  band.count.assign(static_cast<size_t>(ink.cols), 0);
  band.first.assign(static_cast<size_t>(ink.cols), y1);
  band.last.assign(static_cast<size_t>(ink.cols), y0 - 1);
  for (int y = y0; y < y1; ++y) {
    const auto* row = ink.ptr<std::uint8_t>(y);
    for (int x = 0; x < ink.cols; ++x) {
      if (!row[x]) continue;
      ++band.count[x];
      band.first[x] = std::min(band.first[x], y);
      // Rows are visited downwards, so the last write is the lowest ink pixel.
      band.last[x] = y;
    }
  }
  return band;
}

// Ink bounding box of columns a..b of the band; empty when they hold no ink.
cv::Rect searchBandBox(const SearchBandColumns& band, int a, int b) {
  int left = -1, right = -1, top = INT32_MAX, bottom = -1;
  for (int x = a; x <= b; ++x) {
    if (band.count[x] == 0) continue;
    if (left < 0) left = x;
    right = x;
    top = std::min(top, band.first[x]);
    bottom = std::max(bottom, band.last[x]);
  }
  if (left < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The crop padded and sheared vertically about its centre column; empty without ink.
cv::Mat shearedInkCrop(const cv::Mat& crop, double shear) {
  cv::Mat padded;
  cv::copyMakeBorder(crop, padded, kShearPad, kShearPad, kShearPad, kShearPad, cv::BORDER_CONSTANT,
                     cv::Scalar::all(0));
  cv::Mat mapX(padded.size(), CV_32F), mapY(padded.size(), CV_32F);
  const double centre = (padded.cols - 1) / 2.0;
  for (int y = 0; y < padded.rows; ++y) {
    auto* mx = mapX.ptr<float>(y);
    auto* my = mapY.ptr<float>(y);
    for (int x = 0; x < padded.cols; ++x) {
      mx[x] = static_cast<float>(x);
      // remap reads the source at this position: with shear 0.3, a pixel 20 columns right of the
      // centre is taken from 6 rows lower, so ink there moves up.
      my[x] = static_cast<float>(y + shear * (x - centre));
    }
  }
  cv::Mat sheared;
  cv::remap(padded, sheared, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
  const cv::Rect inked = cv::boundingRect(sheared);
  if (inked.empty()) return {};
  return sheared(inked);
}

}  // namespace

std::vector<GlyphRow> findGlyphRows(const cv::Mat& ink) {
  std::vector<GlyphRow> rows;
  // The glyph lists start empty; searchAndRegisterGlyphs fills them.
  for (const GeometryRow& r : findGeometryRows(ink))
    rows.push_back({r.top, r.bottom, r.left, r.right, {}});
  return rows;
}

// Cuts each row at the middle of its blank column runs and proposes the ink between pairs of cuts,
// not just adjacent ones, so a character broken by a gap is also offered whole. Many boxes
// therefore overlap, and the choice among them is left to the registration.
std::vector<RowGlyph> segmentRowGlyphs(const cv::Mat& ink, const std::vector<GlyphRow>& rows) {
  std::vector<RowGlyph> candidates;
  const int n = static_cast<int>(rows.size());
  for (int r = 0; r < n; ++r) {
    const GlyphRow& row = rows[r];
    int y0 = std::max(row.top - 22, 0);
    int y1 = std::min(row.bottom + 22, ink.rows);
    // Neighbouring bands stop at the midpoint: a row ending at 100 and the next starting at 120
    // give an exclusive end of 110 and a start of 111, so no ink row is used twice.
    if (r > 0) y0 = std::max(y0, (rows[r - 1].bottom + row.top) / 2 + 1);
    if (r + 1 < n) y1 = std::min(y1, (row.bottom + rows[r + 1].top) / 2);
    const int x0 = std::max(row.left - 25, 0);
    const int x1 = std::min(row.right + 26, ink.cols);
    if (y1 <= y0 || x1 < x0) continue;
    const SearchBandColumns band = searchBandColumns(ink, y0, y1);

    std::vector<int> cuts;
    int runStart = -1;
    // The loop goes one column past the end so that a blank run reaching x1 is closed as well.
    // Testing x < x1 first keeps count from being read there, which could be beyond the image.
    for (int x = x0; x <= x1; ++x) {
      // One ink pixel still counts as blank, so a lone speck does not bridge the gap between two
      // characters.
      const bool blank = x < x1 && band.count[x] <= 1;
      if (blank) {
        if (runStart < 0) runStart = x;
        continue;
      }
      // A run over columns 100 to 106 is closed at x = 107 and cut at 103.
      if (runStart >= 0) cuts.push_back((runStart + x - 1) / 2);
      runStart = -1;
    }

    std::set<std::tuple<int, int, int, int>> seen;
    for (size_t a = 0; a < cuts.size(); ++a) {
      for (size_t b = a + 1; b < cuts.size(); ++b) {
        const int width = cuts[b] - cuts[a] + 1;
        // Cuts ascend, so a pair that is too narrow can still grow with the next b, while one that
        // is too wide ends the search for this a.
        if (width <= 17) continue;
        if (width > 84) break;
        const cv::Rect box = searchBandBox(band, cuts[a], cuts[b]);
        if (box.height < 24 || box.height > 80 || box.width < 12) continue;
        if (!seen.insert({box.x, box.y, box.width, box.height}).second) continue;
        RowGlyph candidate;
        candidate.box = box;
        candidate.row = r;
        candidates.push_back(candidate);
      }
    }
  }
  return candidates;
}

// Lower scores are better. The rival is the best score of a different character, so another
// drawing of the same character never competes with the leader. When a new character takes the
// lead, the old leader's score becomes the rival.
void GlyphScoreBoard::offer(int entry, std::uint32_t character, const std::array<double, 6>& warp,
                            double registeredMse, double registeredNcc) {
  const double score = 1.0 - registeredNcc + 0.5 * registeredMse;
  if (score < best) {
    if (bestEntry < 0 || character != bestCharacter) rival = best;
    best = score;
    bestEntry = entry;
    bestCharacter = character;
    affine = warp;
    mse = registeredMse;
    ncc = registeredNcc;
  } else if (bestEntry >= 0 && character != bestCharacter) {
    rival = std::min(rival, score);
  }
}

// The winner must beat the rival by 4 %: a best of 0.050 fails against 0.052, as 0.96 * 0.052 =
// 0.0499, and passes against 0.053.
bool GlyphScoreBoard::decided() const { return bestEntry >= 0 && best <= 0.96 * rival; }

// Precondition: entryIndex names an atlas entry. A drawing 40 wide and 80 high has an aspect of
// 0.5 and is refused however well it registered.
bool reliableRowGlyph(const RowGlyph& glyph, const GlyphAtlas& atlas) {
  const cv::Mat& image = atlas.entries[glyph.entryIndex].image;
  return static_cast<double>(image.cols) / image.rows >= 0.56 && glyph.ncc >= 0.945 &&
         glyph.mse <= 0.025;
}

bool sansRowGlyph(const RowGlyph& glyph, const GlyphAtlas& atlas) {
  return atlas.entries[glyph.entryIndex].fontIndex == 2;
}

// Greedy choice: the box with the lowest error wins and removes what overlaps it, while boxes that
// merely touch both stay. The second sort restores reading order, which the row field relies on to
// find the end glyphs.
std::vector<RowGlyph> keepDisjointGlyphs(std::vector<RowGlyph> glyphs) {
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const RowGlyph& a, const RowGlyph& b) { return a.mse < b.mse; });
  std::vector<RowGlyph> kept;
  for (const RowGlyph& g : glyphs) {
    const bool overlaps = std::any_of(
        kept.begin(), kept.end(), [&](const RowGlyph& k) { return (k.box & g.box).area() > 0; });
    if (!overlaps) kept.push_back(g);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const RowGlyph& a, const RowGlyph& b) { return a.box.x < b.box.x; });
  return kept;
}

void searchAndRegisterGlyphs(const cv::Mat& gray, const cv::Mat& ink, std::vector<GlyphRow>& rows,
                             std::vector<RowGlyph>& candidates, const GlyphAtlas& atlas) {
  std::vector<GlyphVariant> variants;
  cv::Mat variantDescriptors;
  for (int c = 0; c < static_cast<int>(candidates.size()); ++c) {
    const RowGlyph& candidate = candidates[c];
    const cv::Mat crop = ink(candidate.box);
    // Descriptor row v belongs to variants[v], so the two must always be appended together.
    variantDescriptors.push_back(glyphDescriptor(crop));
    variants.push_back({c, 0.0});
    const GlyphRow& row = rows[candidate.row];
    // Sheared variants are tried only for candidates reaching into the 65 columns at either end of
    // a row; the others are searched upright.
    if (candidate.box.x >= row.left + kRowEndZone &&
        candidate.box.x + candidate.box.width <= row.right - kRowEndZone)
      continue;
    for (const double shear : kVariantShears) {
      const cv::Mat sheared = shearedInkCrop(crop, shear);
      if (sheared.empty()) continue;
      variantDescriptors.push_back(glyphDescriptor(sheared));
      variants.push_back({c, shear});
    }
  }
  reportStage("glyph-search");

  const int variantCount = static_cast<int>(variants.size());
  std::vector<std::vector<GlyphMatch>> variantMatches(variants.size());
  // The chunk count rounds up: 200 variants give 3 chunks of 96, 96 and 8.
  parallelFor(
      (variantCount + kSearchBlockRows - 1) / kSearchBlockRows,
      [&](int chunk) {
        throwIfStopped();
        const int begin = chunk * kSearchBlockRows;
        const int end = std::min(begin + kSearchBlockRows, variantCount);
        std::vector<double> queryAspects;
        for (int v = begin; v < end; ++v) {
          // Sheared variants are compared by the proportions of the candidate's original box, not
          // of the sheared crop.
          const cv::Rect& box = candidates[variants[v].candidate].box;
          queryAspects.push_back(static_cast<double>(box.width) / box.height);
        }
        const GlyphShortlist shortlist =
            shortlistGlyphs(variantDescriptors.rowRange(begin, end), atlas.descriptors(),
                            atlas.packedDescriptors, queryAspects, atlas.aspects);
        const int columns =
            std::min(static_cast<int>(shortlist.entryIndices.size()), shortlist.similarity.cols);
        for (int v = begin; v < end; ++v) {
          const float* similarity = shortlist.similarity.ptr<float>(v - begin);
          std::vector<GlyphMatch> matches;
          for (int i = 0; i < columns; ++i) {
            const float distance = 1.0f - similarity[i];
            if (distance > kMaxMatchDistance) continue;
            const int entry = shortlist.entryIndices[i];
            const cv::Mat& image = atlas.entries[entry].image;
            const double entryAspect = static_cast<double>(image.cols) / image.rows;
            if (std::abs(std::log(entryAspect / queryAspects[v - begin])) > kMaxLogAspectRatio)
              continue;
            matches.push_back({distance, entry});
          }
          std::sort(matches.begin(), matches.end(), glyphMatchBefore);
          if (matches.size() > kMatchesPerVariant) matches.resize(kMatchesPerVariant);
          // Slot v is written by one task only, so no lock is needed.
          variantMatches[v] = std::move(matches);
        }
      },
      kSearchWorkers);

  std::vector<std::vector<GlyphMatch>> candidateMatches(candidates.size());
  for (int v = 0; v < variantCount; ++v) {
    auto& list = candidateMatches[variants[v].candidate];
    list.insert(list.end(), variantMatches[v].begin(), variantMatches[v].end());
  }

  // Results are kept apart from the candidates, so one that fails keeps the default entry and is
  // skipped when the results are collected.
  std::vector<RowGlyph> results(candidates.size());
  reportStage("glyph-register");
  parallelFor(
      static_cast<int>(candidates.size()),
      [&](int c) {
        std::vector<GlyphMatch>& matches = candidateMatches[c];
        // Matches from all shears of a candidate are merged here, so they need sorting again
        // before the closest are tried.
        std::sort(matches.begin(), matches.end(), glyphMatchBefore);
        throwIfStopped();
        GlyphScoreBoard board;
        std::vector<int> tried;
        PreparedGlyph prepared;
        const cv::Mat crop = gray(candidates[c].box);
        for (const GlyphMatch& match : matches) {
          // The same entry can arrive through several shears; it is registered once and the
          // repeats do not use up one of the four attempts.
          if (std::find(tried.begin(), tried.end(), match.entryIndex) != tried.end()) continue;
          if (static_cast<int>(tried.size()) == kRegistrationsPerCandidate) break;
          // Preparation waits for the first match, so candidates without one cost nothing here.
          if (tried.empty()) prepared = prepareGlyphCrop(crop);
          tried.push_back(match.entryIndex);
          const GlyphAtlasEntry& entry = atlas.entries[match.entryIndex];
          // The upright grey crop is registered whichever variant matched; the shear served only
          // to find the entry, and the registration measures the real one.
          const GlyphRegistration r = registerGlyph(crop, entry, prepared);
          if (!(r.ncc >= 0.92 && r.mse <= 0.035)) continue;
          // The row field builder reads this array by position: 0 is the vertical shift, 3 the
          // horizontal one, 1 and 4 the scale corrections, 2 and 5 the shears. The order must not
          // change.
          board.offer(match.entryIndex, entry.codePoint, {r.ty, r.syy, r.syx, r.tx, r.sxx, r.sxy},
                      r.mse, r.ncc);
        }
        if (!board.decided()) return;
        RowGlyph& result = results[c];
        result = candidates[c];
        result.entryIndex = board.bestEntry;
        result.affine = board.affine;
        result.mse = board.mse;
        result.ncc = board.ncc;
      },
      kSearchWorkers);

  // This runs after the parallel part because several candidates append to the same row's list.
  for (size_t c = 0; c < candidates.size(); ++c) {
    if (results[c].entryIndex < 0) continue;
    candidates[c] = results[c];
    rows[candidates[c].row].glyphs.push_back(candidates[c]);
  }
  for (GlyphRow& row : rows) row.glyphs = keepDisjointGlyphs(std::move(row.glyphs));
}

}  // namespace quendal::bookscan
