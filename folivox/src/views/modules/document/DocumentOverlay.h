// Drawn over the document module's preview.
#pragma once

#include <QPointer>

#include "viewmodels/modules/DocumentViewModel.h"
#include "views/shared/BaseOverlayWidget.h"

class DocumentOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit DocumentOverlay(QWidget* parent = nullptr) : BaseOverlayWidget(parent) {}

  // Rebinds to a view model, dropping the previous one's connections.
  void setViewModel(DocumentViewModel* model) {
    if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
  }

 private:
  QPointer<DocumentViewModel> model_;
};
