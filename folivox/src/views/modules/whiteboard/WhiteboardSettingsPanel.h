// The whiteboard module's settings column.
#pragma once

#include <QPointer>

#include "viewmodels/modules/WhiteboardViewModel.h"
#include "views/shared/ModuleSettingsPanel.h"

class WhiteboardSettingsPanel : public ModuleSettingsPanel {
  Q_OBJECT

 public:
  explicit WhiteboardSettingsPanel(QWidget* parent = nullptr)
      : ModuleSettingsPanel(tr("Whiteboard settings"), parent) {}

  void setViewModel(WhiteboardViewModel* model) { model_ = model; }
  // Fills the controls from the view model.
  void updateUIFromViewModel() {}
  // Record button off, duration hidden and reset.
  void resetRecordingState() { recordingShown_ = false; }
  bool isRecordingShown() const { return recordingShown_; }

 private:
  QPointer<WhiteboardViewModel> model_;
  bool recordingShown_ = false;
};
