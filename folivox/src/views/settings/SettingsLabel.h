// Labels as the settings pages make them: an object name the style sheet addresses, and the
// wrapping and text format the page asks for.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace SettingsLabel {

enum Option { None = 0, WordWrap = 1, PlainText = 2 };

QLabel* make(const QString& objectName, QWidget* parent, int options = None);

}  // namespace SettingsLabel
