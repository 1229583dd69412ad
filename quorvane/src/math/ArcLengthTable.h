#pragma once

#include <vector>

#include "math/SearchHint.h"

// Arc length along a curve sampled in increasing x, with interpolating lookups both ways.
class ArcLengthTable {
 public:
  void addSample(double x, double y);
  double totalArcLength() const;
  // Rescales the arcs so that the last one becomes `total`.
  void normalizeTo(double total);
  // Beyond the ends both extrapolate from the end segment.
  double arcToX(double arcLen, SearchHint& hint) const;
  double xToArc(double x, SearchHint& hint) const;

 private:
  struct Sample {
    double x;
    double arc;
  };

  double lookup(double key, double Sample::*keyField, double Sample::*valueField,
                SearchHint& hint) const;

  std::vector<Sample> m_samples;
  double m_lastY = 0.0;
};
