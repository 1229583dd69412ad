/*
 * Splits the image into horizontal bands, picks the row with the most light-dark steps and the
 * centre row of each, and reads these rows from top to bottom as doubled one-row strips. Reads
 * that are invalid or empty, or short retail codes without quiet zones, are dropped. The first
 * strip with a checked code ends the search; unchecked codes are remembered until another row
 * repeats one.
 */
#include "barcode/ScanlineFallback.h"

#include <algorithm>
#include <cstdlib>
#include <opencv2/core.hpp>

#include "barcode/BarcodeImageSteps.h"
#include "barcode/RetailQuietZone.h"

namespace tavisk {
namespace {

constexpr int kMaxBands = 64;
constexpr int kTransitionStep = 16;

// Counts neighbours that differ by at least 16: 200, 190, 40, 45 has one such step, from 190 to
// 40.
int transitions(const uint8_t* row, int width) {
  int count = 0;
  for (int x = 0; x + 1 < width; ++x) count += std::abs(row[x + 1] - row[x]) >= kTransitionStep;
  return count;
}

// A strip read placed on the source row it came from: the strip doubles every pixel.
LibraryRead onSourceRow(const LibraryRead& read, int row) {
  // Strip x 301 becomes source x 150, and all four corners land on one row. hasQuietZones needs
  // this because it measures on the whole grey image, not on the strip.
  LibraryRead placed = read;
  for (BarcodePoint& point : placed.position) point = {point.x / 2, row};
  return placed;
}

}  // namespace

std::vector<LibraryRead> scanlineFallback(const BarcodePixelView& view,
                                          const BarcodeReaderOptions& options, int& attempts) {
  if (view.data == nullptr || view.bytesPerPixel < 1 ||
      view.rowStride < view.bytesPerPixel * view.width || view.width < 1 || view.height < 1) {
    return {};
  }
  const cv::Mat gray = viewToGray(view);
  BarcodeReaderOptions stripOptions = options;
  stripOptions.formats = kLinearFormats;
  stripOptions.tryRotate = false;
  stripOptions.tryDownscale = false;

  const int height = gray.rows, width = gray.cols;
  const int bands = std::min(kMaxBands, height);
  std::vector<int> candidates;
  for (int k = 0; k < bands; ++k) {
    // There are never more bands than rows, so no band is empty. A height of 1000 gives band 1 the
    // rows 15 to 30, with centre 23.
    const int first = k * height / bands, end = (k + 1) * height / bands;
    const int centre = (first + end) / 2;
    int bestRow = -1, bestScore = -1;
    for (int r = first; r < end; ++r) {
      const int score = width < 2 ? 0 : transitions(gray.ptr<uint8_t>(r), width);
      // The first row always beats the starting score of -1; on equal scores the row nearer the
      // centre wins.
      if (score > bestScore ||
          (score == bestScore && std::abs(r - centre) < std::abs(bestRow - centre))) {
        bestRow = r;
        bestScore = score;
      }
    }
    // A band without a single step, such as blank paper, costs no read.
    if (bestScore > 0) {
      candidates.push_back(bestRow);
      candidates.push_back(centre);
    }
  }
  std::sort(candidates.begin(), candidates.end());
  // The busiest row is often the centre itself, and reading it twice would let an unchecked code
  // confirm itself.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  // The strip's rows would all be equal, and the library reads each row on its own, so one
  // row gives the same reads as many, at a fraction of the cost.
  cv::Mat strip(1, 2 * width, CV_8UC1);
  BarcodePixelView stripView;
  stripView.data = strip.data;
  stripView.width = 2 * width;
  stripView.height = 1;
  stripView.rowStride = static_cast<int>(strip.step[0]);
  stripView.bytesPerPixel = 1;
  stripOptions.minLineCount = 1;
  // A read of a code without a check character counts only when a second row repeats it.
  std::vector<LibraryRead> unconfirmed;
  for (int r : candidates) {
    const uint8_t* source = gray.ptr<uint8_t>(r);
    uint8_t* doubled = strip.ptr<uint8_t>(0);
    // The view points at the strip's memory, so refilling it is enough for the next read.
    for (int x = 0; x < width; ++x) doubled[2 * x] = doubled[2 * x + 1] = source[x];
    ++attempts;
    std::vector<LibraryRead> reads = readBarcodes(stripView, stripOptions);
    std::erase_if(reads, [&](const LibraryRead& read) {
      return !read.valid || read.text.empty() ||
             ((read.format & (kUpcE | kEan8)) != 0 && !hasQuietZones(gray, onSourceRow(read, r)));
    });
    if (reads.empty()) continue;
    const bool checked = std::any_of(reads.begin(), reads.end(), [](const LibraryRead& read) {
      return (read.format & kUncheckedFormats) == 0;
    });
    // The whole strip is returned, so unchecked codes beside a checked one come along.
    if (checked) return reads;
    const bool repeated = std::any_of(reads.begin(), reads.end(), [&](const LibraryRead& read) {
      return std::any_of(unconfirmed.begin(), unconfirmed.end(), [&](const LibraryRead& seen) {
        return seen.format == read.format && seen.text == read.text;
      });
    });
    if (repeated) return reads;
    // Added only after the comparison, so two equal reads from one strip do not confirm each
    // other. A Codabar text seen on row 23 counts once row 55, say, gives the same text.
    unconfirmed.insert(unconfirmed.end(), reads.begin(), reads.end());
  }
  return {};
}

}  // namespace tavisk
