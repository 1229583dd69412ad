#pragma once

// The measurement of one rigid text band: the row's centre-line curve measured three ways (a
// model search validated on withheld glyphs or withheld shape classes, a stroke-constrained
// envelope spline from the ink-traced row, a fallback from the native-extent row set) and the
// most credible one kept as the row's band.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textbands/GlyphShapeClasses.h"
#include "bookscan/textbands/RigidStrokeSegments.h"
#include "bookscan/textbands/RigidTextBand.h"
#include "bookscan/textrows/NativeTextRows.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

struct StrokeSlopeScore {
  double rms = 0;
  int64_t buckets = 0;
};

// Everything the per-row measurement reads; owned by the driver and unchanged while it runs.
struct RigidBandEvidence {
  const cv::Mat& page;
  const NativeTextRows& setA;  // mode 0: the rows that become bands
  const NativeTextRows& setB;  // mode 1: the fallback
  const NativeTextRows& setC;  // traced from ink: the stroke alternative
  const GlyphShapeClasses& classesA;
  const GlyphShapeClasses& classesB;
  const GlyphShapeClasses& classesC;
  const std::vector<std::vector<StrokeSegment>>& strokesC;
  const TextRows& analysisRows;  // baseline rows of the page at 1000 columns
};

// analysisPoints may be empty (absent); classes may be null; modelCount 34 or 16.
RigidTextBand measureBandCurve(const NativeTextRow& row, double width, double glyphHeight,
                               const TextRow& analysisPoints, const std::vector<int32_t>* classes,
                               int modelCount);

RigidTextBand measureStrokeBand(const NativeTextRow& row, double width, double glyphHeight,
                                const std::vector<int32_t>* classes,
                                const std::vector<StrokeSegment>& strokes);

// parity -1 fits every glyph and stroke, 0 or 1 only that glyph parity. Empty on a failed solve.
cv::Mat fitStrokeBandSpline(const NativeTextRow& row, double envelopeHeight, int n, double lambda,
                            const std::vector<SameShapePair>& pairs,
                            const std::vector<StrokeSegment>& strokes, double strokeWeight,
                            int parity);

StrokeSlopeScore strokeSlopeScore(const std::vector<StrokeSegment>& strokes,
                                  const NativeTextRow& strokeRow, const RigidTextBand& band,
                                  double width);

// Writes only bands[i] and flags[i] (1 when the fallback replaced the primary curve).
void measureRigidBand(const RigidBandEvidence& evidence, int i, std::vector<RigidTextBand>& bands,
                      std::vector<uint8_t>& flags);

}  // namespace quendal::bookscan
