#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// The shape given to picture areas of a mixed page and how eagerly they are searched for.
struct PictureShapeOptions {
  enum PictureShape : int { Off = 0, Free = 1, Rectangular = 2 };

  PictureShape pictureShape = Free;
  int sensitivity = 100;
  bool higherSearchSensitivity = false;

  PictureShapeOptions() = default;
  // Attributes "pictureShape" ("off", "free", "rectangular"; anything else free),
  // "sensitivity", "higherSearchSensitivity".
  explicit PictureShapeOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const PictureShapeOptions& other) const = default;
};

}  // namespace output
