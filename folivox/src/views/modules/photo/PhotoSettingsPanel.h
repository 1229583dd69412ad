// The photo module's settings column.
#pragma once

#include <QPointer>

#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "views/shared/ModuleSettingsPanel.h"

class PhotoSettingsPanel : public ModuleSettingsPanel {
  Q_OBJECT

 public:
  explicit PhotoSettingsPanel(QWidget* parent = nullptr)
      : ModuleSettingsPanel(tr("Photo settings"), parent) {}

  void setSettingsViewModel(PhotoSettingsViewModel* settings) { settings_ = settings; }
  void setViewModel(PhotoViewModel* model) { model_ = model; }
  // Fills the controls from the settings view model.
  void syncFromSettings() {}

 private:
  QPointer<PhotoSettingsViewModel> settings_;
  QPointer<PhotoViewModel> model_;
};
