/*
 * Accumulates chord lengths between successive samples and interpolates linearly between x and arc
 * length. Samples go in first, in increasing x, and normalizeTo may then rescale the arcs. Both
 * lookups share one search, which tries the hinted segment and its neighbours before bisecting,
 * and leaves the hint at the segment it used.
 */
#include "math/ArcLengthTable.h"

#include <cmath>

void ArcLengthTable::addSample(double x, double y) {
  double arc = 0.0;
  if (!m_samples.empty()) {
    const Sample& last = m_samples.back();
    arc = last.arc + std::hypot(x - last.x, y - m_lastY);
  }
  m_samples.push_back({x, arc});
  m_lastY = y;
}

double ArcLengthTable::totalArcLength() const {
  return m_samples.size() < 2 ? 0.0 : m_samples.back().arc;
}

void ArcLengthTable::normalizeTo(double total) {
  // Without a positive length there is no scale to compute, and the division below would be by
  // zero.
  if (m_samples.size() < 2 || m_samples.back().arc == 0.0) {
    return;
  }
  const double scale = total / m_samples.back().arc;
  for (Sample& s : m_samples) {
    s.arc *= scale;
  }
}

double ArcLengthTable::arcToX(double arcLen, SearchHint& hint) const {
  return lookup(arcLen, &Sample::arc, &Sample::x, hint);
}

double ArcLengthTable::xToArc(double x, SearchHint& hint) const {
  return lookup(x, &Sample::x, &Sample::arc, hint);
}

double ArcLengthTable::lookup(double key, double Sample::*keyField, double Sample::*valueField,
                              SearchHint& hint) const {
  const int count = int(m_samples.size());
  if (count == 0) {
    return 0.0;
  }
  if (count == 1) {
    return m_samples.front().*valueField;
  }
  // A product of zero or less means the key lies between the two samples or on one of them. The
  // range test comes first because the hint may point outside the table.
  auto brackets = [&](int i) {
    return i >= 0 && i < count - 1 &&
           (key - m_samples[i].*keyField) * (key - m_samples[i + 1].*keyField) <= 0.0;
  };
  int segment = 0;
  if (key < m_samples.front().*keyField) {
    hint.moveTo(0);
  } else if (key > m_samples.back().*keyField) {
    segment = count - 2;
    hint.moveTo(segment);
  } else if (brackets(hint.segment)) {
    segment = hint.segment;
  } else if (brackets(hint.segment + hint.direction)) {
    segment = hint.segment + hint.direction;
    hint.moveTo(segment);
  } else if (brackets(hint.segment - hint.direction)) {
    segment = hint.segment - hint.direction;
    hint.moveTo(segment);
  } else {
    int lo = 0;
    int hi = count - 1;
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      // The key stays between samples lo and hi, so when they are neighbours lo is the segment.
      if ((key - m_samples[lo].*keyField) * (key - m_samples[mid].*keyField) <= 0.0) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    segment = lo;
    hint.moveTo(segment);
  }
  const Sample& a = m_samples[segment];
  const Sample& b = m_samples[segment + 1];
  const double span = b.*keyField - a.*keyField;
  // Two samples with the same key, such as a repeated point looked up by arc, give the first one's
  // value.
  if (span == 0.0) {
    return a.*valueField;
  }
  // With x 2 and 4 at arcs 10 and 16, x = 3 gives 10 + 6 * 1 / 2 = 13.
  return a.*valueField + (b.*valueField - a.*valueField) * (key - a.*keyField) / span;
}
