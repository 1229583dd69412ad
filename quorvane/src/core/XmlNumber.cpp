/*
 * Converts numbers and flags to and from attribute text; an absent attribute reads as an empty
 * string, so it becomes 0 or false.
 */
#include "core/XmlNumber.h"

#include <QDomElement>

QString doubleToXmlString(double value) { return QString::number(value, 'g', 16); }

double xmlDoubleAttribute(const QDomElement& element, const QString& name) {
  bool ok = false;
  const double value = element.attribute(name).toDouble(&ok);
  return ok ? value : 0.0;
}

bool xmlBoolAttribute(const QDomElement& element, const QString& name) {
  return element.attribute(name) == "1";
}

QString xmlBoolString(bool value) { return value ? "1" : "0"; }
