#pragma once

#include <QWidget>

// The base of every stage's options panel; one with no content is the empty panel.
class FilterOptionsWidget : public QWidget {
  Q_OBJECT

 public:
  explicit FilterOptionsWidget(QWidget* parent = nullptr);
};
