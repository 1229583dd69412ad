/*
 * Clamps the value on its way in from text, so a parsed 5 is stored as 3 and 0.5 as 1.
 */
#include "output/DepthPerception.h"

#include "core/XmlNumber.h"

namespace output {

DepthPerception::DepthPerception(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  // On failure the member keeps its initial 2.0.
  if (ok) m_value = clamped(value);
}

QString DepthPerception::toString() const { return doubleToXmlString(m_value); }

double DepthPerception::clamped(double value) {
  if (value > 3.0) return 3.0;
  // The negated test catches not-a-number too.
  if (!(value > 1.0)) return 1.0;
  return value;
}

}  // namespace output
