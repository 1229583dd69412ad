#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// Reduction of a colour page to a few flat tones.
struct PosterizationOptions {
  bool enabled = false;
  int level = 4;
  bool normalizationEnabled = false;
  bool forceBlackAndWhite = true;

  PosterizationOptions() = default;
  // Attributes "enabled", "level", "normalizationEnabled", "forceBlackAndWhite"; absent ones
  // read as false and 0.
  explicit PosterizationOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const PosterizationOptions& other) const = default;
};

// How a page is finished in colour or grey mode.
struct ColorGrayscaleOptions {
  enum FillingColor : int { Background = 0, White = 1 };

  bool fillOffcut = true;
  bool fillMargins = true;
  bool normalizeIlluminationColor = false;
  FillingColor fillingColor = Background;
  PosterizationOptions posterizationOptions;

  ColorGrayscaleOptions() = default;
  // Attributes "fillMargins", "fillOffcut", "normalizeIlluminationColor", "fillingColor"
  // ("white" or background), child "posterization-options".
  explicit ColorGrayscaleOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const ColorGrayscaleOptions& other) const = default;
};

}  // namespace output
