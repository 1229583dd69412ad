/*
 * Tells true retail reads from chance ones by sampling one line through the read, building a strip
 * from it and asking the library for the same format and text again. isStripeConsistent picks the
 * line between the read's corners, isShiftedStripeConsistent moves the top line sideways, and both
 * leave the sampling and comparing to lineRereads. A line with an end outside the image fails the
 * check.
 */
#include "barcode/RetailStripeCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "barcode/BarDirection.h"

namespace tavisk {
namespace {

constexpr int kRetailStripRows = 64;

struct PointD {
  double x, y;
};

// Rounded to the nearest pixel, halves to even.
cv::Point roundPoint(PointD p) {
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

bool inside(const cv::Mat& image, cv::Point p) {
  return p.x >= 0 && p.y >= 0 && p.x < image.cols && p.y < image.rows;
}

// Re-reads the scan line from `start` to `end` as a clean synthetic strip.
bool lineRereads(const cv::Mat& gray, const LibraryRead& read, const BarcodeReaderOptions& options,
                 cv::Point start, cv::Point end) {
  // With both ends inside, every point between them is inside too, so the sampling loop needs no
  // bounds test.
  if (!inside(gray, start) || !inside(gray, end)) return false;
  // Rounding the length up keeps neighbouring samples at most about a pixel apart. The strip has
  // one sample more than steps, for both ends; a line of no length is turned away below, before m
  // divides anything.
  const int m = static_cast<int>(std::ceil(std::hypot(end.x - start.x, end.y - start.y)));
  const int n = m + 1;
  if (n < 2) return false;
  // A quarter of the samples on each side, at least 16: 201 samples get 51, so the strip is 303
  // wide, while 40 samples get 16.
  const int border = std::max(16, static_cast<int>(std::ceil(n * 0.25)));
  const int width = n + 2 * border;
  cv::Mat strip(kRetailStripRows, width, CV_8UC1, cv::Scalar(read.inverted ? 0 : 255));
  uint8_t* row = strip.ptr<uint8_t>(0);
  const auto along = [&](double u) {
    return roundPoint({start.x + (end.x - start.x) * u, start.y + (end.y - start.y) * u});
  };
  std::vector<uint8_t> samples(n);
  for (int i = 0; i < n; ++i) {
    samples[i] = gray.at<uint8_t>(along(static_cast<double>(i) / m));
    row[border + i] = samples[i];
  }
  // The quiet zones take the paper's level: the brightest (dark symbol) or darkest (inverted)
  // of the samples at each end.
  const int q = std::max(1, n / 4);
  const auto paper = [&](auto first, auto last) {
    return read.inverted ? *std::min_element(first, last) : *std::max_element(first, last);
  };
  // Each side is judged from its own quarter of the samples, so uneven light does not give one end
  // the other's paper level.
  std::fill(row, row + border, paper(samples.begin(), samples.begin() + q));
  std::fill(row + border + n, row + width, paper(samples.end() - q, samples.end()));
  // Where the line runs on inside the image, the image's own pixels replace the fill.
  for (int c = 0; c < width; ++c) {
    // The position runs below 0 and above 1 here: with m = 200 and border 51, column 0 is -0.255
    // and column 251 is 1. Bars or text beside the read thus enter the strip and can spoil a false
    // read.
    const cv::Point p = along(static_cast<double>(c - border) / m);
    if (inside(gray, p)) row[c] = gray.at<uint8_t>(p);
  }
  for (int r = 1; r < kRetailStripRows; ++r) std::copy(row, row + width, strip.ptr<uint8_t>(r));

  // tryInvert stays as the caller has it, since the strip keeps the image's polarity.
  BarcodeReaderOptions stripOptions = options;
  stripOptions.tryRotate = false;
  stripOptions.tryDownscale = false;
  stripOptions.minLineCount = 1;
  stripOptions.maxNumberOfSymbols = 255;
  stripOptions.formats = read.format;
  BarcodePixelView view;
  view.data = strip.data;
  view.width = width;
  view.height = kRetailStripRows;
  view.rowStride = static_cast<int>(strip.step[0]);
  view.bytesPerPixel = 1;
  const std::vector<LibraryRead> reads = readBarcodes(view, stripOptions);
  // One match among the strip's reads is enough; the same format with other digits is not a match.
  return std::any_of(reads.begin(), reads.end(), [&](const LibraryRead& r) {
    return r.valid && r.format == read.format && r.text == read.text;
  });
}

}  // namespace

bool isStripeConsistent(const cv::Mat& gray, const LibraryRead& read,
                        const BarcodeReaderOptions& options, double heightFraction) {
  const double t = heightFraction;
  const auto blend = [t](BarcodePoint a, BarcodePoint b) {
    return PointD{(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y};
  };
  // Corners 0 and 3 bound one end of the symbol, 1 and 2 the other. With corner 0 at y 100 and
  // corner 3 at y 200, a fraction of 0.25 starts the line at y 125.
  return lineRereads(gray, read, options, roundPoint(blend(read.position[0], read.position[3])),
                     roundPoint(blend(read.position[1], read.position[2])));
}

// On such a read every heightFraction gives the same line, so only isShiftedStripeConsistent tests
// pixels off it.
bool isSingleLineRead(const LibraryRead& read) {
  const auto same = [](BarcodePoint a, BarcodePoint b) { return a.x == b.x && a.y == b.y; };
  return same(read.position[0], read.position[3]) && same(read.position[1], read.position[2]);
}

bool isShiftedStripeConsistent(const cv::Mat& gray, const LibraryRead& read,
                               const BarcodeReaderOptions& options, double shiftFraction) {
  const cv::Point2d a(read.position[0].x, read.position[0].y);
  const cv::Point2d b(read.position[1].x, read.position[1].y);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length < 1) return false;
  // Along the bars, so that a true label's bars cross the moved line where they crossed the
  // read's own.
  const cv::Point2d across = acrossTheBars(gray, a, b);
  // The quarter turn of across points along the bars. For across (1, 0), a length of 200 and a
  // fraction of 0.05, both ends move by (0, 10), so the line keeps its length and slope.
  const cv::Point2d step = cv::Point2d(-across.y, across.x) * (shiftFraction * length);
  return lineRereads(gray, read, options, roundPoint({a.x + step.x, a.y + step.y}),
                     roundPoint({b.x + step.x, b.y + step.y}));
}

}  // namespace tavisk
