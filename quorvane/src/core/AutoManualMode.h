#pragma once

#include <QString>
#include <cstdint>

// How a box of a page is found: automatically, by the user, or not at all.
enum class AutoManualMode : int32_t { MODE_AUTO = 0, MODE_MANUAL = 1, MODE_DISABLED = 2 };

// "auto", "manual", "disabled"; the empty text for any other value.
QString modeToString(AutoManualMode mode);
// "disabled" and "manual"; every other text is auto.
AutoManualMode stringToMode(const QString& text);
