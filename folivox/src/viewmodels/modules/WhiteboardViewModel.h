// The whiteboard module: live view with annotations, screen capture and recording.
#pragma once

#include <QColor>

#include "viewmodels/modules/ModuleViewModel.h"

class OutputService;
class RecordingService;
class WhiteboardView;

class WhiteboardViewModel : public ModuleViewModel {
  Q_OBJECT
  Q_PROPERTY(bool isRecording READ isRecording NOTIFY recordingChanged)
  Q_PROPERTY(bool isFrozen READ isFrozen NOTIFY frozenChanged)

 public:
  explicit WhiteboardViewModel(QObject* parent = nullptr)
      : ModuleViewModel(QStringLiteral("Whiteboard"), parent) {}
  ~WhiteboardViewModel() override { shutdownAndWait(); }

  void setRecordingService(RecordingService* service) { recording_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setView(WhiteboardView* view) { view_ = view; }

  bool isRecording() const { return recordingActive_; }
  bool isFrozen() const { return frozen_; }
  bool hasAnnotations() const { return hasAnnotations_; }
  bool canUndo() const { return canUndo_; }
  bool canRedo() const { return canRedo_; }
  int annotationSnapshotCount() const { return snapshots_; }

 public slots:
  void captureScreen() {
    const QImage frame = startCapture();
    if (!frame.isNull()) endScanProcessing();  // the screen grab is saved from here
  }
  void toggleFreeze();
  void undo() { emit undoRequested(); }
  void redo() { emit redoRequested(); }
  void clearAnnotations();
  void stopRecording();
  void setHasAnnotations(bool has) { hasAnnotations_ = has; }
  void updateUndoState(bool canUndo, bool canRedo);
  void updateAnnotationSnapshot() { ++snapshots_; }

 signals:
  void toolSettingsChanged(int tool, const QColor& penColor, int penWidth, const QColor& fill);
  void clearRequested();
  void undoRequested();
  void redoRequested();
  void recordingChanged();
  void frozenChanged();

 private:
  RecordingService* recording_ = nullptr;
  OutputService* output_ = nullptr;
  WhiteboardView* view_ = nullptr;
  bool recordingActive_ = false;
  bool frozen_ = false;
  bool hasAnnotations_ = false;
  bool canUndo_ = false;
  bool canRedo_ = false;
  int snapshots_ = 0;
};
