#pragma once

#include <QString>

// The one text form of floating-point values in the library's XML: up to 16 significant
// digits, shortest of fixed and exponent notation.
QString doubleToXmlString(double value);
