// The barcode module's layer over the live preview: a frame and a label for every code that
// carries a position, and the darkened preview with large digits while a scan counts down.
// Transparent for the mouse, so clicks reach the preview.
#pragma once

#include <QList>
#include <QPointer>

#include "services/BarcodeService.h"
#include "views/shared/BaseOverlayWidget.h"

class BarcodeViewModel;

class BarcodeOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit BarcodeOverlay(QWidget* parent = nullptr);

  // Rebinds to a view model, dropping the previous one's connections.
  void setViewModel(BarcodeViewModel* viewModel);
  void clearResults();
  QList<BarcodeResult> results() const { return results_; }
  int countdownSeconds() const { return countdown_; }

 public slots:
  // 0 or less hides the countdown.
  void showCountdown(int seconds);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintResult(QPainter& painter, const BarcodeResult& result) const;
  void paintCountdown(QPainter& painter) const;

  QPointer<BarcodeViewModel> viewModel_;
  QList<BarcodeResult> results_;
  int countdown_ = 0;
};
