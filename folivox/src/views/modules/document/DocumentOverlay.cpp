/*
 * Paints the current countdown number over the preview, and nothing once the count is zero or
 * less. The view model is kept so that rebinding can drop its connections to this overlay.
 */
#include "views/modules/document/DocumentOverlay.h"

#include <QPainter>

#include "viewmodels/modules/DocumentViewModel.h"
#include "views/shared/CountdownNumber.h"

DocumentOverlay::DocumentOverlay(QWidget* parent) : BaseOverlayWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DocumentOverlay::setViewModel(DocumentViewModel* model) {
  if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
}

void DocumentOverlay::paintEvent(QPaintEvent*) {
  if (countdown() <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintCountdownNumber(painter, rect(), countdown(), false);
}
