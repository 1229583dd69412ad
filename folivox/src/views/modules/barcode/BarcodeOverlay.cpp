/*
 * Paints recognised codes and a countdown over the preview from two pieces of state, the result
 * list and the remaining seconds. The view model's signal or a direct call changes that state and
 * schedules a repaint; painting only reads it. Results are drawn first, so the countdown's dark
 * layer also covers their frames and labels.
 */
#include "views/modules/barcode/BarcodeOverlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/ThemeManager.h"

BarcodeOverlay::BarcodeOverlay(QWidget* parent) : BaseOverlayWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BarcodeOverlay::setViewModel(BarcodeViewModel* viewModel) {
  // Without this, the previous view model would go on replacing results_ after a rebind.
  if (viewModel_ != nullptr) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = viewModel;
  if (viewModel == nullptr) return;
  connect(viewModel, &BarcodeViewModel::barcodeRecognized, this,
          [this](const QList<BarcodeResult>& results) {
            results_ = results;
            update();
          });
}

void BarcodeOverlay::clearResults() {
  results_.clear();
  update();
}

void BarcodeOverlay::showCountdown(int seconds) {
  countdown_ = seconds;
  update();
}

void BarcodeOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const BarcodeResult& result : std::as_const(results_)) {
    if (!result.bounds.isEmpty()) paintResult(painter, result);
  }
  if (countdown_ > 0) paintCountdown(painter);
}

void BarcodeOverlay::paintResult(QPainter& painter, const BarcodeResult& result) const {
  const QColor success = ThemeManager::successColor();
  const QRectF box = mapImageRect(QRectF(result.bounds));
  painter.setPen(QPen(success, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);

  QFont font = painter.font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  QRectF label = QFontMetrics(font).boundingRect(result.text);
  label.adjust(-5, -2, 5, 2);
  // The label ends 5 pixels above the frame: a box top at 100 and a label 19 pixels high put the
  // label's top at 76.
  label.moveTopLeft(QPointF(std::round(box.left()), std::round(box.top() - label.height() - 5)));
  painter.fillRect(label, success);
  painter.setPen(Qt::white);
  painter.drawText(label, Qt::AlignCenter, result.text);
}

void BarcodeOverlay::paintCountdown(QPainter& painter) const {
  painter.fillRect(rect(), QColor(0, 0, 0, 100));
  QFont font = painter.font();
  font.setPixelSize(120);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QString digits = QString::number(countdown_);
  const QRect size = QFontMetrics(font).boundingRect(digits);
  // The y passed here is the text baseline, not its top, which is why half of the digits' height
  // is added.
  painter.drawText((width() - size.width()) / 2, (height() + size.height()) / 2, digits);
}
