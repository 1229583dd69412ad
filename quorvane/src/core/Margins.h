#pragma once

#include <QString>

class QDomDocument;
class QDomElement;

// Four lengths around a page.
class Margins {
 public:
  Margins() = default;
  Margins(double left, double top, double right, double bottom)
      : m_top(top), m_bottom(bottom), m_left(left), m_right(right) {}
  // Attributes "top", "bottom", "left", "right"; an absent or malformed one is 0.
  explicit Margins(const QDomElement& element);

  double top() const { return m_top; }
  double bottom() const { return m_bottom; }
  double left() const { return m_left; }
  double right() const { return m_right; }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool operator==(const Margins& other) const = default;

 private:
  double m_top = 0;
  double m_bottom = 0;
  double m_left = 0;
  double m_right = 0;
};
