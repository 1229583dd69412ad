#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace page_layout {

// Where a page sits inside the box that all aligned pages share. A null alignment takes the
// page out of alignment with the others.
class Alignment {
 public:
  enum Vertical : int { TOP = 0, VCENTER = 1, BOTTOM = 2, VAUTO = 3, VORIGINAL = 4 };
  enum Horizontal : int { LEFT = 0, HCENTER = 1, RIGHT = 2, HAUTO = 3, HORIGINAL = 4 };

  // Centred both ways, not null.
  Alignment() = default;
  Alignment(Vertical vertical, Horizontal horizontal) : m_vert(vertical), m_hor(horizontal) {}
  // Attributes "vert", "hor" and "null"; unknown words centre, a non-zero "null" is null. A
  // null element gives the default.
  explicit Alignment(const QDomElement& element);

  Vertical vertical() const { return m_vert; }
  void setVertical(Vertical vertical) { m_vert = vertical; }
  Horizontal horizontal() const { return m_hor; }
  void setHorizontal(Horizontal horizontal) { m_hor = horizontal; }
  bool isNull() const { return m_isNull; }
  void setNull(bool isNull) { m_isNull = isNull; }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool operator==(const Alignment& other) const = default;

 private:
  Vertical m_vert = VCENTER;
  Horizontal m_hor = HCENTER;
  bool m_isNull = false;
};

}  // namespace page_layout
