#pragma once

#include <QString>

class QDomElement;

// The one text form of floating-point values in the library's XML: up to 16 significant
// digits, shortest of fixed and exponent notation.
QString doubleToXmlString(double value);

// A floating-point attribute; 0 when absent, malformed or out of range.
double xmlDoubleAttribute(const QDomElement& element, const QString& name);

// A flag attribute: true only when it is exactly "1".
bool xmlBoolAttribute(const QDomElement& element, const QString& name);
// "1" or "0".
QString xmlBoolString(bool value);
