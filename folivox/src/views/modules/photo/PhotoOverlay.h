// Drawn over the photo module's preview: the rule-of-thirds guide lines with a centre cross,
// and the countdown number of timed capture. Clicks go through to the preview.
#pragma once

#include "views/shared/BaseOverlayWidget.h"

class PhotoOverlay : public BaseOverlayWidget {
  Q_OBJECT

 public:
  explicit PhotoOverlay(QWidget* parent = nullptr);

  bool guideLinesVisible() const { return guideLines_; }
  void setGuideLinesVisible(bool visible);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintGuideLines(QPainter& painter);

  bool guideLines_ = false;
};
