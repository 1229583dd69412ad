// The book module's settings column.
#pragma once

#include <QPointer>

#include "viewmodels/modules/BookViewModel.h"
#include "views/shared/ModuleSettingsPanel.h"

class BookSettingsPanel : public ModuleSettingsPanel {
  Q_OBJECT

 public:
  explicit BookSettingsPanel(QWidget* parent = nullptr)
      : ModuleSettingsPanel(tr("Book settings"), parent) {}

  void setViewModel(BookViewModel* model) { model_ = model; }

 private:
  QPointer<BookViewModel> model_;
};
