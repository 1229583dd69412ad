#pragma once

#include <QLineF>
#include <Qt>

class QDomDocument;
class QDomElement;
class QString;

namespace page_layout {

// A guide line of the margins view, in millimetres from the centre of the page's aligned box:
// a y for a horizontal guide, an x for a vertical one. One list serves all pages.
class Guide {
 public:
  Guide() = default;
  Guide(Qt::Orientation orientation, double position)
      : m_orientation(orientation), m_position(position) {}
  // Horizontal when the line runs closer to the x axis than 45 degrees, at its first point.
  explicit Guide(const QLineF& line);
  // Attributes "orientation" ("vertical", anything else horizontal) and "position".
  explicit Guide(const QDomElement& element);

  Qt::Orientation orientation() const { return m_orientation; }
  double position() const { return m_position; }

  // A unit-length line along the guide.
  QLineF toLine() const;
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool operator==(const Guide& other) const = default;

 private:
  Qt::Orientation m_orientation = Qt::Horizontal;
  double m_position = 0;
};

}  // namespace page_layout
