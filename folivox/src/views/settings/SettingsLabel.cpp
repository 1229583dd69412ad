/*
 * Builds a child label with the given object name and tests each option bit separately, so
 * WordWrap | PlainText sets both.
 */
#include "views/settings/SettingsLabel.h"

#include <QLabel>

namespace SettingsLabel {

QLabel* make(const QString& objectName, QWidget* parent, int options) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  if ((options & WordWrap) != 0) label->setWordWrap(true);
  if ((options & PlainText) != 0) label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace SettingsLabel
