// Drawn over the book module's preview.
#pragma once

#include <QPointer>

#include "viewmodels/modules/BookViewModel.h"
#include "views/shared/BaseOverlayWidget.h"

class BookOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit BookOverlay(QWidget* parent = nullptr) : BaseOverlayWidget(parent) {}

  // Rebinds to a view model, dropping the previous one's connections.
  void setViewModel(BookViewModel* model) {
    if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
  }
  // Shows no page geometry and no picture regions.
  void clearGeometry() { update(); }

 private:
  QPointer<BookViewModel> model_;
};
