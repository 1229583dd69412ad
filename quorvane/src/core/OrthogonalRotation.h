#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

class QDomDocument;
class QDomElement;

// The user's quarter-turn rotation of an image: 0, 90, 180 or 270 degrees clockwise.
class OrthogonalRotation {
 public:
  OrthogonalRotation() = default;
  // Attribute "degrees"; 0 when absent or no quarter turn, so that a damaged file can't give
  // an angle the rotation operations don't expect.
  explicit OrthogonalRotation(const QDomElement& element);

  int toDegrees() const { return m_degrees; }
  void rotateClockwise();
  void rotateCounterClockwise();

  // Width and height exchanged for 90 and 270 degrees.
  QSize rotateSize(const QSize& size) const;
  // Maps the unrotated image onto the rotated one, which lies with its corner at the origin.
  QTransform transform(const QSizeF& size) const;

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool operator==(const OrthogonalRotation& other) const = default;

 private:
  int m_degrees = 0;
};
