#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// Colouring of the black-and-white mask by colour segments.
struct ColorSegmenterOptions {
  bool enabled = false;
  int noiseReduction = 7;
  int redThresholdAdjustment = 0;
  int greenThresholdAdjustment = 0;
  int blueThresholdAdjustment = 0;

  ColorSegmenterOptions() = default;
  // Attributes of the same names; absent ones read as false and 0.
  explicit ColorSegmenterOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const ColorSegmenterOptions& other) const = default;
};

// How a page is binarized in black-and-white mode.
struct BlackWhiteOptions {
  enum BinarizationMethod : int { Otsu = 0, Sauvola = 1, Wolf = 2 };

  int thresholdAdj = 0;
  bool savitzkyGolaySmoothing = true;
  bool morphologicalSmoothing = true;
  bool normalizeIlluminationBW = true;
  int windowSize = 200;
  double sauvolaCoef = 0.34;
  int wolfLowerBound = 1;
  int wolfUpperBound = 254;
  double wolfCoef = 0.3;
  BinarizationMethod binarizationMethod = Otsu;
  ColorSegmenterOptions colorSegmenterOptions;

  BlackWhiteOptions() = default;
  // Attributes "thresholdAdj", "savitzkyGolaySmoothing", "morphologicalSmoothing",
  // "normalizeIlluminationBW", "windowSize", "sauvolaCoef", "wolfLowerBound",
  // "wolfUpperBound", "wolfCoef", "binarizationMethod" ("otsu", "sauvola", "wolf"), child
  // "color-segmenter-options"; absent ones read as 0, false, 0.0 and Otsu.
  explicit BlackWhiteOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const BlackWhiteOptions& other) const = default;
};

}  // namespace output
