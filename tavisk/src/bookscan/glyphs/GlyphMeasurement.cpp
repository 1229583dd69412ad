/*
 * Finds bands of text rows in an ink image, and separately fits font drawings to glyphs whose
 * character and box the caller already knows. The row finder scans lines for runs of ink and then
 * trims each run to its inked columns. The glyph path builds a small atlas of just the requested
 * characters, then registers every request in parallel against each drawing of its character and
 * keeps the best acceptable fit.
 */
#include "bookscan/glyphs/GlyphMeasurement.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <thread>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphRegistration.h"
#include "bookscan/pipeline/ParallelWork.h"

namespace quendal::bookscan {

namespace {

// GCC's CV_Assert names the function without its namespace; callers match the qualified name.
void requireGray8(const cv::Mat& image, const char* expression, const char* function) {
  if (image.type() != CV_8UC1)
    cv::error(cv::Error::StsAssert, expression, function, __FILE__, __LINE__);
}

}  // namespace

int glyphMeasurementWorkers(unsigned hardwareThreads) {
  const int h = static_cast<int>(std::max(1u, hardwareThreads));
  // 4 threads give 1 worker and 12 give 3, but 16 jump to 8. An override that is out of range or
  // has trailing characters, such as 9 or 4x, leaves this value in place.
  int workers = h >= 16 ? 8 : std::max(1, h / 4);
  if (const char* text = std::getenv("QUENDAL_BOOKSCAN_GLYPH_WORKERS"); text && *text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno == 0 && end != text && *end == '\0' && value >= 1 && value <= 8)
      workers = static_cast<int>(value);
  }
  return workers;
}

std::vector<GeometryRow> findGeometryRows(const cv::Mat& ink) {
  requireGray8(ink, "ink.type() == CV_8UC1", "quendal::bookscan::findGeometryRows");
  std::vector<GeometryRow> rows;
  const int width = ink.cols;
  const int height = ink.rows;
  const int margin = std::max(35, width / 25);
  const auto inked = [&](int y) {
    if (y >= height) return false;
    const auto* row = ink.ptr<std::uint8_t>(y);
    int count = 0;
    for (int x = margin; x <= width - margin - 1; ++x) count += row[x] != 0;
    return count > 20;
  };
  int top = -1;
  // Runs one step past the last line, which counts as blank, so a run touching the bottom edge is
  // closed too; the 0.96 limit then drops it.
  for (int y = 0; y <= height; ++y) {
    if (inked(y)) {
      if (top < 0) top = y;
      continue;
    }
    if (top < 0) continue;
    const int runTop = top;
    top = -1;
    if (y - runTop < 16 || y - runTop > 100 || !(runTop > 0.025 * height) || !(y < 0.96 * height))
      continue;
    std::vector<std::int32_t> sums(static_cast<size_t>(std::max(width, 0)), 0);
    for (int r = runTop; r < y; ++r) {
      const auto* row = ink.ptr<std::uint8_t>(r);
      for (int x = 0; x < width; ++x) sums[x] += row[x];
    }
    const int last = width - margin - 1;
    // Starting at the far end means a band with no qualifying column gets left equal to right and
    // fails the width test. With ink stored as 255, a sum above 255 takes at least two inked
    // pixels in the column.
    int left = last;
    for (int x = margin; x < last; ++x)
      if (sums[x] > 255) {
        left = x;
        break;
      }
    int right = left;
    for (int x = last; x > left; --x)
      if (sums[x] > 255) {
        right = x;
        break;
      }
    if (right - left > 100) rows.push_back({runTop, y, left, right});
  }
  return rows;
}

std::vector<GeometryGlyphMeasurement> measureGeometryGlyphs(
    const cv::Mat& gray, const std::vector<GuidedGlyph>& guided) {
  requireGray8(gray, "gray.type() == CV_8UC1", "quendal::bookscan::measureGeometryGlyphs");
  std::vector<int> codePoints;
  codePoints.reserve(guided.size());
  for (const GuidedGlyph& g : guided) codePoints.push_back(g.codePoint);
  const GlyphAtlas atlas = restrictedGlyphAtlas(codePoints);
  std::map<int, std::vector<int>> entriesOf;
  for (int i = 0; i < static_cast<int>(atlas.entries.size()); ++i)
    entriesOf[static_cast<int>(atlas.entries[i].codePoint)].push_back(i);

  // Sized up front so that each task writes only its own slot, which keeps request order without a
  // lock.
  std::vector<GeometryGlyphMeasurement> results(guided.size());
  const cv::Rect image(0, 0, gray.cols, gray.rows);
  parallelFor(
      static_cast<int>(guided.size()),
      [&](int i) {
        const GuidedGlyph& request = guided[i];
        if (request.box.width <= 0 || request.box.height <= 0 ||
            (request.box & image) != request.box)
          throw std::runtime_error("Invalid guided glyph bounds");
        const auto entries = entriesOf.find(request.codePoint);
        // A character the atlas could not supply leaves the default result, whose id is 0 as well,
        // so match results to requests by position.
        if (entries == entriesOf.end()) return;
        const cv::Mat crop = gray(request.box);
        // Prepared once per crop and reused for every font variant.
        const PreparedGlyph prepared = prepareGlyphCrop(crop);
        double bestScore = 1.0;
        GeometryGlyphMeasurement& out = results[i];
        for (int index : entries->second) {
          const GlyphAtlasEntry& entry = atlas.entries[index];
          const GlyphRegistration r = registerGlyph(crop, entry, prepared);
          if (!(r.ncc >= 0.9 && r.mse <= 0.04)) continue;
          // Lower is better: ncc 0.95 with mse 0.02 scores 0.06 and beats ncc 0.93 with mse 0.01
          // at 0.075. Accepted fits score about 0.12 at most, so the first always replaces the
          // starting 1.0, and a tie keeps the earlier entry.
          const double score = 1.0 - r.ncc + 0.5 * r.mse;
          if (!(score < bestScore)) continue;
          bestScore = score;
          // The index refers to the atlas built for this call, so it is not comparable between
          // calls with different characters.
          out = {true,           request.id,     request.codePoint,
                 index,          request.box,    entry.image.size(),
                 entry.centreDx, entry.centreDy, {r.ty, r.syy, r.syx, r.tx, r.sxx, r.sxy},
                 r.ncc,          r.mse};
        }
      },
      glyphMeasurementWorkers(std::thread::hardware_concurrency()));
  return results;
}

}  // namespace quendal::bookscan
