#include "viewmodels/modules/WhiteboardViewModel.h"

void WhiteboardViewModel::toggleFreeze() {
  frozen_ = !frozen_;
  emit frozenChanged();
}

void WhiteboardViewModel::clearAnnotations() {
  emit clearRequested();
  hasAnnotations_ = false;
  canUndo_ = false;
  canRedo_ = false;
}

void WhiteboardViewModel::stopRecording() {
  if (!recordingActive_) return;
  recordingActive_ = false;
  emit recordingChanged();
}

void WhiteboardViewModel::updateUndoState(bool canUndo, bool canRedo) {
  canUndo_ = canUndo;
  canRedo_ = canRedo;
}
