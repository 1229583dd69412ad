#pragma once

#include <QCoreApplication>

#include "core/BasicStageFilter.h"
#include "output/Settings.h"

namespace output {

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(output::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor)
      : SettingsStageFilter("output", pageSelectionAccessor) {}

  QString name() const override { return tr("Output"); }
  int viewKind() const override { return PageView; }
};

}  // namespace output
