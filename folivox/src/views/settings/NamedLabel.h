// A label the style sheets find by its object name.
#pragma once

#include <QLabel>
#include <QString>

inline QLabel* namedLabel(const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  return label;
}
