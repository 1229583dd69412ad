#include "core/Dpi.h"

#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <cmath>

int roundHalfAwayFromZero(double value) { return int(std::lround(value)); }

Dpi::Dpi(const DotsPerMeter& dpm)
    : m_horizontal(roundHalfAwayFromZero(dpm.horizontal() * kInchesPerMeter)),
      m_vertical(roundHalfAwayFromZero(dpm.vertical() * kInchesPerMeter)) {}

Dpi::Dpi(const QDomElement& element)
    : m_horizontal(element.attribute("horizontal").toInt()),
      m_vertical(element.attribute("vertical").toInt()) {}

QSize Dpi::toSize() const {
  if (m_horizontal < 2 || m_vertical < 2) return QSize();
  return QSize(m_horizontal, m_vertical);
}

QDomElement Dpi::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("horizontal", m_horizontal);
  element.setAttribute("vertical", m_vertical);
  return element;
}

DotsPerMeter::DotsPerMeter(const QImage& image)
    : m_horizontal(image.dotsPerMeterX()), m_vertical(image.dotsPerMeterY()) {}

DotsPerMeter::DotsPerMeter(const Dpi& dpi)
    : m_horizontal(roundHalfAwayFromZero(dpi.horizontal() * kDotsPerMeterPerDpi)),
      m_vertical(roundHalfAwayFromZero(dpi.vertical() * kDotsPerMeterPerDpi)) {}

bool DotsPerMeter::isNull() const {
  const Dpi dpi(*this);
  return dpi.horizontal() < 2 || dpi.vertical() < 2;
}

QSize DotsPerMeter::toSize() const {
  if (isNull()) return QSize();
  return QSize(m_horizontal, m_vertical);
}
