/*
 * Brings a page to a fixed working width, evens out its paper and finds text rows in two competing
 * ink masks, one from a global and one from an adaptive threshold. Long vertical strokes are taken
 * out of both masks before the row search. The mask with more rows supplies both the ink and the
 * rows, which then go to the recogniser.
 */
#include "bookscan/native/observations/GlyphGridObservations.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::native_observation {
namespace {

constexpr int kWorkingWidth = 1600;

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The page divided by a smooth estimate of its paper, made at a quarter of its width.
cv::Mat gridReadingGray(const cv::Mat& page) {
  cv::Mat b;
  page.convertTo(b, CV_32F);
  cv::Mat small;
  // The width is a constant, so the page must already be at the working width or the reduction
  // would distort it.
  cv::resize(b, small, {kWorkingWidth / 4, roundHalfEven(page.rows * 0.25)}, 0, 0, cv::INTER_AREA);
  cv::GaussianBlur(small, small, {0, 0}, 8.75, 8.75, cv::BORDER_REFLECT_101);
  cv::Mat background;
  cv::resize(small, background, page.size(), 0, 0, cv::INTER_LINEAR);
  // The floor keeps large dark areas from being lifted to paper white and rules out a division by
  // zero. Paper maps to 240: gray 150 on background 200 becomes 180.
  background = cv::max(background, 40.0);
  cv::Mat ratio = b * 240.0 / background;
  cv::Mat reading;
  ratio.convertTo(reading, CV_8U);
  return reading;
}

}  // namespace

int verticalStrokeLength(int pageHeight) { return std::max(160, roundHalfEven(0.08 * pageHeight)); }

// An opening whose dilation uses the mirrored anchor of its erosion: OpenCV's own opening keeps
// one anchor for both, which with an even stroke length leaves a one-row stub of every rule.
void removeVerticalStrokes(const TextObservations& observations, cv::Mat& ink) {
  // Reads the height of observations.page, so the page has to be resized before this is called. A
  // page 2500 high gives 200; below 2000 the minimum of 160 holds.
  const int length = verticalStrokeLength(observations.page.rows);
  const cv::Mat stroke = cv::Mat::ones(length, 1, CV_8U);
  const int anchor = length / 2;
  cv::Mat strokes;
  cv::erode(ink, strokes, stroke, {0, anchor}, 1, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
  // For length 160 the erosion anchors at 80 and the dilation at 79, which puts each surviving
  // stroke back on its own pixels.
  cv::dilate(strokes, strokes, stroke, {0, length - 1 - anchor}, 1, cv::BORDER_CONSTANT,
             cv::morphologyDefaultBorderValue());
  cv::subtract(ink, strokes, ink);
}

TextObservations observeGlyphGrid(const cv::Mat& gray, TextRecognizer& recognizer) {
  TextObservations o;
  o.frameWidth = gray.cols;
  o.frameHeight = gray.rows;
  o.legacy = true;
  // Everything below is in these working pixels while the frame size keeps the input's: 3200 by
  // 4400 becomes 1600 by 2200.
  cv::resize(gray, o.page,
             {kWorkingWidth, roundHalfEven(gray.rows * static_cast<double>(kWorkingWidth) /
                                           std::max(gray.cols, 1))},
             0, 0, cv::INTER_AREA);
  o.readingGray = gridReadingGray(o.page);

  cv::Mat global, adaptive;
  cv::threshold(o.readingGray, global, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  cv::adaptiveThreshold(o.readingGray, adaptive, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C,
                        cv::THRESH_BINARY_INV, 51, 12);
  removeVerticalStrokes(o, global);
  removeVerticalStrokes(o, adaptive);
  const std::vector<GeometryRow> globalRows = findGeometryRows(global);
  const std::vector<GeometryRow> adaptiveRows = findGeometryRows(adaptive);
  // A tie goes to the global mask. Ink and rows are chosen by the same flag so that they stay
  // matched.
  const bool useAdaptive = adaptiveRows.size() > globalRows.size();
  o.ink = useAdaptive ? adaptive : global;
  const std::vector<GeometryRow>& found = useAdaptive ? adaptiveRows : globalRows;
  for (size_t k = 0; k < found.size(); ++k) {
    ObservedTextRow row;
    row.top = found[k].top;
    row.bottom = found[k].bottom;
    row.left = found[k].left;
    row.right = found[k].right;
    row.proposal = static_cast<int32_t>(k);
    row.centre = (row.top + row.bottom - 1) / 2.0;
    o.rows.push_back(std::move(row));
  }
  o.observe(recognizer);
  return o;
}

}  // namespace quendal::bookscan::native_observation
