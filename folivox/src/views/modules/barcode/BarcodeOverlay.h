// Drawn over the barcode module's preview.
#pragma once

#include <QPointer>

#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/shared/BaseOverlayWidget.h"

class BarcodeOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit BarcodeOverlay(QWidget* parent = nullptr) : BaseOverlayWidget(parent) {}

  // Rebinds to a view model, dropping the previous one's connections.
  void setViewModel(BarcodeViewModel* model) {
    if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
  }
  // Draws no barcode boxes any more.
  void clearResults() { update(); }

 private:
  QPointer<BarcodeViewModel> model_;
};
