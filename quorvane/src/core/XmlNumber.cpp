#include "core/XmlNumber.h"

QString doubleToXmlString(double value) { return QString::number(value, 'g', 16); }
