// The document module's settings column.
#pragma once

#include <QPointer>

#include "viewmodels/modules/DocumentViewModel.h"
#include "views/shared/ModuleSettingsPanel.h"

class DocumentSettingsPanel : public ModuleSettingsPanel {
  Q_OBJECT

 public:
  explicit DocumentSettingsPanel(QWidget* parent = nullptr)
      : ModuleSettingsPanel(tr("Document settings"), parent) {}

  void setViewModel(DocumentViewModel* model) { model_ = model; }
  // Fills the controls from the view model.
  void syncFromViewModel() {}

 private:
  QPointer<DocumentViewModel> model_;
};
