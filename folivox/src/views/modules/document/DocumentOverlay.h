// Drawn over the document module's preview: the countdown number of timed and automatic
// capture. Clicks go through to the preview.
#pragma once

#include <QPointer>

#include "views/shared/BaseOverlayWidget.h"

class DocumentViewModel;

class DocumentOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit DocumentOverlay(QWidget* parent = nullptr);

  // Rebinds to a view model, dropping the previous one's connections.
  void setViewModel(DocumentViewModel* model);

 public slots:
  // Documents are outlined by the preview itself; nothing to clear here.
  void clearDetection() {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<DocumentViewModel> model_;
};
