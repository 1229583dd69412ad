/*
 * Converts the mode to and from text by exact, case-sensitive comparison, so "Manual" reads as
 * auto, as does the empty text that modeToString() gives for an unknown value.
 */
#include "core/AutoManualMode.h"

QString modeToString(AutoManualMode mode) {
  switch (mode) {
    case AutoManualMode::MODE_AUTO:
      return QStringLiteral("auto");
    case AutoManualMode::MODE_MANUAL:
      return QStringLiteral("manual");
    case AutoManualMode::MODE_DISABLED:
      return QStringLiteral("disabled");
  }
  return QString();
}

AutoManualMode stringToMode(const QString& text) {
  if (text == QLatin1String("disabled")) return AutoManualMode::MODE_DISABLED;
  if (text == QLatin1String("manual")) return AutoManualMode::MODE_MANUAL;
  return AutoManualMode::MODE_AUTO;
}
