#pragma once

#include <QString>
#include <cstdint>

// The unit in which the options panels show lengths.
enum Units : int32_t { PIXELS = 0, MILLIMETRES = 1, CENTIMETRES = 2, INCHES = 3 };

// "px", "cm" and "in"; every other text, "mm" included, is millimetres.
Units unitsFromString(const QString& text);
