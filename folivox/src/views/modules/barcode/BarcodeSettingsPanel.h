// The barcode module's settings column.
#pragma once

#include <QPointer>

#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/shared/ModuleSettingsPanel.h"

class BarcodeSettingsPanel : public ModuleSettingsPanel {
  Q_OBJECT

 public:
  explicit BarcodeSettingsPanel(QWidget* parent = nullptr)
      : ModuleSettingsPanel(tr("Barcode settings"), parent) {}

  void setViewModel(BarcodeViewModel* model) { model_ = model; }
  // Fills the controls from the view model.
  void updateUIFromViewModel() {}

 private:
  QPointer<BarcodeViewModel> model_;
};
