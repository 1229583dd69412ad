// The shared selection (crop polygon) of the preview.
#pragma once

#include "viewmodels/BaseViewModel.h"

class SelectionViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  explicit SelectionViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}
};
