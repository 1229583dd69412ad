#pragma once

#include <QCoreApplication>

#include "core/BasicStageFilter.h"
#include "deskew/Settings.h"

namespace deskew {

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(deskew::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor)
      : SettingsStageFilter("deskew", pageSelectionAccessor) {}

  QString name() const override { return tr("Deskew"); }
  int viewKind() const override { return PageView; }
};

}  // namespace deskew
