#include "views/modules/whiteboard/WhiteboardView.h"

void WhiteboardView::clearAnnotations() {
  annotationCount_ = 0;
  undoDepth_ = 0;
  redoDepth_ = 0;
  update();
  emit annotationsCleared();
}

void WhiteboardView::undo() {
  if (undoDepth_ == 0) return;
  --undoDepth_;
  ++redoDepth_;
  --annotationCount_;
  update();
}

void WhiteboardView::redo() {
  if (redoDepth_ == 0) return;
  --redoDepth_;
  ++undoDepth_;
  ++annotationCount_;
  update();
}
