// The whiteboard's annotation layer over the live picture.
#pragma once

#include <QColor>

#include "views/shared/BaseOverlayWidget.h"

class WhiteboardView : public BaseOverlayWidget {
  Q_OBJECT

 public:
  static constexpr int kFreehandTool = 1;

  explicit WhiteboardView(QWidget* parent = nullptr) : BaseOverlayWidget(parent) {}

  int tool() const { return tool_; }
  QColor penColor() const { return penColor_; }
  int penWidth() const { return penWidth_; }
  QColor fillColor() const { return fillColor_; }
  bool canUndo() const { return undoDepth_ > 0; }
  bool canRedo() const { return redoDepth_ > 0; }
  bool hasAnnotations() const { return annotationCount_ > 0; }

 public slots:
  void setTool(int tool) { tool_ = tool; }
  void setPenColor(const QColor& colour) { penColor_ = colour; }
  void setPenWidth(int width) { penWidth_ = std::clamp(width, 1, 50); }
  void setFillColor(const QColor& colour) { fillColor_ = colour; }
  // Removes every annotation and the undo history.
  void clearAnnotations();
  void undo();
  void redo();

 signals:
  void annotationAdded();
  void annotationsCleared();

 private:
  int tool_ = 0;
  QColor penColor_ = Qt::red;
  int penWidth_ = 3;
  QColor fillColor_ = Qt::transparent;
  int annotationCount_ = 0;
  int undoDepth_ = 0;
  int redoDepth_ = 0;
};
