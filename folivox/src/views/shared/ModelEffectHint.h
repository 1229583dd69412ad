// Under a panel's effect list: greyscale and black and white keeping stamps need the detector
// model file, which this says on their rows and, while one of them is chosen, below the list.
#pragma once

#include <QLabel>

class QComboBox;

class ModelEffectHint : public QLabel {
  Q_OBJECT

 public:
  // `effects` holds the shared effect choices, their values as item data.
  ModelEffectHint(QComboBox* effects, QWidget* parent);

  // Marks the rows again in the current language; after the list was filled anew.
  void refresh();

 private:
  void follow();

  QComboBox* effects_;
};
