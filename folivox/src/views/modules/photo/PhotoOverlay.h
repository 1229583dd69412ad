// Drawn over the photo module's preview: countdown number and optional guide lines.
#pragma once

#include "views/shared/BaseOverlayWidget.h"

class PhotoOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit PhotoOverlay(QWidget* parent = nullptr) : BaseOverlayWidget(parent) {}

  bool guideLinesVisible() const { return guideLines_; }

 public slots:
  void setGuideLinesVisible(bool visible);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool guideLines_ = false;
};
